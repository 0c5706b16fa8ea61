#include "platform/MainBundle.h"

#include "BuildInfo.h"
#include "platform/DecimalInteger.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillet {
namespace {

QString runningBinaryPath()
{
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationFilePath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

MainBundle MainBundle::current()
{
    return MainBundle{
        QString::fromLatin1(kMainBundleIdentifier),
        runningBinaryPath(),
        QVariantMap{
            {QStringLiteral("CFBundleShortVersionString"), QString::fromUtf8(buildinfo::kVersion)},
            {QStringLiteral("CFBundleVersion"), QString::fromUtf8(buildinfo::kBuildNumber)},
            {QStringLiteral("CFBundleDisplayName"), QStringLiteral("Quillet")},
        },
    };
}

std::optional<QString> displayName(const MainBundle& bundle)
{
    const QVariant name = bundle.info.value(QStringLiteral("CFBundleDisplayName"));
    if (name.typeId() != QMetaType::QString || name.toString().isEmpty()) {
        return std::nullopt;
    }
    return name.toString();
}

QString applicationVersion(const MainBundle& bundle)
{
    const QVariant version = bundle.info.value(QStringLiteral("CFBundleShortVersionString"));
    if (version.typeId() != QMetaType::QString) {
        return QStringLiteral("1.0.0");
    }
    return version.toString();
}

qint64 buildNumber(const MainBundle& bundle)
{
    const QVariant build = bundle.info.value(QStringLiteral("CFBundleVersion"));
    if (build.typeId() != QMetaType::QString) {
        return 1;
    }
    return parseDecimalInteger(build.toString()).value_or(1);
}

} // namespace quillet
