#include "web/BrowserScripts.h"

#include "platform/BrowserScriptTexts.h"

namespace quillet::BrowserScripts {
namespace {

const QString kChrome = QStringLiteral("Google Chrome");

} // namespace

QString chromeTab()
{
    return browserScriptText(BrowserScriptKind::ChromeTab, kChrome);
}

QString safariTab()
{
    return browserScriptText(BrowserScriptKind::SafariTab, QStringLiteral("Safari"));
}

QString edgeTab()
{
    return browserScriptText(BrowserScriptKind::EdgeTab, QStringLiteral("Microsoft Edge"));
}

QString firefoxTab()
{
    return browserScriptText(BrowserScriptKind::EdgeTab, QStringLiteral("Firefox"));
}

QString chromePermissionTest()
{
    return browserScriptText(BrowserScriptKind::PermissionTest, kChrome);
}

QString minimalEvent(const QString& scriptingName)
{
    return browserScriptText(BrowserScriptKind::MinimalEvent, scriptingName);
}

} // namespace quillet::BrowserScripts
