#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace quillet {

// Keeps a second Quillet of the same user from running: two trackers on one store would
// count every second twice. The lock lives in the runtime folder and dies with the process.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& path = defaultPath());

    // Takes the lock; false when another running process holds it.
    bool tryLock();
    // The process that holds the lock, when tryLock() failed and it could be told.
    qint64 holderPid() const { return m_holderPid; }
    QString path() const { return m_path; }

    // $XDG_RUNTIME_DIR/quillet/quillet.lock, or the data folder when there is no runtime folder.
    static QString defaultPath();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    qint64 m_holderPid = 0;
};

} // namespace quillet
