/*
 * Builds the popover's work and slacking lists from one PopoverDay, each sorted longest first.
 * Every supported browser is shown through a single browser row under kBrowserRowIdentifier. A
 * browser read today carries its time only through website records. A browser not read today is
 * listed like any other application, except the row's own identifier, whose record feeds the
 * browser row instead. Work applications with no record today come from the caller's ZeroUsage
 * cache, so the same identifier yields the same zero record on every redraw. browserWebsites and
 * browserDurationText give the contents and total of a browser row.
 */
#include "ui/PopoverLists.h"

#include "platform/PreferencesStore.h"
#include "storage/StoreKeys.h"

#include <algorithm>

namespace quillet {
namespace {

QList<AppUsage> longestFirst(QList<AppUsage> records)
{
    // A stable sort keeps equal durations in input order. For example, A 30, B 60, C 30 becomes B,
    // A, C.
    std::stable_sort(records.begin(), records.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.duration > b.duration; });
    return records;
}

const AppUsage* firstApplicationRecord(const QList<AppUsage>& records, const QString& identifier)
{
    for (const AppUsage& record : records) {
        // Only application records match; a website record is never returned, and the first match
        // wins.
        if (record.usageType == UsageType::app && record.bundleIdentifier == identifier) {
            return &record;
        }
    }
    return nullptr;
}

// The browser's record of today, or a fresh zero record standing for the browsers.
AppUsage browserRecord(const QList<AppUsage>& records, bool isWork)
{
    // An existing record keeps its real duration. Otherwise the row is a fresh record carrying
    // only the identifier, the name and the list's isWork flag.
    if (const AppUsage* existing =
            firstApplicationRecord(records, PopoverLists::kBrowserRowIdentifier)) {
        return *existing;
    }
    AppUsage record;
    record.bundleIdentifier = PopoverLists::kBrowserRowIdentifier;
    record.appName = QStringLiteral("Chrome");
    record.isWork = isWork;
    return record;
}

// A browser whose own time counts because no tab of it was read today.
bool isUnreadBrowser(const PopoverDay& day, const QString& identifier)
{
    return UsageClassification::browserBundleIdentifiers().contains(identifier) &&
           !day.browsersReadToday.contains(identifier);
}

// Chrome's own record counts as slacking: not read today, on neither list.
bool chromeCountsAsSlacking(const PopoverDay& day)
{
    const QString& chrome = PopoverLists::kBrowserRowIdentifier;
    const AppUsage* record = firstApplicationRecord(day.todayUsage, chrome);
    // A record with zero duration does not count, and neither does one read today or on either
    // application list.
    return record && record->duration > 0 && isUnreadBrowser(day, chrome) &&
           !day.workApps.contains(chrome) && !day.ignoredApps.contains(chrome);
}

bool isWorkWebsite(const AppUsage& record, const WebsiteLists& websites)
{
    // A website record without a domain is never work.
    return record.usageType == UsageType::website && record.domain &&
           websites.workWebsites.contains(*record.domain);
}

bool isSlackingWebsite(const AppUsage& record, const WebsiteLists& websites)
{
    // A website is slacking only when it is on neither website list.
    return record.usageType == UsageType::website && record.domain &&
           !websites.workWebsites.contains(*record.domain) &&
           !websites.ignoredWebsites.contains(*record.domain);
}

} // namespace

const QString PopoverLists::kBrowserRowIdentifier = QStringLiteral("com.google.Chrome");

WebsiteLists PopoverDay::storedWebsites(const PreferencesStore& store)
{
    return WebsiteLists{store.stringSetValue(keys::kWorkWebsites),
                        store.stringSetValue(keys::kIgnoredWebsites)};
}

