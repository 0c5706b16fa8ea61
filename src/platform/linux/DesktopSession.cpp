/*
 * Holds desktop helpers shared by X11 and Wayland: the messages locale, opening addresses and
 * raising the program's windows.
 */
#include "platform/linux/DesktopSession.h"

#include "platform/Log.h"
#include "platform/linux/BrowserExtensionGuide.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QWindow>

namespace quillet::desktopsession {

QString messagesLocale()
{
    // The order gives LC_ALL precedence; a variable that is set but empty counts as unset, and the
    // next one is read.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            return value;
        }
    }
    return {};
}

bool openUrl(const QUrl& url)
{
    // The automation settings of another platform lead to the browser extension's guide.
    if (QDesktopServices::openUrl(BrowserExtensionGuide::replacing(url))) {
        return true;
    }
    // The log shows the address that was asked for, not the guide it may have been replaced by.
    logLine(QStringLiteral("❌ 无法打开: %1").arg(url.toDisplayString()));
    return false;
}

void raiseOwnWindows(bool takeFocus)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) {
            continue;
        }
        window->raise();
        if (takeFocus) {
            window->requestActivate();
        }
    }
}

} // namespace quillet::desktopsession
