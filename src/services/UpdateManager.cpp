/*
 * Drives the update checker and publishes its state to the interface. The constructor configures
 * the injected Updater, loads the automatic-updates choice, logs localization details and starts
 * the silent-check timers. Every updater call is guarded, so an absent updater makes them no-ops.
 * The updater reports back through the did... methods, which post their property changes to this
 * object through the scheduler. The user can open a found update, ignore it, or switch automatic
 * checks off. Ignoring stores a version key that withholds the badge for that version later.
 */
#include "services/UpdateManager.h"

#include "platform/HardwareInfo.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Scheduler.h"
#include "storage/StoreKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace quillet {
namespace {

// Where the translation tables are compiled in, as "quillet_<language>.qm".
constexpr QLatin1StringView kTranslationsFolder(":/i18n");
constexpr QLatin1StringView kTranslationPrefix("quillet_");

QString translationTable(QLatin1StringView language)
{
    // Example: "zh_CN" gives ":/i18n/quillet_zh_CN.qm".
    return kTranslationsFolder + u'/' + kTranslationPrefix + language + QStringLiteral(".qm");
}

QString onOff(bool on)
{
    return on ? QStringLiteral("开启") : QStringLiteral("关闭");
}

} // namespace

UpdateManager::UpdateManager(PreferencesStore& store, Scheduler& scheduler,
                             const MainBundle& bundle, const HardwareInfo& hardware,
                             std::unique_ptr<Updater> updater, QString feedUrl, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_scheduler(scheduler)
    , m_bundle(bundle)
    , m_feedUrl(std::move(feedUrl))
    , m_updater(std::move(updater))
{
    // The user agent is built first because setupUpdater hands it to the updater. start receives
    // this object, whose did... methods take the updater's results.
    setupUpdater(userAgent(bundle, hardware.operatingSystemVersion()));
    loadUpdateSettings();
    logLocalizationDiagnostics();
    startSilentCheckTimer();
}

UpdateManager::~UpdateManager()
{
    stopSilentCheckTimer();
}

QString UpdateManager::userAgent(const MainBundle& bundle, const QString& operatingSystemVersion)
{
    // Example: version 1.2, build 45 and OS text "14.5" give "Quillet/1.2 (Build 45; 14.5)".
    return QStringLiteral("Quillet/%1 (Build %2; %3)")
        .arg(applicationVersion(bundle))
        .arg(buildNumber(bundle))
        .arg(operatingSystemVersion);
}

QString UpdateManager::availableUpdateDisplayVersion() const
{
    return m_availableUpdate ? m_availableUpdate->displayVersionString : QString();
}

void UpdateManager::setChecking(bool checking)
{
    publish(m_isCheckingForUpdates, checking, &UpdateManager::isCheckingForUpdatesChanged);
}

void UpdateManager::setBadge(bool shown)
{
    publish(m_hasUpdateBadge, shown, &UpdateManager::hasUpdateBadgeChanged);
}

void UpdateManager::setupUpdater(const QString& userAgentText)
{
    if (!m_updater) {
        return;
    }
    m_updater->start(*this);
    // Set before the stored choice is loaded; loadUpdateSettings changes only the published flag,
    // not the updater.
    m_updater->setAutomaticallyChecksForUpdates(true);
    m_updater->setUpdateCheckInterval(kUpdateCheckInterval);
    m_updater->setAutomaticallyDownloadsUpdates(false);
    m_updater->setUserAgentString(userAgentText);
    logLine(QStringLiteral("✅ Sparkle 更新器已初始化（静默模式）"));
}

void UpdateManager::loadUpdateSettings()
{
    // An absent key counts as on.
    publish(m_automaticUpdatesEnabled,
            m_store.boolValue(keys::kAutomaticUpdatesEnabled).value_or(true),
            &UpdateManager::automaticUpdatesEnabledChanged);
}

void UpdateManager::logLocalizationDiagnostics() const
{
    const QLocale locale;
    const QStringList preferred = locale.uiLanguages();
    const QVariant region = m_bundle.info.value(QStringLiteral("CFBundleDevelopmentRegion"));
    QStringList localizations;
    // Picked by hand rather than with a name filter, whose wildcard would bring the regular
    // expression library into memory for this one list.
    const QLatin1StringView suffix(".qm");
    // Sorted by name, so the logged list has a stable order.
    const QStringList files = QDir(kTranslationsFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file.startsWith(kTranslationPrefix, Qt::CaseInsensitive) &&
            file.endsWith(suffix, Qt::CaseInsensitive)) {
            // Example: "quillet_zh_CN.qm" is logged as "zh_CN" in quotes. completeBaseName drops
            // ".qm", and mid drops the 8-character prefix.
            localizations.append(
                u'"' + QFileInfo(file).completeBaseName().mid(kTranslationPrefix.size()) + u'"');
        }
    }
    const QString prefix = QStringLiteral("🌍 [本地化调试] ");

    logLine(prefix + QStringLiteral("系统信息:"));
    logLine(prefix + QStringLiteral("系统语言: ") + locale.name());
    logLine(prefix + QStringLiteral("首选语言: ") +
            (preferred.isEmpty() ? QStringLiteral("未知") : preferred.first()));
    logLine(prefix + QStringLiteral("开发区域: ") +
            (region.typeId() == QMetaType::QString ? region.toString() : QStringLiteral("未设置")));
    logLine(prefix + QStringLiteral("支持的本地化: [") + localizations.join(QStringLiteral(", ")) +
            u']');
    logLine(prefix + QStringLiteral("测试字符串 'Update Available' -> '") +
            tr("Update Available", "Test localization") + u'\'');

    const QString chinese = translationTable(QLatin1StringView("zh_CN"));
    logLine(prefix + (QFileInfo::exists(chinese)
                          ? QStringLiteral("✅ 找到中文本地化文件: ") + chinese
                          : QStringLiteral("❌ 未找到中文本地化文件")));
    const QString english = translationTable(QLatin1StringView("en"));
    logLine(prefix + (QFileInfo::exists(english)
                          ? QStringLiteral("✅ 找到英文本地化文件: ") + english
                          : QStringLiteral("❌ 未找到英文本地化文件")));
}

