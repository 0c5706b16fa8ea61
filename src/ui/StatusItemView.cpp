/*
 * Builds the tray icon's picture and publishes it through imageChanged. Every change of number,
 * play state, size or appearance ends in renderHollowMask. It fills the cached template shape,
 * clears the glyph outlines out of a copy and records what it drew, so an unchanged state is
 * skipped. compose then adds the update dot when a frame is set and emits only when the pixels
 * differ. Appearance and badge refreshes are handed to the scheduler, while number, play and size
 * changes render at once.
 */
#include "ui/StatusItemView.h"

#include "platform/Appearance.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

#include "ui/TrayIconBackground.h"
#include "ui/TrayIconGlyphs.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

// Points the number and the play symbol are moved right of their centred position; the play symbol
// moves one point further.
constexpr double kNumberShift = 2.0;
constexpr double kPlaySymbolShift = 3.0;
// The update dot's diameter and its distance from the top and right edges, in points.
constexpr double kBadgeSize = 6.0;
constexpr double kBadgeMargin = 2.0;
const QString kPlaySymbol = QStringLiteral("▶");
const QColor kSystemBlue(0x00, 0x7A, 0xFF);

// The mode word the log lines use.
QString darkOrLight(bool dark)
{
    return dark ? QStringLiteral("深色") : QStringLiteral("浅色");
}

} // namespace

StatusItemView::StatusItemView(QSizeF bounds, Appearance& appearance, Scheduler& scheduler,
                               std::function<bool()> hasUpdateBadge, QObject* parent)
    : QObject(parent)
    , m_bounds(bounds)
    , m_appearance(appearance)
    , m_scheduler(scheduler)
    , m_hasUpdateBadge(std::move(hasUpdateBadge))
{
    setup();
}

StatusItemView::~StatusItemView() = default;

void StatusItemView::setup()
{
    // Reads the mode before the first drawing so that the first picture is in the right colour;
    // the render it defers finds that state already drawn and returns unless something changed
    // meanwhile.
    updateAppearance();
    // The first drawing: 100 differs from the initial 0 of m_percentage, and nothing has been
    // drawn yet.
    updatePercentage(100);
    connect(&m_appearance, &Appearance::appearanceChanged, this,
            &StatusItemView::viewDidChangeEffectiveAppearance);
    connect(&m_appearance, &Appearance::screenChanged, this, &StatusItemView::layout);
    // The badge state is not read here but through the scheduler, by refreshUpdateBadge.
    m_scheduler.post(this, [this] { refreshUpdateBadge(); });
}

void StatusItemView::updatePercentage(int value)
{
    m_isShowingPlayIcon = false;
    const int p = std::clamp(value, 0, 100);
    // Skips only when the number is unchanged and the last drawing was not the play symbol;
    // leaving the paused state with the same number must still draw the digits. The skip also
    // leaves the dot unpositioned.
    if (p == m_percentage && m_lastDrawnIsShowingPlayIcon != true) {
        return;
    }
    m_percentage = p;
    renderHollowMask();
    positionUpdateBadge();
}

void StatusItemView::showPlayIcon()
{
    m_isShowingPlayIcon = true;
    renderHollowMask();
    positionUpdateBadge();
}

void StatusItemView::setBounds(QSizeF bounds)
{
    m_bounds = bounds;
    layout();
}

void StatusItemView::layout()
{
    // A new size or density: the next render must not be skipped.
    m_lastDrawnPercentage.reset();
    renderHollowMask();
    positionUpdateBadge();
}

void StatusItemView::viewDidChangeEffectiveAppearance()
{
    logLine(QStringLiteral("🔄 外观变化检测 - 重新创建镂空蒙版"));
    updateAppearance();
}

void StatusItemView::updateAppearance()
{
    const bool dark = m_appearance.isDark();
    if (dark != m_isDarkMode) {
        logLine(QStringLiteral("🎨 外观模式变更: ") + darkOrLight(dark) + QStringLiteral("模式"));
    }
    m_isDarkMode = dark;
    // The drawing is deferred; when the mode did not change, renderHollowMask finds the same state
    // and returns.
    m_scheduler.post(this, [this] { renderHollowMask(); });
}

