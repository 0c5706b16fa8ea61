/*
 * Sets up and drives a headless gnome-shell for tests. startCompositor starts a private system bus
 * and builds the compositor's environment. It then installs the extensions into that environment's
 * data folder and writes the enabled list, and only after that launches the shell on a 1280x800
 * virtual monitor, so the shell finds its settings already in place. focus asks the focus helper
 * over the session bus to activate an app's window. Each method returns false on failure and puts
 * the reason in error.
 */
#include "GnomeShellSession.h"

#include <QDir>
#include <QFile>

namespace quillet::testing {
namespace {

constexpr int kTimeoutMs = 30000;
const QString kExtension = QStringLiteral("foreground@quillet.app");
const QString kFocusHelper = QStringLiteral("focus-helper@tests.quillet.app");

} // namespace

bool GnomeShellSession::installExtensions(const QProcessEnvironment& environment, QString* error)
{
    // The install script and the focus helper's sources are both found under QUILLET_SOURCE_DIR.
    const QString source = qEnvironmentVariable("QUILLET_SOURCE_DIR");
    QProcess install;
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(source + QStringLiteral("/desktop-integration/gnome-shell/install-extension"),
                  {});
    // A timeout and a nonzero exit both count as failure; the merged output becomes the error
    // text.
    if (!install.waitForFinished(kTimeoutMs) || install.exitCode() != 0) {
        *error = QStringLiteral("install-extension failed: ") +
                 QString::fromLocal8Bit(install.readAll());
        return false;
    }
    const QString helperSource =
        source + QStringLiteral("/tests/integration/gnome-shell/") + kFocusHelper;
    const QString helper = environment.value(QStringLiteral("XDG_DATA_HOME")) +
                           QStringLiteral("/gnome-shell/extensions/") + kFocusHelper;
    // QFile::copy does not overwrite, so a helper already present here makes the copy below fail.
    QDir().mkpath(helper);
    for (const char* file : {"metadata.json", "extension.js"}) {
        if (!QFile::copy(helperSource + QLatin1Char('/') + QLatin1String(file),
                         helper + QLatin1Char('/') + QLatin1String(file))) {
            *error = QStringLiteral("cannot install the focus helper");
            return false;
        }
    }
    QProcess enable;
    enable.setProcessEnvironment(environment);
    enable.setProcessChannelMode(QProcess::MergedChannels);
    // The whole list is replaced. With m_enableExtension false, only the helper is enabled, and
    // Quillet's extension stays installed but off until enableExtension.
    enable.start(QStringLiteral("gsettings"),
                 {QStringLiteral("set"), QStringLiteral("org.gnome.shell"),
                  QStringLiteral("enabled-extensions"),
                  m_enableExtension ? QStringLiteral("['%1', '%2']").arg(kExtension, kFocusHelper)
                                    : QStringLiteral("['%1']").arg(kFocusHelper)});
    if (!enable.waitForFinished(kTimeoutMs) || enable.exitCode() != 0) {
        *error = QStringLiteral("gsettings failed: ") + QString::fromLocal8Bit(enable.readAll());
        return false;
    }
    return true;
}

bool GnomeShellSession::startCompositor(QString* error)
{
    QString systemBus;
    if (!startPrivateBus(QStringLiteral("system"), &systemBus, error)) {
        return false;
    }
    QProcessEnvironment environment = compositorEnvironment();
    // The install step gets this same environment, so the extensions land under the XDG_DATA_HOME
    // the shell itself will read.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    if (!installExtensions(environment, error)) {
        return false;
    }
    m_compositor.setProcessEnvironment(environment);
    m_compositor.start(QStringLiteral("gnome-shell"),
                       {QStringLiteral("--headless"), QStringLiteral("--wayland"),
                        QStringLiteral("--no-x11"), QStringLiteral("--virtual-monitor"),
                        QStringLiteral("1280x800")});
    // waitForStarted only confirms that the process launched, not that the shell is ready.
    if (!m_compositor.waitForStarted()) {
        *error = QStringLiteral("gnome-shell did not start: ") + m_compositor.errorString();
        return false;
    }
    return true;
}

bool GnomeShellSession::enableExtension(QString* error) const
{
    return run(QStringLiteral("gnome-extensions"), {QStringLiteral("enable"), kExtension}, error);
}

bool GnomeShellSession::focus(const QString& appId, QString* error)
{
    QByteArray answer;
    if (!run(QStringLiteral("dbus-send"),
             {QStringLiteral("--session"), QStringLiteral("--print-reply"),
              QStringLiteral("--dest=org.gnome.Shell"),
              QStringLiteral("/app/quillet/Tests/FocusHelper"),
              QStringLiteral("app.quillet.Tests.FocusHelper.Activate"),
              QStringLiteral("string:") + appId},
             error, &answer)) {
        return false;
    }
    // The reply printed by dbus-send holds the helper's boolean. Anything but true means no window
    // was activated, and the reply is kept in the error.
    if (!answer.contains("boolean true")) {
        *error = QStringLiteral("no window of ") + appId + QStringLiteral(": ") +
                 QString::fromLocal8Bit(answer);
        return false;
    }
    return true;
}

} // namespace quillet::testing
