#pragma once

#include "platform/StatusItem.h"

namespace quillet {

// A tray item that keeps the last picture it was given; tests click it by emitting clicked().
class FakeStatusItem final : public StatusItem {
    Q_OBJECT

public:
    using StatusItem::StatusItem;

    void setImage(const QImage& image) override { m_image = image; }
    QRect geometry() const override { return m_geometry; }
    QSizeF iconSize() const override { return m_iconSize; }
    void setPaused(bool paused) override
    {
        m_paused = paused;
        ++m_pausedAssignments;
    }

    QImage image() const { return m_image; }
    bool paused() const { return m_paused; }
    // How often the pause state was set, changed or not.
    int pausedAssignments() const { return m_pausedAssignments; }
    void setGeometry(const QRect& geometry) { m_geometry = geometry; }
    void setIconSize(QSizeF size)
    {
        m_iconSize = size;
        Q_EMIT iconSizeChanged();
    }

private:
    QImage m_image;
    QRect m_geometry{1000, 0, 22, 22};
    QSizeF m_iconSize{22, 22};
    bool m_paused = false;
    int m_pausedAssignments = 0;
};

} // namespace quillet
