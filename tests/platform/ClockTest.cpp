/*
 * Tests calendar arithmetic on a FakeClock fixed at a UTC instant in a chosen zone. Day texts, the
 * start of today or of a named day, and adding days all keep to local dates across daylight saving
 * changes and skipped midnights. SystemClock is tested for how it reads the zone from TZ, and its
 * constructor argument sets how long a zone it found is kept before it reads TZ again.
 */
#include "platform/SystemClock.h"
#include "platform/testing/FakeClock.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TEST(ClockTest, DayTextAndStartOfDayFollowTheClocksZone)
{
    // 23:30 UTC is already the next day in Berlin (UTC+1 in winter).
    FakeClock clock(utc(2026, 1, 14, 23, 30), kBerlin);
    EXPECT_EQ(clock.dayText(clock.now()), QStringLiteral("2026-01-15"));
    // Local midnight of 15 January in Berlin is 23:00 UTC on the day before.
    EXPECT_EQ(clock.startOfToday(), utc(2026, 1, 14, 23, 0));

    clock.setTimeZone(QTimeZone::utc());
    EXPECT_EQ(clock.dayText(clock.now()), QStringLiteral("2026-01-14"));
    // In UTC the same instant is still the 14th, so that day started at 00:00.
    EXPECT_EQ(clock.startOfToday(), utc(2026, 1, 14, 0, 0));
}

TEST(ClockTest, AddingADayAcrossDaylightSavingKeepsTheLocalTime)
{
    // Berlin moves from UTC+1 to UTC+2 on 2026-03-29: that day has 23 hours.
    FakeClock clock(utc(2026, 3, 28, 23, 0), kBerlin); // local midnight of the 29th
    const QDateTime start = clock.startOfToday();
    EXPECT_EQ(start, utc(2026, 3, 28, 23, 0));
    const QDateTime next = clock.addDays(start, 1);
    // Midnight of 30 March in Berlin, by then UTC+2, is 22:00 UTC on the 29th, so the step is 23
    // hours, not 24.
    EXPECT_EQ(next, utc(2026, 3, 29, 22, 0));
    EXPECT_EQ(next.toSecsSinceEpoch() - start.toSecsSinceEpoch(), 23 * 3600);
    EXPECT_EQ(clock.addDays(next, -1), start);
}

TEST(ClockTest, ParsesDayTextsIntoTheStartOfThatDay)
{
    FakeClock clock(utc(2026, 6, 1, 12, 0), kBerlin);
    // In June Berlin is UTC+2, so 1 June starts at 22:00 UTC on 31 May.
    EXPECT_EQ(clock.startOfDay(QStringLiteral("2026-06-01")), utc(2026, 5, 31, 22, 0));
    for (const char* bad :
         {"", "2026-6-1", "2026-13-01", "2026-02-30", "yesterday", "2026-06-01x"}) {
        EXPECT_FALSE(clock.startOfDay(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

TEST(ClockTest, SkippedMidnightStartsTheDayAtItsFirstValidTime)
{
    // Santiago de Chile moved its clocks from 00:00 to 01:00 on 2022-09-11.
    const QTimeZone santiago(QByteArrayLiteral("America/Santiago"));
    FakeClock clock(utc(2022, 9, 11, 15, 0), santiago);
    const QDateTime start = clock.startOfToday();
    // The day starts at 01:00 local, its first time that exists, and parsing its day text gives
    // back the same instant.
    EXPECT_EQ(clock.toLocal(start).time(), QTime(1, 0));
    EXPECT_EQ(clock.dayText(start), QStringLiteral("2022-09-11"));
    EXPECT_EQ(clock.startOfDay(QStringLiteral("2022-09-11")), start);
}

TEST(SystemClockTest, FollowsTheSystemZoneWhenItChanges)
{
    // A zero interval makes the clock read TZ again on every call, so each scoped change is seen
    // at once.
    const SystemClock clock(std::chrono::milliseconds::zero());
    for (const char* zone : {"Europe/Berlin", "Asia/Tokyo", "Europe/Berlin"}) {
        const testing::ScopedEnvironmentVariable tz("TZ", zone);
        EXPECT_EQ(clock.timeZone().id(), QByteArray(zone));
    }
}

TEST(SystemClockTest, KeepsTheZoneItFoundUntilTheNextCheck)
{
    const SystemClock clock(std::chrono::hours(1));
    const testing::ScopedEnvironmentVariable berlin("TZ", "Europe/Berlin");
    EXPECT_EQ(clock.timeZone().id(), QByteArrayLiteral("Europe/Berlin"));
    const testing::ScopedEnvironmentVariable tokyo("TZ", "Asia/Tokyo");
    // Within the hour the first zone found is kept, even though TZ now names Tokyo.
    EXPECT_EQ(clock.timeZone().id(), QByteArrayLiteral("Europe/Berlin"));
}

} // namespace
} // namespace quillet
