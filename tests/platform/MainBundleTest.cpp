/*
 * Tests how MainBundle's info map is read. The current bundle is compared with the build
 * constants, and applicationVersion and buildNumber are run against hand-made bundles whose single
 * entry is a string, a non-string or absent.
 */
#include "platform/MainBundle.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillet {
namespace {

// Builds a default bundle and inserts key only when value is valid, so passing QVariant() tests an
// absent key rather than a stored null.
MainBundle bundleWith(const QString& key, const QVariant& value)
{
    MainBundle bundle;
    if (value.isValid()) {
        bundle.info.insert(key, value);
    }
    return bundle;
}

TEST(MainBundleTest, CurrentBundleDescribesThisBuild)
{
    const MainBundle bundle = MainBundle::current();
    EXPECT_EQ(bundle.bundleIdentifier, QStringLiteral("app.quillet.Quillet"));
    EXPECT_EQ(applicationVersion(bundle), QString::fromUtf8(buildinfo::kVersion));
    EXPECT_EQ(buildNumber(bundle), QString::fromUtf8(buildinfo::kBuildNumber).toLongLong());
    EXPECT_FALSE(bundle.bundlePath.isEmpty());
}

TEST(MainBundleTest, ApplicationVersionFallsBackWhenMissingOrNotAString)
{
    const QString key = QStringLiteral("CFBundleShortVersionString");
    EXPECT_EQ(applicationVersion(bundleWith(key, QStringLiteral("2.3.1"))),
              QStringLiteral("2.3.1"));
    // An absent key and a non-string value both give the fallback 1.0.0.
    EXPECT_EQ(applicationVersion(bundleWith(key, QVariant())), QStringLiteral("1.0.0"));
    EXPECT_EQ(applicationVersion(bundleWith(key, 7)), QStringLiteral("1.0.0"));
}

TEST(MainBundleTest, BuildNumberReadsASignedDecimalOrFallsBackToOne)
{
    // Only plain ASCII decimal digits with at most one leading sign, fitting in qint64, are
    // accepted, and leading zeros are fine, so "-0" gives 0. Everything else falls back to 1:
    // whitespace, a decimal point, hex, full-width or Arabic-Indic digits, a bare or doubled sign,
    // a stored int, and 9223372036854775808, one past the qint64 maximum.
    const struct {
        QVariant stored;
        qint64 expected;
    } cases[] = {
        {QStringLiteral("15"), 15},
        {QStringLiteral("+15"), 15},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("007"), 7},
        {QStringLiteral("1.2"), 1},
        {QStringLiteral(" 15"), 1},
        {QStringLiteral("15\n"), 1},
        {QStringLiteral("+"), 1},
        {QStringLiteral(""), 1},
        {QStringLiteral("99999999999999999999"), 1},
        {QVariant(15), 1},
        {QVariant(), 1},
        {QStringLiteral("-0"), 0},
        {QStringLiteral("-"), 1},
        {QStringLiteral("+-1"), 1},
        {QStringLiteral("--1"), 1},
        {QStringLiteral("1-"), 1},
        {QStringLiteral("1 5"), 1},
        {QStringLiteral("0x1F"), 1},
        {QStringLiteral("\uFF11\uFF15"), 1},
        {QStringLiteral("\u0661"), 1},
        {QStringLiteral("9223372036854775807"), 9223372036854775807LL},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("9223372036854775808"), 1},
    };
    for (const auto& c : cases) {
        // The stored value's text labels the failing case.
        EXPECT_EQ(buildNumber(bundleWith(QStringLiteral("CFBundleVersion"), c.stored)), c.expected)
            << c.stored.toString().toStdString();
    }
}

} // namespace
} // namespace quillet
