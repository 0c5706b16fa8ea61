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
    // For the popover's small title: the rounded face, else the application's. A substitute
    // face there would map megabytes of its glyph pages for a few characters, where the
    // default face's fallback for Chinese is mapped for the rest of the text anyway.
    Q_PROPERTY(QString smallFamily READ smallFamily CONSTANT)

public:
    explicit TitleFont(QObject* parent = nullptr);

    // The first of the preferred faces that is installed; the default face when none is.
    static QString familyFrom(const QStringList& installed);
    QString family() const { return m_family; }
    QString smallFamily() const;

private:
    static constexpr QLatin1String kRounded{"Yuanti SC"};

    QString m_family;
};

} // namespace quillet
