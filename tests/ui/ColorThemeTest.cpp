/*
 * Checks the lookup that maps a ratio to one of ten themes, named L-1 to L-10, as well as the hex
 * colour parser, the fixed palette colours and the manager that holds the current theme and
 * signals its changes. Each table test streams its input into the failure message, so a failing
 * row can be identified.
 */
#include "ui/ColorTheme.h"
#include "ui/ThemeManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace quillet {
namespace {

TEST(ColorThemeTest, RatiosSelectTheirLevel)
{
    const struct {
        double ratio;
        const char* iconName;
    } cases[] = {
        {-0.2, "L-10"},
        {0.0, "L-10"},
        {0.0999, "L-10"},
        {0.1, "L-9"},
        {0.1999, "L-9"},
        {0.2, "L-8"},
        {0.3, "L-7"},
        {0.4, "L-6"},
        {0.5, "L-5"},
        {0.6, "L-4"},
        {0.7, "L-3"},
        {0.8, "L-2"},
        {0.8999, "L-2"},
        {0.9, "L-1"},
        {0.99, "L-1"},
        {1.0, "L-1"},
        {1.7, "L-1"},
        {std::numeric_limits<double>::quiet_NaN(), "L-1"},
        {-std::numeric_limits<double>::infinity(), "L-10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorTheme::themeForRatio(c.ratio).iconName, QString::fromLatin1(c.iconName))
            << c.ratio;
    }
}

// 0.05 lands on L-10, the only level tested for its own accent. The loop then visits 0.15, 0.25 up
// to about 0.95, one ratio inside each of L-9 to L-1.
TEST(ColorThemeTest, LevelsCarryTheirColoursAndOnlyTheLowestHasItsOwnAccent)
{
    const QuilletTheme lowest = ColorTheme::themeForRatio(0.05);
    EXPECT_EQ(lowest.backgroundColor.name(), QStringLiteral("#494949"));
    EXPECT_EQ(lowest.accentColor.name(), QStringLiteral("#1b4fc5"));
    for (double ratio = 0.15; ratio < 1.0; ratio += 0.1) {
        const QuilletTheme theme = ColorTheme::themeForRatio(ratio);
        EXPECT_EQ(theme.accentColor, theme.backgroundColor) << ratio;
        EXPECT_EQ(theme.textColor, QColor(Qt::white)) << ratio;
    }
    // 0.55 falls in L-5 and 1.0 in L-1. QColor::name() gives the lowercase #rrggbb form, so the
    // expected strings are written in lowercase.
    EXPECT_EQ(ColorTheme::themeForRatio(0.55).backgroundColor.name(), QStringLiteral("#f85761"));
    EXPECT_EQ(ColorTheme::themeForRatio(1.0).backgroundColor.name(), QStringLiteral("#4cc5b1"));
}

// A three-digit form expands each digit, and an eight-digit form puts alpha first (#80FF0000 reads
// alpha 128, red 255). A leading '#' is optional, and spaces and a trailing ';' are trimmed. Five
// digits, empty text and a lone '#' all give the same fallback components, while "xyz" gives
// opaque black.
TEST(ColorThemeTest, ColourFromHexText)
{
    const struct {
        const char16_t* text;
        int red, green, blue, alpha;
    } cases[] = {
        {u"#FFF", 255, 255, 255, 255},
        {u"#80FF0000", 255, 0, 0, 128},
        {u"#1B4FC5", 27, 79, 197, 255},
        {u"1b4fc5", 27, 79, 197, 255},
        {u"  #1B4FC5;", 27, 79, 197, 255},
        {u"#12345", 1, 1, 0, 1},
        {u"", 1, 1, 0, 1},
        {u"#", 1, 1, 0, 1},
        {u"xyz", 0, 0, 0, 255},
        // Reading stops at the first non-hex character: "FFG" reads 0xFF.
        {u"#FFG", 0, 255, 255, 255},
        // Letters of any script count when trimming, so "é" stays part of the text.
        {u"#AB\u00E9", 0, 170, 187, 255},
    };
    for (const auto& c : cases) {
        const QColor color = ColorTheme::colorFromHex(QStringView(c.text));
        EXPECT_EQ(color.red(), c.red) << QString::fromUtf16(c.text);
        EXPECT_EQ(color.green(), c.green) << QString::fromUtf16(c.text);
        EXPECT_EQ(color.blue(), c.blue) << QString::fromUtf16(c.text);
        EXPECT_EQ(color.alpha(), c.alpha) << QString::fromUtf16(c.text);
    }
}

// The palette is compared against QColor::fromRgbF of these exact float components, so any change
// there must keep the same floats.
TEST(ColorThemeTest, PaletteValues)
{
    EXPECT_EQ(ColorTheme::workColor(), QColor::fromRgbF(0.0f, 0.68f, 1.0f));
    EXPECT_EQ(ColorTheme::idleColor(), QColor::fromRgbF(1.0f, 0.45f, 0.2f));
    EXPECT_EQ(ColorTheme::removeColor(), QColor::fromRgbF(1.0f, 0.1f, 0.3f));
}

// A new manager starts on L-1. setCurrentTheme is expected to signal on every call, even when the
// theme equals the current one, so two identical assignments of the 0.25 theme (L-8) count two
// signals.
TEST(ThemeManagerTest, StartsAtTheTopLevelAndNotifiesEveryAssignment)
{
    ThemeManager manager;
    EXPECT_EQ(manager.currentTheme().iconName, QStringLiteral("L-1"));
    QSignalSpy changed(&manager, &ThemeManager::currentThemeChanged);
    manager.setCurrentTheme(ColorTheme::themeForRatio(0.25));
    manager.setCurrentTheme(ColorTheme::themeForRatio(0.25));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(manager.currentTheme().iconName, QStringLiteral("L-8"));
}

} // namespace
} // namespace quillet
