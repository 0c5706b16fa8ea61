#include "platform/QtAppearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace quillet {

QtAppearance::QtAppearance(QObject* parent)
    : Appearance(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        if (screen) {
            connect(screen, &QScreen::physicalDotsPerInchChanged, this, &Appearance::screenChanged,
                    Qt::UniqueConnection);
        }
        Q_EMIT screenChanged();
    });
}

bool QtAppearance::isDark() const
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

double QtAppearance::backingScaleFactor() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 2.0;
}

bool QtAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        Q_EMIT appearanceChanged();
    }
    return Appearance::eventFilter(watched, event);
}

} // namespace quillet
