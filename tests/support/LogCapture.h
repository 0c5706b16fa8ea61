#pragma once

#include "platform/Log.h"

#include <QStringList>

namespace quillet::testing {

// Collects the diagnostic lines logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& line) const { return m_lines.contains(line); }
    // Lines that start with prefix.
    QStringList linesStartingWith(const QString& prefix) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
    LogSink m_previous;
};

} // namespace quillet::testing
