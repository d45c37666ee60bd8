// Paper codes and the paper tables: classes of a code, the kinds and sizes of the paper setup
// list, preset card layouts, fixed print scales, printer paper numbers and label tapes.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// ---- Paper code ----
// Ranges of the packed paper code; digits are read with GetDigits (units digit = 1).
constexpr int kSheetCodeFirst = 100001;     // sheet codes: cards on a sheet, joined sheets
constexpr int kSheetCodeLast = 99999999;
constexpr int kLongCodeFirst = 100000000;   // long print (digit 9 = 1) and label tape (2)
constexpr int kUnknownPrinterPaper = 99999999;

// 111 standard sheet, 211 postcard, 221 envelope, 151 photo, 161 single business card,
// 171 postal transfer form, 311 user size, 11 cards on a sheet, 21 joined sheets,
// 31 long print, 41 label tape, 0 anything else.
int GetPaperClass(int nPaperCode);
// Joined sheets: digit 5 is 1 and the code lies in the sheet-code range.
bool IsPosterCode(int nPaperCode);
// Sheets across and down of a joined-sheet code (digits 3-4 and 1-2); 1 for other codes and
// for a count of 00, so a tile count never divides by zero.
int GetPosterColumns(int nPaperCode);
int GetPosterRows(int nPaperCode);

// ---- Paper kinds and their size lists (paper setup dialog) ----
// Kind list position <-> kind number (positions 8..10 hold kinds 10, 8, 9); -1 outside.
int PaperKindFromListPosition(int nPosition);
int ListPositionFromPaperKind(int nKind);

struct PaperSizeEntry {
    int nCode;               // paper code; 0 when the size and layout dialog supplies it
    int nWidth;              // sheet size in document units, portrait; 0 when supplied later
    int nLength;
    const char* pszList;     // list text (UTF-8); "" where the dialog builds it
    const char* pszMargin;   // layout-range margin text in 0.1 mm (top and bottom)
    const char* pszMarginLR; // left and right margin text
};
// Number of entries in a kind's size list; 0 for an unknown kind.
int GetPaperSizeCount(int nKind);
// Entry nIndex of kind nKind, nullptr outside the table.
const PaperSizeEntry* GetPaperSizeEntry(int nKind, int nIndex);
// Kind and size index of a code (the reverse of the size lists). The postal transfer form 256
// is the turned one (index 2) when portrait with width 2693 or landscape with width 4252.
// *pKind is -1 for a code no kind holds.
void FindPaperKindAndSize(int nPaperCode, int nOrientation, int nPaperWidth, int* pKind,
                          int* pIndex);

// Preset card layouts of the business-card sheets 1001, 1002 and 1011 (document units).
struct CardLayout {
    int nCols, nRows, nWidth, nLength, nLeft, nTop, nRight, nBottom;
};
// FALSE (and the single-card layout: 1 × 1, sizes and margins 0) for other codes.
BOOL GetPresetCardLayout(int nPaperCode, CardLayout* pLayout);

// Fixed print ratio (per 10000) of scale preset 2..13 by its absolute value; 0 for the others
// (automatic fit, free scale, or unknown).
int GetFixedScaleRatio(int nScalePreset);
// Display divisor of a roll of the given real length in 0.1 mm.
int LongPrintDivisorForLength(int nLengthTenthsMm);
// A roll is set up in whole millimetres and laid out at 1/divisor. The laid-out width or length
// (document units) of a real one in mm, to the nearest document unit; and back, the real one in
// whole mm that a laid-out length stands for (exact up to divisor 20, where one millimetre is at
// least one laid-out document unit; at divisor 30 within a millimetre).
int RollLaidOutLength(int nMm, int nDivisor);
int RollRealLengthMm(int nLaidOut, int nDivisor);

// ---- Printer papers ----
// The paper code of a printer driver's paper number; 99999999 when not known or when digit 1
// of the behaviour options (nOptions1, the page view's "op_1") is not 1.
int NormalizePrinterPaperCode(int nDmPaper, CString strPrinter, int nOptions1);
// Short name shown by the print dialog; "プロパティで確認して下さい" for unknown codes.
CString GetPrinterPaperName(int nCode);

// ---- Label tapes ----
constexpr int kNoTapeEntry = 256;
// nDirection 1: list position -> tape code; 2: tape code -> list position. kNoTapeEntry for
// positions or codes outside the maker's list and for other directions; for a maker other than
// 1-3 the first direction gives kNoTapeEntry, the second 0 (kNoTapeEntry for maker 10).
int MapLabelTapeIndex(int nDirection, int nValue, int nMaker);
// Tape width in 0.1 mm.
int GetLabelTapeWidth(int nMaker, int nTapeCode);
