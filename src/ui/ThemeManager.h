#pragma once

#include "ui/ColorTheme.h"

#include <QObject>
#include <QtQmlIntegration>

namespace quillet {

// Holds the level of the current idle ratio for the whole interface. The shell assigns
// it each time it takes a new ratio; every assignment notifies, also an unchanged level.
class ThemeManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell holds the one theme manager.")
    Q_PROPERTY(quillet::QuilletTheme currentTheme READ currentTheme WRITE setCurrentTheme NOTIFY
                   currentThemeChanged)

public:
    explicit ThemeManager(QObject* parent = nullptr);

    QuilletTheme currentTheme() const { return m_currentTheme; }
    void setCurrentTheme(const QuilletTheme& theme);

Q_SIGNALS:
    void currentThemeChanged();

private:
    QuilletTheme m_currentTheme;
};

} // namespace quillet
