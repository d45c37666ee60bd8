#include "platform/core/ApplicationScoped.h"

#include <QCoreApplication>

#include <vector>

namespace {

std::mutex g_routinesLock;

// Never destroyed: the routines may be asked for after static destruction has begun.
std::vector<std::function<void()>>& Routines()
{
    static auto* routines = new std::vector<std::function<void()>>;
    return *routines;
}

void RunRoutines()
{
    // A routine may make what it ends again (a cache asked for by another's destructor): those
    // run at the next application's end.
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(g_routinesLock);
        now.swap(Routines());
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        (*it)();
}

} // namespace

void AtApplicationEnd(std::function<void()> end)
{
    std::lock_guard<std::mutex> lock(g_routinesLock);
    if (Routines().empty())
        qAddPostRoutine(RunRoutines);
    Routines().push_back(std::move(end));
}
