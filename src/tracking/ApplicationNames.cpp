#include "tracking/ApplicationNames.h"

#include "platform/ApplicationEnvironment.h"

#include <optional>

namespace quillet {
namespace {

std::optional<QString> stringValue(const QVariantMap& info, const QString& key)
{
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

// The localized value of key, else the plain one.
std::optional<QString> bundleString(const ApplicationBundle& bundle, const QString& key)
{
    if (std::optional<QString> localized = stringValue(bundle.localizedInfo, key)) {
        return localized;
    }
    return stringValue(bundle.info, key);
}

std::optional<QString> bundleName(const ApplicationBundle& bundle)
{
    std::optional<QString> display = bundleString(bundle, QStringLiteral("CFBundleDisplayName"));
    std::optional<QString> chosen =
        display ? display : bundleString(bundle, QStringLiteral("CFBundleName"));
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

} // namespace

QString appName(const QString& bundleIdentifier, const ApplicationEnvironment& environment)
{
    if (bundleIdentifier.isEmpty()) {
        return QStringLiteral("Unknown App");
    }
    if (const std::optional<ApplicationBundle> bundle =
            environment.applicationBundle(bundleIdentifier)) {
        if (std::optional<QString> name = bundleName(*bundle)) {
            return *name;
        }
    }
    const QString lastPiece = bundleIdentifier.section(QLatin1Char('.'), -1);
    return lastPiece.isEmpty() ? bundleIdentifier : lastPiece;
}

ApplicationNames::ApplicationNames(const ApplicationEnvironment& environment)
    : m_environment(environment)
{
}

QString ApplicationNames::appName(const QString& bundleIdentifier)
{
    const auto known = m_names.constFind(bundleIdentifier);
    if (known != m_names.constEnd()) {
        return *known;
    }
    const QString name = quillet::appName(bundleIdentifier, m_environment);
    m_names.insert(bundleIdentifier, name);
    return name;
}

} // namespace quillet
