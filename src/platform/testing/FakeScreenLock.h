#pragma once

#include "platform/ScreenLock.h"

namespace quillet {

// A screen lock a test locks and unlocks by hand.
class FakeScreenLock final : public ScreenLock {
    Q_OBJECT

public:
    using ScreenLock::ScreenLock;

    bool isLocked() const override { return m_locked; }

    void setLocked(bool locked)
    {
        if (locked != m_locked) {
            m_locked = locked;
            Q_EMIT lockedChanged(locked);
        }
    }

private:
    bool m_locked = false;
};

} // namespace quillet
