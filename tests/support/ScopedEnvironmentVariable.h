/*
 * Saves whether the variable existed and its old value before overwriting it, so the destructor
 * can restore the value or remove a variable that did not exist.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace quillet::testing {

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_previous(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironmentVariable()
    {
        // qgetenv gives an empty value both when the variable is unset and when it is set to
        // empty, so m_wasSet picks restore or unset.
        if (m_wasSet) {
            qputenv(m_name, m_previous);
        } else {
            qunsetenv(m_name);
        }
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so name must outlive this object.
    const char* m_name;
    QByteArray m_previous;
    bool m_wasSet;
};

} // namespace quillet::testing
