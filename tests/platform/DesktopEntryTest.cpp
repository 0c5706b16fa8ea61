/*
 * Tests DesktopEntry::parse, which reads the [Desktop Entry] group of a desktop file into fields,
 * and the locale lookup used for localized names. localeKeys turns a POSIX locale into the keys to
 * try, from most to least specific, and localizedName follows those keys.
 */
#include "platform/linux/DesktopEntry.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(DesktopEntryTest, ReadsTheMainGroupOnly)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::parse("# comment\n"
                                                                  "[Desktop Entry]\n"
                                                                  "Type = Application\n"
                                                                  "Name=Text\\sEditor\\\\1\n"
                                                                  "Name[zh_CN]=文本编辑器\n"
                                                                  "Name=Ignored second value\n"
                                                                  "StartupWMClass=Gedit\n"
                                                                  "Icon=org.gnome.gedit\n"
                                                                  "Exec=gedit %U\n"
                                                                  "[Desktop Action new-window]\n"
                                                                  "Name=New Window\n"
                                                                  "Name[de]=Neues Fenster\n"
                                                                  "Icon=other\n"
                                                                  "[Desktop Entry]\n"
                                                                  "Hidden=true\n");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->type, QStringLiteral("Application"));
    EXPECT_EQ(entry->name, QStringLiteral("Text Editor\\1"));
    // Names with a locale suffix go only into localizedNames, keyed by the text in brackets.
    EXPECT_EQ(entry->localizedNames, (QHash<QString, QString>{{QStringLiteral("zh_CN"),
                                                               QString::fromUtf8("文本编辑器")}}));
    EXPECT_EQ(entry->startupWmClass, QStringLiteral("Gedit"));
    EXPECT_EQ(entry->icon, QStringLiteral("org.gnome.gedit"));
    EXPECT_FALSE(entry->hidden);
}

TEST(DesktopEntryTest, ContentWithoutTheMainGroupIsNoEntry)
{
    EXPECT_FALSE(DesktopEntry::parse("Name=Loose\n").has_value());
    EXPECT_FALSE(DesktopEntry::parse("[Desktop Action x]\nName=Action\n").has_value());
    // The explicit length of 10 keeps the bytes after the NUL, which a plain C string would cut
    // off; such content gives no entry.
    EXPECT_FALSE(DesktopEntry::parse(QByteArray("\xff\xfe\x00garbage", 10)).has_value());
    // A main group holding nothing but Hidden still parses.
    EXPECT_TRUE(DesktopEntry::parse("[Desktop Entry]\nHidden=true\n")->hidden);
}

TEST(DesktopEntryTest, LocaleKeysGoFromMostToLeastSpecific)
{
    // The encoding after '.' is dropped and the modifier after '@' is kept, so sr_RS.UTF-8@latin
    // gives sr_RS@latin, sr_RS, sr@latin, sr. The C, POSIX and empty locales give no keys.
    const struct {
        QString locale;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("zh_CN.UTF-8"), {QStringLiteral("zh_CN"), QStringLiteral("zh")}},
        {QStringLiteral("sr_RS.UTF-8@latin"),
         {QStringLiteral("sr_RS@latin"), QStringLiteral("sr_RS"), QStringLiteral("sr@latin"),
          QStringLiteral("sr")}},
        {QStringLiteral("de@euro"), {QStringLiteral("de@euro"), QStringLiteral("de")}},
        {QStringLiteral("fr"), {QStringLiteral("fr")}},
        {QStringLiteral("C.UTF-8"), {}},
        {QStringLiteral("POSIX"), {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopEntry::localeKeys(c.locale), c.keys) << c.locale.toStdString();
    }
}

TEST(DesktopEntryTest, LocalizedNameTakesTheBestMatch)
{
    DesktopEntry entry;
    entry.name = QStringLiteral("Files");
    entry.localizedNames = {
        {QStringLiteral("zh_CN"), QString::fromUtf8("文件")},
        {QStringLiteral("zh"), QString::fromUtf8("檔案")},
        {QStringLiteral("sr@latin"), QStringLiteral("Datoteke")},
        {QStringLiteral("de"), QString()},
    };
    // localizedName returns the value of the first key found and an empty string when none
    // matches, so "Files" is never returned. zh_TW falls back to zh, sr_RS tries sr_RS and sr and
    // finds neither, and de_DE reaches de, whose value is empty.
    const struct {
        QString locale;
        QString name;
    } cases[] = {
        {QStringLiteral("zh_CN.UTF-8"), QString::fromUtf8("文件")},
        {QStringLiteral("zh_TW.UTF-8"), QString::fromUtf8("檔案")},
        {QStringLiteral("sr_RS@latin"), QStringLiteral("Datoteke")},
        {QStringLiteral("sr_RS"), QString()},
        {QStringLiteral("de_DE.UTF-8"), QString()},
        {QStringLiteral("C"), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entry.localizedName(c.locale), c.name) << c.locale.toStdString();
    }
}

} // namespace
} // namespace quillet
