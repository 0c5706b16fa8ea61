#include "platform/MemoryRelease.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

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
    qint64 residentKb = 0;
    qint64 anonymousKb = -1;
};

// A mapping of a library or file that grew by this much while a part of the program worked
// holds mostly pages of that work.
constexpr qint64 kGrownKb = 128;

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

// The mappings of /proc/self/smaps with their resident and written sizes.
QList<Mapping> mappingsWithSizes()
{
    QList<Mapping> all;
    Mapping current;
    bool inMapping = false;
    const auto kilobytes = [](const QByteArray& line, qsizetype nameLength) {
        return line.mid(nameLength).trimmed().split(' ').value(0).toLongLong();
    };
    forEachLine("/proc/self/smaps", [&](const QByteArray& line) {
        Mapping header;
        if (parseHeader(line, header)) {
            current = header;
            inMapping = true;
        } else if (inMapping && line.startsWith("Rss:")) {
            current.residentKb = kilobytes(line, 4);
        } else if (inMapping && line.startsWith("Anonymous:")) {
            current.anonymousKb = kilobytes(line, 10);
            all.append(current);
            inMapping = false;
        }
    });
    return all;
}

// A mapping of a disk file that holds nothing but clean copies of the file: a page the
// process wrote to is no copy of the file; a mapping that cannot be written gets none later.
bool isClean(const Mapping& mapping)
{
    return mapping.anonymousKb == 0 && !mapping.writable && isDiskFile(mapping.file);
}

// The clean ones of mappings.
QList<Mapping> cleanOf(QList<Mapping> mappings)
{
    mappings.removeIf([](const Mapping& mapping) { return !isClean(mapping); });
    return mappings;
}

// The mappings of disk files that hold nothing but clean copies of the file. Read whole
// before any page is dropped: dropping pages while reading would change what is read.
QList<Mapping> cleanFileMappings()
{
    return cleanOf(mappingsWithSizes());
}

// A font that FreeType maps whole to read its glyphs.
bool isFontFile(const QString& path)
{
    static const QStringList suffixes{QStringLiteral(".ttf"), QStringLiteral(".ttc"),
                                      QStringLiteral(".otf"), QStringLiteral(".otc"),
                                      QStringLiteral(".pfb"), QStringLiteral(".pcf")};
    return std::any_of(suffixes.cbegin(), suffixes.cend(), [&path](const QString& suffix) {
        return path.endsWith(suffix, Qt::CaseInsensitive);
    });
}

void dropWhole(const Mapping& mapping)
{
    madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
}

// Drops the whole pages inside [start, start + size): the bytes around them belong to
// other data. Only inside a mapping of clean copies of its file: dropping a written page
// (relocated data made read-only afterwards is one) would lose what was written.
void dropPagesWithin(const QList<Mapping>& clean, quintptr start, quintptr size)
{
    static const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const quintptr first = (start + page - 1) / page * page;
    const quintptr end = (start + size) / page * page;
    const bool inside = std::any_of(clean.cbegin(), clean.cend(), [&](const Mapping& m) {
        return m.start <= first && end <= m.end;
    });
    if (end > first && inside) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
}

// Gives back the relocation tables of one loaded object.
int dropRelocationTables(dl_phdr_info* info, size_t, void* cleanMappings)
{
    const auto& clean = *static_cast<const QList<Mapping>*>(cleanMappings);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC) {
            continue;
        }
        // The linker adds the load address to the addresses of the dynamic section it
        // uses, except where that section cannot be written.
        const auto address = [info](ElfW(Addr) value) {
            return value < info->dlpi_addr ? value + info->dlpi_addr : value;
        };
        quintptr relocations = 0;
        quintptr relocationsSize = 0;
        quintptr callRelocations = 0;
        quintptr callRelocationsSize = 0;
        bool boundAtLoad = false;
        for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            switch (entry->d_tag) {
            case DT_RELA:
                relocations = address(entry->d_un.d_ptr);
                break;
            case DT_RELASZ:
                relocationsSize = entry->d_un.d_val;
                break;
            case DT_JMPREL:
                callRelocations = address(entry->d_un.d_ptr);
                break;
            case DT_PLTRELSZ:
                callRelocationsSize = entry->d_un.d_val;
                break;
            case DT_FLAGS:
                boundAtLoad = boundAtLoad || (entry->d_un.d_val & DF_BIND_NOW) != 0;
                break;
            case DT_FLAGS_1:
                boundAtLoad = boundAtLoad || (entry->d_un.d_val & DF_1_NOW) != 0;
                break;
            default:
                break;
            }
        }
        if (relocations != 0) {
            dropPagesWithin(clean, relocations, relocationsSize);
        }
        // A library bound lazily reads these at its functions' first calls.
        if (callRelocations != 0 && boundAtLoad) {
            dropPagesWithin(clean, callRelocations, callRelocationsSize);
        }
    }
    return 0;
}

// Drops what clean holds of the font files and of the loaded libraries' relocation tables.
void dropSpentPages(const QList<Mapping>& clean)
{
    for (const Mapping& mapping : clean) {
        if (isFontFile(mapping.file)) {
            dropWhole(mapping);
        }
    }
    dl_iterate_phdr(&dropRelocationTables, const_cast<QList<Mapping>*>(&clean));
}

// Also the free pages inside the heap, not only those at its top. Called last, once the
// reading's own memory is free as well.
void trimHeap()
{
    malloc_trim(0);
}

MappedFiles describe(const QList<Mapping>& mappings)
{
    MappedFiles mapped;
    for (const Mapping& mapping : mappings) {
        if (isDiskFile(mapping.file)) {
            mapped.files.insert(mapping.file);
        }
        if (isClean(mapping)) {
            mapped.cleanResidentKb.insert(mapping.start, mapping.residentKb);
        }
    }
    return mapped;
}

} // namespace

MappedFiles mappedFiles()
{
    return describe(mappingsWithSizes());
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

void giveMemoryBack(const MappedFiles& before)
{
    for (const Mapping& mapping : cleanFileMappings()) {
        const auto was = before.cleanResidentKb.constFind(mapping.start);
        const bool grown =
            was != before.cleanResidentKb.cend() && mapping.residentKb - *was >= kGrownKb;
        if (!before.files.contains(mapping.file) || grown) {
            dropWhole(mapping);
        }
    }
    trimHeap();
}

void giveSpentPagesBack()
{
    dropSpentPages(cleanFileMappings());
}

MappedFiles giveStartUpMemoryBack()
{
    const QString program = fileContaining(reinterpret_cast<const void*>(&giveStartUpMemoryBack));
    const QString sqlite = fileContaining(reinterpret_cast<const void*>(&sqlite3_libversion));
    const QList<Mapping> all = mappingsWithSizes();
    MappedFiles left = describe(all);
    const QList<Mapping> clean = cleanOf(all);
    for (const Mapping& mapping : clean) {
        if (mapping.file == program || mapping.file == sqlite) {
            dropWhole(mapping);
            left.cleanResidentKb[mapping.start] = 0;
        }
    }
    // What is given back of the relocation tables still counts as resident: a library
    // must grow by a little more than it took to count as grown.
    dropSpentPages(clean);
    trimHeap();
    return left;
}

} // namespace quillet
