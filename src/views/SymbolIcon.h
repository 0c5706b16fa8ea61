#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace quillet {

// One of the program's symbols drawn in one colour, without Qt Quick Controls: the popover
// draws its symbols with this, so that opening it loads no controls library.
class SymbolIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The symbol's name: the file name under :/images/symbols without ".svg".
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    // The colour the symbol is drawn in; a transparent colour keeps the symbol's own.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit SymbolIcon(QQuickItem* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The symbol read at that pixel size and drawn in that colour (its own when transparent);
    // a null image when there is no such symbol.
    static QImage render(const QString& symbol, const QSize& pixels, const QColor& color);

Q_SIGNALS:
    void symbolChanged();
    void colorChanged();

private:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void invalidate();

    QString m_symbol;
    QColor m_color = Qt::transparent;
    QImage m_image;
};

} // namespace quillet
