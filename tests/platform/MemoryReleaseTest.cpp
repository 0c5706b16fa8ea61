/*
 * Measures, through /proc/self/smaps, whether giveMemoryBack, giveSpentPagesBack and
 * giveStartUpMemoryBack drop the resident pages of mapped files, and checks that the mapped bytes
 * still read the same afterwards. The fixture maps a freshly written 1 MiB file and reads it
 * whole, so every page is resident. mappedFiles() takes a snapshot that giveMemoryBack uses to
 * tell kept files from the rest and to judge how much a kept file has grown. fileContaining finds
 * the file behind an address, which lets tests measure Qt Core, Qt Network and SQLite.
 */
#include "platform/MemoryRelease.h"

#include "platform/linux/SqlitePreferencesStore.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mman.h>

namespace quillet {
namespace {

// Resident kB of the mappings of path, from /proc/self/smaps.
qint64 residentKb(const QString& path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    EXPECT_TRUE(smaps.open(QIODevice::ReadOnly));
    qint64 total = 0;
    // inFile records whether the latest mapping header ended with path; only the Rss lines that
    // follow such a header are added.
    bool inFile = false;
    for (const QByteArray& rawLine : smaps.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // Figures begin with a capital letter; a mapping's header with its address.
        if (line.startsWith("Rss:")) {
            // The figure after "Rss:" is the first space-separated token, in kB.
            total += inFile ? line.mid(4).trimmed().split(' ').value(0).toLongLong() : 0;
        } else if (!line.isEmpty() && !(line[0] >= 'A' && line[0] <= 'Z')) {
            // Any other non-empty line that does not start with a capital letter is a mapping
            // header, which ends with the mapped file's name.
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
        file.setFileName(folder.filePath(fileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < kSize; ++i) {
            // Byte i is i*7 wrapped to 8 bits, so the content varies across the file and a page
            // read back wrongly would differ.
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

    virtual QString fileName() const { return QStringLiteral("pages.bin"); }

    // 1 << 20 bytes is 1 MiB, so a fully resident mapping measures at least kSize / 1024 = 1024
    // kB.
    static constexpr int kSize = 1 << 20;
    QTemporaryDir folder;
    QFile file;
    QByteArray content;
    uchar* pages = nullptr;
};

TEST_F(MemoryReleaseTest, CleanPagesOfANewFileLeaveTheProcessAndReadTheSameAfterwards)
{
    const MappedFiles before = mappedFiles();
    ASSERT_TRUE(before.files.contains(file.fileName()));
    ASSERT_GE(residentKb(file.fileName()), kSize / 1024);

    // Every file in the snapshot counts as kept, and this one has not grown since the snapshot, so
    // its pages must stay.
    giveMemoryBack(before);
    EXPECT_GE(residentKb(file.fileName()), kSize / 1024) << "a kept file keeps its pages";

    MappedFiles kept = before;
    // Once the file is removed from the snapshot it is no longer kept, so all of its clean pages
    // go. Reading the mapping afterwards faults them back in from the file, unchanged.
    kept.files.remove(file.fileName());
    giveMemoryBack(kept);
    EXPECT_EQ(residentKb(file.fileName()), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pages), kSize), content);
}

TEST_F(MemoryReleaseTest, AKeptFileGivesBackWhatItGrewByOnlyWhenItGrewMuch)
{
    const auto readFirst = [this](int kilobytes) {
        return QByteArray(reinterpret_cast<const char*>(pages), kilobytes * 1024) ==
               content.first(kilobytes * 1024);
    };
    // MADV_DONTNEED on this read-only file mapping empties its residency, so each case starts from
    // nothing resident.
    const auto dropAll = [this] { madvise(pages, kSize, MADV_DONTNEED); };
    // Growth is readSince minus residentBefore. Growth of 128 kB, or 512 kB from nothing, is given
    // back; growth of 64 kB or 0 kB is not. The threshold therefore lies above 64 kB and at most
    // at 128 kB.
    const struct {
        const char* what;
        int residentBefore;
        int readSince;
        bool givenBack;
    } cases[] = {
        {"grew by 128 kB", 64, 192, true},
        {"grew by 64 kB", 64, 128, false},
        {"grew from nothing", 0, 512, true},
        {"no growth", 256, 256, false},
    };
    for (const auto& c : cases) {
        dropAll();
        // A residentBefore of 0 skips the read, so the snapshot sees the file empty.
        ASSERT_TRUE(c.residentBefore == 0 || readFirst(c.residentBefore));
        const MappedFiles before = mappedFiles();
        ASSERT_TRUE(readFirst(c.readSince));
        giveMemoryBack(before);
        if (c.givenBack) {
            EXPECT_EQ(residentKb(file.fileName()), 0) << c.what;
        } else {
            EXPECT_GE(residentKb(file.fileName()), c.readSince) << c.what;
        }
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pages), kSize), content);
}

// A mapped file by its name: a font or not.
class FontPagesTest : public MemoryReleaseTest,
                      public ::testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    // Names the mapped file from the parameter. The pairs show that an upper-case extension still
    // counts as a font, while a name that merely contains ttf does not.
    QString fileName() const override { return QString::fromLatin1(GetParam().first); }
};

TEST_P(FontPagesTest, OnlyAFontFileGivesItsPagesBackAndReadsTheSameAfterwards)
{
    const bool isFont = GetParam().second;
    // Takes no snapshot; here it frees the mapping only when the file carries a font name.
    giveSpentPagesBack();
    if (isFont) {
        EXPECT_EQ(residentKb(file.fileName()), 0);
    } else {
        EXPECT_GE(residentKb(file.fileName()), kSize / 1024);
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pages), kSize), content);
}

