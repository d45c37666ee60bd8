// The text-entry dialog's rules that need no window: the remembered-text header, the checks of
// an entered text, pasted-text processing, the decoration bookkeeping of an edit, the merge state
// codes, the sample strip's hit test and the packed notice and option words.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <QString>

namespace inputdlg {

// ---- Remembered text ("@$%;+&" + kind digit + split header + text) ----
extern const char kTextMarker[];   // "@$%;+&"
// The split header of a placement text: "Gyou" (by lines) or "Moji" (by characters) and the
// count as "%3d"; nSplitKind 0 gives "".
CString SplitHeader(int nSplitKind, int nCount);
// What 文字復活 takes from the document's last text.
struct RestoredText {
    CString strText;        // the text itself
    BOOL bPlacement = FALSE; // kind 2: a placement text of the new-text dialog
    int nSplitKind = 0;     // 1 by lines, 2 by characters, 0 none
    int nCount = 0;         // the split count of the header
};
RestoredText ParseLastText(const CString& strLast);
// 文字復活 is offered in the new-text dialog for a text of kind 1 or 2 only.
BOOL CanRestoreText(int nMode, const CString& strLast);

// ---- Checks of an entered text ----
enum class TextCheck { Ok, Empty, TooLong, OnlyLineBreaks };
// bNoLimit: the character limit does not apply (placement, or simple merge split by lines).
TextCheck CheckEnteredText(const CString& strText, int nCharLimit, BOOL bNoLimit);
CString TextCheckMessage(TextCheck check, int nCharLimit, int nLength);

// ---- Merge and placement codes ----
// State code of a new simple merge frame: split by lines every n lines, or by n characters.
inline int LineMergeStateCode(int nLines) { return 70029 + nLines * 100000; }
inline int CharMergeStateCode(int nChars) { return 120009 + nChars * 10; }

// ---- Pasted text ----
// Cells of the first line of a pasted table (TAB-separated); 1 for a line without a TAB.
int CountFirstLineCells(const CString& strPiece);
// Line ends become CR LF. With bShift a TAB ends a line too and a bare LF is kept as a line
// end (a table copied with LF line ends keeps its rows); without it TABs are dropped.
CString NormalizePastedPiece(const CString& strPiece, BOOL bShift);
BOOL EndsWithLineBreak(const CString& strText);
CString DropLastLineBreak(const CString& strText);
CString RemoveHalfWidthQuotes(const CString& strText);

// ---- Decoration bookkeeping ----
// One edit of the text as the decoration list counts it: the 1-based character position of the
// change and the characters removed and added there, line breaks not counted.
struct EditSpan {
    int nPos = 1;
    int nRemoved = 0;
    int nAdded = 0;
};
// The span of an edit that replaced nRemoved units at nAt of strBefore by nAdded units (the edit
// widget's own report). A report that does not fit the two texts is replaced by the span between
// their common start and common end.
EditSpan CountEditSpan(const QString& strBefore, const QString& strAfter, int nAt, int nRemoved,
                       int nAdded);
// The decoration list after the edit: entries behind the change move by what was removed and
// then by what was added.
CString FollowDecorations(const CString& strList, const EditSpan& span);
// The entry "start#end#colour" of a partial colour over the selection [nSelStart, nSelEnd) of
// the edit's text (positions in its units).
CString PartialColorEntry(const QString& strText, int nSelStart, int nSelEnd, COLORREF cr);


// ---- Sample strip of the new-text dialog ----
// Result code of a click at (x, y) relative to the strip's first cell (96-dpi units); 0 for no
// sample.
int HitTestSample(int x, int y);

// ---- Notices and options (packed decimal words of the page view) ----
// The message-display word from the seven checks of the settings: digit k = check k, digit 8 = 1.
int MessageFlagsFromChecks(const BOOL bChecks[7]);
BOOL IsNoticeShown(int nFlags, int nNotice);
// The word with the digit of notice nNotice (1011-1017) cleared.
int SwitchOffNotice(int nFlags, int nNotice);
// The behaviour options as the six checks of the options mode show them.
struct Options {
    BOOL bBeyondRange = FALSE;      // 1022: op_1 digit 2 = 1
    BOOL bNewWithoutRange = FALSE;  // 1042: op_2 digit 6 = 0
    BOOL bPaperFollows = FALSE;     // 1023: op_1 digit 3 = 1
    BOOL bInheritFormat = FALSE;    // 1024: op_1 digit 4 = 0
    BOOL bCtrlEnter = FALSE;        // 1025: op_1 digit 5 = 0
    BOOL bRecentFiles = FALSE;      // 1026: op_2 digit 4 = 1
};
Options OptionsFromWords(int nOptions1, int nOptions2);
// Writes the checks into the two words; the other digits stay.
void OptionsToWords(const Options& o, int* pOptions1, int* pOptions2);
// The painted text of notice nMode (1011-1017).
CString NoticeText(int nMode);

} // namespace inputdlg
