#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quillet {

// The rounded face of the titles: "Yuanti SC" where it is installed, else the nearest
// face the desktop has for simplified Chinese.
class TitleFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit TitleFont(QObject* parent = nullptr);

    // The first of the preferred faces that is installed; the default face when none is.
    static QString familyFrom(const QStringList& installed);
    QString family() const { return m_family; }

private:
    QString m_family;
};

} // namespace quillet
