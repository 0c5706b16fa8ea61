#include "platform/MemoryRelease.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>

#include <dlfcn.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/mman.h>

#include <fstream>
#include <string>

namespace quillet {
namespace {

// One mapping of /proc/self/smaps.
struct Mapping {
    quintptr start = 0;
    quintptr end = 0;
    bool writable = false;
    QString file;
    qint64 anonymousKb = -1;
};

// A regular file of the disk, not a memfd or a file deleted since.
bool isDiskFile(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("/memfd:")) &&
           !path.endsWith(QLatin1String("(deleted)"));
}

// The header line of a mapping: "start-end perms offset dev inode [path]". The lines of
// its figures ("Rss:   12 kB") begin with a capital letter, never a lower-case hex digit.
bool parseHeader(const QByteArray& line, Mapping& mapping)
{
    if (line.isEmpty() ||
        !((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'))) {
        return false;
    }
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 5) {
        return false;
    }
    const QList<QByteArray> range = fields[0].split('-');
    bool startOk = false;
    bool endOk = false;
    if (range.size() != 2) {
        return false;
    }
    mapping = Mapping{};
    mapping.start = range[0].toULongLong(&startOk, 16);
    mapping.end = range[1].toULongLong(&endOk, 16);
    if (!startOk || !endOk || fields[1].size() < 4) {
        return false;
    }
    mapping.writable = fields[1].at(1) == 'w';
    if (fields.size() >= 6) {
        mapping.file = QString::fromUtf8(fields.mid(5).join(' '));
    }
    return true;
}

// Calls take(line) for each line of one of the kernel's files of the process. The lines are
// read one at a time into one buffer: the smaps of a Qt program run to half a megabyte,
// which read whole and split into lines would leave the heap about a megabyte larger.
template <typename Take> void forEachLine(const char* path, Take take)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        take(QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())));
    }
}

// The mappings of files not in keptFiles that hold nothing but clean copies of the file.
QList<Mapping> cleanFileMappings(const QSet<QString>& keptFiles)
{
    QList<Mapping> clean;
    Mapping current;
    bool inMapping = false;
    forEachLine("/proc/self/smaps", [&](const QByteArray& line) {
        Mapping header;
        if (parseHeader(line, header)) {
            current = header;
            inMapping = true;
            return;
        }
        if (inMapping && line.startsWith("Anonymous:")) {
            current.anonymousKb = line.mid(10).trimmed().split(' ').value(0).toLongLong();
            // A page the process wrote to is no copy of the file; a mapping that cannot be
            // written gets none later.
            if (current.anonymousKb == 0 && !current.writable && isDiskFile(current.file) &&
                !keptFiles.contains(current.file)) {
                clean.append(current);
            }
            inMapping = false;
        }
    });
    return clean;
}

} // namespace

QSet<QString> mappedFiles()
{
    QSet<QString> files;
    forEachLine("/proc/self/maps", [&files](const QByteArray& line) {
        Mapping mapping;
        if (parseHeader(line, mapping) && isDiskFile(mapping.file)) {
            files.insert(mapping.file);
        }
    });
    return files;
}

QString fileContaining(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) {
        return {};
    }
    // The loader names a library as it was asked for (often through a link); the maps name
    // the file itself.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

void giveMemoryBack(const QSet<QString>& keptFiles)
{
    // Read whole before any is dropped: dropping pages while reading would change what is
    // read.
    for (const Mapping& mapping : cleanFileMappings(keptFiles)) {
        madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
    }
    // Last, once the reading's own memory is free as well; also the free pages inside the
    // heap, not only those at its top.
    malloc_trim(0);
}

void giveStartUpMemoryBack()
{
    QSet<QString> kept = mappedFiles();
    kept.remove(fileContaining(reinterpret_cast<const void*>(&giveStartUpMemoryBack)));
    kept.remove(fileContaining(reinterpret_cast<const void*>(&sqlite3_libversion)));
    giveMemoryBack(kept);
}

} // namespace quillet
