#include "platform/linux/SandboxIdentity.h"

#include <QFile>
#include <QRegularExpression>

namespace quillet {
namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(64 * 1024)) : QString();
}

QString flatpakName(const QString& flatpakInfo)
{
    bool inApplication = false;
    for (const QString& raw : flatpakInfo.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inApplication = line == QLatin1String("[Application]");
        } else if (inApplication && line.startsWith(QLatin1String("name="))) {
            return line.mid(5).trimmed();
        }
    }
    return {};
}

} // namespace

QString sandboxApplicationId(const QString& cgroup, const QString& flatpakInfo)
{
    // The last part of the unified hierarchy's path names the unit the process runs in.
    static const QRegularExpression flatpak(
        QStringLiteral(R"(/app-flatpak-([A-Za-z0-9_.\-]+?)-\d+\.scope\s*$)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression snap(
        QStringLiteral(
            R"(/snap\.([a-z0-9\-]+)\.([A-Za-z0-9\-]+?)(?:-[0-9a-f\-]{36})?(?:\.scope|\.service)?\s*$)"),
        QRegularExpression::MultilineOption);
    if (const QString name = flatpakName(flatpakInfo); !name.isEmpty()) {
        return name;
    }
    if (const QRegularExpressionMatch match = flatpak.match(cgroup); match.hasMatch()) {
        return match.captured(1);
    }
    if (const QRegularExpressionMatch match = snap.match(cgroup); match.hasMatch()) {
        return match.captured(1) + QLatin1Char('_') + match.captured(2);
    }
    return {};
}

QString sandboxApplicationId(const QString& procRoot, qint64 processId)
{
    const QString process = procRoot + QLatin1Char('/') + QString::number(processId);
    return sandboxApplicationId(readText(process + QStringLiteral("/cgroup")),
                                readText(process + QStringLiteral("/root/.flatpak-info")));
}

} // namespace quillet
