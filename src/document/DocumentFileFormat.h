// Shared pieces of the layout document file format: the version, the item counts per kind and
// version, the 96-dpi coordinate conversion and the fixed-width number fields.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

namespace docfile {

constexpr int kVersion = 24400;          // the version this program writes
constexpr int kFirstIdVersion = 22100;   // frames carry an eight-digit identifier from here on
constexpr int kImageBlock = 49999;       // image bytes are copied in blocks of this size

// Coordinates and lengths in the file are tenths of a pixel at 96 dpi; in memory layout units
// of the screen (nDpi). Both directions round halves away from zero.
int ToFile(int nValue, int nDpi);
int FromFile(int nValue, int nDpi);
// The margin string's four 5-digit groups, each converted as a length.
CString MarginsToFile(const CString& strMargins, int nDpi);
CString MarginsFromFile(const CString& strMargins, int nDpi);
// The last eight characters of "00000000%d".
CString FormatFrameId(int nId);

// Items of the geometry and attribute lines of a frame kind (1 text, 2 image, 3 arrow) in a
// file of version nVersion; 0 for an unknown kind.
int GeometryItems(int nKind, int nVersion);
int AttributeItems(int nKind, int nVersion);

// Cuts a document line at every comma: k commas give k + 1 items, an empty line none. No
// trail byte of code page 932 is a comma, so the cut is byte-wise and linear.
void SplitItems(CStringArray* pOut, const CString& strLine);

// Whether ParseFrameLines would take the three lines: 0 they make a frame, 11 an item count is
// wrong or a work image is not named by a plain file name, -1 an unknown kind (nothing added).
int CheckFrameLines(int nVersion, const CString& strLine1, const CString& strLine2,
                    const CString& strLine3);

// The header line's version and the number of items it must have: the old "lupoka" marker is
// 10200 with 21 items, versions up to 10300 read as 10300 with 21, up to 23500 have 36, later
// ones 51. 0 items for a line that is no layout document's; a version above kVersion is given
// as it stands, with 0 items.
int HeaderItems(const CString& strLine0, int* pVersion);

// Whether the text part's lines have the shape of a layout document this program reads, judged
// without a document: the status the reader would give for its header, font block and frame
// lines (0 sound, 1 no layout document, a newer version, 10 more than nFrameLimit frames, 11
// damaged, 21 no line at all). Values inside the items are the reader's to judge.
int CheckDocumentLines(const CStringArray& lines, int nFrameLimit);

// The text part of a document file saved as UTF-8 (by a UTF-8 editor): its bytes are not code
// page 932 but are UTF-8 text as the merge data files take it. Pure ASCII is both, and is read
// as it is.
bool IsUtf8TextPart(const CStringArray& lines);
// Turns such lines into code page 932, a leading byte order mark dropped. A character code page
// 932 cannot hold becomes "?"; FALSE then, and *pUnencodable names the lines and characters
// ("3 行目：<U+9DD7>", one line each, at most five).
BOOL ConvertUtf8TextPart(CStringArray* pLines, CString* pUnencodable);

} // namespace docfile
