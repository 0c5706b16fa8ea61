/*
 * Checks how AppUsage records become compact JSON and come back, which keys are written, how dates
 * turn into seconds from a fixed reference instant, and why one value with no JSON form makes a
 * whole list fail. The reading tests pass hand-built stored records through decodeList. They pin
 * down the rules for older records, where the usage type and domain are derived from the bundle
 * identifier, the url or the parent app. FakeClock fixes the time that the website constructor
 * stamps on new records. Duration formatting and the stored texts of UsageType are checked last.
 */
#include "model/AppUsage.h"

#include "platform/testing/FakeClock.h"

#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace quillet {
namespace {

// 2026-03-02 09:00:00 UTC is 794134800 seconds after 2001-01-01 00:00:00 UTC.
const QDateTime kNine(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
// Expected stored form of kNine; a time 1250 ms later must come out as this plus 1.25, so
// fractions of a second survive.
constexpr double kNineSinceReference = 794134800.0;

// Every required field is set, and the name is non-Latin text to exercise UTF-8. There is no url,
// domain or parent app, so the record encodes to the eight base keys.
AppUsage applicationRecord()
{
    AppUsage record;
    record.bundleIdentifier = QStringLiteral("org.gnome.Nautilus");
    record.appName = QStringLiteral("文件");
    record.duration = 125.5;
    record.createdAt = kNine;
    record.lastUpdated = kNine.addMSecs(1250);
    record.isWork = true;
    return record;
}

// Compares every field but the id, which no load keeps.
void expectSameStoredFields(const AppUsage& actual, const AppUsage& expected)
{
    EXPECT_EQ(actual.bundleIdentifier, expected.bundleIdentifier);
    EXPECT_EQ(actual.appName, expected.appName);
    EXPECT_EQ(actual.duration, expected.duration);
    EXPECT_EQ(actual.createdAt, expected.createdAt);
    EXPECT_EQ(actual.lastUpdated, expected.lastUpdated);
    EXPECT_EQ(actual.isWork, expected.isWork);
    EXPECT_EQ(actual.dataVersion, expected.dataVersion);
    EXPECT_EQ(actual.usageType, expected.usageType);
    EXPECT_EQ(actual.parentApp, expected.parentApp);
    EXPECT_EQ(actual.url, expected.url);
    EXPECT_EQ(actual.domain, expected.domain);
}

QJsonObject objectOf(const QByteArray& bytes)
{
    // Takes the first element of the encoded array, since these tests encode one-record lists.
    return QJsonDocument::fromJson(bytes).array().first().toObject();
}

TEST(AppUsageTest, AnApplicationRecordIsWrittenAsEightKeysWithoutNull)
{
    const std::optional<QByteArray> bytes = AppUsage::encodeList({applicationRecord()});
    ASSERT_TRUE(bytes);
    // Absent optional fields must be left out rather than written as null.
    EXPECT_FALSE(bytes->contains("null"));
    EXPECT_FALSE(bytes->contains('\n')) << "compact form";

    const QJsonObject object = objectOf(*bytes);
    // QJsonObject::keys() returns keys sorted, so this is the exact set. url, domain and parentApp
    // are absent because the record has none. dataVersion and usageType are written although
    // applicationRecord never sets them, with the defaults 2 and app.
    EXPECT_EQ(object.keys(),
              (QStringList{QStringLiteral("appName"), QStringLiteral("bundleIdentifier"),
                           QStringLiteral("createdAt"), QStringLiteral("dataVersion"),
                           QStringLiteral("duration"), QStringLiteral("isWork"),
                           QStringLiteral("lastUpdated"), QStringLiteral("usageType")}));
    EXPECT_EQ(object.value(QLatin1String("bundleIdentifier")),
              QJsonValue(QStringLiteral("org.gnome.Nautilus")));
    EXPECT_EQ(object.value(QLatin1String("appName")), QJsonValue(QStringLiteral("文件")));
    EXPECT_EQ(object.value(QLatin1String("duration")), QJsonValue(125.5));
    EXPECT_EQ(object.value(QLatin1String("createdAt")), QJsonValue(kNineSinceReference));
    EXPECT_EQ(object.value(QLatin1String("lastUpdated")), QJsonValue(kNineSinceReference + 1.25));
    EXPECT_EQ(object.value(QLatin1String("isWork")), QJsonValue(true));
    EXPECT_EQ(object.value(QLatin1String("dataVersion")), QJsonValue(2));
    EXPECT_EQ(object.value(QLatin1String("usageType")), QJsonValue(QStringLiteral("app")));
}

TEST(AppUsageTest, AWebsiteRecordAddsOnlyTheOptionalValuesItHas)
{
    FakeClock clock(kNine);
    // The arguments become url, domain, title, isWork and duration, as the constructor test below
    // checks.
    AppUsage record = AppUsage::website(QStringLiteral("https://a.com/x"), QStringLiteral("a.com"),
                                        QStringLiteral("A"), false, 3, clock);
    QJsonObject object = objectOf(*AppUsage::encodeList({record}));
    // The eight base keys plus url and domain; with no parent app there is no parentApp key.
    EXPECT_EQ(object.size(), 10);
    EXPECT_EQ(object.value(QLatin1String("usageType")), QJsonValue(QStringLiteral("website")));
    EXPECT_EQ(object.value(QLatin1String("url")), QJsonValue(QStringLiteral("https://a.com/x")));
    EXPECT_EQ(object.value(QLatin1String("domain")), QJsonValue(QStringLiteral("a.com")));
    EXPECT_FALSE(object.contains(QLatin1String("parentApp")));

    record.parentApp = QStringLiteral("chrome");
    object = objectOf(*AppUsage::encodeList({record}));
    // Setting a parent app adds exactly one key, for 11 in all.
    EXPECT_EQ(object.size(), 11);
    EXPECT_EQ(object.value(QLatin1String("parentApp")), QJsonValue(QStringLiteral("chrome")));
}

TEST(AppUsageTest, AValueWithoutJsonFormMakesTheListUnwritable)
{
    AppUsage nan = applicationRecord();
    nan.duration = std::nan("");
    AppUsage infinite = applicationRecord();
    infinite.duration = std::numeric_limits<double>::infinity();
    AppUsage undated = applicationRecord();
    undated.lastUpdated = QDateTime();
    for (const AppUsage& bad : {nan, infinite, undated}) {
        // The bad record follows a good one, so the failure covers the whole list: encodeList
        // returns no bytes at all.
        EXPECT_FALSE(AppUsage::encodeList({applicationRecord(), bad}));
    }
}

TEST(AppUsageTest, ARecordReadsBackAsWrittenWithANewId)
{
    FakeClock clock(kNine);
    const QList<AppUsage> written{
        applicationRecord(),
        AppUsage::website(QStringLiteral("https://例子.cn/页"), QStringLiteral("例子.cn"),
                          QString(), true, 0.001, clock),
    };
    const QByteArray bytes = *AppUsage::encodeList(written);
    const std::optional<QList<AppUsage>> first = AppUsage::decodeList(bytes);
    // Decoding the same bytes twice shows the id is made at each decode rather than stored: every
    // read gets its own non-null id.
    const std::optional<QList<AppUsage>> second = AppUsage::decodeList(bytes);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->size(), 2);
    for (qsizetype i = 0; i < written.size(); ++i) {
        const AppUsage& in = written[i];
        const AppUsage& out = (*first)[i];
        EXPECT_NE(out.id, in.id);
        EXPECT_NE(out.id, (*second)[i].id);
        EXPECT_FALSE(out.id.isNull());
        expectSameStoredFields(out, in);
    }
}

TEST(AppUsageTest, TheWebsiteConstructorBuildsACompleteRecord)
{
    FakeClock clock(kNine);
    const AppUsage titled =
        AppUsage::website(QStringLiteral("https://a.com/x"), QStringLiteral("a.com"),
                          QStringLiteral("Page"), true, 12.5, clock);
    // The bundle identifier is website. followed by the domain.
    EXPECT_EQ(titled.bundleIdentifier, QStringLiteral("website.a.com"));
    EXPECT_EQ(titled.appName, QStringLiteral("Page"));
    EXPECT_EQ(titled.duration, 12.5);
    EXPECT_EQ(titled.createdAt, kNine);
    // Both timestamps come from the clock, so a new record starts with createdAt equal to
    // lastUpdated.
    EXPECT_EQ(titled.lastUpdated, kNine);
    EXPECT_TRUE(titled.isWork);
    EXPECT_EQ(titled.dataVersion, 2);
    EXPECT_EQ(titled.usageType, UsageType::website);
    EXPECT_FALSE(titled.parentApp);
    EXPECT_EQ(titled.url, QStringLiteral("https://a.com/x"));
    EXPECT_EQ(titled.domain, QStringLiteral("a.com"));

    const AppUsage untitled = AppUsage::website(
        QStringLiteral("https://a.com/"), QStringLiteral("a.com"), QString(), false, 0, clock);
    // An empty title falls back to the domain as the app name.
    EXPECT_EQ(untitled.appName, QStringLiteral("a.com"));
    // Each call makes its own id, even with the same clock and time.
    EXPECT_NE(untitled.id, titled.id);
}

// A stored record with the five required keys and the given further keys.
QByteArray storedRecord(const char* bundleIdentifier, const char* furtherKeys)
{
    // The five required keys; createdAt equals kNine's stored form and lastUpdated is 1.5 s later.
    // furtherKeys goes in before the closing brace, so it must be empty or begin with a comma.
    return QByteArrayLiteral(R"([{"bundleIdentifier":")") + bundleIdentifier +
           R"(","appName":"N","duration":7,"createdAt":794134800,"lastUpdated":794134801.5)" +
           furtherKeys + "}]";
}

