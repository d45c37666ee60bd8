// The program's own cursors, drawn in code: cursor resource 1001, shown over a selected frame's
// handles (a small square with arrows to the four sides), at the screen's device pixel ratio.
#pragma once

#include <QCursor>

// The cursor of resource nId, drawn for a screen of that device pixel ratio; the arrow for an id
// the program does not have.
QCursor LoadProgramCursor(int nId, qreal ratio = 1.0);
