// The program's own cursors, drawn in code: cursor resource 1001, shown over a selected frame's
// handles (a small square with arrows to the four sides).
#pragma once

#include <QCursor>

// The cursor of resource nId; the arrow for an id the program does not have.
QCursor LoadProgramCursor(int nId);
