#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quillet {

// The browsers the bridge tells apart. Chrome stands for every Chromium build but Edge
// (Google Chrome, Chromium), as the program knows them all as one identifier.
enum class BrowserBridgeFamily { Chrome, Edge, Firefox };

inline constexpr std::array<BrowserBridgeFamily, 3> kBrowserFamilies = {
    BrowserBridgeFamily::Chrome, BrowserBridgeFamily::Edge, BrowserBridgeFamily::Firefox};

// The family's name in the extension's messages: "chrome", "edge", "firefox".
QString browserFamilyKey(BrowserBridgeFamily family);
std::optional<BrowserBridgeFamily> browserFamilyForKey(const QString& key);

// The application name the browser scripts address the family by: "Google Chrome",
// "Microsoft Edge", "Firefox".
QString browserScriptingName(BrowserBridgeFamily family);
std::optional<BrowserBridgeFamily> browserFamilyForScriptingName(const QString& name);

} // namespace quillet
