/*
 * Keeps preferences in a hash and counts write operations, not changed values.
 */
#include "platform/testing/MemoryPreferencesStore.h"

namespace quillet {

std::optional<PreferenceValue> MemoryPreferencesStore::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

bool MemoryPreferencesStore::setValue(const QString& key, const PreferenceValue& value)
{
    m_values.insert(key, value);
    // Counts even when the stored value is the same.
    ++m_writeCount;
    return true;
}

bool MemoryPreferencesStore::remove(const QString& key)
{
    // Removing a key that is absent still counts as a write.
    m_values.remove(key);
    ++m_writeCount;
    return true;
}

bool MemoryPreferencesStore::removeKeys(const QStringList& keys)
{
    for (const QString& key : keys) {
        m_values.remove(key);
    }
    // An empty key list still counts as one write.
    ++m_writeCount;
    return true;
}

QStringList MemoryPreferencesStore::keys() const
{
    return m_values.keys();
}

} // namespace quillet
