/*
 * Tests SingleInstanceLock. A second lock on the same path is refused and reports the holder's
 * process id, the path frees once its holders are destroyed, and the default path is built under
 * XDG_RUNTIME_DIR.
 */
#include "app/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(SingleInstanceLockTest, ASecondHolderIsRefusedAndToldWhoHoldsIt)
{
    QTemporaryDir folder;
    // The nested runtime/quillet folders do not exist in the fresh temporary folder, so the first
    // tryLock passing shows that locking copes with missing parent folders.
    const QString path = folder.filePath(QStringLiteral("runtime/quillet/quillet.lock"));
    {
        SingleInstanceLock first(path);
        ASSERT_TRUE(first.tryLock());
        SingleInstanceLock second(path);
        EXPECT_FALSE(second.tryLock());
        EXPECT_EQ(second.holderPid(), QCoreApplication::applicationPid());
    }
    // Both earlier locks were destroyed at the closing brace above, so this new holder has to get
    // the path.
    SingleInstanceLock afterwards(path);
    EXPECT_TRUE(afterwards.tryLock());
}

TEST(SingleInstanceLockTest, LivesInTheRuntimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_EQ(SingleInstanceLock::defaultPath(),
              runtime.path() + QStringLiteral("/quillet/quillet.lock"));
    // EXPECT_EQ does not return on failure, so the saved value is always put back for the tests
    // that follow.
    qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
} // namespace quillet
