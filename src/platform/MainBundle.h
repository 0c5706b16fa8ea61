#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace quillet {

inline constexpr const char* kMainBundleIdentifier = "app.quillet.Quillet";

// The program's own bundle: identifier, where it runs from and its information keys
// ("CFBundleShortVersionString", "CFBundleVersion", "CFBundleDisplayName").
struct MainBundle {
    QString bundleIdentifier;
    QString bundlePath;
    QVariantMap info;

    // This build: the project version, the configured build number, the running binary.
    static MainBundle current();
};

// "CFBundleDisplayName" when it is a string that is not empty.
std::optional<QString> displayName(const MainBundle& bundle);
// "CFBundleShortVersionString", or "1.0.0" when it is missing or not a string.
QString applicationVersion(const MainBundle& bundle);
// "CFBundleVersion" read as a signed decimal integer (an optional leading "+" or "-"),
// or 1 when it is missing, not a string or not a number.
qint64 buildNumber(const MainBundle& bundle);

} // namespace quillet