// Names one reading rule: the stored identifier and extra keys, and what decoding must yield. The
// later fields default to what a record without those keys reads as: no url or parent app, isWork
// false, data version 1.
struct ReadingCase {
    const char* name;
    const char* bundleIdentifier;
    const char* furtherKeys;
    UsageType usageType;
    std::optional<QString> domain;
    std::optional<QString> url = std::nullopt;
    std::optional<QString> parentApp = std::nullopt;
    bool isWork = false;
    qint64 dataVersion = 1;
};

// Fields fill in declaration order, so a case that gives parentApp must also give domain and url.
// With no stored usageType, a website. prefix, a present but empty url, or a parent app matching
// chrome in any letter case makes a website. The prefix's remainder becomes the domain unless a
// non-empty domain is stored. A stored usageType wins over the prefix, but the domain is still
// derived. Null reads as absent, unknown keys are skipped, and data version 7 is kept as is.
const ReadingCase kReadingCases[] = {
    {"OldWebsiteByPrefix", "website.example.org", "", UsageType::website,
     QStringLiteral("example.org")},
    {"BarePrefixHasNoDomain", "website.", "", UsageType::website, std::nullopt},
    {"EmptyUrlMeansWebsite", "com.google.Chrome", R"(,"url":"")", UsageType::website, std::nullopt,
     QString()},
    {"ChromeHostMeansWebsite", "x", R"(,"parentApp":"ChRoMe")", UsageType::website, std::nullopt,
     std::nullopt, QStringLiteral("ChRoMe")},
    {"OtherHostIsAnApplication", "com.apple.Safari", R"(,"parentApp":"Safari")", UsageType::app,
     std::nullopt, std::nullopt, QStringLiteral("Safari")},
    {"EmptyDomainIsDerived", "website.a.com", R"(,"usageType":"website","domain":"")",
     UsageType::website, QStringLiteral("a.com")},
    {"StoredDomainWins", "website.a.com", R"(,"usageType":"website","domain":"b.org")",
     UsageType::website, QStringLiteral("b.org")},
    {"StoredTypeWinsOverPrefix", "website.a.com", R"(,"usageType":"app")", UsageType::app,
     QStringLiteral("a.com")},
    {"PlainApplication", "code", R"(,"isWork":true,"dataVersion":2,"usageType":"app")",
     UsageType::app, std::nullopt, std::nullopt, std::nullopt, true, 2},
    {"NullOptionalsReadAsAbsent", "code",
     R"(,"isWork":null,"dataVersion":null,"usageType":null,"url":null,"parentApp":null,"domain":null)",
     UsageType::app, std::nullopt},
    {"UnknownKeysAreIgnored", "code", R"(,"extra":{"a":[1]},"dataVersion":7)", UsageType::app,
     std::nullopt, std::nullopt, std::nullopt, false, 7},
};

