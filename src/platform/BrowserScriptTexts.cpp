#include "platform/BrowserScriptTexts.h"

#include <array>

namespace quillet {
namespace {

// The lines after the first, joined by line feeds; each begins with its line feed.
QString body(BrowserScriptKind kind)
{
    switch (kind) {
    case BrowserScriptKind::ChromeTab:
        return QStringLiteral("\n    try"
                              "\n        activate"
                              "\n        delay 0.3"
                              "\n        set activeTab to active tab of front window"
                              "\n        set tabURL to URL of activeTab"
                              "\n        set tabTitle to title of activeTab"
                              "\n        set windowIndex to index of front window"
                              "\n        set tabIndex to active tab index of front window"
                              "\n        return tabURL & \"|||\" & tabTitle & \"|||\" & "
                              "windowIndex & \"|||\" & tabIndex"
                              "\n    on error errMsg"
                              "\n        return \"ERROR: \" & errMsg"
                              "\n    end try"
                              "\nend tell");
    case BrowserScriptKind::SafariTab:
        return QStringLiteral("\n    try"
                              "\n        set activeWindow to front window"
                              "\n        set activeTab to current tab of activeWindow"
                              "\n        set tabURL to URL of activeTab"
                              "\n        set tabTitle to name of activeTab"
                              "\n        -- Safari 无直接索引，统一返回占位"
                              "\n        return tabURL & \"|||\" & tabTitle & \"|||1|||1\""
                              "\n    on error errMsg"
                              "\n        return \"ERROR: \" & errMsg"
                              "\n    end try"
                              "\nend tell");
    case BrowserScriptKind::EdgeTab:
        return QStringLiteral("\n    try"
                              "\n        set activeTab to active tab of front window"
                              "\n        set tabURL to URL of activeTab"
                              "\n        set tabTitle to title of activeTab"
                              "\n        -- 统一返回占位索引"
                              "\n        return tabURL & \"|||\" & tabTitle & \"|||1|||1\""
                              "\n    on error errMsg"
                              "\n        return \"ERROR: \" & errMsg"
                              "\n    end try"
                              "\nend tell");
    case BrowserScriptKind::PermissionTest:
        return QStringLiteral("\n    try"
                              "\n        get URL of active tab of front window"
                              "\n        return \"PERMISSION_OK\""
                              "\n    on error errMsg number errNum"
                              "\n        return \"PERMISSION_ERROR:\" & errNum & \":\" & errMsg"
                              "\n    end try"
                              "\nend tell");
    case BrowserScriptKind::MinimalEvent:
        return QStringLiteral("\n    try"
                              "\n        get name"
                              "\n        return \"OK\""
                              "\n    on error errMsg number errNum"
                              "\n        return \"ERROR:\" & errNum & \":\" & errMsg"
                              "\n    end try"
                              "\nend tell");
    }
    return {};
}

constexpr std::array kKinds = {BrowserScriptKind::ChromeTab, BrowserScriptKind::SafariTab,
                               BrowserScriptKind::EdgeTab, BrowserScriptKind::PermissionTest,
                               BrowserScriptKind::MinimalEvent};

const QString kTellPrefix = QStringLiteral("tell application \"");

} // namespace

QString browserScriptText(BrowserScriptKind kind, const QString& applicationName)
{
    return kTellPrefix + applicationName + u'"' + body(kind);
}

std::optional<BrowserScript> recognizeBrowserScript(const QString& source)
{
    const qsizetype firstBreak = source.indexOf(u'\n');
    if (firstBreak < 0) {
        return std::nullopt;
    }
    const QStringView firstLine = QStringView(source).first(firstBreak);
    if (!firstLine.startsWith(kTellPrefix) || !firstLine.endsWith(u'"') ||
        firstLine.size() < kTellPrefix.size() + 2) {
        return std::nullopt;
    }
    const QString name =
        firstLine.sliced(kTellPrefix.size(), firstLine.size() - kTellPrefix.size() - 1).toString();
    if (name.contains(u'"')) {
        return std::nullopt;
    }
    const QStringView rest = QStringView(source).sliced(firstBreak);
    for (BrowserScriptKind kind : kKinds) {
        if (rest == body(kind)) {
            return BrowserScript{name, kind};
        }
    }
    return std::nullopt;
}

} // namespace quillet
