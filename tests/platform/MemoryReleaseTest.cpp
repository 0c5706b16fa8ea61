#include "platform/MemoryRelease.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace quillet {
namespace {

// Resident kB of the mappings of path, from /proc/self/smaps.
qint64 residentKb(const QString& path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    EXPECT_TRUE(smaps.open(QIODevice::ReadOnly));
    qint64 total = 0;
    bool inFile = false;
    for (const QByteArray& rawLine : smaps.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // Figures begin with a capital letter; a mapping's header with its address.
        if (line.startsWith("Rss:")) {
            total += inFile ? line.mid(4).trimmed().split(' ').value(0).toLongLong() : 0;
        } else if (!line.isEmpty() && !(line[0] >= 'A' && line[0] <= 'Z')) {
            inFile = line.endsWith(path.toUtf8());
        }
    }
    return total;
}

class MemoryReleaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        file.setFileName(folder.filePath(QStringLiteral("pages.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < kSize; ++i) {
            content.append(static_cast<char>(i * 7));
        }
        file.write(content);
        file.close();
        // Read-only, like a library's code.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pages = file.map(0, kSize);
        ASSERT_NE(pages, nullptr);
        // Every page read, so every page resident.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pages), kSize), content);
    }

    static constexpr int kSize = 1 << 20;
    QTemporaryDir folder;
    QFile file;
    QByteArray content;
    uchar* pages = nullptr;
};

TEST_F(MemoryReleaseTest, CleanPagesOfAFileLeaveTheProcessAndReadTheSameAfterwards)
{
    ASSERT_GE(residentKb(file.fileName()), kSize / 1024);
    giveMemoryBack();
    EXPECT_EQ(residentKb(file.fileName()), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pages), kSize), content);
}

TEST_F(MemoryReleaseTest, PagesTheProcessWroteToAreKept)
{
    QFile copy(file.fileName());
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // A private mapping: what is written goes to the process's own pages, not the file.
    uchar* written = copy.map(0, kSize, QFileDevice::MapPrivateOption);
    ASSERT_NE(written, nullptr);
    const QByteArray changed(kSize, 'x');
    std::memcpy(written, changed.constData(), kSize);

    giveMemoryBack();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(written), kSize), changed);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pages), kSize), content);
}

} // namespace
} // namespace quillet
