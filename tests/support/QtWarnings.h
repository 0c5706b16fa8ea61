#pragma once

#include <QStringList>
#include <QtGlobal>

namespace quillet::testing {

// Collects Qt's warnings while it exists, for tests where Qt only warns: a QML binding to a
// missing property, a setting Qt ignores.
class QtWarnings {
public:
    QtWarnings()
    {
        lines().clear();
        s_previous = qInstallMessageHandler(&QtWarnings::handle);
    }
    ~QtWarnings() { qInstallMessageHandler(s_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            lines().append(message);
        }
    }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace quillet::testing
