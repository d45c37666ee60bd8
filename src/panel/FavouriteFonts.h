// The favourite fonts file "lupooki.lof" of the settings folder and the arithmetic of the font
// list grid. Plain functions over strings and numbers: no window is needed to use or test them.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

#include <QByteArray>

namespace favourites {

// The marker of the first line, compared exactly (case included).
extern const char* const kMarker;   // "okiniiri"
// A name longer than this, or more names than kMaxNames, ends the sound part of a file.
constexpr int kMaxNameBytes = 255;
constexpr int kMaxNames = 1000;

// The faces of a file's bytes (LF or CR LF line ends). Without the marker line: none. A line
// that is not sound (a control byte, broken code page 932, over-long) ends the reading there;
// empty lines are skipped.
CStringArray Parse(const QByteArray& data);
// The file's bytes: the marker and one face per line, every line ended with CR LF.
QByteArray Format(const CStringArray& faces);

// Reads strPath into *pFaces; FALSE (and *pFaces unchanged) when the file cannot be opened or
// is no regular file.
bool ReadFile(const CString& strPath, CStringArray* pFaces);
// Writes through a temporary file renamed over the old one (a link at strPath is replaced, not
// followed: the file is the program's own); FALSE when it could not be written (the old file
// then stays as it was).
// *pDiskFull tells a failure for want of room.
bool WriteFile(const CString& strPath, const CStringArray& faces, bool* pDiskFull = nullptr);

// ---- The font list grid: a page holds 2 x rows names, filled column by column ----
// Pages of n names (at least 1 for the counter), and the last page, max(0, ceil(n / (2 rows)) - 1).
int PageCount(int nNames, int nRows);
int LastPage(int nNames, int nRows);
// Page, row and column of index i.
void CellOf(int nIndex, int nRows, int* pPage, int* pRow, int* pColumn);
// The index under panel point (x, y) of page nPage, or -1 outside the grid (nWidth the grid's
// width, nCell the row height, nHeight the panel's height).
int IndexAt(int x, int y, int nPage, int nRows, int nWidth, int nCell, int nHeight);

} // namespace favourites
