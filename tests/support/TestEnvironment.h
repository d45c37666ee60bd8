// Every test program runs with HOME (and the XDG folders) pointed at a fresh temporary folder,
// so settings, documents and work files never touch the user's own.
#pragma once

#include <QString>

namespace testenv {

// Sets HOME to a new temporary folder; call before anything reads the environment.
void IsolateHome();
// The temporary home of this run.
QString HomeFolder();

} // namespace testenv
