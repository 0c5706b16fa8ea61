#include "platform/Log.h"

#include <cstdio>

namespace quillet {
namespace {

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

void writeToStandardOutput(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    // Flushed per line so that a log piped to a file is complete up to a hard kill.
    std::fflush(stdout);
}

} // namespace

void logLine(const QString& line)
{
    const LogSink& sink = currentSink();
    if (sink) {
        sink(line);
    } else {
        writeToStandardOutput(line);
    }
}

LogSink setLogSink(LogSink sink)
{
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace quillet
