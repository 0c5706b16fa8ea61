/*
 * Follows a GNOME session's windows through a shell extension that reports them on the session
 * bus. connect checks for the shell, subscribes to the extension's window signals and the shell's
 * extension-state signal, asks for the extension's state and waits a bounded time for a first
 * window report. The state, mapped to a ForegroundAccess, decides whether windows are read with
 * GetWindows or forgotten. Window reports go to the ShellWindowSource base, and m_hasWindows
 * records whether the list has been read.
 */
#include "platform/linux/GnomeShellExtensionSource.h"

#include "platform/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStandardPaths>

namespace quillet {
namespace {

const QString kShellService = QStringLiteral("org.gnome.Shell");
const QString kObjectPath = QStringLiteral("/app/quillet/Quillet/WindowEvents");
const QString kInterface = QStringLiteral("app.quillet.Quillet.WindowEvents");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");
const QString kExtensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");

// The shell's extension states (ExtensionState in GNOME Shell's extensionUtils).
enum ShellExtensionState {
    Enabled = 1,
    Disabled = 2,
    Error = 3,
    OutOfDate = 4,
    Initialized = 6,
    Disabling = 7,
    Uninstalled = 99,
};

QString uuid()
{
    return QString::fromLatin1(GnomeShellExtensionSource::kExtensionUuid);
}

// Builds what the program shows for a state: nothing more when Available; otherwise the
// extension's UUID, plus the enable command for a disabled extension, or the install script's path
// for a missing one, which is empty when QStandardPaths finds none.
ForegroundAccess accessFor(ForegroundAccess::State state)
{
    ForegroundAccess access;
    access.state = state;
    if (state == ForegroundAccess::State::Available) {
        return access;
    }
    access.extension = uuid();
    if (state == ForegroundAccess::State::ExtensionDisabled) {
        access.command = QStringLiteral("gnome-extensions enable ") + uuid();
    } else if (state == ForegroundAccess::State::ExtensionNotInstalled) {
        // The install script that comes with the program, where it was installed.
        access.command =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("quillet/gnome-shell/install-extension"));
    }
    return access;
}

// Writes one log line per state; error is used only for ExtensionFailed, and a missing install
// script falls back to the bare script name in the message.
void logAccess(const ForegroundAccess& access, const QString& error)
{
    switch (access.state) {
    case ForegroundAccess::State::Available:
        logLine(QStringLiteral("✅ [前台应用] GNOME Shell 扩展 %1 已启用，开始跟踪前台应用")
                    .arg(uuid()));
        break;
    case ForegroundAccess::State::ExtensionDisabled:
        logLine(QStringLiteral("⚠️ [前台应用] GNOME Shell 扩展 %1 "
                               "未启用，无法识别前台应用。"
                               "请运行 %2")
                    .arg(access.extension, access.command));
        break;
    case ForegroundAccess::State::ExtensionNotInstalled:
        logLine(
            QStringLiteral("⚠️ [前台应用] GNOME Shell 扩展 %1 未安装或尚未载入，"
                           "无法识别前台应用。请运行 %2 安装，然后重新登录")
                .arg(access.extension, access.command.isEmpty()
                                           ? QStringLiteral("install-extension")
                                           : access.command));
        break;
    case ForegroundAccess::State::ExtensionFailed:
        logLine(QStringLiteral("❌ [前台应用] GNOME Shell 扩展 %1 出错（%2），无法识别前台应用")
                    .arg(access.extension, error));
        break;
    }
}

} // namespace

std::unique_ptr<GnomeShellExtensionSource>
GnomeShellExtensionSource::connect(QDBusConnection bus, Scheduler& scheduler, QString* error)
{
    // The checks short-circuit, so interface() is only asked when the bus is connected;
    // isServiceRegistered is a blocking bus call, and a failed reply's value() counts as absent.
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kShellService).value()) {
        *error = QStringLiteral("会话总线上没有 GNOME Shell");
        return nullptr;
    }
    std::unique_ptr<GnomeShellExtensionSource> source(
        new GnomeShellExtensionSource(std::move(bus), scheduler));
    // A failed subscription discards the source; error is written on both failure paths, so it
    // must point to a string.
    if (!source->subscribe()) {
        *error = QStringLiteral("无法订阅 GNOME Shell 扩展的窗口信号");
        return nullptr;
    }
    source->readExtensionState();
    // The windows open now are known before anyone asks for the running applications.
    if (!source->awaitFirstReport()) {
        logLine(QStringLiteral(
                    "⚠️ [前台应用] GNOME Shell 扩展在 %1 毫秒内没有报告窗口")
                    .arg(kFirstReportTimeout.count()));
    }
    return source;
}

GnomeShellExtensionSource::GnomeShellExtensionSource(QDBusConnection bus, Scheduler& scheduler)
    : ShellWindowSource(scheduler)
    , m_bus(std::move(bus))
{
}

