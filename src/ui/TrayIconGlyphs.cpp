// The outlines below are drawn from DejaVu Sans Bold, whose glyphs come with this notice:
//
// Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark
// of Bitstream, Inc. DejaVu changes are in public domain.
//
// Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts
// accompanying this license ("Fonts") and associated documentation files (the "Font
// Software"), to reproduce and distribute the Font Software, including without limitation
// the rights to use, copy, merge, publish, distribute, and/or sell copies of the Font
// Software, and to permit persons to whom the Font Software is furnished to do so, subject
// to the following conditions:
//
// The above copyright and trademark notices and this permission notice shall be included in
// all copies of one or more of the Font Software typefaces.
//
// The Font Software may be modified, altered, or added to, and in particular the designs of
// glyphs or characters in the Fonts may be modified and additional glyphs or characters may
// be added to the Fonts, only if the fonts are renamed to names not containing either the
// words "Bitstream" or the word "Vera".
//
// This License becomes null and void to the extent applicable to Fonts or Font Software
// that has been modified and is distributed under the "Bitstream Vera" names.
//
// The Font Software may be sold as part of a larger software package but no copy of one or
// more of the Font Software typefaces may be sold by itself.
//
// THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,
// INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR
// PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT
// SHALL BITSTREAM OR THE GNOME FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
// LIABILITY, INCLUDING ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES,
// WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF THE USE OR
// INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE FONT SOFTWARE.
//
// Except as contained in this notice, the names of Gnome, the Gnome Foundation, and
// Bitstream Inc., shall not be used in advertising or otherwise to promote the sale, use or
// other dealings in this Font Software without prior written authorization from the Gnome
// Foundation or Bitstream Inc., respectively.

#include "ui/TrayIconGlyphs.h"

#include <cmath>
#include <span>

