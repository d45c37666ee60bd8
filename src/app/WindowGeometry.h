// The main window's size rules, as pure functions: the stored window rectangle and the widths of
// the two columns of the split window.
#pragma once

#include "platform/core/Types.h"

// The window rectangle from the stored left, top, width and height: 0, 0, 1024, 740 when the
// window would lie wholly left of or above the screen origin.
RECT InitialWindowRect(int left, int top, int width, int height);

// TRUE when a window rectangle may be stored at close (its right and bottom edges not negative).
bool MayStoreWindowRect(const RECT& rc);

// Widths of the page view and the input pane for a main window w pixels wide at dpi: the pane
// keeps (dpi × 390 + 48) / 96 when more than 30 pixels are left beside it, else both get w / 2;
// never below 10.
SIZE SplitColumnWidths(int w, int dpi);

// The input pane's width at dpi.
int InputPaneWidth(int dpi);
