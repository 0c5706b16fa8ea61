/*
 * Builds the path of the installed extension guide relative to the executable, and swaps that path
 * in for one fixed system-settings address while passing every other address through unchanged.
 */
#include "platform/linux/BrowserExtensionGuide.h"

#include <QCoreApplication>
#include <QDir>

namespace quillet {

QString BrowserExtensionGuide::defaultPath()
{
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() +
        QStringLiteral("/../share/quillet/browser-extension/install-guide.html"));
}

QUrl BrowserExtensionGuide::replacing(const QUrl& url, const QString& guidePath)
{
    static const QUrl automationPane(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
    return url == automationPane ? QUrl::fromLocalFile(guidePath) : url;
}

} // namespace quillet
