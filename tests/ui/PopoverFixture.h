/*
 * Shared scaffolding for tests of the popover's view models. PopoverFixture builds a real
 * AppUsageTracker and a MenuBarViewModel over the fakes it inherits from ServiceFakes, such as the
 * store, clock, scheduler and environment. RecordingActions stands in for the menu bar commands
 * and logs the name of each call. Tests usually write the store first and then call open(), which
 * builds both objects anew. shown and rowNamed read a row list back as text or as a single row so
 * the tests can compare it.
 */
#pragma once

#include "report/CurrentSystemInfo.h"
#include "storage/StoreKeys.h"
#include "support/ServiceFakes.h"
#include "support/UsageRecords.h"
#include "tracking/AppUsageTracker.h"
#include "ui/AppRowModel.h"
#include "ui/MenuBarCommands.h"
#include "ui/MenuBarViewModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillet::testing {

// Each command appends a fixed tag to calls, so a test can check the order of commands as a list
// such as {"about", "quit"}.
class RecordingActions final : public MenuBarCommands {
public:
    void pauseTracking() override { calls.append(QStringLiteral("pause")); }
    void resumeTracking() override { calls.append(QStringLiteral("resume")); }
    void showReport() override { calls.append(QStringLiteral("report")); }
    void showAbout() override { calls.append(QStringLiteral("about")); }
    void quit() override { calls.append(QStringLiteral("quit")); }

    QStringList calls;
};

// Starts from usageRecord under the identifier "website." plus the domain, then marks the record
// as a website and uses the domain as its shown name. For example, "fun.example" gives the
// identifier "website.fun.example" and the name "fun.example".
inline AppUsage websiteRecord(const QString& domain, double seconds)
{
    AppUsage record = usageRecord(QStringLiteral("website.") + domain, seconds);
    record.usageType = UsageType::website;
    record.domain = domain;
    record.appName = domain;
    return record;
}

// The popover's view model over a real tracker on an in-memory store, a clock standing at
// 2026-03-02 09:00 UTC and virtual timers.
class PopoverFixture : public ::testing::Test, protected ServiceFakes {
protected:
    PopoverFixture()
        : ServiceFakes(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC))
    {
    }

    // Writes through the shared in-memory store, so a list written before open() is what the
    // tracker and view model find there.
    void storeList(QLatin1StringView key, const QStringList& values)
    {
        store.setStringArray(QString(key), values);
    }
    QStringList storedList(QLatin1StringView key) const
    {
        // A missing key reads as an empty list. The sort lets tests compare contents without
        // depending on the order the code stored them in.
        QStringList values = store.stringArrayValue(QString(key)).value_or(QStringList());
        values.sort();
        return values;
    }

    MenuBarViewModel& open()
    {
        // The tracker is built first because the view model's Services takes *tracker. The lambda
        // captures this, so system info is computed from the fixture's fakes each time the tracker
        // asks for it.
        tracker = std::make_unique<AppUsageTracker>(store, clock, scheduler, environment, [this] {
            return currentSystemInfo(hardware, store, environment.mainBundle());
        });
        viewModel = std::make_unique<MenuBarViewModel>(MenuBarViewModel::Services{
            actions, *tracker, store, launchAtLogin, analytics, scheduler, clock, environment,
            QUrl(QStringLiteral("https://quillet.example/?payment=show")), trayIconSetting});
        // The view model is switched active before it is handed back, as a popover that is on
        // screen.
        viewModel->setActive(true);
        return *viewModel;
    }

    // The rows a list shows, as "name duration".
    static QStringList shown(RowListModel& rows)
    {
        // A row named "Alpha" whose duration text is "-" reads as "Alpha -".
        QStringList texts;
        for (QObject* object : rows.rows()) {
            const auto* row = qobject_cast<AppRowModel*>(object);
            texts.append(row->name() + QLatin1Char(' ') + row->durationText());
        }
        return texts;
    }
    static AppRowModel* rowNamed(RowListModel& rows, const QString& name)
    {
        // Returns the first row whose name matches exactly, or nullptr if no row does.
        for (QObject* object : rows.rows()) {
            auto* row = qobject_cast<AppRowModel*>(object);
            if (row->name() == name) {
                return row;
            }
        }
        return nullptr;
    }

    // Receives every command the view model issues. tracker and viewModel stay empty until open()
    // is called.
    RecordingActions actions;
    std::unique_ptr<AppUsageTracker> tracker;
    std::unique_ptr<MenuBarViewModel> viewModel;
};

} // namespace quillet::testing