QList<AppUsage> PopoverLists::workList(const PopoverDay& day, const ZeroUsage& zero)
{
    QList<AppUsage> rows;
    // workApps is a set, so the input order is unspecified; equal durations therefore come out in
    // that order after the stable sort.
    for (const QString& identifier : day.workApps) {
        // A browser other than the row's identifier that was read today is skipped, because its
        // time already shows as websites in the browser row. The row's identifier itself always
        // passes.
        if (identifier != kBrowserRowIdentifier &&
            UsageClassification::browserBundleIdentifiers().contains(identifier) &&
            !isUnreadBrowser(day, identifier)) {
            continue;
        }
        if (const AppUsage* record = firstApplicationRecord(day.todayUsage, identifier)) {
            rows.append(*record);
            continue;
        }
        // The cache is held by reference, so a record inserted here outlives this call. Its
        // createdAt and lastUpdated stay at the time of first insertion.
        auto cached = zero.cache.constFind(identifier);
        if (cached == zero.cache.cend()) {
            AppUsage record;
            record.bundleIdentifier = identifier;
            record.appName = zero.appName(identifier);
            record.createdAt = zero.now;
            record.lastUpdated = zero.now;
            record.isWork = true;
            cached = zero.cache.insert(identifier, record);
        }
        rows.append(*cached);
    }
    const bool hasWorkWebsites =
        std::any_of(day.todayUsage.cbegin(), day.todayUsage.cend(),
                    [&](const AppUsage& record) { return isWorkWebsite(record, day.websites); });
    // If the row's identifier is itself a work application, the loop above has already added it,
    // so it is not appended twice.
    if (hasWorkWebsites && !day.workApps.contains(kBrowserRowIdentifier)) {
        rows.append(browserRecord(day.todayUsage, true));
    }
    return longestFirst(std::move(rows));
}

QList<AppUsage> PopoverLists::slackingList(const PopoverDay& day)
{
    QList<AppUsage> rows;
    for (const AppUsage& record : day.todayUsage) {
        // A record qualifies only as an application on neither application list, not the row's
        // identifier, and either not a browser or a browser not read today.
        if (record.usageType == UsageType::app && !day.workApps.contains(record.bundleIdentifier) &&
            !day.ignoredApps.contains(record.bundleIdentifier) &&
            record.bundleIdentifier != kBrowserRowIdentifier &&
            (!UsageClassification::browserBundleIdentifiers().contains(record.bundleIdentifier) ||
             isUnreadBrowser(day, record.bundleIdentifier))) {
            rows.append(record);
        }
    }
    const bool hasSlackingWebsites =
        std::any_of(day.todayUsage.cbegin(), day.todayUsage.cend(), [&](const AppUsage& record) {
            return isSlackingWebsite(record, day.websites);
        });
    // At most one browser row is appended, whether the trigger is slacking websites or the row's
    // own slacking time.
    if (hasSlackingWebsites || chromeCountsAsSlacking(day)) {
        rows.append(browserRecord(day.todayUsage, false));
    }
    return longestFirst(std::move(rows));
}

QList<AppUsage> PopoverLists::browserWebsites(const PopoverDay& day, bool isWorkRow)
{
    QList<AppUsage> websites;
    for (const AppUsage& record : day.todayUsage) {
        if (isWorkRow ? isWorkWebsite(record, day.websites)
                      : isSlackingWebsite(record, day.websites)) {
            websites.append(record);
        }
    }
    return longestFirst(std::move(websites));
}

QString PopoverLists::browserDurationText(const PopoverDay& day, const AppUsage& browserRecord,
                                          bool isWorkRow)
{
    const QList<AppUsage> websites = browserWebsites(day, isWorkRow);
    // In the work row, the browser's own time counts when the row's identifier is a work
    // application; in the slacking row, when chromeCountsAsSlacking holds.
    const bool ownTimeCounts =
        isWorkRow ? day.workApps.contains(kBrowserRowIdentifier) : chromeCountsAsSlacking(day);
    // An empty slacking row shows "-". An empty work row still formats its total.
    if (websites.isEmpty() && !isWorkRow && !ownTimeCounts) {
        return QStringLiteral("-");
    }
    // A fresh record serves as an accumulator, so its formattedDuration formats the sum. For
    // example, websites of 600 and 300 plus own time of 120 give 1020.
    AppUsage total;
    for (const AppUsage& website : websites) {
        total.duration += website.duration;
    }
    if (ownTimeCounts) {
        total.duration += browserRecord.duration;
    }
    return total.formattedDuration();
}

} // namespace quillet
