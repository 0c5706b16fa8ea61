/*
 * Tests how ApplicationIdentityResolver turns X11 window properties, Wayland toplevels and process
 * ids into bundle identifiers, using a DesktopEntryIndex over temporary entry folders written in
 * SetUp. Each table test fills one window per case and checks both application, which names any
 * window it can, and frontmostApplication, which in these cases also rejects dock and desktop
 * windows. Other tests cover ApplicationAliases, which folds browser ids into one identifier,
 * desktopEntry, which finds the installed entry for an identifier, and the cgroup reading under a
 * given proc directory that names sandboxed processes, cached per window and process. Each test
 * builds its index after writing entries, so those entries are part of it.
 */
#include "platform/linux/ApplicationIdentityResolver.h"

#include "DesktopEntryFolders.h"
#include "platform/linux/ApplicationAliases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace Qt::StringLiterals;

// Any window with this process id identifies as app.quillet.Quillet, whatever its other
// properties.
constexpr qint64 kOwnPid = 4242;

// Instance, NUL, class, NUL.
QByteArray wmClass(const char* instance, const char* className)
{
    return QByteArray(instance) + '\0' + QByteArray(className) + '\0';
}

class ApplicationIdentityResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named by the GTK and app_id cases.
        folders.write(QStringLiteral("home"), QStringLiteral("org.gnome.Nautilus.desktop"),
                      "Name=Files\n");
        // The home copy, marked Hidden, masks the system1 file of the same name, so its
        // StartupWMClass HiddenWin is never matched and that window falls back to its class.
        folders.write(QStringLiteral("home"), QStringLiteral("hidden.desktop"), "Hidden=true\n");
        folders.write(QStringLiteral("system1"), QStringLiteral("hidden.desktop"),
                      "Name=H\nStartupWMClass=HiddenWin\n");
        // visual-studio-code claims the class Code while code.desktop has the ID code; the
        // StartupWMClass match wins.
        folders.write(QStringLiteral("system1"), QStringLiteral("visual-studio-code.desktop"),
                      "Name=VS Code\nStartupWMClass=Code\n");
        folders.write(QStringLiteral("system1"), QStringLiteral("code.desktop"), "Name=Code OSS\n");
        // by-class claims the class Shared and by-instance the instance shared-inst; a window with
        // both gets by-class, so claims on the class are tried before claims on the instance.
        folders.write(QStringLiteral("system1"), QStringLiteral("by-class.desktop"),
                      "Name=A\nStartupWMClass=Shared\n");
        folders.write(QStringLiteral("system1"), QStringLiteral("by-instance.desktop"),
                      "Name=B\nStartupWMClass=shared-inst\n");
        // Claims an instance, found when the class XTerm matches nothing.
        folders.write(QStringLiteral("system1"), QStringLiteral("term.desktop"),
                      "Name=Term\nStartupWMClass=xterm-256\n");
        // Matched ignoring case, then folded by the aliases into org.mozilla.firefox.
        folders.write(QStringLiteral("system2"), QStringLiteral("firefox-esr.desktop"),
                      "Name=Firefox ESR\n");
        // A window with instance bar and class baz gets bar, so the instance's ID is tried first.
        folders.write(QStringLiteral("system2"), QStringLiteral("bar.desktop"), "Name=Bar\n");
        folders.write(QStringLiteral("system2"), QStringLiteral("baz.desktop"), "Name=Baz\n");
        // In a subfolder; its ID joins folder and file name with a dash, kde-konsole.
        folders.write(QStringLiteral("system2"), QStringLiteral("kde/konsole.desktop"),
                      "Name=Konsole\n");
        folders.write(QStringLiteral("system2"), QStringLiteral("google-chrome.desktop"),
                      "Name=Google Chrome\n");
        // Type=Link entries never identify a window, so the Link class stands as itself.
        folders.write(QStringLiteral("system2"), QStringLiteral("link.desktop"),
                      "Type=Link\nName=Link\n");
    }

    testing::DesktopEntryFolders folders;
};

