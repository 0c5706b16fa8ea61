#pragma once

#include "platform/PreferencesStore.h"

#include <QHash>

namespace quillet {

// A preferences store that lives only as long as the object.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    std::optional<PreferenceValue> value(const QString& key) const override;
    bool setValue(const QString& key, const PreferenceValue& value) override;
    bool remove(const QString& key) override;
    // Counts as one write.
    bool removeKeys(const QStringList& keys) override;
    QStringList keys() const override;

    // Number of successful writes and removals, so tests can tell that nothing was written.
    int writeCount() const { return m_writeCount; }

private:
    QHash<QString, PreferenceValue> m_values;
    int m_writeCount = 0;
};

} // namespace quillet
