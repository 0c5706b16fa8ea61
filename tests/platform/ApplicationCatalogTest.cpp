/*
 * Builds ApplicationCatalog from a desktop entry index over temporary entry folders, an identity
 * resolver that knows the test's own process id, and the program's current main bundle, then
 * checks the application records it produces. SetUp writes a blue PNG and four entries: one with a
 * zh_CN name, a StartupWMClass and that PNG as icon, one with only a name, one with no name, and a
 * Chrome entry with a zh_CN name. runningApplications turns a window list plus a per-window icon
 * reader into records, frontmostApplication does so for one window, and installedApplication looks
 * up an identifier. Each catalog gets zh_CN.UTF-8 as locale unless a test passes de_DE to get the
 * unlocalized names.
 */
#include "platform/linux/ApplicationCatalog.h"

#include "DesktopEntryFolders.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace Qt::StringLiterals;

// Windows with this process id identify as the program's own bundle.
constexpr qint64 kOwnPid = 4242;

// WM_CLASS is the lowercased instance and the class, each NUL-terminated. A null class name leaves
// wmClass unset, which is the no-WM_CLASS case.
WindowInfo window(quint32 id, const char* className, qint64 pid,
                  WindowKind kind = WindowKind::Normal, bool skipTaskbar = false)
{
    WindowInfo info;
    info.window = id;
    info.exists = true;
    if (className) {
        info.wmClass = QByteArray(className).toLower() + '\0' + QByteArray(className) + '\0';
    }
    info.processId = pid;
    info.kind = kind;
    info.skipTaskbar = skipTaskbar;
    return info;
}

// 32-bit words: width 1, height 1, then one ARGB pixel; the first test passes 0xffff0000u and
// reads it back as opaque red.
QByteArray onePixelIcon(quint32 argb)
{
    const quint32 values[] = {1, 1, argb};
    return QByteArray(reinterpret_cast<const char*>(values), sizeof values);
}

class ApplicationCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage blue(4, 4, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        // Saved into the folders so the editor entry's Icon key can name it by absolute path.
        blue.save(folders.path(u"blue.png"_s));
        folders.write(u"system1"_s, u"editor.desktop"_s,
                      "Name=Editor\nName[zh_CN]=编辑器\nStartupWMClass=Editor\nIcon=" +
                          folders.path(u"blue.png"_s).toUtf8() + "\n");
        folders.write(u"system1"_s, u"plain.desktop"_s, "Name=Plain Name\n");
        // An icon name but no Name key, used to see what the catalog names an entry that gives no
        // name.
        folders.write(u"system1"_s, u"nameless.desktop"_s, "Icon=missing-icon-name\n");
        folders.write(u"system1"_s, u"google-chrome.desktop"_s,
                      "Name=Google Chrome\nName[zh_CN]=谷歌浏览器\n");
    }

    // A fresh catalog per call, so a policy set on one does not carry into another.
    ApplicationCatalog catalog(const QString& locale = u"zh_CN.UTF-8"_s) const
    {
        return ApplicationCatalog(resolver, bundle, locale);
    }

    testing::DesktopEntryFolders folders;
    // Declared after folders, so it is built once they exist; the entries SetUp writes come later
    // still, and the tests expect them to be found.
    DesktopEntryIndex index{DesktopEntryIndex::standardApplicationFolders()};
    ApplicationIdentityResolver resolver{index, kOwnPid};
    // Source of the own identifier, name and bundle path that the tests compare.
    MainBundle bundle = MainBundle::current();
};