void UpdateManager::stopSilentCheckTimer()
{
    m_silentCheckTimer.reset();
    m_firstSilentCheck.reset();
    logLine(QStringLiteral("⏰ 静默更新检查定时器已停止"));
}

void UpdateManager::startSilentCheckTimer()
{
    // Stopping first means a restart, such as switching automatic checks on again, never leaves
    // old handles next to the new ones.
    stopSilentCheckTimer();
    m_silentCheckTimer =
        m_scheduler.startRepeating(kSilentCheckInterval, [this] { performSilentCheck(); });
    // Cancelled with the timer, so that switching the checks off also stops a first
    // check that has not run yet.
    m_firstSilentCheck =
        m_scheduler.startSingleShot(kFirstSilentCheckDelay, [this] { performSilentCheck(); });
    logLine(QStringLiteral("⏰ 静默更新检查定时器已启动"));
}

void UpdateManager::performSilentCheck()
{
    logLine(QStringLiteral("🔍 静默检查更新信息..."));
    if (m_updater) {
        // This is the silent path, as opposed to checkForUpdates below. Its answer arrives through
        // the did... methods.
        m_updater->checkForUpdateInformation();
    }
}

void UpdateManager::checkForUpdates()
{
    logLine(QStringLiteral("🔄 手动检查更新（显示UI）..."));
    setChecking(true);
    if (m_updater) {
        m_updater->checkForUpdates();
    }
    // The checking flag is cleared both by this delayed reset and by whichever updater callback
    // comes first, so it cannot stay set when no answer arrives.
    m_scheduler.postDelayed(this, kCheckingResetDelay, [this] { setChecking(false); });
}

void UpdateManager::showAvailableUpdate()
{
    // Both are required: the callbacks set m_updateAvailable and the stored item together and
    // clear them together.
    if (!m_updateAvailable || !m_availableUpdate) {
        logLine(QStringLiteral("⚠️ 没有可用的更新"));
        return;
    }
    logLine(QStringLiteral("🎯 用户触发更新对话框"));
    setBadge(false);
    // Emitted in addition to the badge property's own signal, for listeners of the combined badge
    // state.
    Q_EMIT updateBadgeStateChanged();
    checkForUpdates();
}

