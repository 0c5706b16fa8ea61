/*
 * Tests the hint that says what the environment's foreground-application access lacks and which
 * terminal command would fix it. It also checks that the popover and first-run view models both
 * expose this hint. The hint reads state, text and command from the environment when built, then
 * follows later changes and emits changed.
 */
#include "ui/ForegroundAccessHint.h"

#include "PopoverFixture.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "ui/OnboardingViewModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace Qt::StringLiterals;
using State = ForegroundAccess::State;

// Available shows nothing and has empty text. For ExtensionNotInstalled, the text depends on
// whether a command is present: with one it asks to run the command and log in again, without one
// it only asks to log in again after installing. In every case here, the command passes through
// unchanged.
TEST(ForegroundAccessHintTest, SaysWhatIsMissingAndHowToFixIt)
{
    const struct {
        ForegroundAccess access;
        QString text;
    } cases[] = {
        {{State::Available, {}, {}}, {}},
        {{State::ExtensionDisabled, u"foreground@quillet.app"_s,
          u"gnome-extensions enable foreground@quillet.app"_s},
         u"需要启用 GNOME 扩展才能识别前台应用，请在终端运行："_s},
        {{State::ExtensionNotInstalled, u"foreground@quillet.app"_s,
          u"/usr/share/quillet/gnome-shell/install-extension"_s},
         u"需要安装 GNOME 扩展才能识别前台应用，请在终端运行下面的命令，然后重新登录："_s},
        {{State::ExtensionNotInstalled, u"foreground@quillet.app"_s, {}},
         u"需要安装 GNOME 扩展才能识别前台应用，安装后请重新登录"_s},
        {{State::ExtensionFailed, u"foreground@quillet.app"_s, {}},
         u"GNOME 扩展出错，暂时无法识别前台应用"_s},
    };
    // Each case gets its own environment, so no state carries over between rows.
    for (const auto& c : cases) {
        FakeApplicationEnvironment environment;
        environment.setForegroundAccess(c.access);
        const ForegroundAccessHint hint(environment);
        EXPECT_EQ(hint.isShown(), c.access.state != State::Available) << c.text;
        EXPECT_EQ(hint.text(), c.text);
        EXPECT_EQ(hint.command(), c.access.command) << c.text;
    }
}

// A default ForegroundAccess counts as Available: one changed signal, after which text and command
// are empty.
TEST(ForegroundAccessHintTest, GoesAwayWhenTheExtensionIsEnabled)
{
    FakeApplicationEnvironment environment;
    environment.setForegroundAccess({State::ExtensionDisabled, u"foreground@quillet.app"_s,
                                     u"gnome-extensions enable foreground@quillet.app"_s});
    ForegroundAccessHint hint(environment);
    QSignalSpy changed(&hint, &ForegroundAccessHint::changed);
    ASSERT_TRUE(hint.isShown());

    environment.setForegroundAccess({});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(hint.isShown());
    EXPECT_TRUE(hint.text().isEmpty());
    EXPECT_TRUE(hint.command().isEmpty());
}

// The popover and first-run setup hold the hint of their environment, as the views read it.
class ViewModelsForegroundHintTest : public testing::PopoverFixture {};

// The hint is reached through the foregroundHint Qt property, as a view would read it. Both view
// models must follow the same environment change.
TEST_F(ViewModelsForegroundHintTest, ThePopoverAndFirstRunSetupShowItUntilTheExtensionRuns)
{
    environment.setForegroundAccess({State::ExtensionDisabled, u"foreground@quillet.app"_s,
                                     u"gnome-extensions enable foreground@quillet.app"_s});
    MenuBarViewModel& popover = open();
    OnboardingViewModel onboarding(environment, {});
    QList<ForegroundAccessHint*> hints;
    // Both models are cast to QObject so they fit one initializer list and share the property
    // lookup.
    for (const QObject* model :
         {static_cast<QObject*>(&popover), static_cast<QObject*>(&onboarding)}) {
        hints.append(model->property("foregroundHint").value<ForegroundAccessHint*>());
        ASSERT_NE(hints.constLast(), nullptr) << model->metaObject()->className();
        EXPECT_TRUE(hints.constLast()->isShown());
        EXPECT_EQ(hints.constLast()->text(),
                  u"需要启用 GNOME 扩展才能识别前台应用，请在终端运行："_s);
        EXPECT_EQ(hints.constLast()->command(),
                  u"gnome-extensions enable foreground@quillet.app"_s);
    }

    environment.setForegroundAccess({});
    for (const ForegroundAccessHint* hint : hints) {
        EXPECT_FALSE(hint->isShown());
    }
}

} // namespace
} // namespace quillet
