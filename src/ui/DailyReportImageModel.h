#pragma once

#include "ui/ColorTheme.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>

namespace quillet {

// What one report picture shows, gathered at the moment it is made and fixed from then
// on: the figures as their texts, up to five applications, the verdict and the colours
// and picture of the ratio's level.
class DailyReportImageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The report window makes its pictures.")
    Q_PROPERTY(double idleRatio READ idleRatio CONSTANT)
    Q_PROPERTY(QString percentageText READ percentageText CONSTANT)
    Q_PROPERTY(QString workHoursText READ workHoursText CONSTANT)
    Q_PROPERTY(QString idleHoursText READ idleHoursText CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(QVariantList topApps READ topApps CONSTANT)
    Q_PROPERTY(bool hasIcon READ hasIcon CONSTANT)
    Q_PROPERTY(bool showSummary READ showSummary CONSTANT)
    Q_PROPERTY(QString summaryText READ summaryText CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QUrl iconSource READ iconSource CONSTANT)

public:
    struct Content {
        double idleRatio = 0;
        // Seconds.
        double workTime = 0;
        double idleTime = 0;
        // Up to five (name, row text) pairs, largest first.
        QList<std::pair<QString, QString>> topApps;
        QuilletTheme theme;
        bool showSummary = true;
        // Empty when the verdict is not shown.
        QString summaryText;
        // The day as "yyyy-MM-dd".
        QString dateText;
    };

    explicit DailyReportImageModel(Content content, QObject* parent = nullptr);

    // The level picture shipped under a theme's icon name; empty when there is none.
    static QUrl iconSourceFor(const QString& iconName);
    // Seconds as hours with one decimal: "0.0", "1.5".
    static QString hoursText(double seconds);
    // The ratio as a whole percentage, truncated: 0.999 gives "99".
    static QString percentageTextFor(double ratio);

    const Content& content() const { return m_content; }
    double idleRatio() const { return m_content.idleRatio; }
    QString percentageText() const { return percentageTextFor(m_content.idleRatio); }
    QString workHoursText() const { return hoursText(m_content.workTime); }
    QString idleHoursText() const { return hoursText(m_content.idleTime); }
    QString dateText() const { return m_content.dateText; }
    QStringList topAppNames() const;
    QStringList topAppDurations() const;
    // The top applications for the view, in order: each a map of "name" and "duration".
    QVariantList topApps() const;
    // Whether the verdict takes the place of the separator.
    bool showSummary() const { return m_content.showSummary && !m_content.summaryText.isEmpty(); }
    QString summaryText() const { return m_content.summaryText; }
    QColor backgroundColor() const { return m_content.theme.backgroundColor; }
    QColor textColor() const { return m_content.theme.textColor; }
    QUrl iconSource() const { return iconSourceFor(m_content.theme.iconName); }
    bool hasIcon() const { return !iconSource().isEmpty(); }

private:
    Content m_content;
};

} // namespace quillet
