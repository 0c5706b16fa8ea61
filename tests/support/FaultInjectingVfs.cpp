/*
 * Registers, once, a SQLite VFS under its own name that forwards every call to the default VFS
 * except where a test has switched on a fault: a full disk, a folder where nothing new can be
 * created or deleted, failing reads, or some failing opens of a main database. The switches live
 * in one process-wide Faults value shared by every connection opened through this VFS; the static
 * setters change it and clear resets it. Only connections naming the VFS that name() returns see
 * the faults, and name() must run before such an open since it does the registration.
 */
#include "support/FaultInjectingVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace quillet::testing {
namespace {

constexpr char kName[] = "quillet-fault-injection";

struct Faults {
    bool diskFull = false;
    bool readOnlyFolder = false;
    bool failingReads = false;
    // Main-database opens still to fail, counted down one per open; each of them returns
    // failingOpenCode.
    int failingOpens = 0;
    int failingOpenCode = SQLITE_OK;
    // Every main-database open attempt since the last clear, failed or not.
    int openCount = 0;
};
Faults faults;

// Filled in by name(): a copy of the default VFS with open, delete, access and full-path calls
// replaced.
sqlite3_vfs vfs;

sqlite3_vfs* realVfs()
{
    // pAppData holds the default VFS, stored there by name().
    return static_cast<sqlite3_vfs*>(vfs.pAppData);
}

// Our file, followed in memory by the default VFS's file it forwards to.
struct File {
    // Must come first so the sqlite3_file pointer SQLite passes and this struct share an address.
    sqlite3_file base;
    // Points just past this struct, into the extra room szOsFile reserves for the default VFS's
    // file.
    sqlite3_file* real;
    // Regions of shared memory this connection has mapped; they exist without new space.
    int mappedRegions;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}

int fileClose(sqlite3_file* file)
{
    return real(file)->pMethods->xClose(real(file));
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    // Fails reads on every file opened through this VFS, journals included, not only the main
    // database.
    if (faults.failingReads) {
        return SQLITE_IOERR_READ;
    }
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    // Any write fails as a full disk whatever its size, while truncation and sync still go
    // through.
    if (faults.diskFull) {
        return SQLITE_FULL;
    }
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int fileSync(sqlite3_file* file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int fileLock(sqlite3_file* file, int lock)
{
    return real(file)->pMethods->xLock(real(file), lock);
}

int fileUnlock(sqlite3_file* file, int lock)
{
    return real(file)->pMethods->xUnlock(real(file), lock);
}

int fileCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
}

int fileControl(sqlite3_file* file, int operation, void* argument)
{
    return real(file)->pMethods->xFileControl(real(file), operation, argument);
}

int fileSectorSize(sqlite3_file* file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    File* self = reinterpret_cast<File*>(file);
    // Only growing into a region this connection has not mapped yet can fail; re-mapping regions
    // it already holds needs no new space and goes through.
    if (extend && region >= self->mappedRegions) {
        // The shared-memory file is created and grown in the database's folder.
        if (faults.readOnlyFolder) {
            return SQLITE_CANTOPEN;
        }
        if (faults.diskFull) {
            return SQLITE_IOERR_SHMSIZE;
        }
    }
    const int code = self->real->pMethods->xShmMap(self->real, region, size, extend, memory);
    // A region counts as mapped only when the real VFS handed back memory; mapping region 2 marks
    // regions 0 to 2 as held.
    if (code == SQLITE_OK && *memory != nullptr && region >= self->mappedRegions) {
        self->mappedRegions = region + 1;
    }
    return code;
}

int fileShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}

void fileShmBarrier(sqlite3_file* file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    // After unmapping, any later extending map can fail again.
    reinterpret_cast<File*>(file)->mappedRegions = 0;
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    return real(file)->pMethods->xFetch(real(file), offset, amount, pointer);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    return real(file)->pMethods->xUnfetch(real(file), offset, pointer);
}

// Version 3 tells SQLite that the shared-memory and fetch/unfetch entries are present.
const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File* self = reinterpret_cast<File*>(file);
    // Stays null until the real open has produced a file, so SQLite never calls fileClose for an
    // open that failed here.
    self->base.pMethods = nullptr;
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    self->mappedRegions = 0;
    // Only main-database opens are counted and can be made to fail; journal and WAL files pass.
    if (flags & SQLITE_OPEN_MAIN_DB) {
        ++faults.openCount;
        if (faults.failingOpens > 0) {
            --faults.failingOpens;
            return faults.failingOpenCode;
        }
    }
    // With a read-only folder, opens that may create a file fail only when the file does not exist
    // yet; existing files still open.
    if (faults.readOnlyFolder && name != nullptr && (flags & SQLITE_OPEN_CREATE)) {
        int exists = 0;
        realVfs()->xAccess(realVfs(), name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) {
            return SQLITE_CANTOPEN;
        }
    }
    const int code = realVfs()->xOpen(realVfs(), name, self->real, flags, outFlags);
    // Our methods are installed exactly when the real file has methods, so every forwarded call
    // reaches a real file.
    if (self->real->pMethods != nullptr) {
        self->base.pMethods = &kMethods;
    }
    return code;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    // Every deletion fails while the folder is read-only.
    if (faults.readOnlyFolder) {
        return SQLITE_IOERR_DELETE;
    }
    return realVfs()->xDelete(realVfs(), name, syncDirectory);
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return realVfs()->xAccess(realVfs(), name, flags, result);
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return realVfs()->xFullPathname(realVfs(), name, size, out);
}

} // namespace

QByteArray FaultInjectingVfs::name()
{
    // call_once registers the VFS only on the first call, even when several threads call at once.
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_initialize();
        sqlite3_vfs* defaultVfs = sqlite3_vfs_find(nullptr);
        // Everything the faults leave alone goes straight to the default VFS.
        std::memcpy(&vfs, defaultVfs, sizeof vfs);
        // Each file needs room for File plus the default VFS's own file, which vfsOpen places
        // right behind it.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + defaultVfs->szOsFile;
        // The copied link belongs to the default VFS's place in SQLite's list and is cleared
        // before registering.
        vfs.pNext = nullptr;
        vfs.zName = kName;
        vfs.pAppData = defaultVfs;
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        // The argument 0 keeps the default VFS as the default, so only opens naming this VFS use
        // it.
        sqlite3_vfs_register(&vfs, 0);
    });
    return QByteArray(kName);
}

void FaultInjectingVfs::setDiskFull(bool full)
{
    faults.diskFull = full;
}

void FaultInjectingVfs::setReadOnlyFolder(bool readOnly)
{
    faults.readOnlyFolder = readOnly;
}

void FaultInjectingVfs::setFailingReads(bool failing)
{
    faults.failingReads = failing;
}

void FaultInjectingVfs::failNextOpens(int count, int code)
{
    // Overwrites any count still pending; failNextOpens(2, SQLITE_BUSY) makes the next two
    // main-database opens answer SQLITE_BUSY, and the third goes through.
    faults.failingOpens = count;
    faults.failingOpenCode = code;
}

int FaultInjectingVfs::openCount()
{
    return faults.openCount;
}

void FaultInjectingVfs::clear()
{
    // Resets every fault and also sets the open count back to zero.
    faults = Faults();
}

} // namespace quillet::testing
