#pragma once

#include <QString>

namespace quillet {

class LoginItemService;
class PreferencesStore;

// Starts the program at login or stops doing so, and remembers the user's choice. The
// stored choice is the only record: the login-item service is never asked what it holds.
class LaunchAtLoginManager {
public:
    LaunchAtLoginManager(PreferencesStore& store, LoginItemService& loginItems);

    // The key of the stored choice, "LaunchAtLogin".
    QString userDefaultsKey() const;

    // Stores the wanted state, then applies it; a failure is logged and the stored
    // choice keeps the wanted state.
    void setLaunchAtLogin(bool enabled);
    // The platform step alone.
    void applyLaunchAtLogin(bool enabled);

    // Start at login is on by default: the first time this runs it is switched on and
    // "HasSetAutoStartBefore" is stored; later runs change nothing. Answers the state
    // the switch shows.
    bool applyFirstRunDefault();

private:
    PreferencesStore& m_store;
    LoginItemService& m_loginItems;
};

} // namespace quillet