TEST_F(ApplicationIdentityResolverTest, IdentifiesWindowsInTheDocumentedOrder)
{
    const DesktopEntryIndex index(DesktopEntryIndex::standardApplicationFolders());
    const ApplicationIdentityResolver resolver(index, kOwnPid);
    const std::optional<QString> none;

    // The cases walk the lookup order. First a GTK application ID, even one with no entry, then a
    // KDE desktop file name with .desktop dropped. Next an entry whose StartupWMClass equals the
    // class, then one whose StartupWMClass equals the instance. Then an entry ID equal to the
    // instance, then to the class, ignoring case and including subfolder IDs. Then the class
    // itself, and finally the instance when the class is empty. Browser ids pass through the
    // aliases, installed or not, and WM_CLASS bytes are read as Latin-1.
    const struct {
        const char* what;
        // An unset WM_CLASS gives no identity even with a GTK ID, and so do an empty instance and
        // class.
        std::optional<QByteArray> wmClass;
        QByteArray gtk;
        QByteArray kde;
        // kOwnPid wins over every other property, even on an auxiliary window with no WM_CLASS.
        std::optional<qint64> pid;
        WindowKind kind;
        // A window that no longer exists gives nothing.
        bool exists;
        std::optional<QString> bundleIdentifier;
        // Same as bundleIdentifier except dock and desktop windows give none; an auxiliary window
        // such as a dialog still counts.
        std::optional<QString> frontmost;
    } cases[] = {
        {"GTK application ID", wmClass("files", "Files"), "org.gnome.Nautilus", "", 7,
         WindowKind::Normal, true, u"org.gnome.Nautilus"_s, u"org.gnome.Nautilus"_s},
        {"GTK ID before KDE file", wmClass("x", "X"), "org.example.Gtk", "org.example.Kde", 7,
         WindowKind::Normal, true, u"org.example.Gtk"_s, u"org.example.Gtk"_s},
        {"KDE file, suffix dropped", wmClass("dolphin", "dolphin"), "", "org.kde.dolphin.desktop",
         7, WindowKind::Normal, true, u"org.kde.dolphin"_s, u"org.kde.dolphin"_s},
        {"KDE file before StartupWMClass", wmClass("code", "Code"), "", "org.kde.other", 7,
         WindowKind::Normal, true, u"org.kde.other"_s, u"org.kde.other"_s},
        {"StartupWMClass before ID", wmClass("code", "Code"), "", "", 7, WindowKind::Normal, true,
         u"visual-studio-code"_s, u"visual-studio-code"_s},
        {"StartupWMClass of the class first", wmClass("shared-inst", "Shared"), "", "", 7,
         WindowKind::Normal, true, u"by-class"_s, u"by-class"_s},
        {"StartupWMClass of the instance", wmClass("xterm-256", "XTerm"), "", "", 7,
         WindowKind::Normal, true, u"term"_s, u"term"_s},
        {"ID ignoring case", wmClass("Firefox-esr", "Firefox-esr"), "", "", 7, WindowKind::Normal,
         true, u"org.mozilla.firefox"_s, u"org.mozilla.firefox"_s},
        {"ID of the instance first", wmClass("bar", "baz"), "", "", 7, WindowKind::Normal, true,
         u"bar"_s, u"bar"_s},
        {"ID of the class", wmClass("nothing", "BAZ"), "", "", 7, WindowKind::Normal, true,
         u"baz"_s, u"baz"_s},
        {"ID from a subfolder", wmClass("KDE-Konsole", "Konsole"), "", "", 7, WindowKind::Normal,
         true, u"kde-konsole"_s, u"kde-konsole"_s},
        {"the class itself", wmClass("unknownapp", "UnknownApp"), "", "", 7, WindowKind::Normal,
         true, u"UnknownApp"_s, u"UnknownApp"_s},
        {"the instance without a class", QByteArray("lonely\0\0", 8), "", "", 7, WindowKind::Normal,
         true, u"lonely"_s, u"lonely"_s},
        {"hidden entry matches nothing", wmClass("h", "HiddenWin"), "", "", 7, WindowKind::Normal,
         true, u"HiddenWin"_s, u"HiddenWin"_s},
        {"link entry matches nothing", wmClass("link", "Link"), "", "", 7, WindowKind::Normal, true,
         u"Link"_s, u"Link"_s},
        {"Latin-1 WM_CLASS", QByteArray("caf\xe9\0Caf\xe9\0", 10), "", "", 7, WindowKind::Normal,
         true, QString::fromUtf8("Café"), QString::fromUtf8("Café")},
        {"installed Chrome", wmClass("google-chrome", "Google-chrome"), "", "", 7,
         WindowKind::Normal, true, u"com.google.Chrome"_s, u"com.google.Chrome"_s},
        {"Chromium by GTK ID", wmClass("chromium", "Chromium"), "org.chromium.Chromium", "", 7,
         WindowKind::Normal, true, u"com.google.Chrome"_s, u"com.google.Chrome"_s},
        {"Edge beta, not installed", wmClass("microsoft-edge-beta", "Microsoft-edge-beta"), "", "",
         7, WindowKind::Normal, true, u"com.microsoft.Edge"_s, u"com.microsoft.Edge"_s},
        {"own process", wmClass("quillet", "Quillet"), "org.example.Gtk", "", kOwnPid,
         WindowKind::Normal, true, u"app.quillet.Quillet"_s, u"app.quillet.Quillet"_s},
        {"own process without WM_CLASS", std::nullopt, "", "", kOwnPid, WindowKind::Auxiliary, true,
         u"app.quillet.Quillet"_s, u"app.quillet.Quillet"_s},
        {"no WM_CLASS", std::nullopt, "org.example.Gtk", "", 7, WindowKind::Normal, true, none,
         none},
        {"empty WM_CLASS", QByteArray("\0\0", 2), "", "", 7, WindowKind::Normal, true, none, none},
        {"window gone", wmClass("a", "A"), "", "", 7, WindowKind::Normal, false, none, none},
        {"dock", wmClass("panel", "Panel"), "", "", 7, WindowKind::Dock, true, u"Panel"_s, none},
        {"desktop", wmClass("desktop", "Desktop"), "", "", 7, WindowKind::Desktop, true,
         u"Desktop"_s, none},
        {"dialog", wmClass("bar", "Bar"), "", "", 7, WindowKind::Auxiliary, true, u"bar"_s,
         u"bar"_s},
    };
    // A fresh window each pass, so no field leaks from the previous case.
    for (const auto& c : cases) {
        WindowInfo window;
        window.exists = c.exists;
        window.wmClass = c.wmClass;
        window.gtkApplicationId = c.gtk;
        window.kdeDesktopFile = c.kde;
        window.processId = c.pid;
        window.kind = c.kind;
        // Reduces the result to its identifier so both sides compare as optional strings.
        const auto identifier = [](const std::optional<ResolvedApplication>& application) {
            return application ? std::optional(application->bundleIdentifier) : std::nullopt;
        };
        // c.what names the failing case in the output.
        EXPECT_EQ(identifier(resolver.application(window)), c.bundleIdentifier) << c.what;
        EXPECT_EQ(identifier(resolver.frontmostApplication(window)), c.frontmost) << c.what;
    }
}

