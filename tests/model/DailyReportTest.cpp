/*
 * Checks DailyReport's JSON form: a compact object of eight keys whose date is seconds from the
 * reference instant. Its top-app lists hold AppUsage objects in their own encoding, and systemInfo
 * is SystemInfo::toJson's object. Reading back gives a new id. fromJson and decode fail on any
 * missing or mistyped key, a bad nested record or system info, and bytes that are no JSON object.
 * encode fails when any value, nested ones included, has no JSON form.
 */
#include "model/DailyReport.h"

#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// 2026-03-01 23:00:00 UTC is 794098800 seconds after 2001-01-01 00:00:00 UTC.
const QDateTime kDay(QDate(2026, 3, 1), QTime(23, 0), Qt::UTC);
constexpr double kDaySinceReference = 794098800.0;

// The app name is the upper-cased identifier, and the two times are 60 s and 600 s after kDay.
AppUsage record(const char* bundleIdentifier, double duration, bool isWork)
{
    AppUsage usage;
    usage.bundleIdentifier = QString::fromLatin1(bundleIdentifier);
    usage.appName = usage.bundleIdentifier.toUpper();
    usage.duration = duration;
    usage.createdAt = kDay.addSecs(60);
    usage.lastUpdated = kDay.addSecs(600);
    usage.isWork = isWork;
    return usage;
}

DailyReport report()
{
    DailyReport report;
    report.date = kDay;
    report.totalIdleTime = 600;
    report.totalWorkTime = 1800;
    report.totalAppTime = 2400;
    // Set directly, not computed; here it matches 600 / 2400.
    report.idleRatio = 0.25;
    report.topIdleApps = {record("game", 400, false), record("chat", 200, false)};
    report.topWorkApps = {record("code", 1800, true)};
    report.systemInfo = SystemInfo{QStringLiteral("ungWv48Bz-o"), QStringLiteral("Debian 12"),
                                   QStringLiteral("1.0.0"), QStringLiteral("Box")};
    return report;
}

TEST(DailyReportTest, TheJsonFormHasExactlyEightKeys)
{
    const std::optional<QByteArray> bytes = report().encode();
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(bytes->contains("null"));
    EXPECT_FALSE(bytes->contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(object.keys(),
              (QStringList{QStringLiteral("date"), QStringLiteral("idleRatio"),
                           QStringLiteral("systemInfo"), QStringLiteral("topIdleApps"),
                           QStringLiteral("topWorkApps"), QStringLiteral("totalAppTime"),
                           QStringLiteral("totalIdleTime"), QStringLiteral("totalWorkTime")}));
    EXPECT_EQ(object.value(QLatin1String("date")), QJsonValue(kDaySinceReference));
    EXPECT_EQ(object.value(QLatin1String("totalIdleTime")), QJsonValue(600));
    EXPECT_EQ(object.value(QLatin1String("totalWorkTime")), QJsonValue(1800));
    EXPECT_EQ(object.value(QLatin1String("totalAppTime")), QJsonValue(2400));
    EXPECT_EQ(object.value(QLatin1String("idleRatio")), QJsonValue(0.25));
    EXPECT_EQ(object.value(QLatin1String("topIdleApps")).toArray().size(), 2);
    // Each nested application record has the eight keys of AppUsage's own encoding.
    EXPECT_EQ(object.value(QLatin1String("topIdleApps")).toArray().first().toObject().size(), 8);
    EXPECT_EQ(object.value(QLatin1String("topWorkApps"))
                  .toArray()
                  .first()
                  .toObject()
                  .value(QLatin1String("bundleIdentifier")),
              QJsonValue(QStringLiteral("code")));
    EXPECT_EQ(object.value(QLatin1String("systemInfo")).toObject(), report().systemInfo.toJson());
}

TEST(DailyReportTest, AReportReadsBackWithANewId)
{
    const DailyReport written = report();
    const std::optional<DailyReport> read = DailyReport::decode(*written.encode());
    ASSERT_TRUE(read);
    // The id is not part of the JSON form, so a read report gets a new one.
    EXPECT_NE(read->id, written.id);
    EXPECT_EQ(read->date, written.date);
    EXPECT_EQ(read->totalIdleTime, 600);
    EXPECT_EQ(read->totalWorkTime, 1800);
    EXPECT_EQ(read->totalAppTime, 2400);
    EXPECT_EQ(read->idleRatio, 0.25);
    ASSERT_EQ(read->topIdleApps.size(), 2);
    EXPECT_EQ(read->topIdleApps[1].bundleIdentifier, QStringLiteral("chat"));
    EXPECT_EQ(read->topIdleApps[1].duration, 200);
    ASSERT_EQ(read->topWorkApps.size(), 1);
    EXPECT_TRUE(read->topWorkApps[0].isWork);
    EXPECT_EQ(read->systemInfo.deviceModel, QStringLiteral("Box"));
}

TEST(DailyReportTest, AMissingOrMistypedKeyMakesTheReportUnreadable)
{
    // The good report's object is the baseline for every mutation below.
    const QJsonObject object = *report().toJson();
    ASSERT_TRUE(DailyReport::fromJson(object));
    for (const QString& key : object.keys()) {
        QJsonObject missing = object;
        missing.remove(key);
        EXPECT_FALSE(DailyReport::fromJson(missing)) << "without " << key.toStdString();
        QJsonObject mistyped = object;
        // Every value in the form is a number, array or object, so a string is the wrong type for
        // each key.
        mistyped.insert(key, QStringLiteral("x"));
        EXPECT_FALSE(DailyReport::fromJson(mistyped)) << "mistyped " << key.toStdString();
    }

    QJsonObject badRecord = object;
    QJsonArray idle = badRecord.value(QLatin1String("topIdleApps")).toArray();
    // A nested record with only a bundle identifier cannot be read, and that rejects the whole
    // report.
    idle.append(QJsonObject{{QStringLiteral("bundleIdentifier"), QStringLiteral("x")}});
    badRecord.insert(QLatin1String("topIdleApps"), idle);
    EXPECT_FALSE(DailyReport::fromJson(badRecord));

    QJsonObject badInfo = object;
    QJsonObject info = badInfo.value(QLatin1String("systemInfo")).toObject();
    // A system info lacking one required key also rejects the report.
    info.remove(QLatin1String("deviceModel"));
    badInfo.insert(QLatin1String("systemInfo"), info);
    EXPECT_FALSE(DailyReport::fromJson(badInfo));

    // Empty bytes, an array, an object cut off after its first key, and a string holding a raw
    // 0xFF byte.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("[]"), QByteArray("{\"date\":"),
                                    QByteArray("{\"date\":\"\xff\"}")}) {
        EXPECT_FALSE(DailyReport::decode(bytes)) << bytes.toStdString();
    }
}

TEST(DailyReportTest, AValueWithoutJsonFormMakesTheReportUnwritable)
{
    DailyReport undated = report();
    undated.date = QDateTime();
    DailyReport nanRatio = report();
    nanRatio.idleRatio = std::nan("");
    DailyReport badEntry = report();
    // One infinite duration in a nested record makes the whole report unwritable.
    badEntry.topWorkApps[0].duration = INFINITY;
    for (const DailyReport& bad : {undated, nanRatio, badEntry}) {
        EXPECT_FALSE(bad.encode());
    }
}

} // namespace
} // namespace quillet
