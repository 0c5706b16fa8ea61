/*
 * Feeds GnomeShellExtensionSource::accessState maps shaped like the shell's extension info and
 * checks the ForegroundAccess state it derives. std::nullopt stands where no verdict is expected:
 * for states in transition and for info with no state.
 */
#include "platform/linux/GnomeShellExtensionSource.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using State = ForegroundAccess::State;

TEST(GnomeShellExtensionSourceTest, ReadsTheShellsStateOfTheExtension)
{
    // Only the numeric "state" entry decides. An empty map and 99 read as not installed, 1 as
    // available, 2, 6 and 7 as disabled, and 3 and 4 as failed, whether or not an "error" entry is
    // present. 5, 8 and a map holding only a uuid give nullopt.
    const struct {
        const char* what;
        QVariantMap info;
        std::optional<State> state;
    } cases[] = {
        {"unknown to the shell", {}, State::ExtensionNotInstalled},
        {"enabled", {{"state", 1.0}}, State::Available},
        {"disabled", {{"state", 2.0}}, State::ExtensionDisabled},
        {"loaded but never enabled", {{"state", 6.0}}, State::ExtensionDisabled},
        {"being disabled", {{"state", 7.0}}, State::ExtensionDisabled},
        {"failed", {{"state", 3.0}, {"error", "TypeError"}}, State::ExtensionFailed},
        {"too old for the shell", {{"state", 4.0}}, State::ExtensionFailed},
        {"uninstalled", {{"state", 99.0}}, State::ExtensionNotInstalled},
        {"being enabled", {{"state", 8.0}}, std::nullopt},
        {"being downloaded", {{"state", 5.0}}, std::nullopt},
        {"no state at all", {{"uuid", "foreground@quillet.app"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GnomeShellExtensionSource::accessState(c.info), c.state) << c.what;
    }
}

} // namespace
} // namespace quillet