namespace quillet {
namespace {

// Each outline is a run of commands: M x y (move), L x y (line), C x1 y1 x2 y2 x y (cubic
// curve), in 1/384 pixel with y growing downwards from the baseline. They were taken from
// the font with QPainterPath::addText, whose coordinates fall on that grid.
constexpr int M = -1000000;
constexpr int L = -1000001;
constexpr int C = -1000002;
constexpr double kUnit = 1.0 / 384;

constexpr int kDigit0[] = {
    M,     1368,  -1404, C,     1368, -1752, 1342, -1998, 1290,  -2142, C,     1238, -2286, 1152,
    -2358, 1032,  -2358, C,     912,  -2358, 827,  -2286, 777,   -2142, C,     727,  -1998, 702,
    -1752, 702,   -1404, C,     702,  -1048, 727,  -798,  777,   -654,  C,     827,  -510,  912,
    -438,  1032,  -438,  C,     1152, -438,  1238, -510,  1290,  -654,  C,     1342, -798,  1368,
    -1048, 1368,  -1404, M,     1926, -1398, C,    1926,  -934,  1848,  -576,  1692, -324,  C,
    1536,  -72,   1316,  54,    1032, 54,    C,    748,   54,    529,   -72,   375,  -324,  C,
    221,   -576,  144,   -934,  144,  -1398, C,    144,   -1862, 221,   -2220, 375,  -2472, C,
    529,   -2724, 748,   -2850, 1032, -2850, C,    1316,  -2850, 1536,  -2724, 1692, -2472, C,
    1848,  -2220, 1926,  -1862, 1926, -1398};
constexpr int kDigit1[] = {M, 348,  -498,  L, 840,  -498,  L, 840,  -2310, L, 336,  -2172,
                           L, 336,  -2664, L, 840,  -2802, L, 1368, -2802, L, 1368, -498,
                           L, 1860, -498,  L, 1860, 0,     L, 348,  0,     L, 348,  -498};
constexpr int kDigit2[] = {
    M,    858,   -528,  L,     1806,  -528, L,     1806, 0,     L,     234,   0,     L,    234,
    -528, L,     1026,  -1434, C,     1098, -1514, 1150, -1594, 1182,  -1674, C,     1214, -1754,
    1230, -1836, 1230,  -1920, C,     1230, -2052, 1196, -2158, 1128,  -2238, C,     1060, -2318,
    970,  -2358, 858,   -2358, C,     770,  -2358, 675,  -2334, 573,   -2286, C,     471,  -2238,
    360,  -2166, 240,   -2070, L,     240,  -2688, C,    364,   -2740, 488,   -2780, 612,  -2808,
    C,    736,   -2836, 856,   -2850, 972,  -2850, C,    1232,  -2850, 1434,  -2776, 1578, -2628,
    C,    1722,  -2480, 1794,  -2274, 1794, -2010, C,    1794,  -1858, 1764,  -1716, 1704, -1584,
    C,    1644,  -1452, 1516,  -1276, 1320, -1056, L,    858,   -528};
constexpr int kDigit3[] = {
    M,     1386,  -1512, C,     1530, -1460, 1640,  -1374, 1716,  -1254, C,     1792,  -1134, 1830,
    -982,  1830,  -798,  C,     1830, -518,  1748,  -306,  1584,  -162,  C,     1420,  -18,   1180,
    54,    864,   54,    C,     752,  54,    640,   42,    528,   18,    C,     416,   -6,    306,
    -40,   198,   -84,   L,     198,  -642,  C,     302,   -574,  406,   -523,  510,   -489,  C,
    614,   -455,  716,   -438,  816,  -438,  C,     964,   -438,  1077,  -471,  1155,  -537,  C,
    1233,  -603,  1272,  -698,  1272, -822,  C,     1272,  -950,  1232,  -1047, 1152,  -1113, C,
    1072,  -1179, 952,   -1212, 792,  -1212, L,     570,   -1212, L,     570,   -1674, L,     804,
    -1674, C,     944,   -1674, 1049, -1703, 1119,  -1761, C,     1189,  -1819, 1224,  -1906, 1224,
    -2022, C,     1224,  -2126, 1190, -2208, 1122,  -2268, C,     1054,  -2328, 960,   -2358, 840,
    -2358, C,     748,   -2358, 656,  -2345, 564,   -2319, C,     472,   -2293, 382,   -2254, 294,
    -2202, L,     294,   -2730, C,    402,   -2770, 510,   -2800, 618,   -2820, C,     726,   -2840,
    832,   -2850, 936,   -2850, C,    1220,  -2850, 1431,  -2790, 1569,  -2670, C,     1707,  -2550,
    1776,  -2370, 1776,  -2130, C,    1776,  -1966, 1743,  -1832, 1677,  -1728, C,     1611,  -1624,
    1514,  -1552, 1386,  -1512};
constexpr int kDigit4[] = {M, 1092, -2208, L, 480,  -1032, L, 1092, -1032, L, 1092, -2208,
                           M, 1002, -2802, L, 1620, -2802, L, 1620, -1032, L, 1932, -1032,
                           L, 1932, -510,  L, 1620, -510,  L, 1620, 0,     L, 1092, 0,
                           L, 1092, -510,  L, 132,  -510,  L, 132,  -1128, L, 1002, -2802};
constexpr int kDigit5[] = {
    M,     312,   -2802, L,     1704, -2802, L,     1704,  -2268, L,    762,   -2268, L,     762,
    -1836, C,     802,   -1852, 844,  -1864, 888,   -1872, C,     932,  -1880, 976,   -1884, 1020,
    -1884, C,     1284,  -1884, 1490, -1798, 1638,  -1626, C,     1786, -1454, 1860,  -1216, 1860,
    -912,  C,     1860,  -612,  1780, -376,  1620,  -204,  C,     1460, -32,   1238,  54,    954,
    54,    C,     830,   54,    708,  39,    588,   9,     C,     468,  -21,   348,   -68,   228,
    -132,  L,     228,   -702,  C,    348,   -614,  461,   -548,  567,  -504,  C,     673,   -460,
    772,   -438,  864,   -438,  C,    1000,  -438,  1107,  -481,  1185, -567,  C,     1263,  -653,
    1302,  -768,  1302,  -912,  C,    1302,  -1060, 1263,  -1177, 1185, -1263, C,     1107,  -1349,
    1000,  -1392, 864,   -1392, C,    784,   -1392, 698,   -1378, 606,  -1350, C,     514,   -1322,
    416,   -1280, 312,   -1224, L,    312,   -2802};
constexpr int kDigit6[] = {
    M,     1074,  -1380, C,    978,   -1380, 905,   -1339, 855,   -1257, C,    805,   -1175, 780,
    -1052, 780,   -888,  C,    780,   -728,  805,   -607,  855,   -525,  C,    905,   -443,  978,
    -402,  1074,  -402,  C,    1174,  -402,  1248,  -443,  1296,  -525,  C,    1344,  -607,  1368,
    -728,  1368,  -888,  C,    1368,  -1052, 1344,  -1175, 1296,  -1257, C,    1248,  -1339, 1174,
    -1380, 1074,  -1380, M,    1764,  -2724, L,     1764,  -2208, C,     1672, -2264, 1586,  -2306,
    1506,  -2334, C,     1426, -2362, 1346,  -2376, 1266,  -2376, C,     1102, -2376, 973,   -2316,
    879,   -2196, C,     785,  -2076, 732,   -1898, 720,   -1662, C,     780,  -1726, 848,   -1773,
    924,   -1803, C,     1000, -1833, 1080,  -1848, 1164,  -1848, C,     1388, -1848, 1568,  -1764,
    1704,  -1596, C,     1840, -1428, 1908,  -1208, 1908,  -936,  C,     1908, -636,  1832,  -396,
    1680,  -216,  C,     1528, -36,   1324,  54,    1068,  54,    C,     788,  54,    571,   -69,
    417,   -315,  C,     263,  -561,  186,   -910,  186,   -1362, C,     186,  -1822, 276,   -2184,
    456,   -2448, C,     636,  -2712, 882,   -2844, 1194,  -2844, C,     1294, -2844, 1391,  -2834,
    1485,  -2814, C,     1579, -2794, 1672,  -2764, 1764,  -2724};
constexpr int kDigit7[] = {M, 198, -2802, L, 1830, -2802, L, 1830, -2394, L, 984, 0,
                           L, 444, 0,     L, 1242, -2268, L, 198,  -2268, L, 198, -2802};
constexpr int kDigit8[] = {
    M,     1032,  -1254, C,     928,   -1254, 848,   -1217, 792,   -1143, C,     736,   -1069,
    708,   -964,  708,   -828,  C,     708,   -688,  736,   -582,  792,   -510,  C,     848,
    -438,  928,   -402,  1032,  -402,  C,     1136,  -402,  1216,  -438,  1272,  -510,  C,
    1328,  -582,  1356,  -688,  1356,  -828,  C,     1356,  -964,  1328,  -1069, 1272,  -1143,
    C,     1216,  -1217, 1136,  -1254, 1032,  -1254, M,     624,   -1488, C,     492,   -1540,
    393,   -1619, 327,   -1725, C,     261,   -1831, 228,   -1964, 228,   -2124, C,     228,
    -2360, 296,   -2540, 432,   -2664, C,     568,   -2788, 768,   -2850, 1032,  -2850, C,
    1296,  -2850, 1496,  -2788, 1632,  -2664, C,     1768,  -2540, 1836,  -2360, 1836,  -2124,
    C,     1836,  -1964, 1802,  -1831, 1734,  -1725, C,     1666,  -1619, 1568,  -1540, 1440,
    -1488, C,     1584,  -1436, 1694,  -1351, 1770,  -1233, C,     1846,  -1115, 1884,  -966,
    1884,  -786,  C,     1884,  -510,  1813,  -301,  1671,  -159,  C,     1529,  -17,   1316,
    54,    1032,  54,    C,     752,   54,    540,   -17,   396,   -159,  C,     252,   -301,
    180,   -510,  180,   -786,  C,     180,   -966,  218,   -1115, 294,   -1233, C,     370,
    -1351, 480,   -1436, 624,   -1488, M,     756,   -2052, C,     756,   -1940, 780,   -1854,
    828,   -1794, C,     876,   -1734, 944,   -1704, 1032,  -1704, C,     1120,  -1704, 1188,
    -1734, 1236,  -1794, C,     1284,  -1854, 1308,  -1940, 1308,  -2052, C,     1308,  -2164,
    1284,  -2249, 1236,  -2307, C,     1188,  -2365, 1120,  -2394, 1032,  -2394, C,     944,
    -2394, 876,   -2364, 828,   -2304, C,     780,   -2244, 756,   -2160, 756,   -2052};
constexpr int kDigit9[] = {
    M,    294,   -60,  L,     294,   -582,  C,     386,  -526,  472,  -485,  552,   -459,  C,
    632,  -433,  712,  -420,  792,   -420,  C,     960,  -420,  1090, -479,  1182,  -597,  C,
    1274, -715,  1328, -892,  1344,  -1128, C,     1280, -1068, 1211, -1022, 1137,  -990,  C,
    1063, -958,  982,  -942,  894,   -942,  C,     670,  -942,  491,  -1025, 357,   -1191, C,
    223,  -1357, 156,  -1576, 156,   -1848, C,     156,  -2152, 231,  -2394, 381,   -2574, C,
    531,  -2754, 734,  -2844, 990,   -2844, C,     1274, -2844, 1493, -2721, 1647,  -2475, C,
    1801, -2229, 1878, -1882, 1878,  -1434, C,     1878, -970,  1787, -606,  1605,  -342,  C,
    1423, -78,   1176, 54,    864,   54,    C,     760,  54,    662,  44,    570,   24,    C,
    478,  4,     386,  -24,   294,   -60,   M,     984,  -1410, C,    1084,  -1410, 1159,  -1451,
    1209, -1533, C,    1259,  -1615, 1284,  -1738, 1284, -1902, C,    1284,  -2066, 1259,  -2189,
    1209, -2271, C,    1159,  -2353, 1084,  -2394, 984,  -2394, C,    888,   -2394, 815,   -2353,
    765,  -2271, C,    715,   -2189, 690,   -2066, 690,  -1902, C,    690,   -1738, 715,   -1615,
    765,  -1533, C,    815,   -1451, 888,   -1410, 984,  -1410};
constexpr int kPlaySymbol[] = {M, 12, 474, L, 12, -2466, L, 2940, -996, L, 12, 474};

// Advances of the digits and the play symbol with the letter spacing applied.
constexpr double kDigitAdvance = 4.578125;
constexpr double kPlaySymbolAdvance = 6.890625;
// From the baseline to the top of the flat digits.
constexpr double kDigitHeight = 7.296875;
constexpr char16_t kPlaySymbolCharacter = u'\u25B6';

struct Glyph {
    std::span<const int> commands;
    double advance = 0;
    bool isDigit = false;
};

Glyph glyphFor(QChar character)
{
    static constexpr std::span<const int> digits[] = {kDigit0, kDigit1, kDigit2, kDigit3, kDigit4,
                                                      kDigit5, kDigit6, kDigit7, kDigit8, kDigit9};
    if (character >= u'0' && character <= u'9') {
        return {digits[character.unicode() - u'0'], kDigitAdvance, true};
    }
    if (character == kPlaySymbolCharacter) {
        return {kPlaySymbol, kPlaySymbolAdvance};
    }
    return {};
}

void appendOutline(QPainterPath& path, std::span<const int> commands, double x, double yScale)
{
    const auto point = [&](std::size_t i) {
        return QPointF(x + commands[i] * kUnit, commands[i + 1] * kUnit * yScale);
    };
    std::size_t i = 0;
    while (i < commands.size()) {
        const int command = commands[i++];
        if (command == M) {
            path.moveTo(point(i));
            i += 2;
        } else if (command == L) {
            path.lineTo(point(i));
            i += 2;
        } else {
            path.cubicTo(point(i), point(i + 2), point(i + 4));
            i += 6;
        }
    }
}

} // namespace

double TrayIconGlyphs::advance(QStringView text)
{
    double width = 0;
    for (const QChar c : text) {
        width += glyphFor(c).advance;
    }
    return width;
}

QPainterPath TrayIconGlyphs::outline(QStringView text, double pixelScale)
{
    const double digitPixels = kDigitHeight * pixelScale;
    const double digitYScale = std::ceil(digitPixels) / digitPixels;
    QPainterPath path;
    // Font outlines fill by the non-zero rule.
    path.setFillRule(Qt::WindingFill);
    double x = 0;
    for (const QChar c : text) {
        const Glyph glyph = glyphFor(c);
        appendOutline(path, glyph.commands, x, glyph.isDigit ? digitYScale : 1.0);
        x += glyph.advance;
    }
    return path;
}

} // namespace quillet
