/*
 * Carries out a website row's actions on the stored work and ignored lists: each action passes
 * changeLists a lambda that edits both sets as read from the store, and changeLists writes them
 * back, asks for a refresh and logs.
 */
#include "ui/WebsiteRowModel.h"

#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "storage/StoreKeys.h"
#include "ui/PopoverLists.h"

namespace quillet {

WebsiteRowModel::WebsiteRowModel(PreferencesStore& store, std::function<void()> onRefreshNeeded,
                                 bool isWorkWebsite, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_onRefreshNeeded(std::move(onRefreshNeeded))
    , m_isWorkWebsite(isWorkWebsite)
{
}

void WebsiteRowModel::setUsage(const AppUsage& usage)
{
    // Emits changed on every call, even for an equal record; label, durationText and
    // accessibleName all notify through this one signal.
    m_usage = usage;
    Q_EMIT changed();
}

QString WebsiteRowModel::label() const
{
    return m_usage.domain.value_or(m_usage.appName);
}

void WebsiteRowModel::changeLists(
    bool storeIgnored,
    const std::function<void(QSet<QString>&, QSet<QString>&, const QString&)>& change,
    const char* logSuffix)
{
    if (!m_usage.domain) {
        return;
    }
    const QString domain = *m_usage.domain;
    // The sets are read afresh on each action, so one row's action sees what another row wrote
    // before it.
    WebsiteLists lists = PopoverDay::storedWebsites(m_store);
    change(lists.workWebsites, lists.ignoredWebsites, domain);
    m_store.setStringArray(QString(keys::kWorkWebsites), lists.workWebsites.values());
    // removeFromWork leaves the ignored set as it was, so only the work list is written back.
    if (storeIgnored) {
        m_store.setStringArray(QString(keys::kIgnoredWebsites), lists.ignoredWebsites.values());
    }
    // The refresh comes after the writes, so whatever it rebuilds reads the lists already stored.
    m_onRefreshNeeded();
    logLine(QStringLiteral("✅ ") + domain + QString::fromUtf8(logSuffix));
}

void WebsiteRowModel::removeFromWork()
{
    changeLists(
        false, [](QSet<QString>& work, QSet<QString>&, const QString& d) { work.remove(d); },
        " 已移至摸鱼网站，UI 将刷新");
}

void WebsiteRowModel::markAsWork()
{
    changeLists(
        true,
        [](QSet<QString>& work, QSet<QString>& ignored, const QString& d) {
            work.insert(d);
            ignored.remove(d);
        },
        " 已移至工作网站，UI 将刷新");
}

void WebsiteRowModel::ignore()
{
    changeLists(
        true,
        [](QSet<QString>& work, QSet<QString>& ignored, const QString& d) {
            work.remove(d);
            ignored.insert(d);
        },
        " 已忽略，UI 将刷新");
}

} // namespace quillet