TEST_F(ApplicationIdentityResolverTest, IdentifiesWaylandWindowsByApplicationIdThenWmClass)
{
    const DesktopEntryIndex index(DesktopEntryIndex::standardApplicationFolders());
    const ApplicationIdentityResolver resolver(index, kOwnPid);
    const std::optional<QString> none;

    // The cases walk the Wayland order. First the app_id as an entry ID, with .desktop dropped.
    // Then the app_id as a StartupWMClass, as an XWayland window reports its class there, then as
    // an ID ignoring case. Then the WM class instance and class by the X11 rules, which beat an
    // unknown app_id, then that app_id itself. The Java cases apply to app_id and class alike, and
    // the last two show dock and desktop windows losing only their frontmost result.
    const struct {
        const char* what;
        // window: followed by digits only, in lowercase, is no identity and falls through to the
        // class or to nothing. window: alone, with other characters or capitalised stays the
        // identifier.
        const char* applicationId;
        const char* wmClassInstance;
        // A dash-separated class starting with org or de, whose later part names an entry, gives
        // that entry, as bar, or baz after x and y_1. Three parts, the domain xyz or ORG, an empty
        // part or a dot keep the whole class.
        const char* wmClass;
        // Unset in the XWayland case and for the own app_id, which is still recognised when it
        // equals the program's identifier.
        std::optional<qint64> pid;
        WindowKind kind;
        std::optional<QString> bundleIdentifier;
        std::optional<QString> frontmost;
    } cases[] = {
        {"app_id of an entry", "org.gnome.Nautilus", "", "", 7, WindowKind::Normal,
         u"org.gnome.Nautilus"_s, u"org.gnome.Nautilus"_s},
        {"GNOME's ID, suffix dropped", "org.gnome.Nautilus.desktop", "", "", 7, WindowKind::Normal,
         u"org.gnome.Nautilus"_s, u"org.gnome.Nautilus"_s},
        {"entry ID before the WM class", "bar", "code", "Code", 7, WindowKind::Normal, u"bar"_s,
         u"bar"_s},
        {"XWayland app_id is the WM class", "Code", "", "", std::nullopt, WindowKind::Normal,
         u"visual-studio-code"_s, u"visual-studio-code"_s},
        {"app_id matching an ID ignoring case", "Firefox-esr", "", "", 7, WindowKind::Normal,
         u"org.mozilla.firefox"_s, u"org.mozilla.firefox"_s},
        {"KWin's WM class when no desktop file", "", "shared-inst", "Shared", 7, WindowKind::Normal,
         u"by-class"_s, u"by-class"_s},
        {"WM class before an unknown app_id", "org.example.Unknown", "xterm-256", "XTerm", 7,
         WindowKind::Normal, u"term"_s, u"term"_s},
        {"unknown app_id itself", "org.example.Unknown", "", "", 7, WindowKind::Normal,
         u"org.example.Unknown"_s, u"org.example.Unknown"_s},
        {"GNOME's window:N is no identity", "window:12", "", "Lonely", 7, WindowKind::Normal,
         u"Lonely"_s, u"Lonely"_s},
        {"window:N alone", "window:12", "", "", 7, WindowKind::Normal, none, none},
        {"window: without a number", "window:", "", "", 7, WindowKind::Normal, u"window:"_s,
         u"window:"_s},
        {"window: then not only digits", "window:1a", "", "", 7, WindowKind::Normal, u"window:1a"_s,
         u"window:1a"_s},
        {"Window:N in another case", "Window:12", "", "", 7, WindowKind::Normal, u"Window:12"_s,
         u"Window:12"_s},
        {"Java main class", "", "", "org-example-bar-Main", 7, WindowKind::Normal, u"bar"_s,
         u"bar"_s},
        {"Java class, application further on", "de-x-y_1-baz-Z9", "", "", 7, WindowKind::Normal,
         u"baz"_s, u"baz"_s},
        {"Java class of three parts", "", "", "org-example-bar", 7, WindowKind::Normal,
         u"org-example-bar"_s, u"org-example-bar"_s},
        {"Java class of an unknown domain", "", "", "xyz-example-bar-Main", 7, WindowKind::Normal,
         u"xyz-example-bar-Main"_s, u"xyz-example-bar-Main"_s},
        {"Java domain in capitals", "", "", "ORG-example-bar-Main", 7, WindowKind::Normal,
         u"ORG-example-bar-Main"_s, u"ORG-example-bar-Main"_s},
        {"Java class with an empty part", "", "", "org-example-bar-", 7, WindowKind::Normal,
         u"org-example-bar-"_s, u"org-example-bar-"_s},
        {"Java class with a dot", "", "", "org-example-bar-Ma.in", 7, WindowKind::Normal,
         u"org-example-bar-Ma.in"_s, u"org-example-bar-Ma.in"_s},
        {"nothing at all", "", "", "", 7, WindowKind::Normal, none, none},
        {"browser alias", "google-chrome", "", "", 7, WindowKind::Normal, u"com.google.Chrome"_s,
         u"com.google.Chrome"_s},
        {"own process", "org.example.Other", "", "", kOwnPid, WindowKind::Normal,
         u"app.quillet.Quillet"_s, u"app.quillet.Quillet"_s},
        {"own desktop entry without a pid", "app.quillet.Quillet", "", "", std::nullopt,
         WindowKind::Normal, u"app.quillet.Quillet"_s, u"app.quillet.Quillet"_s},
        {"desktop", "org.example.Desktop", "", "", 7, WindowKind::Desktop, u"org.example.Desktop"_s,
         none},
        {"panel", "org.example.Panel", "", "", 7, WindowKind::Dock, u"org.example.Panel"_s, none},
    };
    for (const auto& c : cases) {
        ToplevelWindow window;
        // The same id for every case.
        window.id = QStringLiteral("1");
        window.applicationId = QString::fromLatin1(c.applicationId);
        window.wmClassInstance = QString::fromLatin1(c.wmClassInstance);
        window.wmClass = QString::fromLatin1(c.wmClass);
        window.processId = c.pid;
        window.kind = c.kind;
        const auto identifier = [](const std::optional<ResolvedApplication>& application) {
            return application ? std::optional(application->bundleIdentifier) : std::nullopt;
        };
        EXPECT_EQ(identifier(resolver.application(window)), c.bundleIdentifier) << c.what;
        EXPECT_EQ(identifier(resolver.frontmostApplication(window)), c.frontmost) << c.what;
    }
}

