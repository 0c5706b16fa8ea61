/*
 * Exercises SystemInfo. SystemInfo::current builds the block from a fake machine, an in-memory
 * store and a bundle, and toJson and fromJson convert it to and from a JSON object with four
 * required string keys. The first three tests match those for currentSystemInfo, so both entry
 * points are held to the same results.
 */
#include "report/SystemInfo.h"

#include "platform/MainBundle.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "report/DeviceIdManager.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// An invalid QVariant leaves the version key out entirely.
MainBundle bundleWithVersion(const QVariant& version)
{
    MainBundle bundle;
    if (version.isValid()) {
        bundle.info.insert(QStringLiteral("CFBundleShortVersionString"), version);
    }
    return bundle;
}

TEST(SystemInfoTest, TheCurrentBlockComesFromTheMachineTheStoreAndTheBundle)
{
    FakeHardwareInfo hardware;
    MemoryPreferencesStore store;
    const SystemInfo info =
        SystemInfo::current(hardware, store, bundleWithVersion(QStringLiteral("2.3.4")));
    EXPECT_EQ(info.deviceId, DeviceIdManager::hashedDeviceId(*hardware.uuid));
    EXPECT_EQ(info.osVersion, QStringLiteral("Test OS 1.0"));
    EXPECT_EQ(info.appVersion, QStringLiteral("2.3.4"));
    EXPECT_EQ(info.deviceModel, QStringLiteral("TestBook1,1"));
}

TEST(SystemInfoTest, WithoutHardwareIdTheStoredFallbackIsHashed)
{
    FakeHardwareInfo hardware;
    hardware.uuid.reset();
    MemoryPreferencesStore store;
    store.setString(QStringLiteral("DeviceUniqueId"), QStringLiteral("FALLBACK"));
    // The integer 3 is not taken as a version string, so the expected result is the 1.0.0 default.
    const SystemInfo info = SystemInfo::current(hardware, store, bundleWithVersion(QVariant(3)));
    EXPECT_EQ(info.deviceId, DeviceIdManager::hashedDeviceId(QStringLiteral("FALLBACK")));
    EXPECT_EQ(info.appVersion, QStringLiteral("1.0.0"));
}

TEST(SystemInfoTest, TheModelIsTheUtf8TextBeforeTheFirstZeroByteRepaired)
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
    // calls; zero bytes end the text and invalid UTF-8 bytes become U+FFFD.
    FakeHardwareInfo hardware;
    MemoryPreferencesStore store;
    for (const auto& c : cases) {
        hardware.model = c.raw;
        EXPECT_EQ(SystemInfo::current(hardware, store, MainBundle()).deviceModel, c.model)
            << c.raw.toHex().toStdString();
    }
}

TEST(SystemInfoTest, TheJsonFormHasFourStringKeysAllRequired)
{
    const SystemInfo info{QStringLiteral("id"), QStringLiteral("os"), QStringLiteral("1.2"),
                          QStringLiteral("model")};
    // QJsonObject equality compares keys and values together, so an extra, missing or renamed key
    // fails this check.
    const QJsonObject object = info.toJson();
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("deviceId"), QStringLiteral("id")},
                                   {QStringLiteral("osVersion"), QStringLiteral("os")},
                                   {QStringLiteral("appVersion"), QStringLiteral("1.2")},
                                   {QStringLiteral("deviceModel"), QStringLiteral("model")}}));

    // Reading back the written object must give each of the four fields unchanged.
    const std::optional<SystemInfo> read = SystemInfo::fromJson(object);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->deviceId, info.deviceId);
    EXPECT_EQ(read->osVersion, info.osVersion);
    EXPECT_EQ(read->appVersion, info.appVersion);
    EXPECT_EQ(read->deviceModel, info.deviceModel);

    // Each pass spoils one key of a fresh copy. A rejection can then only come from that key being
    // absent or, once replaced by the number 1, having the wrong type.
    for (const QString& key : object.keys()) {
        QJsonObject missing = object;
        missing.remove(key);
        EXPECT_FALSE(SystemInfo::fromJson(missing)) << key.toStdString();
        QJsonObject mistyped = object;
        mistyped.insert(key, 1);
        EXPECT_FALSE(SystemInfo::fromJson(mistyped)) << key.toStdString();
    }
    // A JSON array given in place of an object is rejected as well.
    EXPECT_FALSE(SystemInfo::fromJson(QJsonArray{}));
}

} // namespace
} // namespace quillet
