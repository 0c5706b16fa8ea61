/*
 * Wraps a QLockFile at a per-user path; tryLock takes it without waiting and, on failure, records
 * the holder's process id when the lock file can be read.
 */
#include "app/SingleInstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillet {

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : m_path(path)
    , m_lock(std::make_unique<QLockFile>(path))
{
    // A lock is only stale when its process is gone, however long it has been held.
    m_lock->setStaleLockTime(0);
}

bool SingleInstanceLock::tryLock()
{
    // The lock file cannot be created in a folder that does not exist yet.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_lock->tryLock(0)) {
        return true;
    }
    QString hostname;
    QString application;
    if (!m_lock->getLockInfo(&m_holderPid, &hostname, &application)) {
        // Zero means that the holder could not be determined.
        m_holderPid = 0;
    }
    return false;
}

QString SingleInstanceLock::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    return folder + QStringLiteral("/quillet/quillet.lock");
}

} // namespace quillet