TEST_F(ApplicationCatalogTest, RunningApplicationsGroupWindowsInTheirOrderWithPolicies)
{
    const QList<WindowInfo> windows{
        window(1, "Tool", 10, WindowKind::Normal, true),
        window(2, "Editor", 11, WindowKind::Auxiliary),
        window(3, "Plain", 12),
        window(4, "Editor", 13),
        window(5, nullptr, 14),
        window(6, nullptr, 14),
        window(7, "Panel", 15, WindowKind::Dock),
        window(8, "Quillet", kOwnPid),
        window(9, "Ghost", 16),
    };
    // Window 9 is marked gone and must not appear in the result.
    QList<WindowInfo> withGone = windows;
    withGone[8].exists = false;
    int iconReads = 0;
    // Counts calls and returns the red icon for window 1 only, empty data for every other window.
    const QList<ApplicationInfo> running = catalog().runningApplications(withGone, [&](quint32 id) {
        ++iconReads;
        return id == 1 ? onePixelIcon(0xffff0000u) : QByteArray();
    });

    // One record per application, in order of its first window. Window 1 skips the taskbar and
    // becomes accessory. Window 2 names the editor entry and keeps pid 11, and window 4, also
    // Editor, adds no record. Windows 5 and 6 have no WM_CLASS and share pid 14, so one record has
    // no identifier or name. The dock window 7 is accessory, window 8 is the program, and the gone
    // window 9 is absent.
    const struct {
        std::optional<QString> id;
        std::optional<QString> name;
        ActivationPolicy policy;
        qint64 pid;
    } expected[] = {
        {u"Tool"_s, u"Tool"_s, ActivationPolicy::Accessory, 10},
        {u"editor"_s, u"编辑器"_s, ActivationPolicy::Regular, 11},
        {u"plain"_s, u"Plain Name"_s, ActivationPolicy::Regular, 12},
        {std::nullopt, std::nullopt, ActivationPolicy::Regular, 14},
        {u"Panel"_s, u"Panel"_s, ActivationPolicy::Accessory, 15},
        {u"app.quillet.Quillet"_s, u"Quillet"_s, ActivationPolicy::Regular, kOwnPid},
    };
    ASSERT_EQ(running.size(), qsizetype(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(running[i].bundleIdentifier, expected[i].id) << i;
        EXPECT_EQ(running[i].localizedName, expected[i].name) << i;
        EXPECT_EQ(running[i].activationPolicy, expected[i].policy) << i;
        EXPECT_EQ(running[i].processIdentifier, expected[i].pid) << i;
    }
    // The entry's icon file for the editor, the window's own picture for the tool; the
    // windows are asked only when no entry icon exists.
    EXPECT_EQ(running[1].icon.pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(running[0].icon.pixmap(1, 1).toImage().pixelColor(0, 0), QColor(Qt::red));
    // The exact count pins how often windows are asked across these nine; changing when the reader
    // is called moves it.
    EXPECT_EQ(iconReads, 6);
}

TEST_F(ApplicationCatalogTest, AccessoryPolicyAppliesToTheProgramOnly)
{
    ApplicationCatalog accessory = catalog();
    // Only the program's own record turns accessory, in the list and as frontmost alike.
    accessory.setOwnApplicationAccessory();
    const QList<ApplicationInfo> running =
        accessory.runningApplications({window(1, "Quillet", kOwnPid), window(2, "Plain", 12)}, {});
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(running[0].activationPolicy, ActivationPolicy::Accessory);
    EXPECT_EQ(running[1].activationPolicy, ActivationPolicy::Regular);
    EXPECT_EQ(accessory.frontmostApplication(window(1, "Quillet", kOwnPid))->activationPolicy,
              ActivationPolicy::Accessory);
}

TEST_F(ApplicationCatalogTest, FrontmostApplicationCarriesIdentifierNamePolicyAndProcess)
{
    const std::optional<ApplicationInfo> chrome =
        catalog().frontmostApplication(window(1, "Google-chrome", 77));
    ASSERT_TRUE(chrome.has_value());
    EXPECT_EQ(chrome->bundleIdentifier, u"com.google.Chrome"_s);
    EXPECT_EQ(chrome->localizedName, u"谷歌浏览器"_s);
    EXPECT_EQ(chrome->activationPolicy, ActivationPolicy::Regular);
    EXPECT_EQ(chrome->processIdentifier, 77);
    EXPECT_EQ(
        catalog(u"de_DE"_s).frontmostApplication(window(1, "Google-chrome", 77))->localizedName,
        u"Google Chrome"_s);
    // The nameless entry has no Name, so the frontmost record falls back to the window's class;
    // the installed lookup in the next test gives no name instead.
    EXPECT_EQ(catalog().frontmostApplication(window(1, "Nameless", 77))->localizedName,
              u"Nameless"_s);
    EXPECT_FALSE(
        catalog().frontmostApplication(window(1, "Panel", 77, WindowKind::Dock)).has_value());
    EXPECT_FALSE(catalog().frontmostApplication(window(1, nullptr, 77)).has_value());
}

TEST_F(ApplicationCatalogTest, InstalledApplicationsAreNamedAndPlacedByTheirEntries)
{
    const std::optional<ApplicationInfo> editor = catalog().installedApplication(u"editor"_s);
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(editor->bundleIdentifier, u"editor"_s);
    // The entry's own file, written under the applications subfolder of system1.
    EXPECT_EQ(editor->bundlePath, folders.path(u"system1/applications/editor.desktop"_s));
    EXPECT_EQ(editor->localizedName, u"编辑器"_s);
    EXPECT_EQ(catalog(u"de_DE"_s).installedApplication(u"editor"_s)->localizedName, u"Editor"_s);

    EXPECT_EQ(catalog().installedApplication(u"plain"_s)->localizedName, u"Plain Name"_s);
    const std::optional<ApplicationInfo> nameless = catalog().installedApplication(u"nameless"_s);
    ASSERT_TRUE(nameless.has_value());
    EXPECT_FALSE(nameless->localizedName.has_value());

    // The Chrome identifier finds google-chrome.desktop, the same as the frontmost lookup.
    EXPECT_EQ(catalog(u"de_DE"_s).installedApplication(u"com.google.Chrome"_s)->localizedName,
              u"Google Chrome"_s);
    const std::optional<ApplicationInfo> own =
        catalog().installedApplication(u"app.quillet.Quillet"_s);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->bundlePath, bundle.bundlePath);
    EXPECT_EQ(own->localizedName, u"Quillet"_s);
    // Unknown and empty identifiers give nothing.
    EXPECT_FALSE(catalog().installedApplication(u"com.example.Notes"_s).has_value());
    EXPECT_FALSE(catalog().installedApplication(QString()).has_value());
}

} // namespace
} // namespace quillet
