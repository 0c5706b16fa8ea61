#include "platform/linux/ShellWindowSource.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace quillet {
namespace {

WindowKind windowKind(const QString& kind)
{
    if (kind == QLatin1String("desktop")) {
        return WindowKind::Desktop;
    }
    if (kind == QLatin1String("dock")) {
        return WindowKind::Dock;
    }
    if (kind == QLatin1String("auxiliary")) {
        return WindowKind::Auxiliary;
    }
    return WindowKind::Normal;
}

} // namespace

ShellWindowSource::ShellWindowSource(Scheduler& scheduler, QObject* parent)
    : ForegroundWindowSource(parent)
    , m_scheduler(scheduler)
{
}

ShellWindowSource::~ShellWindowSource() = default;

std::optional<ToplevelWindow> ShellWindowSource::parseWindow(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject object = document.object();
    const QString id = object.value(QLatin1String("id")).toVariant().toString();
    if (!document.isObject() || id.isEmpty()) {
        return std::nullopt;
    }
    ToplevelWindow window;
    window.id = id;
    window.applicationId = object.value(QLatin1String("appId")).toString();
    window.wmClass = object.value(QLatin1String("wmClass")).toString();
    window.wmClassInstance = object.value(QLatin1String("wmClassInstance")).toString();
    window.title = object.value(QLatin1String("title")).toString();
    // Shells report 0 or -1 for a window whose process they do not know.
    if (const qint64 pid = object.value(QLatin1String("pid")).toInteger(0); pid > 0) {
        window.processId = pid;
    }
    window.kind = windowKind(object.value(QLatin1String("kind")).toString());
    window.skipTaskbar = object.value(QLatin1String("skipTaskbar")).toBool();
    return window;
}

void ShellWindowSource::windowOpened(const QByteArray& json)
{
    const std::optional<ToplevelWindow> window = parseWindow(json);
    if (!window) {
        return;
    }
    const std::optional<ToplevelWindow> active = m_list.activeWindow();
    const bool isActive = active && active->id == window->id;
    if (m_list.update(*window, isActive)) {
        Q_EMIT activeWindowChanged(m_list.activeWindow());
    }
}

void ShellWindowSource::windowClosed(const QString& id)
{
    if (m_list.remove(id)) {
        Q_EMIT activeWindowChanged(m_list.activeWindow());
    }
}

void ShellWindowSource::windowActivated(const QByteArray& json)
{
    if (json.trimmed().isEmpty()) {
        // Counts unless another report comes first.
        m_scheduler.postDelayed(this, kNoWindowDelay, [this, report = ++m_activationReports] {
            if (report == m_activationReports) {
                setActiveWindow(std::nullopt);
            }
        });
        return;
    }
    if (const std::optional<ToplevelWindow> window = parseWindow(json)) {
        ++m_activationReports;
        setActiveWindow(window);
    }
}

void ShellWindowSource::forgetWindows()
{
    // A "no window" report still pending has nothing left to clear.
    ++m_activationReports;
    if (m_list.clear()) {
        Q_EMIT activeWindowChanged(std::nullopt);
    }
}

bool ShellWindowSource::awaitFirstReport(std::chrono::milliseconds timeout)
{
    if (m_firstReportWaitEnded) {
        return true;
    }
    // Only the bus's answers and the shell's calls can end it: no input is taken while
    // the program is starting.
    QEventLoop loop;
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    connect(this, &ShellWindowSource::firstReportWaitEnded, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_firstReportWaitEnded;
}

void ShellWindowSource::endFirstReportWait()
{
    if (!m_firstReportWaitEnded) {
        m_firstReportWaitEnded = true;
        Q_EMIT firstReportWaitEnded();
    }
}

void ShellWindowSource::setActiveWindow(const std::optional<ToplevelWindow>& window)
{
    if (m_list.setActiveWindow(window)) {
        Q_EMIT activeWindowChanged(m_list.activeWindow());
    }
}

} // namespace quillet
