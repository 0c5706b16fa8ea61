/*
 * Resolves the three service addresses: each comes from its environment variable when that is set,
 * else from the build's value.
 */
#include "services/ServiceEndpoints.h"

#include "BuildInfo.h"

namespace quillet {
namespace {

QString setting(const char* variable, const char* buildValue)
{
    // Trimmed first, so a variable holding only spaces counts as unset and the build value is
    // used.
    const QString overridden = qEnvironmentVariable(variable).trimmed();
    return overridden.isEmpty() ? QString::fromUtf8(buildValue) : overridden;
}

} // namespace

ServiceEndpoints ServiceEndpoints::configured()
{
    return ServiceEndpoints{setting(kAnalyticsVariable, buildinfo::kAnalyticsUrl),
                            setting(kAppcastVariable, buildinfo::kAppcastUrl),
                            setting(kDonationVariable, buildinfo::kDonationUrl)};
}

} // namespace quillet
