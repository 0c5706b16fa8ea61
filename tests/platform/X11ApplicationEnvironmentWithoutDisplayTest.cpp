/*
 * Tests X11ApplicationEnvironment when no X server answers. Construction logs one warning, worded
 * for either a Wayland or a plain X11 session. The environment still answers: no frontmost or
 * running applications, installed applications from desktop entries, and its own main bundle.
 * Further tests check how Options::fromEnvironment reads the display, locale and session type, and
 * that URLs open through QDesktopServices and terminate leaves the event loop.
 */
#include "DesktopEntryFolders.h"
#include "platform/linux/X11ApplicationEnvironment.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace Qt::StringLiterals;

TEST(X11ApplicationEnvironmentWithoutDisplayTest, WarnsOnceAndKeepsAnsweringWithoutADisplay)
{
    const testing::DesktopEntryFolders folders;
    folders.write(u"home"_s, u"org.example.Notes.desktop"_s, "Name=Notes\n");
    const struct {
        QByteArray display;
        bool wayland;
        QString warning;
    } cases[] = {
        // No X server listens on this display.
        {"unix:4097", true,
         u"⚠️ [前台应用] Wayland 会话中无法访问 XWayland（unix:4097: 连接失败）：前台应用跟踪需要 X11 或 XWayland，本次运行不计时"_s},
        {"unix:4097", false,
         u"⚠️ [前台应用] 无法连接 X11 显示（unix:4097: 连接失败）：前台应用跟踪需要 X11 或 XWayland，本次运行不计时"_s},
    };
    for (const auto& c : cases) {
        // A fresh capture per case, so the single expected line shows the warning is logged once
        // per environment.
        testing::LogCapture log;
        X11ApplicationEnvironment::Options options =
            X11ApplicationEnvironment::Options::fromEnvironment();
        options.displayName = c.display;
        options.waylandSession = c.wayland;
        X11ApplicationEnvironment environment(options);
        EXPECT_EQ(log.lines(), QStringList{c.warning});
        EXPECT_FALSE(environment.frontmostApplication().has_value());
        EXPECT_TRUE(environment.runningApplications().isEmpty());
        // Desktop entries are read without a display, so installed applications still resolve.
        EXPECT_EQ(environment.installedApplication(u"org.example.Notes"_s)->localizedName,
                  u"Notes"_s);
        EXPECT_EQ(environment.mainBundle().bundleIdentifier, u"app.quillet.Quillet"_s);
    }
}

TEST(X11ApplicationEnvironmentWithoutDisplayTest, OptionsComeFromTheSession)
{
    const QByteArray variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                    "LC_ALL",  "LC_MESSAGES",     "LANG"};
    // Each variable is saved, with nullopt meaning unset, and then cleared so the host session
    // cannot affect the results; the final loop restores them.
    QHash<QByteArray, std::optional<QByteArray>> saved;
    for (const QByteArray& name : variables) {
        saved.insert(name,
                     qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    const testing::DesktopEntryFolders folders;

    qputenv("DISPLAY", ":7");
    qputenv("LANG", "de_DE.UTF-8");
    // LC_MESSAGES outranks LANG for the locale, and LC_ALL outranks both once it is set below.
    qputenv("LC_MESSAGES", "zh_CN.UTF-8");
    X11ApplicationEnvironment::Options options =
        X11ApplicationEnvironment::Options::fromEnvironment();
    EXPECT_EQ(options.displayName, QByteArray(":7"));
    EXPECT_EQ(options.locale, u"zh_CN.UTF-8"_s);
    EXPECT_FALSE(options.waylandSession);
    // The applications folder under the test's home folder must lead the list.
    EXPECT_EQ(options.applicationFolders.constFirst(), folders.path(u"home/applications"_s));

    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("XDG_SESSION_TYPE", "wayland");
    options = X11ApplicationEnvironment::Options::fromEnvironment();
    EXPECT_EQ(options.locale, u"fr_FR.UTF-8"_s);
    EXPECT_TRUE(options.waylandSession);
    // Either XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY alone marks a Wayland session.
    qunsetenv("XDG_SESSION_TYPE");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_TRUE(X11ApplicationEnvironment::Options::fromEnvironment().waylandSession);

    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (*it) {
            qputenv(it.key(), **it);
        } else {
            qunsetenv(it.key());
        }
    }
}

// Receives the pages that QDesktopServices hands to a registered scheme.
class UrlReceiver : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(X11ApplicationEnvironmentWithoutDisplayTest, OpensPagesThroughTheDesktopAndQuits)
{
    X11ApplicationEnvironment::Options options;
    options.displayName = "unix:4097";
    testing::LogCapture log;
    X11ApplicationEnvironment environment(options);
    // Drops the connection warning so the check below sees only the failed open.
    log.clear();

    UrlReceiver receiver;
    // The slot is named by string, so open must stay a slot. The handler is removed before the
    // unknown scheme is tried.
    QDesktopServices::setUrlHandler(u"quillet-test"_s, &receiver, "open");
    EXPECT_TRUE(environment.openUrl(QUrl(u"quillet-test:page"_s)));
    EXPECT_EQ(receiver.urls, QList<QUrl>{QUrl(u"quillet-test:page"_s)});
    QDesktopServices::unsetUrlHandler(u"quillet-test"_s);
    // The offscreen platform of the tests opens nothing by itself.
    EXPECT_FALSE(environment.openUrl(QUrl(u"x-unknown:elsewhere"_s)));
    EXPECT_EQ(log.lines(), QStringList{u"❌ 无法打开: x-unknown:elsewhere"_s});

    // Queued so terminate runs only after exec has started the loop; exec returning 0 shows that
    // terminate quits with success.
    QMetaObject::invokeMethod(
        &environment, [&] { environment.terminate(); }, Qt::QueuedConnection);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
} // namespace quillet

#include "X11ApplicationEnvironmentWithoutDisplayTest.moc"
