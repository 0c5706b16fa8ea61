/*
 * Drives a ToplevelList with scripted compositor reports and checks which window it treats as
 * active and whether each call reports a change. update takes a window's done event with its
 * activated flag, remove takes a closed window's ID, and setActiveWindow takes a shell's one
 * focused window or none. Each of these returns whether the active window changed. The second test
 * checks that windows keep their first-seen order but carry their latest description.
 */
#include "platform/linux/ToplevelList.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillet {
namespace {

// Derives the application ID from the ID, so "a" gives "app-a"; windows therefore differ only by
// ID and title.
ToplevelWindow window(const char* id, const char* title = "")
{
    ToplevelWindow window;
    window.id = QString::fromLatin1(id);
    window.applicationId = QStringLiteral("app-") + window.id;
    window.title = QString::fromLatin1(title);
    return window;
}

// One report of the compositor: a window's done event with its activated state, a window
// closed, or the shell naming the one focused window ("" for none).
struct Report {
    enum Kind { Done, Closed, Focused } kind;
    const char* id;
    bool activated = false;
    const char* title = "";
};

TEST(ToplevelListTest, TheActiveWindowFollowsTheCompositorsReports)
{
    const struct {
        const char* what;
        std::vector<Report> reports;
        // The active window's ID after each report ("" for none), and whether the
        // report changed it.
        std::vector<std::pair<const char*, bool>> expected;
    } cases[] = {
        {"a window opens activated", {{Report::Done, "a", true}}, {{"a", true}}},
        {"a window opens in the background",
         {{Report::Done, "a", true}, {Report::Done, "b", false}},
         {{"a", true}, {"a", false}}},
        {"the new window is activated before the old one loses it",
         {{Report::Done, "a", true}, {Report::Done, "b", true}, {Report::Done, "a", false}},
         {{"a", true}, {"b", true}, {"b", false}}},
        {"an empty workspace only deactivates",
         {{Report::Done, "a", true}, {Report::Done, "a", false}},
         {{"a", true}, {"", true}}},
        {"back to a window still activated when the newer one closes",
         {{Report::Done, "a", true}, {Report::Done, "b", true}, {Report::Closed, "b"}},
         {{"a", true}, {"b", true}, {"a", true}}},
        {"a background window closing changes nothing",
         {{Report::Done, "a", true}, {Report::Done, "b", false}, {Report::Closed, "b"}},
         {{"a", true}, {"a", false}, {"a", false}}},
        {"the active window's new title is a change",
         {{Report::Done, "a", true, "one"},
          {Report::Done, "a", true, "two"},
          {Report::Done, "a", true, "two"}},
         {{"a", true}, {"a", true}, {"a", false}}},
        {"a shell names the focused window alone",
         {{Report::Focused, "a"}, {Report::Focused, "b"}, {Report::Closed, "b"}},
         {{"a", true}, {"b", true}, {"", true}}},
        {"a shell reports no focused window",
         {{Report::Focused, "a"}, {Report::Focused, ""}, {Report::Focused, ""}},
         {{"a", true}, {"", true}, {"", false}}},
        {"closing a window never seen", {{Report::Closed, "x"}}, {{"", false}}},
    };
    for (const auto& c : cases) {
        // A fresh list per case, so no case sees the windows left by the one before.
        ToplevelList list;
        // Each report needs exactly one expectation; a mismatched table stops here rather than
        // indexing expected past its end.
        ASSERT_EQ(c.reports.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.reports.size(); ++i) {
            const Report& report = c.reports[i];
            bool changed = false;
            switch (report.kind) {
            case Report::Done:
                changed = list.update(window(report.id, report.title), report.activated);
                break;
            case Report::Closed:
                changed = list.remove(QString::fromLatin1(report.id));
                break;
            case Report::Focused:
                // The first character picks the branch: "" passes nullopt, while any other ID
                // passes a window with only its ID and derived application ID set.
                changed = list.setActiveWindow(*report.id ? std::optional(window(report.id))
                                                          : std::nullopt);
                break;
            }
            // The active window is read after every report, not only at the end, so each step of a
            // case is checked.
            const std::optional<ToplevelWindow> active = list.activeWindow();
            EXPECT_EQ(active ? active->id : QString(), QString::fromLatin1(c.expected[i].first))
                << c.what << ", report " << i;
            EXPECT_EQ(changed, c.expected[i].second) << c.what << ", report " << i;
        }
    }
}

TEST(ToplevelListTest, WindowsStayInTheOrderTheyOpenedWithTheirLatestDescription)
{
    ToplevelList list;
    list.update(window("a", "first"), false);
    list.update(window("b"), true);
    list.update(window("c"), false);
    // Updating a known ID replaces its description in place rather than moving it to the end.
    list.update(window("a", "renamed"), false);
    list.remove(QStringLiteral("b"));

    ASSERT_EQ(list.windows().size(), 2);
    EXPECT_EQ(list.windows()[0].id, QStringLiteral("a"));
    EXPECT_EQ(list.windows()[0].title, QStringLiteral("renamed"));
    EXPECT_EQ(list.windows()[1].id, QStringLiteral("c"));
    // b was the only window reported activated, so removing it leaves no active window.
    EXPECT_FALSE(list.activeWindow().has_value());
}

} // namespace
} // namespace quillet
