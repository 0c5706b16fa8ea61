#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace quillet {

// A script that ran and produced a value; the value may have no string form.
struct ScriptResult {
    std::optional<QString> stringValue;
};

// A script that ran and failed. The number and the message are each present only when
// the runner knows them; the description is the whole error, for the log.
struct ScriptError {
    std::optional<qint64> number;
    std::optional<QString> message;
    QString description;
};

// What running a script text gave: a result, an error, or nothing at all (the script
// could not be made from the text, or the run gave neither a result nor an error).
using ScriptOutcome = std::variant<std::monostate, ScriptResult, ScriptError>;

// Runs the browser scripts of the tab reader: takes a script text, answers an outcome.
// Runs synchronously on the caller's thread.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;

    virtual ScriptOutcome run(const QString& source) = 0;
};

} // namespace quillet
