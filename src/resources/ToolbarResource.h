// Toolbar 128: the command of each button, left to right (0 = separator), with its tool tip.
#pragma once

#include <vector>

struct ToolbarButton {
    unsigned id;          // 0 for a separator
    const char* tooltip;  // UTF-8
};

const std::vector<ToolbarButton>& Toolbar128();

class QIcon;
// The button picture of a toolbar command: a 16 × 16 glyph drawn from its short label.
QIcon ToolbarIcon(unsigned id);
