#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quillet {

// The browsers the bridge tells apart. Chrome stands for every Chromium build but Edge
// (Google Chrome, Chromium), as the program knows them all as one identifier.
enum class BrowserFamily { Chrome, Edge, Firefox };

inline constexpr std::array<BrowserFamily, 3> kBrowserFamilies = {
    BrowserFamily::Chrome, BrowserFamily::Edge, BrowserFamily::Firefox};

// The family's name in the extension's messages: "chrome", "edge", "firefox".
QString browserFamilyKey(BrowserFamily family);
std::optional<BrowserFamily> browserFamilyForKey(const QString& key);

// The application name the browser scripts address the family by: "Google Chrome",
// "Microsoft Edge", "Firefox".
QString browserScriptingName(BrowserFamily family);
std::optional<BrowserFamily> browserFamilyForScriptingName(const QString& name);

} // namespace quillet
