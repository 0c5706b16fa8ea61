#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSizeF>

namespace quillet {

// The program's item in the desktop's tray.
class StatusItem : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The picture the item shows (at device resolution, its pixel ratio set).
    virtual void setImage(const QImage& image) = 0;
    // Where the item stands on screen, in logical pixels; empty when the tray does not say.
    virtual QRect geometry() const = 0;
    // The size of the item's picture, in points.
    virtual QSizeF iconSize() const = 0;
    // Switches the pause entry of the item's menu between pausing and resuming.
    virtual void setPaused(bool paused) = 0;

Q_SIGNALS:
    // The tray gave the item's picture another size.
    void iconSizeChanged();
    // A left click on the item.
    void clicked();
    // Entries of the item's menu, for trays that only show a menu.
    void openRequested();
    void pauseResumeRequested();
    void quitRequested();
};

} // namespace quillet
