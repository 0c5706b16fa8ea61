#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace quillet {

class Appearance;
class Scheduler;

// The tray icon's picture: the idle ratio as a whole number from 0 to 100 cut out of the
// template background (TrayIconBackground), so that the digits are holes through which the panel
// shows; while paused a play symbol cut out the same way; a blue dot at the top right while
// an update waits. The picture is built at device resolution and handed out as image().
class StatusItemView : public QObject {
    Q_OBJECT

public:
    // bounds: the icon's size in points. hasUpdateBadge: asked for the dot's state.
    StatusItemView(QSizeF bounds, Appearance& appearance, Scheduler& scheduler,
                   std::function<bool()> hasUpdateBadge, QObject* parent = nullptr);
    ~StatusItemView() override;

    // Shows value limited to 0-100 and leaves the paused state.
    void updatePercentage(int value);
    // Shows the play symbol in place of the number.
    void showPlayIcon();
    // The icon got a new size (or must be drawn anew).
    void setBounds(QSizeF bounds);
    QSizeF bounds() const { return m_bounds; }

    int percentage() const { return m_percentage; }
    bool isShowingPlayIcon() const { return m_isShowingPlayIcon; }
    bool isDarkMode() const { return m_isDarkMode; }
    bool showUpdateBadge() const { return m_showUpdateBadge; }
    // Where the dot stands, in points from the top-left corner, while it is shown.
    std::optional<QRectF> updateBadgeFrame() const { return m_updateBadgeFrame; }
    // The whole picture at device resolution (its device pixel ratio set).
    QImage image() const { return m_image; }

public Q_SLOTS:
    // The update manager's badge state may have changed.
    void updateBadgeStateChanged();

Q_SIGNALS:
    void imageChanged(const QImage& image);

private:
    void setup();
    void layout();
    void viewDidChangeEffectiveAppearance();
    void updateAppearance();
    void renderHollowMask();
    void setUpdateBadgeVisible(bool show);
    void positionUpdateBadge();
    void refreshUpdateBadge();
    // Puts the background, the mask and the dot together and publishes the result.
    void compose();

    QSizeF m_bounds;
    Appearance& m_appearance;
    Scheduler& m_scheduler;
    std::function<bool()> m_hasUpdateBadge;

    int m_percentage = 0;
    std::optional<int> m_lastDrawnPercentage;
    std::optional<bool> m_lastDrawnIsDarkMode;
    std::optional<bool> m_lastDrawnIsShowingPlayIcon;
    bool m_isDarkMode = false;
    std::optional<QRectF> m_updateBadgeFrame;
    bool m_showUpdateBadge = false;
    bool m_isShowingPlayIcon = false;

    // The shape alone, at the size and in the colour of the last drawing.
    QImage m_background;
    QColor m_backgroundColor;
    QImage m_maskedBackground;
    QImage m_image;
};

} // namespace quillet
