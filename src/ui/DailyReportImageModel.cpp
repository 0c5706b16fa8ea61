/*
 * Exposes one fixed report content to the view, and nothing in it changes after construction.
 * Static helpers turn seconds, ratios and icon names into texts and URLs. The top applications are
 * reshaped into lists of names, lists of durations, or maps for the view.
 */
#include "ui/DailyReportImageModel.h"

#include <QFile>

#include <cmath>

namespace quillet {

DailyReportImageModel::DailyReportImageModel(Content content, QObject* parent)
    : QObject(parent)
    , m_content(std::move(content))
{
}

QUrl DailyReportImageModel::iconSourceFor(const QString& iconName)
{
    const QString resource = QStringLiteral(":/images/") + iconName + QStringLiteral(".svg");
    // An empty icon name or a missing resource both give an empty URL, which the model's hasIcon
    // reads as no icon.
    if (iconName.isEmpty() || !QFile::exists(resource)) {
        return {};
    }
    return QUrl(QStringLiteral("qrc") + resource);
}

QString DailyReportImageModel::hoursText(double seconds)
{
    // For example, 5400 seconds divide to 1.5 hours and print as "1.5".
    return QString::asprintf("%.1f", seconds / 3600.0);
}

QString DailyReportImageModel::percentageTextFor(double ratio)
{
    // For example, 0.999 gives 99.9, which truncates to 99. A NaN or infinite ratio gives "0".
    const double percent = std::trunc(ratio * 100.0);
    if (!std::isfinite(percent)) {
        return QStringLiteral("0");
    }
    return QString::number(static_cast<qint64>(percent));
}

QStringList DailyReportImageModel::topAppNames() const
{
    QStringList names;
    for (const auto& [name, duration] : m_content.topApps) {
        names.append(name);
    }
    return names;
}

QStringList DailyReportImageModel::topAppDurations() const
{
    QStringList durations;
    for (const auto& [name, duration] : m_content.topApps) {
        durations.append(duration);
    }
    return durations;
}

QVariantList DailyReportImageModel::topApps() const
{
    QVariantList apps;
    for (const auto& [name, duration] : m_content.topApps) {
        // Each entry is a map with the keys "name" and "duration", in the same order as the
        // content's list.
        apps.append(
            QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("duration"), duration}});
    }
    return apps;
}

} // namespace quillet
