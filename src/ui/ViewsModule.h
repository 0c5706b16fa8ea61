#pragma once

#include <QString>

namespace quillet {

class ViewHost;

// The views are a library of their own, loaded the first time a window or the popover
// opens, so that Qt Quick and Qt Qml are not in memory before. Loading it registers the
// view models as QML types. The library exports one function that makes its view host;
// the caller owns the host and hands in where the host logs.
using ViewsLogFunction = void (*)(const QString& line);
using CreateViewHostFunction = ViewHost* (*)(ViewsLogFunction log);
inline constexpr const char* kCreateViewHostSymbol = "quillet_create_view_host";

} // namespace quillet
