/*
 * Checks that SystemInfo writes exactly four string keys and reads them back field for field.
 * fromJson refuses an object missing any key, an object where a key holds a number, and a value
 * that is not an object.
 */
#include "model/SystemInfo.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(SystemInfoTest, TheJsonFormHasFourStringKeysAllRequired)
{
    const SystemInfo info{QStringLiteral("id"), QStringLiteral("os"), QStringLiteral("1.2"),
                          QStringLiteral("model")};
    const QJsonObject object = info.toJson();
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("deviceId"), QStringLiteral("id")},
                                   {QStringLiteral("osVersion"), QStringLiteral("os")},
                                   {QStringLiteral("appVersion"), QStringLiteral("1.2")},
                                   {QStringLiteral("deviceModel"), QStringLiteral("model")}}));

    const std::optional<SystemInfo> read = SystemInfo::fromJson(object);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->deviceId, info.deviceId);
    EXPECT_EQ(read->osVersion, info.osVersion);
    EXPECT_EQ(read->appVersion, info.appVersion);
    EXPECT_EQ(read->deviceModel, info.deviceModel);

    for (const QString& key : object.keys()) {
        QJsonObject missing = object;
        missing.remove(key);
        EXPECT_FALSE(SystemInfo::fromJson(missing)) << key.toStdString();
        QJsonObject mistyped = object;
        // An integer where a string belongs is refused, not turned into text.
        mistyped.insert(key, 1);
        EXPECT_FALSE(SystemInfo::fromJson(mistyped)) << key.toStdString();
    }
    // A value that is not an object is refused outright.
    EXPECT_FALSE(SystemInfo::fromJson(QJsonArray{}));
}

} // namespace
} // namespace quillet