class AppUsageReadingTest : public ::testing::TestWithParam<ReadingCase> {};

// The expected record combines the case with the fixed values of storedRecord; a stored
// 794134801.5 reads back as kNine plus 1500 ms.
TEST_P(AppUsageReadingTest, OlderAndNewerRecordsReadByTheRules)
{
    const ReadingCase& c = GetParam();
    const std::optional<QList<AppUsage>> records =
        AppUsage::decodeList(storedRecord(c.bundleIdentifier, c.furtherKeys));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1);
    AppUsage expected;
    expected.bundleIdentifier = QString::fromUtf8(c.bundleIdentifier);
    expected.appName = QStringLiteral("N");
    expected.duration = 7;
    expected.createdAt = kNine;
    expected.lastUpdated = kNine.addMSecs(1500);
    expected.isWork = c.isWork;
    expected.dataVersion = c.dataVersion;
    expected.usageType = c.usageType;
    expected.parentApp = c.parentApp;
    expected.url = c.url;
    expected.domain = c.domain;
    expectSameStoredFields(records->first(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppUsageReadingTest, ::testing::ValuesIn(kReadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppUsageTest, ARecordReadWithTheOldVersionIsWrittenBackWithIt)
{
    const std::optional<QList<AppUsage>> records = AppUsage::decodeList(storedRecord("code", ""));
    ASSERT_TRUE(records);
    const QJsonObject object = objectOf(*AppUsage::encodeList(*records));
    // A version 1 record is written back as version 1, not upgraded, and its derived usage type is
    // now written out explicitly.
    EXPECT_EQ(object.value(QLatin1String("dataVersion")), QJsonValue(1));
    EXPECT_EQ(object.value(QLatin1String("usageType")), QJsonValue(QStringLiteral("app")));
}

TEST(AppUsageTest, OneUnreadableRecordMakesTheWholeListUnreadable)
{
    // storedRecord without its outer brackets, so it can be joined with another element into one
    // array.
    const QByteArray good = storedRecord("code", "").chopped(1).mid(1);
    // Each entry does one of these: lacks one of the five required keys, gives a key null or the
    // wrong JSON type, or holds an out-of-range date. Others hold a fractional or over-64-bit data
    // version or name a usage type other than the exact lower-case texts. The last three are not
    // objects at all.
    const char* const unreadable[] = {
        R"({"appName":"N","duration":7,"createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","duration":7,"createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":"N","createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0})",
        R"({"bundleIdentifier":null,"appName":"N","duration":7,"createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":1,"appName":"N","duration":7,"createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":["N"],"duration":7,"createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":"N","duration":"7","createdAt":0,"lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":"0","lastUpdated":0})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":1e300})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"isWork":1})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"isWork":"true"})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"dataVersion":"2"})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"dataVersion":1.5})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"dataVersion":1e19})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"usageType":"tab"})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"usageType":"App"})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"usageType":0})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"url":5})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"domain":[]})",
        R"({"bundleIdentifier":"a","appName":"N","duration":7,"createdAt":0,"lastUpdated":0,"parentApp":false})",
        "null",
        "7",
        "[]",
    };
    // The good record alone reads, so each failure below comes from the added element.
    ASSERT_TRUE(AppUsage::decodeList("[" + good + "]"));
    for (const char* record : unreadable) {
        // Decoding is all or nothing: one bad element after a good one yields no list.
        EXPECT_FALSE(AppUsage::decodeList("[" + good + "," + record + "]")) << record;
    }
}

