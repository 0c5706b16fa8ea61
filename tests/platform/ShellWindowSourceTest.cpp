/*
 * Tests the window source fed by shell reports. It parses JSON window reports and debounces
 * reports of no active window. An empty activation report takes effect only after kNoWindowDelay
 * with no other activation following. Closing the active window or forgetting the windows clears
 * the front window at once. A virtual scheduler on a fake clock runs the delay, so time moves only
 * through advanceBy. The last test checks the wait at start for the first report.
 */
#include "platform/linux/ShellWindowSource.h"

#include "platform/testing/FakeClock.h"
#include "platform/testing/VirtualScheduler.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

TEST(ShellWindowSourceTest, ReadsWindowReports)
{
    const struct {
        const char* what;
        const char* json;
        // nullopt means the report is rejected.
        std::optional<ToplevelWindow> window;
    } cases[] = {
        {"every field",
         R"({"id":"{5}","appId":"org.kde.dolphin","wmClass":"dolphin","wmClassInstance":"dol",)"
         R"("title":"Home","pid":42,"kind":"normal","skipTaskbar":true})",
         ToplevelWindow{u"{5}"_s, u"org.kde.dolphin"_s, u"dol"_s, u"dolphin"_s, u"Home"_s, 42,
                        WindowKind::Normal, true}},
        {"a numeric ID, no pid, a dock", R"({"id":17,"appId":"panel","pid":0,"kind":"dock"})",
         ToplevelWindow{u"17"_s, u"panel"_s, {}, {}, {}, std::nullopt, WindowKind::Dock, false}},
        {"desktop and auxiliary kinds", R"({"id":"d","pid":-1,"kind":"desktop"})",
         ToplevelWindow{u"d"_s, {}, {}, {}, {}, std::nullopt, WindowKind::Desktop, false}},
        {"an unknown kind is normal", R"({"id":"x","kind":"splash"})",
         ToplevelWindow{u"x"_s, {}, {}, {}, {}, std::nullopt, WindowKind::Normal, false}},
        {"no ID", R"({"appId":"org.example.App"})", std::nullopt},
        {"not an object", R"(["id"])", std::nullopt},
        {"not JSON", "window 5", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        // parseWindow is static, so it is checked without any source state. A numeric ID becomes a
        // string, a pid of 0 or below becomes no pid, and an unknown kind falls back to Normal.
        EXPECT_EQ(ShellWindowSource::parseWindow(c.json), c.window) << c.what;
    }
}

class ShellWindowSourceDebounceTest : public ::testing::Test {
protected:
    FakeClock clock;
    // Members are built in declaration order, so the clock exists before the scheduler and the
    // scheduler exists before the source that is built from it.
    VirtualScheduler scheduler{clock};
    ShellWindowSource source{scheduler};
    QList<QString> changes;

    void SetUp() override
    {
        QObject::connect(&source, &ForegroundWindowSource::activeWindowChanged,
                         [this](const std::optional<ToplevelWindow>& window) {
                             // Records each change as the window ID, or "none" for no window, so
                             // each test can compare the whole sequence.
                             changes.append(window ? window->id : QStringLiteral("none"));
                         });
        source.windowOpened(R"({"id":"a","appId":"org.example.A"})");
        source.windowOpened(R"({"id":"b","appId":"org.example.B"})");
        // Each test starts with a and b open and a active. This activation is the first recorded
        // change, "a".
        source.windowActivated(R"({"id":"a","appId":"org.example.A"})");
    }
};

TEST_F(ShellWindowSourceDebounceTest, TheNoWindowReportBeforeASwitchIsDropped)
{
    source.windowActivated("");
    scheduler.advanceBy(ShellWindowSource::kNoWindowDelay - 1ms);
    // b arrives 1 ms before the delay ends, so the pending no-window report is dropped and no
    // "none" appears between "a" and "b".
    source.windowActivated(R"({"id":"b","appId":"org.example.B"})");
    scheduler.advanceBy(1s);
    EXPECT_EQ(changes, (QList<QString>{u"a"_s, u"b"_s}));
    EXPECT_EQ(source.activeWindow()->id, u"b"_s);
}

TEST_F(ShellWindowSourceDebounceTest, NoWindowCountsWhenNothingFollowsIt)
{
    source.windowActivated("");
    // Two empty reports still yield a single "none" change once the delay has passed.
    source.windowActivated("");
    scheduler.advanceBy(ShellWindowSource::kNoWindowDelay - 1ms);
    EXPECT_EQ(source.activeWindow()->id, u"a"_s) << "not yet";
    scheduler.advanceBy(1ms);
    EXPECT_FALSE(source.activeWindow().has_value());
    EXPECT_EQ(changes, (QList<QString>{u"a"_s, u"none"_s}));
}

TEST_F(ShellWindowSourceDebounceTest, ClosingTheActiveWindowLeavesNothingInFront)
{
    // Reporting the active window as opened again updates it in place and emits a change, which is
    // the second "a" below.
    source.windowOpened(R"({"id":"a","appId":"org.example.A","title":"renamed"})");
    EXPECT_EQ(source.activeWindow()->title, u"renamed"_s) << "still active, newly described";
    // Unlike an empty activation report, closing the active window clears the front at once, with
    // no delay.
    source.windowClosed(u"a"_s);
    EXPECT_FALSE(source.activeWindow().has_value());
    ASSERT_EQ(source.windows().size(), 1);
    EXPECT_EQ(source.windows().constFirst().id, u"b"_s);
    EXPECT_EQ(changes, (QList<QString>{u"a"_s, u"a"_s, u"none"_s}));
}

TEST_F(ShellWindowSourceDebounceTest, ForgettingTheWindowsLeavesNothingInFrontForGood)
{
    source.windowActivated("");
    // Forgetting clears the list and the active window at once, emitting "none", and voids the
    // pending empty report, so it cannot undo the later activation of c when its delay passes.
    source.forgetWindows();
    EXPECT_FALSE(source.activeWindow().has_value());
    EXPECT_TRUE(source.windows().isEmpty());
    source.windowOpened(R"({"id":"c","appId":"org.example.C"})");
    source.windowActivated(R"({"id":"c","appId":"org.example.C"})");
    scheduler.advanceBy(1s);
    EXPECT_EQ(source.activeWindow()->id, u"c"_s) << "the earlier no-window report is void";
    EXPECT_EQ(changes, (QList<QString>{u"a"_s, u"none"_s, u"c"_s}));
}

TEST(ShellWindowSourceStartTest, TheStartWaitsUntilTheFirstReportIsIn)
{
    FakeClock clock;
    VirtualScheduler scheduler{clock};
    ShellWindowSource source{scheduler};
    // A zero timeout returns false at once when nothing has been reported.
    EXPECT_FALSE(source.awaitFirstReport(0ms)) << "nothing reported";

    // The report comes through the event loop while the start waits.
    QMetaObject::invokeMethod(
        &source,
        [&] {
            source.windowActivated(R"({"id":"a","appId":"org.example.A"})");
            source.endFirstReportWait();
        },
        Qt::QueuedConnection);
    // The queued call can only run while this wait processes events, so true shows that the wait
    // runs the event loop until endFirstReportWait.
    EXPECT_TRUE(source.awaitFirstReport(60s));
    EXPECT_EQ(source.activeWindow()->id, u"a"_s);
    EXPECT_TRUE(source.awaitFirstReport(0ms)) << "once reported, no more waiting";
}

} // namespace
} // namespace quillet
