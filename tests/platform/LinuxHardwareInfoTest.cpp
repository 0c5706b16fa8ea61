/*
 * Tests LinuxHardwareInfo through files written into a temporary folder. The constructor takes a
 * list of machine-id file paths and a product-name path. The tests check the shape and stability
 * of the derived UUID, the fallback order through the id files, and where the model name comes
 * from.
 */
#include "platform/linux/LinuxHardwareInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillet {
namespace {

class LinuxHardwareInfoTest : public ::testing::Test {
protected:
    QTemporaryDir folder;

    // Writes content to name inside the fixture's folder and returns the path. The open and write
    // results are not checked, so a failed write shows up only as a file the code under test
    // cannot read.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
};

TEST_F(LinuxHardwareInfoTest, IdentityIsAStableUuidThatHidesTheMachineId)
{
    const QByteArray machineId("4a1c9b7e2f3d4c5b8a6e0d1f2c3b4a59\n");
    const LinuxHardwareInfo hardware({write(QStringLiteral("machine-id"), machineId)}, QString());
    const std::optional<QString> uuid = hardware.platformUuid();
    ASSERT_TRUE(uuid.has_value());
    // The pattern demands an upper-case, hyphenated version-4 UUID: the third group starts with 4
    // and the fourth with 8, 9, A or B.
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"))
            .match(*uuid)
            .hasMatch())
        << uuid->toStdString();
    // The first 12 characters of the trimmed id must not appear in the UUID once it is stripped of
    // hyphens and lower-cased, so the machine id is not passed through as it stands.
    EXPECT_FALSE(QString(*uuid)
                     .remove(QLatin1Char('-'))
                     .toLower()
                     .contains(QString::fromLatin1(machineId.trimmed().left(12))));
    EXPECT_EQ(hardware.platformUuid(), uuid);
    // Ids that differ only in their last digit must give different UUIDs.
    EXPECT_NE(LinuxHardwareInfo::applicationSpecificId("0000000000000000000000000000000a"),
              LinuxHardwareInfo::applicationSpecificId("0000000000000000000000000000000b"));
}

TEST_F(LinuxHardwareInfoTest, FallsBackThroughTheMachineIdFilesAndAnswersNothingWithoutOne)
{
    const QString empty = write(QStringLiteral("empty"), QByteArray());
    const QString bad = write(QStringLiteral("bad"), QByteArray("not-an-id"));
    const QString good =
        write(QStringLiteral("good"), QByteArray("0123456789abcdef0123456789abcdef"));
    // The empty file and the malformed one are skipped. The third, well-formed id is used and
    // matches applicationSpecificId on that same id.
    EXPECT_EQ(LinuxHardwareInfo({empty, bad, good}, QString()).platformUuid(),
              LinuxHardwareInfo::applicationSpecificId("0123456789abcdef0123456789abcdef"));
    // With no usable file, including a path that does not exist, there is no UUID at all.
    EXPECT_FALSE(
        LinuxHardwareInfo({empty, bad, folder.filePath(QStringLiteral("missing"))}, QString())
            .platformUuid()
            .has_value());
}

TEST_F(LinuxHardwareInfoTest, ModelComesFromTheProductNameElseTheMachineType)
{
    // The trailing newline of the product name is dropped.
    EXPECT_EQ(LinuxHardwareInfo({}, write(QStringLiteral("product_name"), "ThinkPad X1 Carbon\n"))
                  .modelName(),
              QByteArray("ThinkPad X1 Carbon"));
    // When the product-name file is missing, a non-empty fallback is still returned.
    const QByteArray fallback =
        LinuxHardwareInfo({}, folder.filePath(QStringLiteral("missing"))).modelName();
    EXPECT_FALSE(fallback.isEmpty());
    EXPECT_FALSE(LinuxHardwareInfo().operatingSystemVersion().isEmpty());
}

} // namespace
} // namespace quillet
