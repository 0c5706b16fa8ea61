#pragma once

#include "ui/ColorTheme.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

namespace quillet {

// The fixed colours that mark work, slacking and removal in the lists, for the views.
class ThemePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor workColor READ workColor CONSTANT)
    Q_PROPERTY(QColor idleColor READ idleColor CONSTANT)
    Q_PROPERTY(QColor removeColor READ removeColor CONSTANT)

public:
    using QObject::QObject;

    static QColor workColor() { return ColorTheme::workColor(); }
    static QColor idleColor() { return ColorTheme::idleColor(); }
    static QColor removeColor() { return ColorTheme::removeColor(); }
};

} // namespace quillet
