#pragma once

#include "model/AppUsage.h"
#include "tracking/UsageClassification.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace quillet {

class PreferencesStore;

// What the popover's lists are made of: today's records, the work and ignored
// applications and the two website lists.
struct PopoverDay {
    QList<AppUsage> todayUsage;
    QSet<QString> workApps;
    QSet<QString> ignoredApps;
    WebsiteLists websites;
    // The browsers whose tabs were read today. A browser not read today has no websites
    // carrying its time: its own record shows like any application's (Chrome's through
    // the browser row, which stands under its identifier).
    QSet<QString> browsersReadToday = {};

    // The website lists as stored now; a missing or malformed list reads as empty.
    static WebsiteLists storedWebsites(const PreferencesStore& store);
};

// The rows of the popover's two lists and of its browser rows, longest first. The browser
// row stands for every supported browser under the identifier "com.google.Chrome"; the
// browsers' own records never get a row of their own.
class PopoverLists {
public:
    static const QString kBrowserRowIdentifier;

    // A work application that has no record today: a zero-duration record, made once and
    // kept in the cache so that its row keeps its identity between redraws.
    struct ZeroUsage {
        QHash<QString, AppUsage>& cache;
        std::function<QString(const QString&)> appName;
        QDateTime now;
    };

    // Every work application (Safari and Edge only through the browser row), with the
    // browser row when work websites were visited today.
    static QList<AppUsage> workList(const PopoverDay& day, const ZeroUsage& zero);
    // Today's applications that are neither work nor ignored, with the browser row when
    // slacking websites were visited today.
    static QList<AppUsage> slackingList(const PopoverDay& day);
    // The website records a browser row holds: work websites in the work list, websites on
    // neither list in the slacking list.
    static QList<AppUsage> browserWebsites(const PopoverDay& day, bool isWorkRow);
    // The browser row's duration: its websites' time, in the work list with the browser's
    // own time when the browser itself is a work application.
    static QString browserDurationText(const PopoverDay& day, const AppUsage& browserRecord,
                                       bool isWorkRow);
};

} // namespace quillet
