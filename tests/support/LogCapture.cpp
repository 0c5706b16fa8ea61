/*
 * Installs a sink that appends each logged line to m_lines, keeping the sink setLogSink replaced;
 * the destructor reinstalls that one, so capturing stops when this object ends.
 */
#include "support/LogCapture.h"

namespace quillet::testing {

LogCapture::LogCapture()
    : m_previous(setLogSink([this](const QString& line) { m_lines.append(line); }))
{
}

LogCapture::~LogCapture()
{
    setLogSink(std::move(m_previous));
}

QStringList LogCapture::linesStartingWith(const QString& prefix) const
{
    QStringList matching;
    for (const QString& line : m_lines) {
        if (line.startsWith(prefix)) {
            matching.append(line);
        }
    }
    return matching;
}

} // namespace quillet::testing
