/*
 * Tests how panelIsDark ranks its signals, how isGnomeShellSession reads a desktop name, and how
 * trayForegroundColor parses the X tray colours property. A tray foreground colour, when present,
 * decides alone. Failing that, a GNOME Shell top bar counts as dark, then the portal's value
 * decides (1 dark, 2 light), and only with no portal value or 0 does the palette decide.
 */
#include "platform/PanelColorScheme.h"
#include "platform/linux/XEmbedTray.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace quillet {
namespace {

TEST(PanelColorSchemeTest, TheTraysColoursWinThenTheGnomeTopBarThenThePortalThenThePalette)
{
    const std::optional<QColor> none;
    // A light tray foreground means a dark panel: white text gives dark and black gives light, and
    // mid-grey 128 still counts as light text.
    const struct {
        const char* name;
        std::optional<QColor> trayForeground;
        bool gnomeShell;
        std::optional<uint> portal;
        bool paletteDark;
        bool dark;
    } cases[] = {
        {"white tray text on a light desktop", QColor(Qt::white), false, 2u, false, true},
        {"black tray text in GNOME", QColor(Qt::black), true, 1u, true, false},
        {"GNOME top bar in the light style", none, true, 2u, false, true},
        {"portal prefers dark", none, false, 1u, false, true},
        {"portal prefers light over a dark palette", none, false, 2u, true, false},
        {"portal without preference: the palette", none, false, 0u, true, true},
        {"no portal: the palette", none, false, std::nullopt, false, false},
        {"mid-grey tray text counts as light", QColor(128, 128, 128), false, std::nullopt, false,
         true},
    };
    for (const auto& c : cases) {
        PanelSignals panel;
        panel.trayForeground = c.trayForeground;
        panel.gnomeShellTopBar = c.gnomeShell;
        panel.portalColorScheme = c.portal;
        panel.paletteDark = c.paletteDark;
        EXPECT_EQ(panelIsDark(panel), c.dark) << c.name;
    }
}

TEST(PanelColorSchemeTest, OnlyGnomeShellSessionsHaveTheDarkTopBar)
{
    // Matching ignores letter case. Plain GNOME and the ubuntu and Pop prefixes are accepted,
    // while GNOME-Classic, GNOME-Flashback and Budgie are not, even though each also lists GNOME.
    const struct {
        const char* desktop;
        bool shell;
    } cases[] = {
        {"GNOME", true},
        {"ubuntu:GNOME", true},
        {"Pop:GNOME", true},
        {"gnome", true},
        {"GNOME-Classic:GNOME", false},
        {"GNOME-Flashback:GNOME", false},
        {"Budgie:GNOME", false},
        {"KDE", false},
        {"XFCE", false},
        {"X-Cinnamon", false},
        {"MATE", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isGnomeShellSession(QString::fromLatin1(c.desktop)), c.shell) << c.desktop;
    }
}

// A _NET_SYSTEM_TRAY_COLORS property as the X server hands it over: 32-bit values in the
// client's byte order.
QByteArray colorsProperty(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (const quint32 value : values) {
        // Appends each value's bytes in host order, as a 32-bit format property reaches the
        // client.
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

TEST(PanelColorSchemeTest, TheTrayForegroundIsTheFirstOfTheFourColours)
{
    // The first three values are the foreground's red, green and blue on a 16-bit scale, reduced
    // to 8 bits: 0x3333 gives 0x33, and 70000 is clamped so it reads as full red. Fewer than three
    // values give no colour.
    const struct {
        const char* name;
        QByteArray property;
        std::optional<QColor> foreground;
    } cases[] = {
        {"white text, red, yellow, green",
         colorsProperty({65535, 65535, 65535, 65535, 0, 0, 65535, 65535, 0, 0, 65535, 0}),
         QColor(Qt::white)},
        {"dark grey from the first three", colorsProperty({0x3333, 0x3333, 0x3333}),
         QColor(0x33, 0x33, 0x33)},
        {"values beyond 16 bits are clamped", colorsProperty({70000, 0, 0}), QColor(Qt::red)},
        {"two values", colorsProperty({65535, 65535}), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trayForegroundColor(c.property), c.foreground) << c.name;
    }
}

} // namespace
} // namespace quillet
