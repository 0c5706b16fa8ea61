/*
 * Tests WaylandApplicationEnvironment over a scripted ForegroundWindowSource that replays
 * compositor reports through a ToplevelList. The source emits activeWindowChanged only when the
 * list reports a change. Each environment is built with a Chinese locale, a fixed own process ID
 * and the editor's window 0 already active, after SetUp writes a desktop entry for
 * org.example.Editor. The tests check which application is in front, when activation is announced,
 * how running applications are listed, and that access state passes through a
 * LockAwareApplicationEnvironment.
 */
#include "platform/linux/WaylandApplicationEnvironment.h"

#include "DesktopEntryFolders.h"
#include "platform/LockAwareApplicationEnvironment.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/ForegroundWindowSource.h"
#include "platform/linux/ToplevelList.h"
#include "platform/testing/FakeScreenLock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace Qt::StringLiterals;

// The environment's own process ID; a window with this pid is reported as app.quillet.Quillet,
// whatever application ID the window carries.
constexpr qint64 kOwnPid = 4242;

// Reports what the test tells it, as a compositor would.
class ScriptedWindowSource final : public ForegroundWindowSource {
public:
    QList<ToplevelWindow> windows() const override { return m_list.windows(); }
    std::optional<ToplevelWindow> activeWindow() const override { return m_list.activeWindow(); }
    ForegroundAccess access() const override { return m_access; }

    void setAccess(ForegroundAccess access)
    {
        m_access = std::move(access);
        Q_EMIT accessChanged();
    }

    void report(const ToplevelWindow& window, bool activated)
    {
        // Signals only on a change of the active window, so repeated or background reports reach
        // the environment silently.
        if (m_list.update(window, activated)) {
            Q_EMIT activeWindowChanged(m_list.activeWindow());
        }
    }

private:
    ToplevelList m_list;
    ForegroundAccess m_access;
};

// Builds a window with the given ID, application ID, process ID and kind; every other field keeps
// its default.
ToplevelWindow window(const char* id, const char* applicationId, qint64 pid,
                      WindowKind kind = WindowKind::Normal)
{
    ToplevelWindow window;
    window.id = QString::fromLatin1(id);
    window.applicationId = QString::fromLatin1(applicationId);
    window.processId = pid;
    window.kind = kind;
    return window;
}

class WaylandApplicationEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Name[zh_CN] key gives the localized name 编辑器 that the tests expect under the zh_CN
        // locale set below.
        folders.write(u"home"_s, u"org.example.Editor.desktop"_s,
                      "Name=Editor\nName[zh_CN]=编辑器\nIcon=editor\n");
    }

    std::unique_ptr<WaylandApplicationEnvironment> environment()
    {
        auto scripted = std::make_unique<ScriptedWindowSource>();
        source = scripted.get();
        // Reported before the environment exists, so the first frontmostApplication call must come
        // from the source's state at construction, not from a signal.
        source->report(window("0", "org.example.Editor", 10), true);
        WaylandApplicationEnvironment::Options options;
        options.applicationFolders = DesktopEntryIndex::standardApplicationFolders();
        options.locale = u"zh_CN.UTF-8"_s;
        options.ownProcessId = kOwnPid;
        return std::make_unique<WaylandApplicationEnvironment>(std::move(scripted), options);
    }

    testing::DesktopEntryFolders folders;
    ScriptedWindowSource* source = nullptr;
};