TEST_F(ApplicationIdentityResolverTest, BrowserIdsAnswerTheirAliases)
{
    // Chrome, Chromium and their channel variants fold into com.google.Chrome, Edge variants into
    // com.microsoft.Edge, and firefox-esr and firefox_firefox into org.mozilla.firefox, ignoring
    // case. Ids outside these, such as the longer Chromium id, google or edge, come back
    // unchanged.
    const struct {
        const char* id;
        const char* bundleIdentifier;
    } cases[] = {
        {"google-chrome", "com.google.Chrome"},
        {"google-chrome-beta", "com.google.Chrome"},
        {"Google-chrome-unstable", "com.google.Chrome"},
        {"chromium", "com.google.Chrome"},
        {"chromium-browser", "com.google.Chrome"},
        {"org.chromium.Chromium", "com.google.Chrome"},
        {"com.google.Chrome", "com.google.Chrome"},
        {"microsoft-edge", "com.microsoft.Edge"},
        {"microsoft-edge-dev", "com.microsoft.Edge"},
        {"com.microsoft.Edge", "com.microsoft.Edge"},
        {"org.chromium.Chromium.Devel", "org.chromium.Chromium.Devel"},
        {"google", "google"},
        {"firefox-esr", "org.mozilla.firefox"},
        {"firefox_firefox", "org.mozilla.firefox"},
        {"org.mozilla.firefox", "org.mozilla.firefox"},
        {"edge", "edge"},
    };
    for (const auto& c : cases) {
        // A static call; no index or installed entries are involved.
        EXPECT_EQ(ApplicationAliases::bundleIdentifier(QString::fromLatin1(c.id)),
                  QString::fromLatin1(c.bundleIdentifier))
            << c.id;
    }
}

