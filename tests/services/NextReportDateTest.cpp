/*
 * Checks AnalyticsManager::nextReportDate, which returns the first local time strictly after a
 * start whose hour is even and whose minute is the drawn one. Each case gives a local start in a
 * zone and the expected instant in UTC. The cases cover day and year ends and both daylight-saving
 * changes in Berlin. A second test walks through successive slots.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(NextReportDateTest, ReportsFallOnEvenHoursAtTheDrawnMinute)
{
    // For example, Shanghai is eight hours ahead of UTC, so 09:40 local with minute 17 gives 10:17
    // local, which is 02:17Z.
    const struct {
        const char* zone;
        const char* localStart;
        int minute;
        const char* expectedUtc;
    } cases[] = {
        {"UTC", "2026-03-02T07:59:59", 0, "2026-03-02T08:00:00Z"},
        // A slot equal to the start is not later than it.
        {"UTC", "2026-03-02T08:00:00", 0, "2026-03-02T10:00:00Z"},
        {"UTC", "2026-03-02T09:40:00", 17, "2026-03-02T10:17:00Z"},
        {"UTC", "2026-03-02T10:30:00", 17, "2026-03-02T12:17:00Z"},
        {"UTC", "2026-03-02T10:10:00", 17, "2026-03-02T10:17:00Z"},
        {"UTC", "2026-03-02T22:30:00", 17, "2026-03-03T00:17:00Z"},
        // Hour 24 cannot be formed, so the search moves on to 02:00 of the next day.
        {"UTC", "2026-03-02T23:10:00", 0, "2026-03-03T02:00:00Z"},
        {"UTC", "2026-12-31T23:59:59", 59, "2027-01-01T02:59:00Z"},
        {"UTC", "2026-03-02T00:00:00", 0, "2026-03-02T02:00:00Z"},
        {"Asia/Shanghai", "2026-03-02T09:40:00", 17, "2026-03-02T02:17:00Z"},
        {"Asia/Shanghai", "2026-03-02T23:10:00", 5, "2026-03-02T18:05:00Z"},
        // Clocks jump from 02:00 to 03:00: 02:17 is never shown, the jump is the next time.
        {"Europe/Berlin", "2026-03-29T01:30:00", 17, "2026-03-29T01:00:00Z"},
        {"Europe/Berlin", "2026-03-29T03:10:00", 17, "2026-03-29T02:17:00Z"},
        {"Europe/Berlin", "2026-03-28T22:30:00", 17, "2026-03-28T23:17:00Z"},
        // Clocks go back from 03:00 to 02:00: the first 02:17 is taken, then 04:17.
        {"Europe/Berlin", "2026-10-25T01:30:00", 17, "2026-10-25T00:17:00Z"},
        {"Europe/Berlin", "2026-10-25T02:17:00", 17, "2026-10-25T03:17:00Z"},
        {"Europe/Berlin", "2026-10-24T23:50:00", 0, "2026-10-25T00:00:00Z"},
    };
    for (const auto& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        // The local text has no offset, so only its date and time are used, and they are then
        // placed in the case's zone.
        const QDateTime start = QDateTime::fromString(QString::fromUtf8(c.localStart), Qt::ISODate);
        const QDateTime after(start.date(), start.time(), zone);
        // The expected text ends in Z, and QDateTime equality compares instants, so the zone
        // attached to the result does not matter.
        const QDateTime expected =
            QDateTime::fromString(QString::fromUtf8(c.expectedUtc), Qt::ISODate);
        EXPECT_EQ(AnalyticsManager::nextReportDate(after, c.minute, zone), expected)
            << c.zone << " " << c.localStart << " minute " << c.minute;
    }
}

TEST(NextReportDateTest, EachSlotIsFollowedByTheOneTwoHoursLater)
{
    const QTimeZone zone("Asia/Shanghai");
    // Hour 0 is even and 00:42 is later than midnight, so the walk starts at 00:42 local.
    QDateTime slot =
        AnalyticsManager::nextReportDate(QDateTime(QDate(2026, 3, 2), QTime(0, 0), zone), 42, zone);
    // Twenty-four steps cover two days, and Shanghai keeps a single offset, so every gap is
    // exactly 7200 s.
    for (int i = 0; i < 24; ++i) {
        const QDateTime next = AnalyticsManager::nextReportDate(slot, 42, zone);
        EXPECT_EQ(slot.secsTo(next), 7200) << slot.toString(Qt::ISODate).toStdString();
        slot = next;
    }
}

} // namespace
} // namespace quillet
