/*
 * Checks the two DeviceIdManager helpers. hashedDeviceId turns any raw id into a fixed-length
 * URL-safe token. rawDeviceId takes the hardware UUID when there is one; otherwise it creates an
 * id, stores it under DeviceUniqueId and reuses it.
 */
#include "report/DeviceIdManager.h"

#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/MemoryPreferencesStore.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(DeviceIdManagerTest, HashedIdIsElevenUrlSafeCharactersOfTheDigest)
{
    // SHA-256("abc") begins ba 78 16 bf 8f 01 cf ea: Base64 "ungWv48Bz+o=".
    EXPECT_EQ(DeviceIdManager::hashedDeviceId(QStringLiteral("abc")),
              QStringLiteral("ungWv48Bz-o"));
    // Eight digest bytes give twelve Base64 characters ending in one "=" pad; dropping the pad and
    // mapping + and / to - and _ leaves these eleven.
    const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    // The inputs are empty, UUID-shaped, non-ASCII and 5000 characters long, and the result is
    // eleven characters for each.
    for (const QString& raw : {QString(), QStringLiteral("6D1F3A2B-9C4E-4F7A-8B21-3E5D7C9A1F00"),
                               QStringLiteral("摸鱼"), QString(5000, QLatin1Char('z'))}) {
        const QString hashed = DeviceIdManager::hashedDeviceId(raw);
        EXPECT_TRUE(shape.match(hashed).hasMatch()) << hashed.toStdString();
    }
}

TEST(DeviceIdManagerTest, RawIdPrefersTheHardwareAndDoesNotStoreIt)
{
    FakeHardwareInfo hardware;
    MemoryPreferencesStore store;
    store.setString(QStringLiteral("DeviceUniqueId"), QStringLiteral("STORED"));
    // The stored value is ignored and left as it was while the hardware UUID is present.
    EXPECT_EQ(DeviceIdManager::rawDeviceId(hardware, store), *hardware.uuid);
    EXPECT_EQ(store.stringValue(QStringLiteral("DeviceUniqueId")), QStringLiteral("STORED"));
}

TEST(DeviceIdManagerTest, WithoutHardwareIdTheStoredFallbackIsMadeOnceAndKept)
{
    FakeHardwareInfo hardware;
    hardware.uuid.reset();
    MemoryPreferencesStore store;
    const QString first = DeviceIdManager::rawDeviceId(hardware, store);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(first)
                    .hasMatch());
    EXPECT_EQ(store.stringValue(QStringLiteral("DeviceUniqueId")), first);
    EXPECT_EQ(DeviceIdManager::rawDeviceId(hardware, store), first);
    // A single write in all shows that the second call read the stored value instead of making a
    // new one.
    EXPECT_EQ(store.writeCount(), 1);
}

} // namespace
} // namespace quillet