INSTANTIATE_TEST_SUITE_P(MappedFiles, FontPagesTest,
                         ::testing::Values(std::pair("face.ttf", true),
                                           std::pair("collection.TTC", true),
                                           std::pair("face.otf", true),
                                           std::pair("pages.bin", false),
                                           std::pair("ttf.cache-8", false)));

TEST(MemoryRelease, QtCoreGivesBackItsRelocationTablesAndStillWorks)
{
    // Qt Core's relocation tables take 150 kB, read whole when the library was bound.
    const QString core = fileContaining(&QObject::staticMetaObject);
    // before is read just ahead of the release, so a drop of at least 100 kB is credited to that
    // release, and Qt Core code must still run afterwards.
    const qint64 before = residentKb(core);
    giveSpentPagesBack();
    EXPECT_LE(residentKb(core), before - 100);
    EXPECT_EQ(QString::number(42).append(QStringLiteral("!")), QStringLiteral("42!"));
}

TEST(MemoryRelease, TheFileHoldingALibrarysCodeIsTheOneTheMapsName)
{
    const QString network = fileContaining(&QNetworkAccessManager::staticMetaObject);
    EXPECT_TRUE(QFileInfo(network).fileName().startsWith(QStringLiteral("libQt6Network.so")))
        << network.toStdString();
    EXPECT_TRUE(mappedFiles().files.contains(network));
    const int onTheStack = 0;
    // A stack address lies in no mapped file, so the answer is an empty string.
    EXPECT_EQ(fileContaining(&onTheStack), QString());
}

TEST(MemoryRelease, AfterStartUpTheStoresCodeLeavesAndComesBackOnUse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SqlitePreferencesStore store(folder.filePath(QStringLiteral("preferences.sqlite3")));
    ASSERT_TRUE(store.setString(QStringLiteral("day"), QStringLiteral("before")));
    // The address of sqlite3_libversion locates the SQLite library, whose code the store's write
    // has just made resident.
    const QString sqlite = fileContaining(reinterpret_cast<const void*>(&sqlite3_libversion));
    ASSERT_FALSE(sqlite.isEmpty());
    const qint64 before = residentKb(sqlite);

    giveStartUpMemoryBack();
    // Less than half of that code stays resident, yet the store still writes and reads afterwards.
    EXPECT_LT(residentKb(sqlite), before / 2) << before;
    EXPECT_TRUE(store.setString(QStringLiteral("day"), QStringLiteral("after")));
    EXPECT_EQ(store.stringValue(QStringLiteral("day")), QStringLiteral("after"));
}

// Start-up gives back the relocation tables, which QtCoreGivesBackItsRelocationTables
// needs resident: a suite of its own runs after that one.
class StartUpBaselineTest : public MemoryReleaseTest {};

// giveStartUpMemoryBack returns the snapshot of what it leaves. The fixture's fully read file is
// in that snapshot, and measuring growth from it finds none, so the file keeps its 1024 kB.
TEST_F(StartUpBaselineTest, WhatStartUpLeavesResidentIsWhatALaterReleaseMeasuresGrowthFrom)
{
    const MappedFiles left = giveStartUpMemoryBack();
    ASSERT_TRUE(left.files.contains(file.fileName()));
    giveMemoryBack(left);
    EXPECT_GE(residentKb(file.fileName()), kSize / 1024);
}

} // namespace
} // namespace quillet
