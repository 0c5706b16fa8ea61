/*
 * Runs kwin_wayland as the session's compositor from a copy in the session's bin folder. It moves
 * keyboard focus by loading a generated KWin script over the session's private bus. focus needs a
 * running KWin registered on that bus, so startCompositor must have succeeded first.
 */
#include "KWinSession.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quillet::testing {

bool KWinSession::startCompositor(QString* error)
{
    // The copy is placed in bin, which prepareFolders leaves at 0755 so a compositor running as
    // another user can execute it.
    const QString packaged = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    const QString copy = QDir(binDir()).filePath(QStringLiteral("kwin_wayland"));
    if (packaged.isEmpty() || !QFile::copy(packaged, copy)) {
        *error = QStringLiteral("kwin_wayland is missing or cannot be copied");
        return false;
    }
    QProcessEnvironment environment = compositorEnvironment();
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
    m_compositor.setProcessEnvironment(environment);
    // The fixed 1280×800 size gives the virtual output known dimensions for every test.
    m_compositor.start(copy, {QStringLiteral("--virtual"), QStringLiteral("--no-lockscreen"),
                              QStringLiteral("--width"), QStringLiteral("1280"),
                              QStringLiteral("--height"), QStringLiteral("800")});
    if (!m_compositor.waitForStarted()) {
        *error = QStringLiteral("kwin_wayland did not start: ") + m_compositor.errorString();
        return false;
    }
    return true;
}

bool KWinSession::focus(const QString& appId, QString* error)
{
    // A KWin script of the test's own activates the window.
    const QString name = QStringLiteral("quillet-test-focus-%1").arg(++m_scripts);
    const QString script = path(name + QStringLiteral(".js"));
    QFile file(script);
    // The script handles both KWin APIs: windowList with activeWindow where windowList is a
    // function, and clientList with activeClient otherwise. It matches windows by desktopFileName,
    // so appId must equal that value.
    if (!file.open(QIODevice::WriteOnly) || file.write(QStringLiteral(R"(
const kwin6 = typeof workspace.windowList === "function";
const windows = kwin6 ? workspace.windowList() : workspace.clientList();
for (let i = 0; i < windows.length; ++i) {
    if (String(windows[i].desktopFileName) === "%1") {
        if (kwin6) {
            workspace.activeWindow = windows[i];
        } else {
            workspace.activeClient = windows[i];
        }
    }
}
)")
                                                           .arg(appId)
                                                           .toUtf8()) < 0) {
        *error = QStringLiteral("cannot write ") + script;
        return false;
    }
    file.close();
    // dbus-send runs through run and so gets the client environment, whose session bus is the
    // private one where KWin registered.
    const QStringList call{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                           QStringLiteral("--dest=org.kde.KWin"), QStringLiteral("/Scripting")};
    // Load, start and unload run in that order and stop at the first failure, whose message lands
    // in error. Unloading keeps scripts from piling up across calls.
    return run(QStringLiteral("dbus-send"),
               call + QStringList{QStringLiteral("org.kde.kwin.Scripting.loadScript"),
                                  QStringLiteral("string:") + script,
                                  QStringLiteral("string:") + name},
               error) &&
           run(QStringLiteral("dbus-send"),
               call + QStringList{QStringLiteral("org.kde.kwin.Scripting.start")}, error) &&
           run(QStringLiteral("dbus-send"),
               call + QStringList{QStringLiteral("org.kde.kwin.Scripting.unloadScript"),
                                  QStringLiteral("string:") + name},
               error);
}

} // namespace quillet::testing
