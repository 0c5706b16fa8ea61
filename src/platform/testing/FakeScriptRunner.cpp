#include "platform/testing/FakeScriptRunner.h"

namespace quillet {

ScriptOutcome FakeScriptRunner::run(const QString& source)
{
    m_ran.append(source);
    // A script with no answer set yields a default ScriptOutcome, but it is still recorded as run.
    return m_answers.value(source, ScriptOutcome{});
}

void FakeScriptRunner::answer(const QString& source, ScriptOutcome outcome)
{
    m_answers.insert(source, std::move(outcome));
}

void FakeScriptRunner::answerText(const QString& source, const QString& text)
{
    answer(source, ScriptResult{text});
}

} // namespace quillet
