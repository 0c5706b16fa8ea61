#pragma once

#include <QObject>

namespace quillet {

// The desktop's light or dark appearance and the main screen's pixel density.
class Appearance : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isDark() const = 0;
    // Device pixels per point of the main screen, or 2.0 when no screen is known.
    virtual double backingScaleFactor() const = 0;

Q_SIGNALS:
    // The light/dark appearance changed.
    void appearanceChanged();
    // The main screen or its pixel density changed.
    void screenChanged();
};

} // namespace quillet
