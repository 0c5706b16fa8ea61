/*
 * Checks that currentSystemInfo builds its four fields from a fake machine, an in-memory
 * preferences store and a bundle. The device id is the hashed hardware id or, when there is none,
 * the hashed stored fallback. The app version comes from the bundle, and the model is cleaned up
 * from raw bytes.
 */
#include "report/CurrentSystemInfo.h"

#include "platform/MainBundle.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "report/DeviceIdManager.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Leaves the version key out when given an invalid QVariant, so a caller can build a bundle with
// no version at all.
MainBundle bundleWithVersion(const QVariant& version)
{
    MainBundle bundle;
    if (version.isValid()) {
        bundle.info.insert(QStringLiteral("CFBundleShortVersionString"), version);
    }
    return bundle;
}

TEST(CurrentSystemInfoTest, TheCurrentBlockComesFromTheMachineTheStoreAndTheBundle)
{
    FakeHardwareInfo hardware;
    MemoryPreferencesStore store;
    const SystemInfo info =
        currentSystemInfo(hardware, store, bundleWithVersion(QStringLiteral("2.3.4")));
    EXPECT_EQ(info.deviceId, DeviceIdManager::hashedDeviceId(*hardware.uuid));
    EXPECT_EQ(info.osVersion, QStringLiteral("Test OS 1.0"));
    EXPECT_EQ(info.appVersion, QStringLiteral("2.3.4"));
    EXPECT_EQ(info.deviceModel, QStringLiteral("TestBook1,1"));
}

TEST(CurrentSystemInfoTest, WithoutHardwareIdTheStoredFallbackIsHashed)
{
    FakeHardwareInfo hardware;
    hardware.uuid.reset();
    MemoryPreferencesStore store;
    store.setString(QStringLiteral("DeviceUniqueId"), QStringLiteral("FALLBACK"));
    // QVariant(3) is an integer, not a string, and for it the test expects the version to fall
    // back to 1.0.0.
    const SystemInfo info = currentSystemInfo(hardware, store, bundleWithVersion(QVariant(3)));
    EXPECT_EQ(info.deviceId, DeviceIdManager::hashedDeviceId(QStringLiteral("FALLBACK")));
    EXPECT_EQ(info.appVersion, QStringLiteral("1.0.0"));
}

// Each raw model is cut at its first zero byte and then decoded as UTF-8, with a bad byte such as
// 0xff becoming U+FFFD; a leading zero byte or no bytes at all give an empty model.
TEST(CurrentSystemInfoTest, TheModelIsTheUtf8TextBeforeTheFirstZeroByteRepaired)
{
    const struct {
        QByteArray raw;
        QString model;
    } cases[] = {
        {QByteArrayLiteral("ThinkPad X1"), QStringLiteral("ThinkPad X1")},
        {QByteArray("Mac14,2\0\0\0", 10), QStringLiteral("Mac14,2")},
        {QByteArray("A\0B", 3), QStringLiteral("A")},
        {QByteArray("\0B", 2), QString()},
        {QByteArray(), QString()},
        {QByteArrayLiteral("\xe6\x91\xb8\xe9\xb1\xbc"), QStringLiteral("摸鱼")},
        {QByteArrayLiteral("Bad\xff"
                           "Byte"),
         QStringLiteral("Bad\uFFFDByte")},
    };
    // The same hardware and store serve every case, and only the raw model bytes change between
    // calls.
    FakeHardwareInfo hardware;
    MemoryPreferencesStore store;
    for (const auto& c : cases) {
        hardware.model = c.raw;
        EXPECT_EQ(currentSystemInfo(hardware, store, MainBundle()).deviceModel, c.model)
            << c.raw.toHex().toStdString();
    }
}

} // namespace
} // namespace quillet
