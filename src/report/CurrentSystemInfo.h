#pragma once

#include "model/SystemInfo.h"

namespace quillet {

class HardwareInfo;
class PreferencesStore;
struct MainBundle;

// The block of this machine now: hashed device identifier, OS text, the bundle's version
// and the hardware model (may store a new fallback device identifier).
SystemInfo currentSystemInfo(const HardwareInfo& hardware, PreferencesStore& store,
                             const MainBundle& bundle);

} // namespace quillet
