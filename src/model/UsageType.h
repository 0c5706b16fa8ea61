#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace quillet {

// Whether a usage record measures an application or a website seen in a browser.
enum class UsageType { app, website };

// The stored text of type: "app" or "website".
inline QString rawValue(UsageType type)
{
    return type == UsageType::website ? QStringLiteral("website") : QStringLiteral("app");
}

// The type whose stored text is text; nothing for any other text.
inline std::optional<UsageType> usageTypeFromRawValue(const QString& text)
{
    if (text == QLatin1String("app")) {
        return UsageType::app;
    }
    if (text == QLatin1String("website")) {
        return UsageType::website;
    }
    return std::nullopt;
}

// Hashes the stored text, so a hash agrees with the stored form.
inline size_t qHash(UsageType type, size_t seed = 0) noexcept
{
    return ::qHash(rawValue(type), seed);
}

} // namespace quillet