TEST_F(ApplicationIdentityResolverTest, BrowserIdentifiersFindTheirPreferredInstalledEntry)
{
    // Added before the index is built, so both entries are in it.
    folders.write(QStringLiteral("system1"), QStringLiteral("chromium.desktop"), "Name=Chromium\n");
    folders.write(QStringLiteral("system1"), QStringLiteral("microsoft-edge-beta.desktop"),
                  "Name=Edge Beta\n");
    const DesktopEntryIndex index(DesktopEntryIndex::standardApplicationFolders());
    const ApplicationIdentityResolver resolver(index, kOwnPid);

    // Both google-chrome and chromium are installed, and the identifier picks google-chrome.
    EXPECT_EQ(resolver.desktopEntry(QStringLiteral("com.google.Chrome"))->id,
              QStringLiteral("google-chrome"));
    // The only Edge entry present is found for com.microsoft.Edge.
    EXPECT_EQ(resolver.desktopEntry(QStringLiteral("com.microsoft.Edge"))->id,
              QStringLiteral("microsoft-edge-beta"));
    // Other identifiers must equal an entry ID exactly, case included.
    EXPECT_EQ(resolver.desktopEntry(QStringLiteral("bar"))->name, QStringLiteral("Bar"));
    EXPECT_FALSE(resolver.desktopEntry(QStringLiteral("Bar")).has_value())
        << "identifiers are exact";
    EXPECT_FALSE(resolver.desktopEntry(QStringLiteral("com.example.Missing")).has_value());
}

