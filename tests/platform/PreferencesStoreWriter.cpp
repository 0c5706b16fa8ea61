// Child process of the crash test: writes a growing counter into one usage key as fast
// as it can and reports on standard output each value whose write has returned.
#include "platform/linux/SqlitePreferencesStore.h"

#include <QByteArray>
#include <QString>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        return 2;
    }
    quillet::SqlitePreferencesStore store(QString::fromLocal8Bit(argv[1]));
    const QString key = QString::fromLocal8Bit(argv[2]);
    // About the size of a day of 50 usage records.
    const QByteArray padding(12000, 'x');
    for (qint64 counter = 1;; ++counter) {
        const QByteArray value =
            "[{\"counter\":" + QByteArray::number(counter) + ",\"pad\":\"" + padding + "\"}]";
        if (!store.setData(key, value)) {
            return 1;
        }
        const QByteArray line = QByteArray::number(counter) + '\n';
        if (write(STDOUT_FILENO, line.constData(), static_cast<size_t>(line.size())) < 0) {
            return 1;
        }
    }
}
