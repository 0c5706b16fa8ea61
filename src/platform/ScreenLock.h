#pragma once

#include <QObject>

namespace quillet {

// Whether the session is locked or a screen saver covers the screen: while it is, the user
// is away from every application.
class ScreenLock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isLocked() const = 0;

Q_SIGNALS:
    // Emitted once per change, after isLocked() answers the new state.
    void lockedChanged(bool locked);
};

} // namespace quillet
