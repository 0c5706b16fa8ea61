#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQmlIntegration>

namespace quillet {

// One level of the themes: what the views paint for a given idle ratio.
struct QuilletTheme {
    Q_GADGET
    QML_VALUE_TYPE(quilletTheme)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor CONSTANT)
    Q_PROPERTY(QString iconName MEMBER iconName CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor accentColor MEMBER accentColor CONSTANT)

public:
    QColor backgroundColor;
    // "L-1" ... "L-10", the name of the level picture.
    QString iconName;
    QColor textColor;
    QColor accentColor;

    friend bool operator==(const QuilletTheme&, const QuilletTheme&) = default;
};

// The ten visual levels that the idle ratio selects, and the fixed palette of the lists.
class ColorTheme {
public:
    using QuilletTheme = quillet::QuilletTheme;

    ColorTheme() = delete;

    // The level of an idle ratio: "L-10" below 0.1 (negative included), then one level per
    // tenth, "L-1" from 0.9 up and for a ratio that is not a number.
    static QuilletTheme themeForRatio(double ratio);
    // A colour from "#RGB", "#RRGGBB" or "#AARRGGBB" (the "#" and other surrounding
    // punctuation optional); a text of any other length gives an almost transparent colour.
    static QColor colorFromHex(QStringView text);

    static QColor workColor() { return QColor::fromRgbF(0.0f, 0.68f, 1.0f); }
    static QColor idleColor() { return QColor::fromRgbF(1.0f, 0.45f, 0.2f); }
    static QColor removeColor() { return QColor::fromRgbF(1.0f, 0.1f, 0.3f); }
    // The desktop's colours for main and secondary text.
    static QColor primaryText();
    static QColor secondaryText();
};

} // namespace quillet
