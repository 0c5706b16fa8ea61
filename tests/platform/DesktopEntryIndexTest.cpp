/*
 * Tests how DesktopEntryIndex finds application folders from the XDG variables and builds its id
 * lookup from the desktop files inside them. DesktopEntryFolders supplies a temporary home folder
 * and two system folders. Earlier folders take precedence, subfolder names join into the id with
 * hyphens, and link entries and files without the .desktop suffix are left out.
 */
#include "platform/linux/DesktopEntryIndex.h"

#include "DesktopEntryFolders.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(DesktopEntryIndexTest, StandardFoldersFollowTheXdgVariables)
{
    const testing::DesktopEntryFolders folders;
    EXPECT_EQ(DesktopEntryIndex::standardApplicationFolders(),
              (QStringList{folders.path(QStringLiteral("home/applications")),
                           folders.path(QStringLiteral("system1/applications")),
                           folders.path(QStringLiteral("system2/applications"))}));

    // An empty XDG_DATA_HOME falls back to ~/.local/share, and the relative and empty entries in
    // XDG_DATA_DIRS are dropped. These changes last until folders restores the variables.
    qputenv("XDG_DATA_HOME", "");
    qputenv("XDG_DATA_DIRS", "relative/share::/opt/share");
    EXPECT_EQ(DesktopEntryIndex::standardApplicationFolders(),
              (QStringList{QDir::homePath() + QStringLiteral("/.local/share/applications"),
                           QStringLiteral("/opt/share/applications")}));
    qputenv("XDG_DATA_DIRS", "");
    // An empty XDG_DATA_DIRS falls back to /usr/local/share and /usr/share; mid(1) skips the home
    // folder.
    EXPECT_EQ(DesktopEntryIndex::standardApplicationFolders().mid(1),
              (QStringList{QStringLiteral("/usr/local/share/applications"),
                           QStringLiteral("/usr/share/applications")}));
}

TEST(DesktopEntryIndexTest, EarlierFoldersWinAndSubfoldersPrefixTheId)
{
    const testing::DesktopEntryFolders folders;
    folders.write(QStringLiteral("home"), QStringLiteral("dup.desktop"), "Name=Home copy\n");
    folders.write(QStringLiteral("system1"), QStringLiteral("dup.desktop"), "Name=System copy\n");
    // gone is hidden in the home folder, and that hides system2's copy as well, because the entry
    // from the first folder decides.
    folders.write(QStringLiteral("home"), QStringLiteral("gone.desktop"),
                  "Name=Gone\nHidden=true\n");
    folders.write(QStringLiteral("system2"), QStringLiteral("gone.desktop"), "Name=Still here?\n");
    folders.write(QStringLiteral("system1"), QStringLiteral("kde/konsole.desktop"),
                  "Name=Konsole\n");
    folders.write(QStringLiteral("system1"), QStringLiteral("a/b/deep.desktop"), "Name=Deep\n");
    folders.write(QStringLiteral("system1"), QStringLiteral("site.desktop"),
                  "Type=Link\nName=Site\n");
    folders.write(QStringLiteral("system2"), QStringLiteral("Mixed.Case.desktop"),
                  "Name=Mixed\nStartupWMClass=MixedWin\n");
    folders.write(QStringLiteral("system2"), QStringLiteral("notes.txt"), "Name=Not an entry\n");
    const DesktopEntryIndex index(DesktopEntryIndex::standardApplicationFolders());

    // Ids are listed in code-point order, so the uppercase "Mixed.Case" comes before "a-b-deep",
    // which came from a/b/deep.desktop.
    EXPECT_EQ(index.ids(), (QStringList{QStringLiteral("Mixed.Case"), QStringLiteral("a-b-deep"),
                                        QStringLiteral("dup"), QStringLiteral("kde-konsole")}));
    EXPECT_EQ(index.entry(QStringLiteral("dup"))->name, QStringLiteral("Home copy"));
    EXPECT_EQ(index.entry(QStringLiteral("dup"))->path,
              folders.path(QStringLiteral("home/applications/dup.desktop")));
    EXPECT_EQ(index.entry(QStringLiteral("kde-konsole"))->name, QStringLiteral("Konsole"));
    EXPECT_FALSE(index.entry(QStringLiteral("gone")));
    EXPECT_FALSE(index.entry(QStringLiteral("site")));

    // entry and entryWithStartupWmClass match case exactly, and only entryIgnoringCase folds case;
    // an empty class matches nothing.
    EXPECT_FALSE(index.entry(QStringLiteral("mixed.case")));
    EXPECT_EQ(index.entryIgnoringCase(QStringLiteral("mixed.case"))->id,
              QStringLiteral("Mixed.Case"));
    EXPECT_EQ(index.entryWithStartupWmClass(QStringLiteral("MixedWin"))->id,
              QStringLiteral("Mixed.Case"));
    EXPECT_FALSE(index.entryWithStartupWmClass(QStringLiteral("mixedwin")));
    EXPECT_FALSE(index.entryWithStartupWmClass(QString()));
}

} // namespace
} // namespace quillet
