// The borderless registration's steps that need no window: the 2 x 2 poster of the paper to
// register, the measurement sheet's job text, the texts shown around the printer's property
// sheet, the test of the printer's offsets, the closing report and the new paper identification
// name of a corrected provisional registration.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>

namespace cutfree {

// ---- Set-up of the document ----
// The paper code of a poster of 2 x 2 sheets of borderless paper index p: p * 100000 + 10202.
int PosterCodeOf(int nPaperIndex);
// The sheet's size in 1/600 inch of a borderless paper code, exchanged for landscape (2).
void SheetSizeOf(int nPaperCode, int nOrientation, int* pWidth, int* pLength);
// Pages of the measurement sheet: 2 for Ｌ版 (paper index 21) and 名刺単票 (31), else 1.
int SheetPagesOf(int nPaperIndex);
// "KattoFuyou@<pages>@<printer>@はみ出し量@用紙名" for a borderless paper code.
CString JobTextOf(int nPaperCode, const CString& strPrinter);

// ---- Names ----
// The four names of a names part (printer, overflow, paper identification, print quality);
// FALSE when it has fewer than four fields.
BOOL SplitNames(const CString& strNames, CString names[4]);
// The names part with its paper identification name (field 3) replaced.
CString WithPaperName(const CString& strNames, const CString& strPaperName);
// The paper identification name of a corrected provisional registration:
// "取りあえずの新規登録を修正_(n)" for the first n from 1 whose names part `taken` does not hold.
CString ProvisionalFixName(const CString& strNames, const std::function<bool(const CString&)>& taken);

// ---- Printer ----
// The instruction before the property sheet at normal printing.
CString NormalPrintingText(const CString& strQuality);
// The instruction before the property sheet at borderless printing.
CString BorderlessPrintingText(const CString& strOverflow, const CString& strQuality);
// TRUE when the printer's offsets after switching to borderless printing still equal, in
// either direction, the normal ones kept as items 11 and 12 of strRecord.
BOOL OffsetsLookNormal(const CString& strRecord, int nOffsetX, int nOffsetY);

// ---- Reports ----
// The report after a registration, from its names part.
CString RegisteredReport(const CString& strNames);
// The report after a provisional registration got its new paper identification name; nCode 35
// (size correction) adds the advice to rename it.
CString ProvisionalRenamedReport(const CString& strName, int nCode);

} // namespace cutfree