void UpdateManager::ignoreAvailableUpdate()
{
    logLine(QStringLiteral("🙈 用户忽略更新提示"));
    setBadge(false);
    if (m_availableUpdate) {
        // Joins the version and the display version with a dot, the same form
        // shouldShowUpdateBadge compares; "45" and "1.2" give "45.1.2".
        m_store.setString(keys::kIgnoredUpdateVersion, m_availableUpdate->versionString + u'.' +
                                                           m_availableUpdate->displayVersionString);
    }
    Q_EMIT updateBadgeStateChanged();
}

void UpdateManager::setAutomaticUpdatesEnabled(bool enabled)
{
    publish(m_automaticUpdatesEnabled, enabled, &UpdateManager::automaticUpdatesEnabledChanged);
    if (m_updater) {
        // The updater and the stored flag follow the same choice, and the silent timers are
        // started or stopped to match.
        m_updater->setAutomaticallyChecksForUpdates(enabled);
    }
    m_store.setBool(keys::kAutomaticUpdatesEnabled, enabled);
    logLine(QStringLiteral("🔄 自动更新设置已更新: ") + onOff(enabled));
    if (enabled) {
        startSilentCheckTimer();
    } else {
        stopSilentCheckTimer();
    }
}

bool UpdateManager::shouldShowUpdateBadge(const AppcastItem& item) const
{
    const QString key = item.versionString + u'.' + item.displayVersionString;
    // Compares an optional with the key: when nothing is stored they are never equal, so the badge
    // shows.
    if (m_store.stringValue(keys::kIgnoredUpdateVersion) == key) {
        logLine(QStringLiteral("🙈 用户已忽略版本 ") + key + QStringLiteral("，不显示提示"));
        return false;
    }
    return true;
}

QString UpdateManager::feedUrlString()
{
    logLine(QStringLiteral("🔗 使用静态 appcast URL: ") + m_feedUrl);
    return m_feedUrl;
}

void UpdateManager::didFinishLoadingAppcast()
{
    logLine(QStringLiteral("📦 应用更新源加载完成"));
}

void UpdateManager::didFindValidUpdate(const AppcastItem& item)
{
    logLine(QStringLiteral("🆕 发现新版本: ") + item.displayVersionString);
    // The property changes are posted through the scheduler instead of being made inside the
    // callback. item is captured by value, so it outlives this call.
    m_scheduler.post(this, [this, item] {
        publish(m_updateAvailable, true, &UpdateManager::updateAvailableChanged);
        publish(m_availableUpdate, std::optional<AppcastItem>(item),
                &UpdateManager::availableUpdateChanged);
        setChecking(false);
        // An ignored version still becomes the available update and sets m_updateAvailable; only
        // the badge is withheld.
        if (shouldShowUpdateBadge(item)) {
            setBadge(true);
            logLine(QStringLiteral("🔔 显示状态栏更新提示"));
            Q_EMIT updateBadgeStateChanged();
        }
    });
}

void UpdateManager::didNotFindUpdate()
{
    logLine(QStringLiteral("✅ 当前已是最新版本"));
    m_scheduler.post(this, [this] {
        publish(m_updateAvailable, false, &UpdateManager::updateAvailableChanged);
        setBadge(false);
        // The item is cleared as well, so showAvailableUpdate refuses after a check that found
        // nothing.
        publish(m_availableUpdate, std::optional<AppcastItem>(),
                &UpdateManager::availableUpdateChanged);
        setChecking(false);
        Q_EMIT updateBadgeStateChanged();
    });
}

void UpdateManager::didAbortWithError(const QString& localizedDescription)
{
    logLine(QStringLiteral("❌ 更新检查失败: ") + localizedDescription);
    // An error leaves the last found update and the badge as they were; only the checking flag is
    // cleared.
    m_scheduler.post(this, [this] { setChecking(false); });
}

void UpdateManager::willHandleShowingUpdate(const AppcastItem& item)
{
    logLine(QStringLiteral("🔄 准备显示更新: ") + item.displayVersionString);
}

} // namespace quillet
