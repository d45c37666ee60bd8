// The program's icon, shown by every window it opens (the desktop's installed icon where there
// is one, else the drawing built into the program).
#pragma once

class QIcon;

QIcon ProgramIcon();