void StatusItemView::renderHollowMask()
{
    // An empty optional never equals a value, so the first call and the first call after layout
    // always draw.
    if (m_lastDrawnPercentage == m_percentage && m_lastDrawnIsDarkMode == m_isDarkMode &&
        m_lastDrawnIsShowingPlayIcon == m_isShowingPlayIcon) {
        return;
    }
    const QString text = m_isShowingPlayIcon ? kPlaySymbol : QString::number(m_percentage);
    const double scale = m_appearance.backingScaleFactor();
    // Device pixels, truncated: 22 × 22 points at scale 2 give a 44 × 44 image.
    const int width = static_cast<int>(m_bounds.width() * scale);
    const int height = static_cast<int>(m_bounds.height() * scale);

    // A template image: its shape in the panel's text colour. The shape changes only with
    // the size and the colour, so it is filled once for them and copied for each number.
    const QColor color = m_isDarkMode ? Qt::white : Qt::black;
    if (m_background.isNull() || m_background.size() != QSize(width, height) ||
        m_backgroundColor != color) {
        m_background = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        if (m_background.isNull()) {
            // A zero width or height gives a null image; returning before the last-drawn values
            // are stored keeps the next call from being skipped.
            return;
        }
        m_background.fill(Qt::transparent);
        QPainter painter(&m_background);
        TrayIconBackground::draw(painter, QRectF(0, 0, width, height), color);
        m_backgroundColor = color;
    }
    // The copy keeps the cached shape whole for the next number.
    QImage masked = m_background.copy();
    {
        QPainter painter(&masked);
        painter.scale(scale, scale);
        const QRectF bounds(QPointF(0, 0), m_bounds);
        const double w = TrayIconGlyphs::advance(text);
        const double h = TrayIconGlyphs::kLineHeight;
        const double shift = m_isShowingPlayIcon ? kPlaySymbolShift : kNumberShift;
        // The baseline on a whole device pixel, where text drawing puts it.
        const double baselineY = bounds.center().y() - h / 2 + TrayIconGlyphs::kAscent;
        // For "42" the advance is 2 × 4.578125 = 9.15625, so in 22 points wide x starts at 11 −
        // 4.578125 + 2 = 8.421875.
        const QPointF baseline(bounds.center().x() - w / 2 + shift,
                               std::round(baselineY * scale) / scale);

        // Every pixel a glyph covers becomes transparent, in the measure it covers it.
        painter.setRenderHint(QPainter::Antialiasing);
        // The black brush only sets how much each pixel is covered; its colour never reaches the
        // image.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(TrayIconGlyphs::outline(text, scale).translated(baseline), Qt::black);
    }
    // Gives the image a logical size in points, so that the dot frame in compose, also in points,
    // lands in place and the panel shows the picture at its point size.
    masked.setDevicePixelRatio(scale);
    m_maskedBackground = masked;

    logLine(QStringLiteral("🎭 镂空蒙版: ") + text + QStringLiteral(" [") +
            darkOrLight(m_isDarkMode) + QStringLiteral("模式]"));
    // Stored only after a successful drawing.
    m_lastDrawnPercentage = m_percentage;
    m_lastDrawnIsDarkMode = m_isDarkMode;
    m_lastDrawnIsShowingPlayIcon = m_isShowingPlayIcon;
    compose();
}

void StatusItemView::setUpdateBadgeVisible(bool show)
{
    if (m_showUpdateBadge == show) {
        return;
    }
    m_showUpdateBadge = show;
    if (show) {
        // positionUpdateBadge composes, so the dot appears without a new mask.
        positionUpdateBadge();
    } else {
        // Clearing the frame is what removes the dot; compose then publishes the picture without
        // it.
        m_updateBadgeFrame.reset();
        compose();
    }
    logLine(QStringLiteral("🔔 更新提示状态: ") +
            (show ? QStringLiteral("显示") : QStringLiteral("隐藏")));
}

void StatusItemView::positionUpdateBadge()
{
    if (!m_showUpdateBadge) {
        return;
    }
    // Top-right corner with a margin (y grows downwards here).
    m_updateBadgeFrame =
        QRectF(m_bounds.width() - kBadgeSize - kBadgeMargin, kBadgeMargin, kBadgeSize, kBadgeSize);
    compose();
}

void StatusItemView::updateBadgeStateChanged()
{
    m_scheduler.post(this, [this] { refreshUpdateBadge(); });
}

void StatusItemView::refreshUpdateBadge()
{
    // An empty callback counts as no update, so the dot is hidden.
    m_scheduler.post(this,
                     [this] { setUpdateBadgeVisible(m_hasUpdateBadge && m_hasUpdateBadge()); });
}

void StatusItemView::compose()
{
    // QImage shares its data until painted on, so drawing the dot detaches this copy and
    // m_maskedBackground stays without it.
    QImage image = m_maskedBackground;
    if (image.isNull()) {
        return;
    }
    if (m_updateBadgeFrame) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSystemBlue);
        painter.drawEllipse(*m_updateBadgeFrame);
    }
    // Equal pixels, for example when the dot is set again in the same place, emit nothing.
    if (image == m_image) {
        return;
    }
    m_image = image;
    Q_EMIT imageChanged(m_image);
}

} // namespace quillet
