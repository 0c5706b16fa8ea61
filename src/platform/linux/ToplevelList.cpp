#include "platform/linux/ToplevelList.h"

namespace quillet {

bool ToplevelList::update(const ToplevelWindow& window, bool activated)
{
    const std::optional<ToplevelWindow> before = activeWindow();
    if (const qsizetype index = indexOf(window.id); index >= 0) {
        m_windows[index] = window;
    } else {
        m_windows.append(window);
    }
    const bool wasActivated = m_activated.contains(window.id);
    if (activated && !wasActivated) {
        m_activated.append(window.id);
    } else if (!activated && wasActivated) {
        m_activated.removeAll(window.id);
    }
    return activeWindow() != before;
}

bool ToplevelList::remove(const QString& id)
{
    const std::optional<ToplevelWindow> before = activeWindow();
    if (const qsizetype index = indexOf(id); index >= 0) {
        m_windows.removeAt(index);
    }
    m_activated.removeAll(id);
    return activeWindow() != before;
}

bool ToplevelList::setActiveWindow(const std::optional<ToplevelWindow>& window)
{
    const std::optional<ToplevelWindow> before = activeWindow();
    m_activated.clear();
    if (window) {
        update(*window, true);
    }
    return activeWindow() != before;
}

bool ToplevelList::clear()
{
    const bool hadActive = !m_activated.isEmpty();
    m_windows.clear();
    m_activated.clear();
    return hadActive;
}

std::optional<ToplevelWindow> ToplevelList::activeWindow() const
{
    if (m_activated.isEmpty()) {
        return std::nullopt;
    }
    return m_windows.at(indexOf(m_activated.constLast()));
}

qsizetype ToplevelList::indexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        if (m_windows.at(i).id == id) {
            return i;
        }
    }
    return -1;
}

} // namespace quillet
