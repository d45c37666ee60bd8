// Borderless registration records: their layout, the table of papers that can be registered,
// the registration file and (from the document's printer choice) the printer name they name.
#pragma once

#include "document/PrinterChoice.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <ctime>

// ---- Records ----
// A record is a 63-character code, a TAB and the names part (printer, overflow name, paper
// identification name, print-quality name, TAB-separated). CDravinelDoc::GetCutFreeItem reads
// it, CDravinelDoc::BuildCutFreeRecord builds it.
constexpr int kCutFreeCodeLength = 63;

// Item nItem (1-12 of the code, 20-23 the names) of strRecord; "" for other items and for an
// empty record. A short record gives shorter or empty items.
CString CutFreeItemOf(int nItem, const CString& strRecord);
// The record of the given values at the given stamp time (nullptr: items 9 and 10 of strBase).
// Keep markers take strBase's values: 0 for the paper index and both resolutions, 100000000
// for the six signed values, "" for the names. Values are held within the code's field widths.
CString ComposeCutFreeRecord(CString strKind, int nPaperIndex, int nResolution,
                             int nBorderlessResolution, int nPosX, int nPosY, int nWidthCorr,
                             int nLengthCorr, int nOffsetX, int nOffsetY, const std::tm* pStamp,
                             CString strNames, CString strBase);
// A record with a complete code: "1", two digits, "1", a mark "3" or "5", digits and signs
// where the items stand, then a TAB. Other lines of the file are kept but never offered.
bool IsCutFreeRecordValid(const CString& strRecord);
// A document's record applies to printing only when it begins with "1" (a switched-off one
// begins with "@") and is well-formed: a damaged record is never applied.
bool IsCutFreeRecordInForce(const CString& strRecord);
// A registration name may not hold TAB, CR, LF or ",": they would split the record or the
// document's line. With bTell the refusal is shown as a message.
BOOL IsCutFreeNameAllowed(const CString& strName, BOOL bTell);

// ---- Papers that can be registered ----
// nWhat 0 paper index, 1 width and 2 length in 1/600 inch, 3 width and 4 length in mm; 0 for a
// code not in the table (user size included); nPaperCode for any other nWhat.
int GetCutFreePaperInfo(int nPaperCode, int nWhat);
// "　Ａ４　(210×297)" and so on; "" for codes not in the list.
CString GetCutFreePaperListName(int nPaperCode);
// nIndex 0: the paper code of the short name strName; else the paper code of paper index
// nIndex. 0 when nothing matches.
int PaperCodeFromCutFreeIndex(int nIndex, CString strName);
// nDirection 0: the number of list entries (11); 1: paper index -> list position; 2: list
// position (1-12) -> paper index; 0 for unknown values and directions.
int MapCutFreePaperIndex(int nDirection, int nValue);

// ---- Registration file "lupofuti.lff" in the settings folder ----
CString CutFreeFilePath();
// Writes the file anew from pLines (nullptr: none); a line equal to a non-empty strOld becomes
// strNew, and strNew is appended when strOld is empty or no longer in the file. Lines of the
// old file that are not records and are missing from pLines are kept. The old file is replaced
// only by a completely written new one. FALSE on success, TRUE after a message.
BOOL WriteCutFreeFile(CStringArray* pLines, CString strNew, CString strOld);
