/*
 * Derives the anonymous device identifier. A raw identifier comes from the hardware, else from the
 * preferences store, else it is created and stored. It is then shortened to a hashed token.
 */
#include "report/DeviceIdManager.h"

#include "platform/HardwareInfo.h"
#include "platform/PreferencesStore.h"
#include "storage/StoreKeys.h"

#include <QCryptographicHash>
#include <QUuid>

namespace quillet {

std::optional<QString> DeviceIdManager::readPlatformUUID(const HardwareInfo& hardware)
{
    return hardware.platformUuid();
}

QString DeviceIdManager::rawDeviceId(const HardwareInfo& hardware, PreferencesStore& store)
{
    if (const std::optional<QString> uuid = readPlatformUUID(hardware)) {
        return *uuid;
    }
    if (const std::optional<QString> stored = store.stringValue(keys::kDeviceUniqueId)) {
        return *stored;
    }
    // The new identifier is stored before it is returned. A machine without a hardware identifier
    // therefore finds the same value on every later call, and its hash stays stable.
    const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    store.setString(keys::kDeviceUniqueId, created);
    return created;
}

QString DeviceIdManager::hashedDeviceId(const QString& raw)
{
    // The hash is deterministic: the same raw text always yields the same token, so the token
    // changes only when the raw identifier does.
    const QByteArray digest = QCryptographicHash::hash(raw.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(
        digest.first(8).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace quillet
