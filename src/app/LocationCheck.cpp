/*
 * Checks at launch whether the program runs from a removable volume and, if so, warns the user on
 * a later turn. run logs the path, returns early when the stored flag asks for silence or the path
 * is not on such a volume, and otherwise posts showAlert through the scheduler. showAlert presents
 * the alert and acts on the button chosen: it opens the user's applications folder, or it stores
 * the flag so that later launches skip the warning.
 */
#include "app/LocationCheck.h"

#include "platform/AlertPresenter.h"
#include "platform/ApplicationEnvironment.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Scheduler.h"
#include "storage/StoreKeys.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace quillet {
namespace {

// Where Linux desktops mount removable media.
const QStringList kExternalVolumePrefixes{QStringLiteral("/media/"), QStringLiteral("/run/media/")};

} // namespace

LocationCheck::LocationCheck(PreferencesStore& store, ApplicationEnvironment& environment,
                             AlertPresenter& alerts, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_environment(environment)
    , m_alerts(alerts)
    , m_scheduler(scheduler)
{
}

// For example, "/media/u/stick/app" and "/run/media/u/disk/app" match by prefix, and
// "/x/Volumes/app" matches anywhere in the path. "/mediafiles/app" does not match, because each
// prefix ends in a slash.
bool LocationCheck::isOnExternalVolume(const QString& path)
{
    // Removable volumes of macOS stand anywhere under a "/Volumes/" folder.
    return path.contains(QStringLiteral("/Volumes/")) ||
           std::any_of(kExternalVolumePrefixes.begin(), kExternalVolumePrefixes.end(),
                       [&path](const QString& prefix) { return path.startsWith(prefix); });
}

QString LocationCheck::applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

void LocationCheck::run()
{
    const QString path = m_environment.mainBundle().bundlePath;
    logLine(QStringLiteral("📍 应用路径: ") + path);
    if (m_store.boolForKey(keys::kDontShowLocationWarning)) {
        logLine(QStringLiteral("🔇 用户已选择不再显示位置警告"));
        return;
    }
    if (!isOnExternalVolume(path)) {
        return;
    }
    logLine(QStringLiteral("⚠️ 检测到应用运行在外部存储设备上"));
    // Posting defers the modal alert until run and the rest of applicationDidFinishLaunching have
    // returned.
    m_scheduler.post(this, [this] { showAlert(); });
}

void LocationCheck::showAlert()
{
    Alert alert;
    alert.style = AlertStyle::Warning;
    alert.messageText = tr("应用位置提醒");
    alert.informativeText =
        QStringList{
            tr("检测到Quillet运行在外部存储设备上（如 U 盘、移动硬盘等）。"),
            QString(),
            tr("为了避免应用意外崩溃，强烈建议："),
            tr("1. 将应用拖拽到「应用程序」文件夹"),
            tr("2. 从「应用程序」文件夹重新启动应用"),
            QString(),
            tr("从外部设备运行可能导致设备移除时应用崩溃。"),
        }
            .join(QLatin1Char('\n'));
    alert.buttonTitles = {tr("我知道了"), tr("打开应用程序文件夹"), tr("不再提醒")};
    // present returns the index of the pressed button in buttonTitles order. Index 0 and any other
    // value fall to default and change nothing, so the warning appears again at the next launch.
    switch (m_alerts.present(alert)) {
    case 1:
        m_environment.openUrl(QUrl::fromLocalFile(applicationsFolder()));
        break;
    case 2:
        m_store.setBool(keys::kDontShowLocationWarning, true);
        break;
    default:
        break;
    }
}

} // namespace quillet
