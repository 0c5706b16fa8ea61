#pragma once

#include "platform/ScriptRunner.h"

#include <QHash>
#include <QStringList>

namespace quillet {

// Answers each script text with the outcome a test set for it (nothing for a text it
// has no answer for) and remembers every text it ran, in order.
class FakeScriptRunner final : public ScriptRunner {
public:
    ScriptOutcome run(const QString& source) override;

    void answer(const QString& source, ScriptOutcome outcome);
    // A result with this string value.
    void answerText(const QString& source, const QString& text);
    void forget(const QString& source) { m_answers.remove(source); }

    const QStringList& ranScripts() const { return m_ran; }
    qsizetype runCount(const QString& source) const { return m_ran.count(source); }
    void clearRanScripts() { m_ran.clear(); }

private:
    QHash<QString, ScriptOutcome> m_answers;
    QStringList m_ran;
};

} // namespace quillet
