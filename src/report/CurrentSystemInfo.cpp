#include "report/CurrentSystemInfo.h"

#include "platform/HardwareInfo.h"
#include "platform/MainBundle.h"
#include "report/DeviceIdManager.h"

namespace quillet {
namespace {

// The model bytes up to the first zero byte, as UTF-8 with invalid sequences replaced.
QString modelText(const QByteArray& raw)
{
    const qsizetype end = raw.indexOf('\0');
    return QString::fromUtf8(end < 0 ? raw : raw.first(end));
}

} // namespace

SystemInfo currentSystemInfo(const HardwareInfo& hardware, PreferencesStore& store,
                             const MainBundle& bundle)
{
    return SystemInfo{
        DeviceIdManager::hashedDeviceId(DeviceIdManager::rawDeviceId(hardware, store)),
        hardware.operatingSystemVersion(),
        applicationVersion(bundle),
        modelText(hardware.modelName()),
    };
}

} // namespace quillet
