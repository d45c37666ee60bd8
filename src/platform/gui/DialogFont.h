// The face every window of the program is laid out for: the Windows dialog face at 9 points,
// drawn by its installed stand-ins.
#pragma once

#include <QFont>

QFont DialogFont();
// Makes DialogFont the application's font (the program's start does this once).
void ApplyDialogFont();
