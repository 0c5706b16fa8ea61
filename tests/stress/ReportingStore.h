#pragma once

#include "StoredValueDigest.h"

#include "platform/PreferencesStore.h"

#include <unistd.h>

namespace quillet::stress {

// Passes every call to the store it wraps and tells standard output, one line at a time
// and unbuffered, which write begins and which has returned:
//   "begin <key> <digest>", "done <key> <digest>", "failed <key>",
//   "removing <key>...", "removed <key>..."
class ReportingStore final : public PreferencesStore {
public:
    explicit ReportingStore(PreferencesStore& inner)
        : m_inner(inner)
    {
    }

    std::optional<PreferenceValue> value(const QString& key) const override
    {
        return m_inner.value(key);
    }

    bool setValue(const QString& key, const PreferenceValue& value) override
    {
        const QByteArray digest = valueDigest(value);
        say("begin " + key.toUtf8() + ' ' + digest);
        const bool written = m_inner.setValue(key, value);
        say(written ? "done " + key.toUtf8() + ' ' + digest : "failed " + key.toUtf8());
        return written;
    }

    bool remove(const QString& key) override { return removeKeys({key}); }

    bool removeKeys(const QStringList& keys) override
    {
        if (keys.isEmpty()) {
            return m_inner.removeKeys(keys);
        }
        const QByteArray list = keys.join(QLatin1Char(' ')).toUtf8();
        say("removing " + list);
        const bool removed = m_inner.removeKeys(keys);
        say((removed ? "removed " : "failed ") + list);
        return removed;
    }

    QStringList keys() const override { return m_inner.keys(); }

    static void say(const QByteArray& line)
    {
        const QByteArray withEnd = line + '\n';
        qsizetype written = 0;
        while (written < withEnd.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, withEnd.constData() + written,
                                      static_cast<size_t>(withEnd.size() - written));
            if (n <= 0) {
                ::_exit(3);
            }
            written += n;
        }
    }

private:
    PreferencesStore& m_inner;
};

} // namespace quillet::stress
