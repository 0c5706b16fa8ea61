/*
 * Tests the X11 window helpers. parseWmClass splits a WM_CLASS property into instance and class,
 * and offersTaskbarPresence decides from a window's kind, skipTaskbar flag and existence.
 * NetWmIcon turns a _NET_WM_ICON property of 32-bit words into images. The tables cover
 * null-separated, unterminated, empty and mixed-encoding properties, plus icon data that is short,
 * oversized or overflowing.
 */
#include "platform/linux/WindowInfo.h"

#include "platform/linux/NetWmIcon.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace quillet {
namespace {

TEST(WindowInfoTest, WmClassSplitsIntoInstanceAndClass)
{
    const struct {
        QByteArray property;
        QString instance;
        QString className;
    } cases[] = {
        {QByteArray("gedit\0Gedit\0", 12), QStringLiteral("gedit"), QStringLiteral("Gedit")},
        {QByteArray("gedit\0Gedit", 11), QStringLiteral("gedit"), QStringLiteral("Gedit")},
        {QByteArray("only"), QStringLiteral("only"), QString()},
        {QByteArray("\0Class\0", 7), QString(), QStringLiteral("Class")},
        {QByteArray("a\0b\0c\0", 6), QStringLiteral("a"), QStringLiteral("b")},
        {QByteArray(), QString(), QString()},
        // Latin-1, as the ICCCM has it, and UTF-8, as many programs write it.
        {QByteArray("caf\xe9\0Caf\xe9\0", 10), QString::fromUtf8("café"),
         QString::fromUtf8("Café")},
        {QByteArray("caf\xc3\xa9\0Caf\xc3\xa9\0", 12), QString::fromUtf8("café"),
         QString::fromUtf8("Café")},
        {QByteArray(" tab\tbed\n\0 Cls \0", 16), QStringLiteral("tabbed"), QStringLiteral("Cls")},
    };
    // Only the first two null-separated fields count, and a missing terminator or class is
    // tolerated. Latin-1 and UTF-8 decode to the same text. Whitespace is dropped both at the ends
    // and inside, so " tab\tbed\n" gives "tabbed". The hex dump names the failing bytes.
    for (const auto& c : cases) {
        const WmClass wmClass = parseWmClass(c.property);
        EXPECT_EQ(wmClass.instance, c.instance) << c.property.toHex().toStdString();
        EXPECT_EQ(wmClass.className, c.className) << c.property.toHex().toStdString();
    }
}

TEST(WindowInfoTest, OnlyNormalWindowsOutsideTheTaskbarListGiveATaskbarPresence)
{
    const struct {
        WindowKind kind;
        bool skipTaskbar;
        bool exists;
        bool presence;
    } cases[] = {
        {WindowKind::Normal, false, true, true},     {WindowKind::Normal, true, true, false},
        {WindowKind::Auxiliary, false, true, false}, {WindowKind::Dock, false, true, false},
        {WindowKind::Desktop, false, true, false},   {WindowKind::Normal, false, false, false},
    };
    // Only the first case gives a presence; each other case changes exactly one of its three
    // inputs.
    for (const auto& c : cases) {
        WindowInfo window;
        window.kind = c.kind;
        window.skipTaskbar = c.skipTaskbar;
        window.exists = c.exists;
        EXPECT_EQ(offersTaskbarPresence(window), c.presence)
            << int(c.kind) << c.skipTaskbar << c.exists;
    }
}

// Packs the words in the machine's own byte order, so the data is laid out as a client's native
// 32-bit values.
QByteArray iconProperty(const std::vector<quint32>& values)
{
    return QByteArray(reinterpret_cast<const char*>(values.data()),
                      qsizetype(values.size() * sizeof(quint32)));
}

TEST(WindowInfoTest, NetWmIconReadsEveryWholePicture)
{
    // Each picture is width, height, then width×height ARGB pixels: a 2×1 picture with two pixels,
    // then a 1×1 picture with one, seven words in all.
    std::vector<quint32> two{2, 1, 0xffff0000u, 0x8000ff00u, 1, 1, 0xff0000ffu};
    const QList<QImage> images = NetWmIcon::images(iconProperty(two));
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].size(), QSize(2, 1));
    EXPECT_EQ(images[0].pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(images[0].pixel(1, 0), 0x8000ff00u);
    EXPECT_EQ(images[1].pixel(0, 0), 0xff0000ffu);
    EXPECT_FALSE(NetWmIcon::icon(iconProperty(two)).isNull());

    const struct {
        const char* what;
        std::vector<quint32> values;
        qsizetype pictures;
    } cases[] = {
        {"empty", {}, 0},
        {"no pixels", {4, 4}, 0},
        {"cut short", {2, 2, 1, 2, 3}, 0},
        {"zero width", {0, 5, 1}, 0},
        {"too large", {NetWmIcon::kMaximumSide + 1, 1, 1}, 0},
        {"sizes that overflow", {0xffffffffu, 0xffffffffu, 1}, 0},
        {"good then cut short", {1, 1, 7, 3, 3, 1}, 1},
        {"odd byte count", {1, 1, 7}, 1},
    };
    // "good then cut short" keeps its complete 1×1 picture and drops the second, which claims 3×3
    // but has one pixel. A trailing odd byte is ignored rather than failing the property.
    for (const auto& c : cases) {
        QByteArray property = iconProperty(c.values);
        // The extra byte makes the length not a multiple of four, which a vector of words cannot
        // express.
        if (std::strcmp(c.what, "odd byte count") == 0) {
            property.append('\x01');
        }
        EXPECT_EQ(NetWmIcon::images(property).size(), c.pictures) << c.what;
    }
    EXPECT_TRUE(NetWmIcon::icon(QByteArray()).isNull());
}

} // namespace
} // namespace quillet
