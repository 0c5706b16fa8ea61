/*
 * Runs sway for a headless test session and moves window focus with swaymsg. startCompositor
 * writes a minimal configuration, adds wlroots variables to the compositor environment and
 * launches sway. When compositorUser gives a user, sway runs under setpriv as that user. After the
 * start, ipcSocket finds the IPC socket that sway creates in the runtime folder. focus then
 * retries a swaymsg focus command against that socket until it succeeds or five seconds pass.
 */
#include "SwaySession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace quillet::testing {

bool SwaySession::startCompositor(QString* error)
{
    QFile config(path(QStringLiteral("sway.conf")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write("xwayland disable\noutput HEADLESS-1 resolution 1280x800\n") < 0) {
        *error = QStringLiteral("cannot write the sway configuration");
        return false;
    }
    config.close();
    // The configuration is readable by every user, because sway may run as another user through
    // setpriv below.
    config.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    QProcessEnvironment environment = compositorEnvironment();
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_compositor.setProcessEnvironment(environment);
    QStringList command{QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()};
    // A negative value leaves sway running as the test's own user.
    if (const int user = compositorUser(); user >= 0) {
        command =
            QStringList{QStringLiteral("--reuid=%1").arg(user),
                        QStringLiteral("--regid=%1").arg(user), QStringLiteral("--clear-groups")} +
            command;
        command.prepend(QStringLiteral("setpriv"));
    }
    // takeFirst splits off the program, which is either sway or setpriv, and passes the rest as
    // its arguments.
    m_compositor.start(command.takeFirst(), command);
    if (!m_compositor.waitForStarted()) {
        *error = QStringLiteral("sway did not start: ") + m_compositor.errorString();
        return false;
    }
    return true;
}

int SwaySession::compositorUser() const
{
    return unprivilegedUser();
}

QString SwaySession::ipcSocket() const
{
    // The System filter is needed because a socket is neither a file nor a folder to QDir.
    const QStringList sockets =
        QDir(runtimeDir()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    // The result is empty until sway has made its socket, so swaymsg fails and focus tries again.
    return sockets.isEmpty() ? QString() : QDir(runtimeDir()).filePath(sockets.constFirst());
}

bool SwaySession::focus(const QString& appId, QString* error)
{
    // A window that has just been shown may not be in sway's tree yet.
    QElapsedTimer timer;
    timer.start();
    while (!run(
        QStringLiteral("swaymsg"),
        {QStringLiteral("-s"), ipcSocket(), QStringLiteral("[app_id=\"%1\"] focus").arg(appId)},
        error)) {
        // With 50 ms pauses, this allows about 100 attempts. error keeps the last failure of
        // swaymsg.
        if (timer.elapsed() > 5000) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

} // namespace quillet::testing
