#pragma once

#include <QString>

#include <functional>

namespace quillet {

// Where diagnostic lines go. The default writes each line as UTF-8 to standard output.
using LogSink = std::function<void(const QString& line)>;

// Writes one diagnostic line (without its line break).
void logLine(const QString& line);

// Sends later lines to sink and answers the sink it replaced; an empty sink restores
// standard output. Tests use it to read what the program logged.
LogSink setLogSink(LogSink sink);

} // namespace quillet