TEST_F(WaylandApplicationEnvironmentTest, AnnouncesEachChangeOfApplicationOnceItIsInFront)
{
    auto env = environment();
    ASSERT_TRUE(env->frontmostApplication().has_value()) << "the window in front at start";
    EXPECT_EQ(env->frontmostApplication()->localizedName, u"编辑器"_s);

    // The slot reads the frontmost application at the moment of each announcement, so it records
    // what is in front when the signal fires.
    QList<std::optional<QString>> announced;
    QObject::connect(env.get(), &ApplicationEnvironment::applicationActivated,
                     [&] { announced.append(env->frontmostApplication()->bundleIdentifier); });
    const struct {
        ToplevelWindow window;
        bool activated;
    } reports[] = {
        {window("1", "org.example.Game", 20), true},
        // The old window loses the focus after the new one has it: no announcement.
        {window("0", "org.example.Editor", 10), false},
        // A second window of the same application: no announcement.
        {window("2", "org.example.Game", 20), true},
        // An empty workspace: nothing in front, nothing announced.
        {window("2", "org.example.Game", 20), false},
        {window("1", "org.example.Game", 20), false},
        {window("0", "org.example.Editor", 10), true},
        // The desktop is no application.
        {window("3", "org.example.Desktop", 30, WindowKind::Desktop), true},
        {window("4", "org.example.Other", kOwnPid), true},
    };
    QList<std::optional<QString>> frontmost;
    for (const auto& report : reports) {
        source->report(report.window, report.activated);
        const auto application = env->frontmostApplication();
        // The editor stays behind after the second report, because the game had already taken the
        // active state.
        frontmost.append(application ? application->bundleIdentifier : std::nullopt);
    }
    // Once both game windows deactivate, nothing is in front. The desktop window gives no
    // application, and the window owned by kOwnPid maps to Quillet's own identifier.
    const QList<std::optional<QString>> expectedFrontmost{
        u"org.example.Game"_s, u"org.example.Game"_s,
        u"org.example.Game"_s, u"org.example.Game"_s,
        std::nullopt,          u"org.example.Editor"_s,
        std::nullopt,          u"app.quillet.Quillet"_s};
    EXPECT_EQ(frontmost, expectedFrontmost);
    // Eight reports give three announcements: the switch to the game, back to the editor, and to
    // Quillet. The second game window and the emptied workspace stay silent.
    const QList<std::optional<QString>> expectedAnnounced{
        u"org.example.Game"_s, u"org.example.Editor"_s, u"app.quillet.Quillet"_s};
    EXPECT_EQ(announced, expectedAnnounced);
}

TEST_F(WaylandApplicationEnvironmentTest, RunningApplicationsComeFromTheCompositorsWindows)
{
    auto env = environment();
    source->report(window("1", "org.example.Game", 20), false);
    source->report(window("2", "org.example.Editor", 10), false);
    ToplevelWindow tool = window("3", "org.example.Tool", 30);
    // skipTaskbar keeps the tool in the list but with the Accessory activation policy, as checked
    // below.
    tool.skipTaskbar = true;
    source->report(tool, false);

    const QList<ApplicationInfo> running = env->runningApplications();
    // The editor has windows 0 and 2, which give one entry, so four windows yield three
    // applications.
    ASSERT_EQ(running.size(), 3);
    EXPECT_EQ(running[0].bundleIdentifier, u"org.example.Editor"_s);
    EXPECT_EQ(running[0].localizedName, u"编辑器"_s);
    EXPECT_EQ(running[0].activationPolicy, ActivationPolicy::Regular);
    EXPECT_EQ(running[1].bundleIdentifier, u"org.example.Game"_s);
    EXPECT_EQ(running[1].processIdentifier, 20);
    EXPECT_EQ(running[2].bundleIdentifier, u"org.example.Tool"_s);
    EXPECT_EQ(running[2].activationPolicy, ActivationPolicy::Accessory);
    EXPECT_EQ(env->installedApplication(u"org.example.Editor"_s)->localizedName, u"编辑器"_s);
}

TEST_F(WaylandApplicationEnvironmentTest, TellsWhetherTheSourceSeesTheWindowsThroughTheLock)
{
    auto env = environment();
    FakeScreenLock lock;
    // The fake lock is left untouched, so the wrapper must pass through the inner environment's
    // access and its change signal.
    LockAwareApplicationEnvironment locked(*env, lock);
    QSignalSpy changed(&locked, &ApplicationEnvironment::foregroundAccessChanged);
    EXPECT_EQ(locked.foregroundAccess().state, ForegroundAccess::State::Available);

    const ForegroundAccess disabled{ForegroundAccess::State::ExtensionDisabled,
                                    u"foreground@quillet.app"_s,
                                    u"gnome-extensions enable foreground@quillet.app"_s};
    // One accessChanged from the source must produce exactly one foregroundAccessChanged on the
    // wrapper, with the same value at both layers.
    source->setAccess(disabled);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(locked.foregroundAccess(), disabled);
    EXPECT_EQ(env->foregroundAccess(), disabled);
}

} // namespace
} // namespace quillet