std::optional<ForegroundAccess::State>
GnomeShellExtensionSource::accessState(const QVariantMap& info)
{
    // The shell describes an extension it does not know with an empty map.
    if (info.isEmpty()) {
        return ForegroundAccess::State::ExtensionNotInstalled;
    }
    switch (static_cast<int>(info.value(QStringLiteral("state")).toDouble())) {
    case Enabled:
        return ForegroundAccess::State::Available;
    case Disabled:
    case Initialized:
    case Disabling:
        return ForegroundAccess::State::ExtensionDisabled;
    case Error:
    case OutOfDate:
        return ForegroundAccess::State::ExtensionFailed;
    case Uninstalled:
        return ForegroundAccess::State::ExtensionNotInstalled;
    default:
        return std::nullopt;
    }
}

// All four subscriptions must succeed; && stops at the first failure and leaves the earlier ones
// connected.
bool GnomeShellExtensionSource::subscribe()
{
    // Naming the service makes the bus deliver only what the shell's connection sends.
    return m_bus.connect(kShellService, kObjectPath, kInterface, QStringLiteral("WindowOpened"),
                         this, SLOT(onWindowOpened(QString))) &&
           m_bus.connect(kShellService, kObjectPath, kInterface, QStringLiteral("WindowClosed"),
                         this, SLOT(onWindowClosed(QString))) &&
           m_bus.connect(kShellService, kObjectPath, kInterface, QStringLiteral("WindowActivated"),
                         this, SLOT(onWindowActivated(QString))) &&
           m_bus.connect(kShellService, kShellPath, kExtensionsInterface,
                         QStringLiteral("ExtensionStateChanged"), this,
                         SLOT(onExtensionStateChanged(QString, QVariantMap)));
}

void GnomeShellExtensionSource::readExtensionState()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kShellService, kShellPath, kExtensionsInterface, QStringLiteral("GetExtensionInfo"));
    call.setArguments({uuid()});
    // Parented to this source, so the watcher and its connection go away with it; the lambda
    // deletes the watcher after use.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const QDBusPendingReply<QVariantMap> reply = *answered;
                         if (reply.isError()) {
                             // A shell without the extensions service: the windows
                             // tell whether the extension runs.
                             readWindows();
                             return;
                         }
                         setExtensionState(reply.value());
                     });
}

void GnomeShellExtensionSource::onExtensionStateChanged(const QString& changed,
                                                        const QVariantMap& info)
{
    // The shell announces changes for every extension; only this extension's UUID counts.
    if (changed == uuid()) {
        setExtensionState(info);
    }
}

// Ignores unknown states and repeats of the known one. A first known state of Available only
// starts the window read, without logging or emitting. Every other change logs, and on leaving
// Available the windows are forgotten and any wait for a first report ends.
void GnomeShellExtensionSource::setExtensionState(const QVariantMap& info)
{
    const std::optional<ForegroundAccess::State> state = accessState(info);
    if (!state || (m_stateKnown && *state == m_access.state)) {
        return;
    }
    const bool wasKnown = m_stateKnown;
    m_stateKnown = true;
    const ForegroundAccess access = accessFor(*state);
    if (*state == ForegroundAccess::State::Available) {
        readWindows();
        if (!wasKnown) {
            return;
        }
    } else {
        // Cleared so that the next WindowActivated starts a full read again.
        m_hasWindows = false;
        forgetWindows();
        endFirstReportWait();
    }
    logAccess(access, info.value(QStringLiteral("error")).toString());
    if (access != m_access) {
        m_access = access;
        Q_EMIT accessChanged();
    }
}

void GnomeShellExtensionSource::readWindows()
{
    // Set before the reply arrives, so WindowActivated signals in the meantime do not start a
    // second read; the error path clears it again.
    m_hasWindows = true;
    const QDBusMessage call = QDBusMessage::createMethodCall(kShellService, kObjectPath, kInterface,
                                                             QStringLiteral("GetWindows"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            // The reply holds each open window's report and the active window's report, in the
            // same text form the signals carry.
            const QDBusPendingReply<QStringList, QString> reply = *answered;
            if (reply.isError()) {
                logLine(
                    QStringLiteral(
                        "⚠️ [前台应用] 读不到 GNOME Shell 扩展 %1 的窗口（%2）")
                        .arg(uuid(), reply.error().name()));
                m_hasWindows = false;
                endFirstReportWait();
                return;
            }
            // Windows are opened before the activation, so the active one is already known when it
            // is activated.
            for (const QString& window : reply.argumentAt<0>()) {
                windowOpened(window.toUtf8());
            }
            windowActivated(reply.argumentAt<1>().toUtf8());
            // The error path and this one both end the first-report wait.
            endFirstReportWait();
        });
}

void GnomeShellExtensionSource::onWindowOpened(const QString& json)
{
    windowOpened(json.toUtf8());
}

void GnomeShellExtensionSource::onWindowClosed(const QString& id)
{
    windowClosed(id);
}

void GnomeShellExtensionSource::onWindowActivated(const QString& json)
{
    // The extension started without the shell telling (a shell without the extensions
    // service): the windows that were open before its first report are read once.
    if (!m_hasWindows) {
        readWindows();
    }
    // The activation is passed on at once; a read started above reports the active window again
    // when it answers.
    windowActivated(json.toUtf8());
}

} // namespace quillet