TEST_F(ApplicationIdentityResolverTest, ChromiumAloneNamesChrome)
{
    // A second folder set. The index built after it sees only its entries: if the fixture's
    // google-chrome entry were in it, the identifier would pick it as in the previous test.
    const testing::DesktopEntryFolders onlyChromium;
    onlyChromium.write(QStringLiteral("system2"), QStringLiteral("chromium.desktop"),
                       "Name=Chromium\n");
    const DesktopEntryIndex index(DesktopEntryIndex::standardApplicationFolders());
    const ApplicationIdentityResolver resolver(index, kOwnPid);
    EXPECT_EQ(resolver.desktopEntry(QStringLiteral("com.google.Chrome"))->id,
              QStringLiteral("chromium"));
    // No Edge entry exists in these folders.
    EXPECT_FALSE(resolver.desktopEntry(QStringLiteral("com.microsoft.Edge")).has_value());
}

TEST_F(ApplicationIdentityResolverTest, ReadsAWindowsSandboxOncePerWindowAndProcess)
{
    // Named only by the sandbox id, so a match proves the cgroup was read.
    folders.write(QStringLiteral("system2"), QStringLiteral("org.example.Boxed.desktop"),
                  "Name=Boxed\n");
    const DesktopEntryIndex index(DesktopEntryIndex::standardApplicationFolders());
    // Replaces the proc directory for the resolver; each pid gets a subfolder holding a cgroup
    // file.
    const QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    // Creates the pid folder if needed and overwrites its cgroup file.
    const auto setCgroup = [&](qint64 pid, const QByteArray& cgroup) {
        ASSERT_TRUE(QDir(proc.path()).mkpath(QString::number(pid)));
        QFile file(proc.filePath(QString::number(pid) + QStringLiteral("/cgroup")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cgroup);
    };
    // The scope names an app-flatpak unit carrying org.example.Boxed; the plain scope names no
    // sandbox.
    const QByteArray sandboxed =
        "0::/user.slice/app.slice/app-flatpak-org.example.Boxed-81.scope\n";
    const QByteArray plain = "0::/user.slice/app.slice/app-boxed-81.scope\n";
    // The third argument is the proc directory read for each process.
    const ApplicationIdentityResolver resolver(index, kOwnPid, proc.path());
    // The WM_CLASS is the same on every call, so a result other than the class Boxed can only come
    // from the cgroup.
    const auto identify = [&](quint32 window, qint64 pid) {
        WindowInfo info;
        info.window = window;
        info.exists = true;
        info.wmClass = wmClass("boxed", "Boxed");
        info.processId = pid;
        return resolver.application(info)->bundleIdentifier;
    };

    setCgroup(500, sandboxed);
    // The sandboxed cgroup gives the entry ID over the class.
    EXPECT_EQ(identify(11, 500), u"org.example.Boxed"_s);
    // The process's sandbox stays what it was while the window lives.
    setCgroup(500, plain);
    EXPECT_EQ(identify(11, 500), u"org.example.Boxed"_s);
    // Another window, or the same window of another process, is read anew.
    EXPECT_EQ(identify(12, 500), u"Boxed"_s);
    setCgroup(501, sandboxed);
    // Pid 501 is read afresh for window 11, and that result then sticks for the pair.
    EXPECT_EQ(identify(11, 501), u"org.example.Boxed"_s);
    setCgroup(501, plain);
    EXPECT_EQ(identify(11, 501), u"org.example.Boxed"_s);
    // A new window reads the plain cgroup and gets the class.
    EXPECT_EQ(identify(13, 501), u"Boxed"_s);
}

} // namespace
} // namespace quillet