TEST(AppUsageTest, BytesThatAreNoArrayOfRecordsAreUnreadable)
{
    const QByteArray whole = storedRecord("code", "");
    // These are empty input, an array cut off mid-number, trailing text, and a bare object with no
    // enclosing array. The last two are a record holding raw 0xFF 0xFE bytes and lacking keys, and
    // 4096 unclosed brackets.
    const QByteArray notAList[] = {
        QByteArray(),
        whole.chopped(3),
        whole + "x",
        whole.mid(1).chopped(1),
        QByteArrayLiteral("[{\"bundleIdentifier\":\"\xff\xfe\",\"appName\":\"N\"}]"),
        QByteArray(4096, '['),
    };
    for (const QByteArray& bytes : notAList) {
        EXPECT_FALSE(AppUsage::decodeList(bytes)) << bytes.left(40).toStdString();
    }
    // Unlike the empty byte string above, an empty array is a valid empty list.
    const std::optional<QList<AppUsage>> empty = AppUsage::decodeList("[]");
    ASSERT_TRUE(empty) << "an empty day is readable";
    EXPECT_TRUE(empty->isEmpty());
}

TEST(AppUsageTest, FormattedDuration)
{
    // Zero, negative and NaN give a dash. Below a minute, whole seconds are truncated (0.5 gives
    // 0s, 59.9 gives 59s). Below an hour, only minutes show (119.99 gives 1m). From an hour on,
    // hours are unbounded (360000 gives 100h 0m). Infinity gives the split of 9223372036854775807
    // seconds, the largest signed 64-bit value: 2562047788015215 h with 1807 s left, or 30 m.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "-"},
        {-5, "-"},
        {std::nan(""), "-"},
        {0.5, "0s"},
        {59.9, "59s"},
        {60, "1m"},
        {119.99, "1m"},
        {3599.99, "59m"},
        {3600, "1h 0m"},
        {7261, "2h 1m"},
        {360000, "100h 0m"},
        {std::numeric_limits<double>::infinity(), "2562047788015215h 30m"},
    };
    for (const auto& c : cases) {
        AppUsage record;
        record.duration = c.seconds;
        EXPECT_EQ(record.formattedDuration(), QString::fromLatin1(c.text)) << c.seconds;
    }
}

TEST(AppUsageTest, UsageTypesHaveTheirStoredTexts)
{
    EXPECT_EQ(rawValue(UsageType::app), QStringLiteral("app"));
    EXPECT_EQ(rawValue(UsageType::website), QStringLiteral("website"));
    EXPECT_EQ(usageTypeFromRawValue(QStringLiteral("website")), UsageType::website);
    // Matching is case-sensitive, so Website is no known type.
    EXPECT_FALSE(usageTypeFromRawValue(QStringLiteral("Website")));
    // A UsageType hashes like its stored text with the same seed.
    EXPECT_EQ(qHash(UsageType::website, 3), qHash(QStringLiteral("website"), 3));
}

} // namespace
} // namespace quillet
