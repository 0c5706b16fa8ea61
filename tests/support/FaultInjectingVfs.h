#pragma once

#include <QByteArray>

namespace quillet::testing {

// A SQLite VFS over the default one that fails what a test asks it to, the way the
// operating system fails it: a full disk, a read-only folder, a failing device. Open a
// store through it with SqliteOpenOptions::vfs = FaultInjectingVfs::name(). The faults
// are set for the whole process; FaultInjectingVfs::Scope clears them when it ends.
class FaultInjectingVfs {
public:
    // Registers the VFS on first use and answers its name.
    static QByteArray name();

    // Writes fail with SQLITE_FULL and shared memory cannot grow, as on a full disk.
    static void setDiskFull(bool full);
    // Files that do not exist yet cannot be created and none can be deleted, as in a
    // folder without write permission.
    static void setReadOnlyFolder(bool readOnly);
    // Reads of the database file fail with SQLITE_IOERR_READ.
    static void setFailingReads(bool failing);
    // The next count openings of a database file fail with code.
    static void failNextOpens(int count, int code);
    // Openings of a database file tried since the faults were last cleared.
    static int openCount();

    static void clear();

    class Scope {
    public:
        Scope() { clear(); }
        ~Scope() { clear(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

} // namespace quillet::testing
