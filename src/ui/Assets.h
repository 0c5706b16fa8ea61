#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

namespace quillet {

// The pictures the program ships, found by name ("sep", "dots", "L-3").
class Assets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The picture's address, or an empty one when the program has no picture of that name.
    Q_INVOKABLE static QUrl image(const QString& name);
    // Whether the program has a picture of that name.
    Q_INVOKABLE static bool has(const QString& name) { return !image(name).isEmpty(); }
};

} // namespace quillet
