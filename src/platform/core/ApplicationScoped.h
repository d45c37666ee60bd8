// Objects kept for the whole run that own Qt objects (fonts, cursors, printers, images): made on
// first use and destroyed when the application object is destroyed, never by the static
// destruction at exit. A Qt plugin that ends the process with exit() (the display connection
// lost) runs static destruction after Qt's own globals have gone; what is left then is left to
// the process's end.
#pragma once

#include <functional>

// Runs `end` when the application object is destroyed; the routines given last run first.
void AtApplicationEnd(std::function<void()> end);

template <typename T>
class ApplicationScoped {
public:
    constexpr ApplicationScoped() = default;
    ApplicationScoped(const ApplicationScoped&) = delete;
    ApplicationScoped& operator=(const ApplicationScoped&) = delete;

    T& Get()
    {
        if (!m_object) {
            m_object = new T();
            AtApplicationEnd([this] {
                delete m_object;
                m_object = nullptr;
            });
        }
        return *m_object;
    }
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }

private:
    // A plain pointer: nothing is destroyed at static destruction.
    T* m_object = nullptr;
};
