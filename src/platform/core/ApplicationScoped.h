// Objects kept for the whole run that own Qt objects (fonts, cursors, printers, images): made on
// first use and destroyed when the application object is destroyed, never by the static
// destruction at exit. A Qt plugin that ends the process with exit() (the display connection
// lost) runs static destruction after Qt's own globals have gone; what is left then is left to
// the process's end.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

// Runs `end` when the application object is destroyed; the routines given last run first.
void AtApplicationEnd(std::function<void()> end);

template <typename T>
class ApplicationScoped {
public:
    constexpr ApplicationScoped() = default;
    ApplicationScoped(const ApplicationScoped&) = delete;
    ApplicationScoped& operator=(const ApplicationScoped&) = delete;

    // Made once, whichever thread asks first.
    T& Get()
    {
        if (T* made = m_object.load(std::memory_order_acquire))
            return *made;
        std::lock_guard<std::mutex> lock(m_making);
        if (T* made = m_object.load(std::memory_order_relaxed))
            return *made;
        T* made = new T();
        m_object.store(made, std::memory_order_release);
        AtApplicationEnd([this] { delete m_object.exchange(nullptr); });
        return *made;
    }
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }

private:
    // A plain pointer: nothing is destroyed at static destruction.
    std::atomic<T*> m_object{nullptr};
    std::mutex m_making;
};
