#pragma once

#include "platform/linux/BrowserBridgeFamily.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillet {

// The active tab of a browser's last focused window. The indexes count from 1.
struct BrowserTab {
    QString url;
    QString title;
    qint64 windowIndex = 1;
    qint64 tabIndex = 1;

    friend bool operator==(const BrowserTab&, const BrowserTab&) = default;
};

// What the browser extension reports, relayed unchanged by the native host to the program:
//   {"browser": "chrome" | "edge" | "firefox",
//    "tab": {"url": "...", "title": "...", "windowIndex": 1, "tabIndex": 2} | null}
// A null tab says the browser has no tab to report: no window, or a private one in front.
struct BrowserTabMessage {
    BrowserBridgeFamily family = BrowserBridgeFamily::Chrome;
    std::optional<BrowserTab> tab;

    friend bool operator==(const BrowserTabMessage&, const BrowserTabMessage&) = default;
};

// The largest message the bridge takes, as browsers cap what a host may receive at 1 MB.
inline constexpr qsizetype kMaximumBrowserMessageSize = 1024 * 1024;

// Reads one message; nothing when it is not one (malformed JSON, a missing or mistyped
// field, an unknown browser, an empty address, an index below 1).
std::optional<BrowserTabMessage> parseBrowserTabMessage(QByteArrayView json);

// The message as compact JSON on one line, without the line break.
QByteArray serializeBrowserTabMessage(const BrowserTabMessage& message);

// $XDG_RUNTIME_DIR/quillet/browser-bridge.sock; empty when there is no runtime folder.
QString browserBridgeSocketPath();

} // namespace quillet
