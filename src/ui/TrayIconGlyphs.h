#pragma once

#include <QPainterPath>
#include <QStringView>

namespace quillet {

// The characters the tray icon cuts out (the digits and the play symbol) as outlines built
// into the program, so that drawing the icon brings no font, font configuration or text
// shaping into memory. The outlines are those of DejaVu Sans Bold at 10 pixels, condensed
// for the digits, with the icon's letter spacing of -0.8 pixels.
class TrayIconGlyphs {
public:
    // The line the text stands in: its height and the baseline's distance from its top.
    static constexpr double kLineHeight = 11.640625;
    static constexpr double kAscent = 9.28125;

    // The width text takes, its letter spacing included.
    static double advance(QStringView text);
    // The outline of text with its baseline starting at the origin, for a picture of
    // pixelScale device pixels a point; other characters than the digits and the play
    // symbol are left out. Like the font's hinting, it stretches the digits to a whole
    // number of device pixels high.
    static QPainterPath outline(QStringView text, double pixelScale);
};

} // namespace quillet
