#pragma once

#include <QString>
#include <QUrl>

namespace quillet {

// This system has no automation privacy pane: what lets Quillet see the browsers' tabs is
// the browser extension, so its install guide opens wherever that pane would.
class BrowserExtensionGuide {
public:
    // The guide shipped with the extension: <prefix>/share/quillet/browser-extension/
    // install-guide.html beside the program's <prefix>/bin (the build folder has the same
    // layout).
    static QString defaultPath();
    // The guide's address for the privacy pane's address; any other address unchanged.
    static QUrl replacing(const QUrl& url, const QString& guidePath = defaultPath());
};

} // namespace quillet
