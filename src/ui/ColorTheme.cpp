#include "ui/ColorTheme.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace quillet {
namespace {

struct Level {
    double below; // upper bound, exclusive
    const char* iconName;
    const char* background;
    const char* accent;
};

// Bands from the bottom up; a ratio at or above the last bound falls through to "L-1".
constexpr std::array<Level, 9> kLevels{{
    {0.1, "L-10", "#494949", "#1B4FC5"},
    {0.2, "L-9", "#506989", "#506989"},
    {0.3, "L-8", "#1862D9", "#1862D9"},
    {0.4, "L-7", "#65A67B", "#65A67B"},
    {0.5, "L-6", "#F9C62E", "#F9C62E"},
    {0.6, "L-5", "#F85761", "#F85761"},
    {0.7, "L-4", "#6659DE", "#6659DE"},
    {0.8, "L-3", "#7A887E", "#7A887E"},
    {0.9, "L-2", "#EC6D00", "#EC6D00"},
}};
constexpr Level kTopLevel{1.0, "L-1", "#4CC5B1", "#4CC5B1"};

QuilletTheme themeOf(const Level& level)
{
    return QuilletTheme{
        ColorTheme::colorFromHex(QString::fromLatin1(level.background)),
        QString::fromLatin1(level.iconName),
        ColorTheme::colorFromHex(u"#FFFFFF"),
        ColorTheme::colorFromHex(QString::fromLatin1(level.accent)),
    };
}

// The levels' themes, in the order of kLevels and then the top level, built once: every
// tick selects one.
const std::array<QuilletTheme, kLevels.size() + 1>& themes()
{
    static const std::array<QuilletTheme, kLevels.size() + 1> built = [] {
        std::array<QuilletTheme, kLevels.size() + 1> all;
        for (std::size_t i = 0; i < kLevels.size(); ++i) {
            all[i] = themeOf(kLevels[i]);
        }
        all.back() = themeOf(kTopLevel);
        return all;
    }();
    return built;
}

bool isHexDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

quint64 hexValue(char32_t c)
{
    if (c <= '9') {
        return c - '0';
    }
    return (c | 0x20) - 'a' + 10;
}

} // namespace

QuilletTheme ColorTheme::themeForRatio(double ratio)
{
    // Written as "not below" so that NaN, which compares false, also takes the top level.
    if (!(ratio < kTopLevel.below)) {
        return themes().back();
    }
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        if (ratio < kLevels[i].below) {
            return themes()[i];
        }
    }
    return themes().back();
}

QColor ColorTheme::colorFromHex(QStringView text)
{
    const QList<uint> codePoints = text.toUcs4();
    auto isLetterOrDigit = [](uint c) {
        return QChar::isLetterOrNumber(static_cast<char32_t>(c));
    };
    auto first = std::find_if(codePoints.begin(), codePoints.end(), isLetterOrDigit);
    auto last =
        std::find_if(codePoints.rbegin(), std::make_reverse_iterator(first), isLetterOrDigit)
            .base();
    const qsizetype length = std::distance(first, last);

    // The number ends at the first character that is no hex digit; it is 0 when none is read.
    quint64 n = 0;
    for (auto it = first; it != last && isHexDigit(*it); ++it) {
        n = (n << 4) | hexValue(*it);
    }

    quint64 r = 1;
    quint64 g = 1;
    quint64 b = 0;
    quint64 a = 1;
    switch (length) {
    case 3:
        r = (n >> 8) * 17;
        g = ((n >> 4) & 0xF) * 17;
        b = (n & 0xF) * 17;
        a = 255;
        break;
    case 6:
        r = n >> 16;
        g = (n >> 8) & 0xFF;
        b = n & 0xFF;
        a = 255;
        break;
    case 8:
        a = n >> 24;
        r = (n >> 16) & 0xFF;
        g = (n >> 8) & 0xFF;
        b = n & 0xFF;
        break;
    default:
        break;
    }
    return QColor::fromRgbF(static_cast<float>(r / 255.0), static_cast<float>(g / 255.0),
                            static_cast<float>(b / 255.0), static_cast<float>(a / 255.0));
}

QColor ColorTheme::primaryText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

QColor ColorTheme::secondaryText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::PlaceholderText);
}

} // namespace quillet
