#pragma once

#include "platform/Updater.h"

#include <QByteArray>
#include <QList>
#include <variant>

namespace quillet::appcast {

// The namespace of the appcast extensions to RSS 2.0.
inline constexpr const char* kNamespace = "http://www.andymatuschak.org/xml-namespaces/sparkle";

// The releases of an RSS 2.0 appcast, in feed order, or why the feed cannot be read.
// An item without a version is left out; its version and short version may stand as
// elements of the item or as attributes of its enclosure.
std::variant<QList<AppcastItem>, QString> parse(const QByteArray& feed);

// Compares two version texts segment by segment ("." separates segments), each segment
// by the number its leading digits form; missing segments count as 0. Answers <0, 0, >0.
int compareVersions(const QString& left, const QString& right);

// The item with the highest version above currentVersion, or nothing.
std::optional<AppcastItem> newestNewerItem(const QList<AppcastItem>& items,
                                           const QString& currentVersion);

} // namespace quillet::appcast
