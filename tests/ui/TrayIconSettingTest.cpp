#include "ui/TrayIconSetting.h"
#include "ui/TrayIconAppearance.h"

#include "platform/testing/FakeAppearance.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "storage/StoreKeys.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using Style = TrayIconSetting::Style;

TEST(TrayIconSettingTest, TheChoiceIsStoredAndReadBack)
{
    const struct {
        Style style;
        const char* stored;
    } cases[] = {{Style::dark, "dark"}, {Style::light, "light"}, {Style::automatic, "auto"}};
    for (const auto& c : cases) {
        MemoryPreferencesStore store;
        TrayIconSetting setting(store);
        QSignalSpy changed(&setting, &TrayIconSetting::styleChanged);
        setting.setStyle(c.style);
        EXPECT_EQ(changed.count(), 1) << c.stored;
        EXPECT_EQ(store.stringValue(QString(keys::kTrayIconStyle)), QString::fromLatin1(c.stored));
        EXPECT_EQ(TrayIconSetting(store).style(), c.style) << c.stored;
    }
}

TEST(TrayIconSettingTest, AnythingElseStoredReadsAsAutomatic)
{
    MemoryPreferencesStore store;
    EXPECT_EQ(TrayIconSetting(store).style(), Style::automatic) << "nothing stored";
    store.setString(QString(keys::kTrayIconStyle), QStringLiteral("Dark"));
    EXPECT_EQ(TrayIconSetting(store).style(), Style::automatic) << "case matters";
    store.setBool(QString(keys::kTrayIconStyle), true);
    EXPECT_EQ(TrayIconSetting(store).style(), Style::automatic) << "not a string";
}

TEST(TrayIconSettingTest, TheIconFollowsThePanelUnlessTheUserChoseAColour)
{
    const struct {
        Style style;
        bool panelDark;
        bool iconForDarkPanel;
    } cases[] = {
        {Style::automatic, false, false}, {Style::automatic, true, true},
        {Style::light, false, true},      {Style::light, true, true},
        {Style::dark, false, false},      {Style::dark, true, false},
    };
    for (const auto& c : cases) {
        MemoryPreferencesStore store;
        FakeAppearance panel;
        panel.setDark(c.panelDark);
        TrayIconSetting setting(store);
        TrayIconAppearance appearance(panel, setting);
        QSignalSpy changed(&appearance, &Appearance::appearanceChanged);
        setting.setStyle(c.style);
        EXPECT_EQ(changed.count(), 1) << "a choice redraws the icon";
        EXPECT_EQ(appearance.isDark(), c.iconForDarkPanel)
            << static_cast<int>(c.style) << " on a dark panel: " << c.panelDark;
    }
}

} // namespace
} // namespace quillet
