/*
 * Builds a critical alert that names the unusable file and the reason, adds three lines of
 * explanation and a single button, and hands it to the alert presenter.
 */
#include "app/StoreUnavailableAlert.h"

#include "platform/AlertPresenter.h"
#include "platform/Scheduler.h"

#include <QStringList>

namespace quillet {

StoreUnavailableAlert::StoreUnavailableAlert(AlertPresenter& alerts, Scheduler& scheduler,
                                             QObject* parent)
    : QObject(parent)
    , m_alerts(alerts)
    , m_scheduler(scheduler)
{
}

void StoreUnavailableAlert::show(const QString& path, const QString& reason)
{
    // path and reason are captured by value because the lambda runs on a later loop turn, after
    // show has returned.
    m_scheduler.post(this, [this, path, reason] {
        Alert alert;
        alert.style = AlertStyle::Critical;
        alert.messageText = tr("数据无法保存");
        alert.informativeText =
            QStringList{
                tr("无法打开数据文件 %1（%2）。").arg(path, reason),
                tr("本次运行统计的时间不会被保存；之前保存的数据完好无损。"),
                tr("请检查磁盘空间和文件夹权限，然后重新启动 Quillet。"),
            }
                .join(QLatin1Char('\n'));
        alert.buttonTitles = {tr("我知道了")};
        m_alerts.present(alert);
    });
}

} // namespace quillet
