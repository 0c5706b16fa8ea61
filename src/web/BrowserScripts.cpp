#include "web/BrowserScripts.h"

namespace quillet::BrowserScripts {
namespace {

QString tellApplication(const QString& scriptingName)
{
    return QStringLiteral("tell application \"") + scriptingName + QStringLiteral("\"\n");
}

// The tab script of browsers that report no indexes.
QString tabWithPlaceholderIndexes(const QString& scriptingName)
{
    return tellApplication(scriptingName) +
           QStringLiteral("    try\n"
                          "        set activeTab to active tab of front window\n"
                          "        set tabURL to URL of activeTab\n"
                          "        set tabTitle to title of activeTab\n"
                          "        -- 统一返回占位索引\n"
                          "        return tabURL & \"|||\" & tabTitle & \"|||1|||1\"\n"
                          "    on error errMsg\n"
                          "        return \"ERROR: \" & errMsg\n"
                          "    end try\n"
                          "end tell");
}

} // namespace

QString chromeTab()
{
    return QStringLiteral(
        "tell application \"Google Chrome\"\n"
        "    try\n"
        "        activate\n"
        "        delay 0.3\n"
        "        set activeTab to active tab of front window\n"
        "        set tabURL to URL of activeTab\n"
        "        set tabTitle to title of activeTab\n"
        "        set windowIndex to index of front window\n"
        "        set tabIndex to active tab index of front window\n"
        "        return tabURL & \"|||\" & tabTitle & \"|||\" & windowIndex & \"|||\" & tabIndex\n"
        "    on error errMsg\n"
        "        return \"ERROR: \" & errMsg\n"
        "    end try\n"
        "end tell");
}

QString safariTab()
{
    return QStringLiteral("tell application \"Safari\"\n"
                          "    try\n"
                          "        set activeWindow to front window\n"
                          "        set activeTab to current tab of activeWindow\n"
                          "        set tabURL to URL of activeTab\n"
                          "        set tabTitle to name of activeTab\n"
                          "        -- Safari 无直接索引，统一返回占位\n"
                          "        return tabURL & \"|||\" & tabTitle & \"|||1|||1\"\n"
                          "    on error errMsg\n"
                          "        return \"ERROR: \" & errMsg\n"
                          "    end try\n"
                          "end tell");
}

QString edgeTab()
{
    return tabWithPlaceholderIndexes(QStringLiteral("Microsoft Edge"));
}

QString firefoxTab()
{
    return tabWithPlaceholderIndexes(QStringLiteral("Firefox"));
}

QString chromePermissionTest()
{
    return QStringLiteral("tell application \"Google Chrome\"\n"
                          "    try\n"
                          "        get URL of active tab of front window\n"
                          "        return \"PERMISSION_OK\"\n"
                          "    on error errMsg number errNum\n"
                          "        return \"PERMISSION_ERROR:\" & errNum & \":\" & errMsg\n"
                          "    end try\n"
                          "end tell");
}

QString minimalEvent(const QString& scriptingName)
{
    return tellApplication(scriptingName) +
           QStringLiteral("    try\n"
                          "        get name\n"
                          "        return \"OK\"\n"
                          "    on error errMsg number errNum\n"
                          "        return \"ERROR:\" & errNum & \":\" & errMsg\n"
                          "    end try\n"
                          "end tell");
}

} // namespace quillet::BrowserScripts
