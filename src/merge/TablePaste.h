// Cells pasted from a spreadsheet: tab-separated rows of code page 932 text. A field in double
// quotes may hold TABs and line breaks, "" inside it is one ", and the outer quotes go; a cell
// that is not a well-formed quoted field is taken as it stands, quotes and all.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

#include <QString>

// The most items (columns) a record may have.
constexpr int kMaxPastedItems = 100;
// The most characters a paste takes (about a second of work); a larger one is refused whole.
constexpr qsizetype kMaxPastedChars = 10000000;

enum class PasteResult {
    Ok,
    Empty,           // nothing but line breaks
    Ragged,          // a row has another number of cells than the first
    TooManyItems,    // more than kMaxPastedItems columns
};

// Splits text into cells, record after record; *pItems = the first row's cell count. A final
// line break is ignored; a last row may be shorter than the others (its record stays
// incomplete) but not longer. Line breaks inside a cell become CRLF. On failure *pCells and
// *pItems are left unchanged.
PasteResult ParsePastedTable(const CString& text, CStringArray* pCells, int* pItems);

// The message shown for a failed paste ("" for Ok).
CString PasteResultMessage(PasteResult result);

// The message that refuses a paste of more than kMaxPastedChars characters.
CString PasteTooLargeMessage();
// The characters that code page 932 cannot hold, as the paste names them: a few to a line and
// at most a screenful of lines, then the count of those left out.
CString FormatUnconvertibleList(const QString& lost);
