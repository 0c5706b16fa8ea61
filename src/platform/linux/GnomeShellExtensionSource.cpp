#include "platform/linux/GnomeShellExtensionSource.h"

#include "platform/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quillet {
namespace {

const QString kShellService = QStringLiteral("org.gnome.Shell");
const QString kObjectPath = QStringLiteral("/app/quillet/Quillet/WindowEvents");
const QString kInterface = QStringLiteral("app.quillet.Quillet.WindowEvents");

} // namespace

std::unique_ptr<GnomeShellExtensionSource>
GnomeShellExtensionSource::connect(QDBusConnection bus, Scheduler& scheduler, QString* error)
{
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kShellService).value()) {
        *error = QStringLiteral("会话总线上没有 GNOME Shell");
        return nullptr;
    }
    std::unique_ptr<GnomeShellExtensionSource> source(
        new GnomeShellExtensionSource(std::move(bus), scheduler));
    if (!source->subscribe()) {
        *error = QStringLiteral("无法订阅 GNOME Shell 扩展的窗口信号");
        return nullptr;
    }
    source->readWindows();
    return source;
}

GnomeShellExtensionSource::GnomeShellExtensionSource(QDBusConnection bus, Scheduler& scheduler)
    : ShellWindowSource(scheduler)
    , m_bus(std::move(bus))
{
}

bool GnomeShellExtensionSource::subscribe()
{
    // Naming the service makes the bus deliver only what the shell's connection sends.
    return m_bus.connect(kShellService, kObjectPath, kInterface, QStringLiteral("WindowOpened"),
                         this, SLOT(onWindowOpened(QString))) &&
           m_bus.connect(kShellService, kObjectPath, kInterface, QStringLiteral("WindowClosed"),
                         this, SLOT(onWindowClosed(QString))) &&
           m_bus.connect(kShellService, kObjectPath, kInterface, QStringLiteral("WindowActivated"),
                         this, SLOT(onWindowActivated(QString)));
}

void GnomeShellExtensionSource::readWindows()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kShellService, kObjectPath, kInterface,
                                                             QStringLiteral("GetWindows"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            const QDBusPendingReply<QStringList, QString> reply = *answered;
            if (reply.isError()) {
                logLine(
                    QStringLiteral(
                        "⚠️ [前台应用] GNOME Shell 扩展 %1 未运行（%2）：Wayland "
                        "窗口无法计时。请运行 gnome-extensions enable %1，"
                        "然后重新登录")
                        .arg(QString::fromLatin1(kExtensionUuid), reply.error().name()));
                return;
            }
            m_hasWindows = true;
            for (const QString& window : reply.argumentAt<0>()) {
                windowOpened(window.toUtf8());
            }
            windowActivated(reply.argumentAt<1>().toUtf8());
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
    // The extension started after Quillet (a login where Quillet came first): the
    // windows that were open before its first report are read once.
    if (!m_hasWindows) {
        m_hasWindows = true;
        readWindows();
    }
    windowActivated(json.toUtf8());
}

} // namespace quillet
