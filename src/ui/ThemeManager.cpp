/*
 * Holds the current theme, starting from the one for a ratio of 1.0, and notifies on every
 * assignment.
 */
#include "ui/ThemeManager.h"

namespace quillet {

ThemeManager::ThemeManager(QObject* parent)
    : QObject(parent)
    , m_currentTheme(ColorTheme::themeForRatio(1.0))
{
}

void ThemeManager::setCurrentTheme(const QuilletTheme& theme)
{
    m_currentTheme = theme;
    Q_EMIT currentThemeChanged();
}

} // namespace quillet
