// Automatic line breaking of text frames with the Japanese kinsoku rules, and CTextLine, the
// record of one laid-out line that the text renderer fills and measures.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

// One laid-out line of a text frame. The renderer creates one per line on the heap and keeps
// them, in line order, in a CPtrArray.
class CTextLine {
public:
    CString m_strText;     // the line without its line end
    CString m_strWidths;   // "1"/"2" per character (UpdateLinePatterns)
    CString m_strPairs;    // "1" where this and the next character are both single-byte
    int m_nGaps = 0;       // neighbouring pairs that are not two single-byte characters
    int m_nPairs = 0;      // neighbouring pairs of two single-byte characters
    int m_nMeasured = 0;   // sum of the measured advances at the drawing font
    int m_nWidth = 0;      // layout width in 1/100 half-width units, spacing applied
    int m_nGapShare = 0;   // extra length given to the gaps
    int m_nPairShare = 0;  // extra length given to the single-byte pairs
};

// ---- Kinsoku ----
// Characters that may not begin a line (closing marks) and that may not end one (opening marks).
// pChar points at one character of nBytes bytes (1 or 2).
BOOL IsLineStartForbidden(const char* pChar, int nBytes);
BOOL IsLineEndForbidden(const char* pChar, int nBytes);

// Breaks a CR LF text so that no line is much wider than nColumn half-width units: a line
// breaks before the first character that finds it nColumn or more wide; up to two closing marks
// hang past the column; an opening mark moves to the next line with the character after it.
// Appends "1" per line end of the text and "0" per inserted break to *pBreaks, in text order.
// An invalid text gives "" and leaves *pBreaks as it was.
CString WrapTextKinsoku(CString strText, int nColumn, CString* pBreaks);

// ---- Line records ----
// Sets every line's m_strWidths from its m_strText.
void UpdateLinePatterns(CPtrArray* pLines);
// Fills pairs, counters and m_nWidth of every line (spacing nSpacing, single-byte pairs at
// nPairPercent of it, nEndSpacing at the line end) and returns nAvailable * 10000 / the widest
// m_nWidth (1 when that is 0).
int CalcLineFitScale(CPtrArray* pLines, int nAvailable, int nSpacing, int nPairPercent,
                     int nEndSpacing);
