/*
 * Starts KWin's window reporting for this process. connect checks that KWin owns its name on the
 * session bus, writes the bundled script into scriptFolder with a first line that defines
 * quilletService as this connection's unique name, exports the WindowEvents object, then has KWin
 * unload, load and start the script and waits for the first report. The script's calls arrive on
 * the three scriptable slots, which pass them on to ShellWindowSource only when the sender is the
 * unique name recorded at connect. The destructor unexports the object and asks KWin to unload the
 * script without waiting for the answer.
 */
#include "platform/linux/KWinScriptSource.h"

#include "platform/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QSaveFile>

// The resource is compiled into a static library; this call keeps the linker from
// dropping it.
static void initDesktopIntegrationResources()
{
    Q_INIT_RESOURCE(desktop_integration);
}

namespace quillet {
namespace {

const QString kKWinService = QStringLiteral("org.kde.KWin");
const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString kObjectPath = QStringLiteral("/app/quillet/Quillet/WindowEvents");

QDBusMessage scriptingCall(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kKWinService, kScriptingPath, kScriptingInterface, method);
    call.setArguments(arguments);
    return call;
}

} // namespace

std::unique_ptr<KWinScriptSource> KWinScriptSource::connect(QDBusConnection bus,
                                                            Scheduler& scheduler,
                                                            const QString& scriptFolder,
                                                            QString* error)
{
    // serviceOwner gives KWin's unique name. An unconnected bus or a missing bus interface gives
    // empty text, which is treated like an absent KWin.
    const QString kwin = bus.isConnected() && bus.interface()
                             ? bus.interface()->serviceOwner(kKWinService).value()
                             : QString();
    if (kwin.isEmpty()) {
        *error = QStringLiteral("会话总线上没有 KWin");
        return nullptr;
    }
    initDesktopIntegrationResources();
    QFile script(QStringLiteral(":/desktop-integration/kwin/quillet-foreground.js"));
    // QSaveFile replaces the file only at commit, after both writes succeeded, so KWin never reads
    // a half-written script. Any failing step, including mkpath, sets error and returns nothing.
    QSaveFile copy(QDir(scriptFolder).filePath(QStringLiteral("kwin-foreground.js")));
    if (!QDir().mkpath(scriptFolder) || !script.open(QIODevice::ReadOnly) ||
        !copy.open(QIODevice::WriteOnly) ||
        copy.write(
            QStringLiteral("const quilletService = \"%1\";\n").arg(bus.baseService()).toUtf8()) <
            0 ||
        copy.write(script.readAll()) < 0 || !copy.commit()) {
        *error = QStringLiteral("无法写出 KWin 脚本（%1）").arg(copy.fileName());
        return nullptr;
    }
    // Registered before the script is loaded, so reports sent as soon as it starts find the
    // object. ExportScriptableSlots exports only the Q_SCRIPTABLE slots. On failure the source is
    // destroyed, and its destructor still asks KWin to unload the plugin.
    std::unique_ptr<KWinScriptSource> source(new KWinScriptSource(bus, scheduler, kwin));
    if (!bus.registerObject(kObjectPath, source.get(), QDBusConnection::ExportScriptableSlots)) {
        *error = QStringLiteral("无法在会话总线上注册 %1").arg(kObjectPath);
        return nullptr;
    }
    // loadScript returns at once. The wait is ended from this class either by the first
    // WindowActivated from KWin or by a failed load. A false result is only logged, and the source
    // is returned anyway.
    source->loadScript(copy.fileName());
    // The script reports every window as it starts: the running applications are known
    // before anyone asks for them.
    if (!source->awaitFirstReport()) {
        logLine(
            QStringLiteral("⚠️ [前台应用] KWin 脚本在 %1 毫秒内没有报告窗口")
                .arg(kFirstReportTimeout.count()));
    }
    return source;
}

KWinScriptSource::KWinScriptSource(QDBusConnection bus, Scheduler& scheduler, QString kwin)
    : ShellWindowSource(scheduler)
    , m_bus(std::move(bus))
    , m_kwin(std::move(kwin))
{
}

KWinScriptSource::~KWinScriptSource()
{
    m_bus.unregisterObject(kObjectPath);
    // The answer is not awaited because the object is going away. The watchers created in
    // loadScript have this as their parent, so they go with it.
    m_bus.asyncCall(
        scriptingCall(QStringLiteral("unloadScript"), {QString::fromLatin1(kPluginName)}));
}

void KWinScriptSource::loadScript(const QString& path)
{
    // unloadScript, loadScript and start, each after the answer to the one before; a
    // script left by an earlier run would report to a name that is gone.
    auto* unload = new QDBusPendingCallWatcher(
        m_bus.asyncCall(
            scriptingCall(QStringLiteral("unloadScript"), {QString::fromLatin1(kPluginName)})),
        this);
    // Each step starts in the finished handler of the one before, so KWin sees unloadScript,
    // loadScript and start strictly in that order.
    QObject::connect(
        unload, &QDBusPendingCallWatcher::finished, this,
        [this, path](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            auto* load = new QDBusPendingCallWatcher(
                m_bus.asyncCall(scriptingCall(QStringLiteral("loadScript"),
                                              {path, QString::fromLatin1(kPluginName)})),
                this);
            QObject::connect(
                load, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* loaded) {
                    loaded->deleteLater();
                    const QDBusPendingReply<int> reply = *loaded;
                    // loadScript answers with a number, and a negative one means KWin refused the
                    // script. Both that case and a bus error end the first-report wait, so connect
                    // does not wait for a report that cannot come.
                    if (reply.isError() || reply.value() < 0) {
                        logLine(QStringLiteral("❌ [前台应用] KWin 未能载入前台窗口脚本：%1")
                                    .arg(reply.isError() ? reply.error().message()
                                                         : QString::number(reply.value())));
                        endFirstReportWait();
                        return;
                    }
                    // start's answer is not checked; the script's reports follow through the
                    // WindowEvents slots.
                    m_bus.asyncCall(scriptingCall(QStringLiteral("start")));
                });
        });
}

bool KWinScriptSource::fromKWin() const
{
    // calledFromDBus is false for direct C++ calls, so those are dropped as well. It is tested
    // first because message() only has meaning inside a D-Bus call.
    return calledFromDBus() && message().service() == m_kwin;
}

void KWinScriptSource::WindowOpened(const QString& json)
{
    if (fromKWin()) {
        windowOpened(json.toUtf8());
    }
}

void KWinScriptSource::WindowClosed(const QString& id)
{
    if (fromKWin()) {
        windowClosed(id);
    }
}

void KWinScriptSource::WindowActivated(const QString& json)
{
    if (fromKWin()) {
        windowActivated(json.toUtf8());
        // The script's first report names every window, then the one in front.
        endFirstReportWait();
    }
}

} // namespace quillet
