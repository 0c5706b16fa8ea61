#pragma once

#include <QString>

#include <optional>

namespace quillet {

// The scripts the tab reader sends to a browser, in their one exact text, which a script
// runner recognises; told apart by everything after their first line, which names the
// browser.
enum class BrowserScriptKind {
    // Reads the active tab with its window and tab index.
    ChromeTab,
    // Reads the active tab; the indexes are always 1 (the Safari and the Edge form).
    SafariTab,
    EdgeTab,
    PermissionTest,
    MinimalEvent,
};

struct BrowserScript {
    // The name in the first line, tell application "<name>".
    QString applicationName;
    BrowserScriptKind kind;
};

// The exact text of a script for the named application.
QString browserScriptText(BrowserScriptKind kind, const QString& applicationName);

// Which script a text is; nothing for any other text, even one differing by one byte.
std::optional<BrowserScript> recognizeBrowserScript(const QString& source);

} // namespace quillet
