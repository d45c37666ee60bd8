// Toolbar 128: the command of each button, left to right (0 = separator), with its tool tip.
#pragma once

#include <vector>

struct ToolbarButton {
    unsigned id;          // 0 for a separator
    const char* tooltip;  // UTF-8
};

const std::vector<ToolbarButton>& Toolbar128();

class QIcon;
class QString;
// The button picture of a toolbar command: the standard theme icon that names it, else the
// program's own drawing, greyed and faint on a disabled button; null only for an id that is no
// toolbar button.
QIcon ToolbarIcon(unsigned id);
// The program's own drawing of a toolbar command (a resource path), "" for no button.
QString ToolbarOwnIconPath(unsigned id);
