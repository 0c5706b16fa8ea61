#pragma once

#include <functional>
#include <memory>

namespace quillet {

// A shared component that is made the first time someone needs it, by the factory the
// entry point gives. Those that only want to know whether it exists yet ask ifCreated().
template <typename T> class LazyInstance {
public:
    explicit LazyInstance(std::function<std::unique_ptr<T>()> factory)
        : m_factory(std::move(factory))
    {
    }

    T& get()
    {
        if (!m_instance) {
            m_instance = m_factory();
        }
        return *m_instance;
    }
    T* ifCreated() const { return m_instance.get(); }

private:
    std::function<std::unique_ptr<T>()> m_factory;
    std::unique_ptr<T> m_instance;
};

} // namespace quillet
