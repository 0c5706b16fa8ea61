// Windows and desktop entries of real applications, captured once from a Debian 12 desktop
// (xprop of the active window, the entries trimmed to the keys that name and find an
// application), plus hand-made ones of a Flatpak and a Snap application with their
// processes' cgroup and .flatpak-info: each must be known by the identifier and name a
// user would expect.
#include "platform/MainBundle.h"
#include "platform/linux/ApplicationCatalog.h"
#include "platform/linux/ApplicationIdentityResolver.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/SandboxIdentity.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quillet {
namespace {

// qEnvironmentVariable returns an empty string when QUILLET_SOURCE_DIR is unset, and the fixtures
// are then looked for under "/tests/platform/identities".
QString fixtures()
{
    return qEnvironmentVariable("QUILLET_SOURCE_DIR") +
           QStringLiteral("/tests/platform/identities");
}

// The quoted strings after "NAME(TYPE) = " in xprop's output, or nothing without the line.
std::optional<QStringList> xpropStrings(const QString& text, const QString& name)
{
    // For name WM_CLASS and the line `WM_CLASS(STRING) = "xterm", "XTerm"`, this captures
    // `"xterm", "XTerm"`. The multiline option lets ^ and $ match at each line of the whole file,
    // and escaping keeps the name literal.
    const QRegularExpression line(
        QStringLiteral("^%1\\(\\w+\\) = (.*)$").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QStringList values;
    // Each value is either a double-quoted string, with its backslash escapes kept as written, or
    // a bare run of digits, such as the pid in `_NET_WM_PID(CARDINAL) = 4242`.
    static const QRegularExpression quoted(QStringLiteral(R"("((?:[^"\\]|\\.)*)\"|(\d+))"));
    for (auto it = quoted.globalMatch(match.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch value = it.next();
        // Group 1 is null when the digit branch matched, so the number is taken from group 2
        // instead.
        values.append(value.captured(1).isNull() ? value.captured(2) : value.captured(1));
    }
    return values;
}

// A window as the X server described it in a captured xprop file.
WindowInfo capturedWindow(const QString& name)
{
    QFile file(fixtures() + QStringLiteral("/windows/") + name + QStringLiteral(".xprop"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QString text = QString::fromUtf8(file.readAll());
    WindowInfo window;
    // A fixed handle and the exists flag make the window look live. Only the properties read below
    // come from the file.
    window.window = 1;
    window.exists = true;
    if (const auto wmClass = xpropStrings(text, QStringLiteral("WM_CLASS"))) {
        // WM_CLASS is rebuilt in its raw X form, with each string ended by a NUL: "xterm", "XTerm"
        // becomes xterm\0XTerm\0, the join adding the inner NUL and the append adding the last
        // one.
        window.wmClass = wmClass->join(QLatin1Char('\0')).toUtf8() + '\0';
    }
    if (const auto gtk = xpropStrings(text, QStringLiteral("_GTK_APPLICATION_ID"))) {
        // value(0) gives an empty string when the property line lists no values, so such a line
        // yields an empty identifier.
        window.gtkApplicationId = gtk->value(0).toUtf8();
    }
    if (const auto kde = xpropStrings(text, QStringLiteral("_KDE_NET_WM_DESKTOP_FILE"))) {
        window.kdeDesktopFile = kde->value(0).toUtf8();
    }
    if (const auto pid = xpropStrings(text, QStringLiteral("_NET_WM_PID"))) {
        window.processId = pid->value(0).toLongLong();
    }
    return window;
}

TEST(RealApplicationIdentitiesTest, EachApplicationIsKnownByItsEntryOrItsClass)
{
    // Both the desktop entries and the process files come from the fixture folders, never from the
    // host, so the results do not depend on what the machine running the test has installed or
    // running.
    DesktopEntryIndex index({fixtures() + QStringLiteral("/applications")});
    const ApplicationIdentityResolver resolver(index, 1, fixtures() + QStringLiteral("/proc"));
    // The zh_CN locale is passed, and the expected names include the Chinese ones of the entries
    // that carry them.
    const ApplicationCatalog catalog(resolver, MainBundle{}, QStringLiteral("zh_CN.UTF-8"));
    const struct {
        const char* window;
        const char* bundleIdentifier;
        const char* name;
        // The name found by the identifier alone, where several entries share it.
        const char* installedName = nullptr;
    } cases[] = {
        {"xterm", "debian-xterm", "XTerm"},
        {"firefox-esr", "org.mozilla.firefox", "Firefox ESR"},
        {"chromium", "com.google.Chrome", "Chromium 网页浏览器"},
        {"libreoffice-writer", "libreoffice-writer", "LibreOffice Writer"},
        {"gnome-text-editor", "org.gnome.TextEditor", "文本编辑器"},
        {"featherpad", "featherpad", "FeatherPad"},
        {"jmol", "jmol", "Jmol"},
        {"notepad.exe", "notepad.exe", "notepad.exe"},
        {"flatpak-code", "com.visualstudio.code", "Visual Studio Code"},
        {"snap-firefox", "org.mozilla.firefox", "Firefox 网络浏览器", "Firefox ESR"},
    };
    // Each window is checked twice: once as the front window resolved from its captured
    // properties, and once by its identifier alone, as the tracker asks later. The two names match
    // except where several entries share the identifier.
    for (const auto& c : cases) {
        const std::optional<ApplicationInfo> front =
            catalog.frontmostApplication(capturedWindow(QString::fromLatin1(c.window)));
        // ASSERT ends the test here because the checks below dereference the optional.
        ASSERT_TRUE(front.has_value()) << c.window;
        EXPECT_EQ(front->bundleIdentifier, QString::fromUtf8(c.bundleIdentifier)) << c.window;
        EXPECT_EQ(front->localizedName, QString::fromUtf8(c.name)) << c.window;
        // The name the tracker asks for later, by the identifier alone.
        const std::optional<ApplicationInfo> named =
            catalog.installedApplication(QString::fromUtf8(c.bundleIdentifier));
        ASSERT_TRUE(named.has_value()) << c.window;
        // For the Snap Firefox, the window resolves to the snap's own entry. The identifier alone
        // finds the Firefox ESR entry, so that name is expected instead.
        EXPECT_EQ(named->localizedName,
                  QString::fromUtf8(c.installedName ? c.installedName : c.name))
            << c.window;
    }
}

// The cases set the rules. A Flatpak ID is the text between "app-flatpak-" and the final
// "-number.scope", and it must follow a slash and end its path segment. The [Application] name in
// .flatpak-info wins over the cgroup, and a Flatpak scope wins over a snap on an earlier line. A
// snap is "snap.NAME.APP", with an optional .scope or .service suffix and a lowercase NAME; a
// trailing lowercase instance ID is dropped, giving NAME_APP.
TEST(RealApplicationIdentitiesTest, SandboxesAreReadFromTheProcessCgroupOrFlatpakInfo)
{
    const struct {
        const char* name;
        const char* cgroup;
        const char* flatpakInfo;
        // An empty expected id means the process is not recognised as sandboxed.
        const char* id;
    } cases[] = {
        {"flatpak scope",
         "0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-flatpak-org.gnome.Calculator-77.scope\n",
         "", "org.gnome.Calculator"},
        {"flatpak info wins", "0::/user.slice/app.slice/app-gnome-x-1.scope\n",
         "[Application]\nname=org.mozilla.firefox\n\n[Instance]\nname=ignored\n",
         "org.mozilla.firefox"},
        {"snap with an instance id",
         "0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "snap.firefox.firefox-2c4f1d3e-8a7b-4c6d-9e0f-1a2b3c4d5e6f.scope\n",
         "", "firefox_firefox"},
        {"older snap scope", "12:pids:/user.slice/snap.code.code.scope\n", "", "code_code"},
        {"plain application", "0::/user.slice/user-1000.slice/session-2.scope\n", "", ""},
        {"gnome launched", "0::/user.slice/app.slice/app-gnome-org.gnome.Terminal-4242.scope\n", "",
         ""},
        {"nothing readable", "", "", ""},
        {"flatpak ID with dashes and numbers", "0::/a/app-flatpak-org.foo.Bar-app-12-34.scope\n",
         "", "org.foo.Bar-app-12"},
        {"flatpak scope then white space and more lines",
         "0::/a/app-flatpak-x.y_z-5.scope \t\n1::/b\n", "", "x.y_z"},
        {"flatpak scope on a later line, no line end", "1::/a/b\n0::/a/app-flatpak-x.y-5.scope", "",
         "x.y"},
        {"flatpak scope without a number", "0::/a/app-flatpak-x.y-.scope\n", "", ""},
        {"flatpak scope without an ID", "0::/a/app-flatpak--5.scope\n", "", ""},
        {"flatpak scope with a space in the ID", "0::/a/app-flatpak-x y-5.scope\n", "", ""},
        {"flatpak scope not after a slash", "app-flatpak-x.y-5.scope\n", "", ""},
        {"flatpak scope with more after it", "0::/a/app-flatpak-x.y-5.scope.old\n", "", ""},
        {"flatpak scope in a folder", "0::/a/app-flatpak-x.y-5.scope/sub\n", "", ""},
        {"flatpak scope beats a snap on an earlier line",
         "1::/a/snap.a.b.scope\n0::/a/app-flatpak-x.y-5.scope\n", "", "x.y"},
        {"snap service", "0::/a/snap.code.code.service\n", "", "code_code"},
        {"snap without a suffix", "0::/a/snap.firefox.geckodriver\n", "", "firefox_geckodriver"},
        {"snap app with dashes and an instance id",
         "0::/a/snap.my-snap.my-App-2c4f1d3e-8a7b-4c6d-9e0f-1a2b3c4d5e6f.scope\n", "",
         "my-snap_my-App"},
        {"snap app with a short suffix", "0::/a/snap.a.b-1234.scope\n", "", "a_b-1234"},
        {"snap instance id in capitals stays",
         "0::/a/snap.a.b-2C4F1D3E-8A7B-4C6D-9E0F-1A2B3C4D5E6F.scope\n", "",
         "a_b-2C4F1D3E-8A7B-4C6D-9E0F-1A2B3C4D5E6F"},
        {"snap app that is only an instance id",
         "0::/a/snap.a.-2c4f1d3e-8a7b-4c6d-9e0f-1a2b3c4d5e6f\n", "",
         "a_-2c4f1d3e-8a7b-4c6d-9e0f-1a2b3c4d5e6f"},
        {"snap name in capitals", "0::/a/snap.Code.code.scope\n", "", ""},
        {"snap app named like a suffix", "0::/a/snap.code.scope\n", "", "code_scope"},
        {"snap without an app", "0::/a/snap.code\n", "", ""},
        {"snap with two suffixes", "0::/a/snap.a.b.scope.scope\n", "", ""},
        {"snap with a third name", "0::/a/snap.a.b.c\n", "", ""},
    };
    // Both file contents are passed as text, so no file is read here.
    for (const auto& c : cases) {
        EXPECT_EQ(
            sandboxApplicationId(QString::fromUtf8(c.cgroup), QString::fromUtf8(c.flatpakInfo)),
            QString::fromLatin1(c.id))
            << c.name;
    }
}

} // namespace
} // namespace quillet
