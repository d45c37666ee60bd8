/*
 * Matches a document's paper to the driver's list, writes it into the printer settings and
 * converts printer lengths. The first character of the choice string carries the state:
 * PutPaperOnPrinter writes settings only while it is "0" and then turns it into "1", so a second
 * call with the same string only looks the paper up. FindDriverPaper does the search by code, on
 * portrait sizes. OverlapTotalFor builds on PrinterDotsToMm for the unprintable part of an
 * overlap.
 */
#include "print/PrinterSelection.h"

#include "document/PackedDigits.h"
#include "paper/CutFreeRecord.h"
#include "paper/PaperTables.h"
#include "platform/core/TextCodec.h"

#include <cmath>
#include <cstdlib>
#include <utility>

void EnumPrinterNames(CStringArray* pNames)
{
    if (!pNames)
        return;
    const CStringArray names = ThePrinter().PrinterNames();
    pNames->RemoveAll();
    for (int i = 0; i < names.GetSize(); ++i)
        pNames->Add(names[i]);
}

BOOL IsPendingPrinterChoice(const CString& strChoice)
{
    const CString kind = strChoice.Left(1);
    return kind == "9" || kind == "8" || kind == "7";
}

CString ChoiceReadyForPaper(const CString& strChoice)
{
    return strChoice.Left(1) == "7" ? CString("0") : "0" + strChoice.Mid(1);
}

CString ChoicePaperApplied(const CString& strChoice)
{
    return strChoice.Left(1) == "7" ? CString("1") : "1" + strChoice.Mid(1);
}

int FindDriverPaper(const std::vector<PrinterPaper>& papers, int nWanted, int nWidth, int nLength)
{
    int byNumber = -1;
    for (int i = 0; i < int(papers.size()); ++i)
        if (papers[i].number == nWanted)
            byNumber = i;
    // A number whose listed size differs is not accepted here; the search by size below then
    // decides.
    if (byNumber >= 0) {
        const PrinterPaper& p = papers[byNumber];
        if (nWanted == DMPAPER_USER || (nWidth == 0 && nLength == 0)
            || (p.width == nWidth && p.length == nLength))
            return byNumber;
    }
    // The limit is strict: a wanted 2100 accepts 2109 but not 2110.
    for (int i = 0; i < int(papers.size()); ++i)
        if (std::abs(papers[i].width - nWidth) < 10 && std::abs(papers[i].length - nLength) < 10)
            return i;
    return -1;
}

int PutPaperOnPrinter(PrinterBackend& printer, CString* pChoice, const PaperOnPrinter& paper)
{
    // A null pChoice acts as "0", so the settings are written for such a caller.
    CString choice = pChoice ? *pChoice : CString("0");
    if (paper.bCheckOption && GetDigits(3, 3, paper.nOptions1) == 0)
        return 0;
    const int code = paper.nCode;
    const bool landscape = paper.nOrientation == 2;
    // The ninth digit from the right tells tape from roll: 200001234 is a tape, looked up under
    // its low four digits, 1234.
    const bool labelTape = code >= 100000000 && GetDigits(9, 9, code) == 2;
    const bool roll = code >= 100000000 && GetDigits(9, 9, code) == 1;
    int width = paper.nWidth, length = paper.nLength;
    // The size arrives crossed in landscape, while the driver's list is searched in portrait.
    if (landscape)
        std::swap(width, length);
    int wanted = code;
    if (code == 257)
        wanted = DMPAPER_USER;
    else if (labelTape)
        wanted = GetDigits(1, 4, code);
    else if (roll)
        wanted = DMPAPER_USER;
    // A sheet of cards or of joined sheets on the user size has no size of the tables: it goes
    // as a user size, the document's own sheet. Other joined sheets ask for their sheet's paper,
    // always portrait.
    const bool onSheet = code >= kSheetCodeFirst && code <= kSheetCodeLast;
    const int sheet = onSheet ? PaperCodeFromCutFreeIndex(GetDigits(6, 7, code), CString()) : 0;
    if (onSheet && sheet == 257) {
        wanted = DMPAPER_USER;
    } else if (onSheet && GetDigits(5, 5, code) == 1) {
        wanted = sheet;
        width = GetCutFreePaperInfo(sheet, 3) * 10;
        length = GetCutFreePaperInfo(sheet, 4) * 10;
    }
    // With an empty paper list this value is returned and the settings stay untouched, yet the
    // choice string is still marked as applied.
    int result = wanted;
    const std::vector<PrinterPaper> papers = printer.Papers();
    if (!papers.empty()) {
        int match = -1;
        // A lookup by name, or of the current paper with -10, only finds the number to return;
        // neither branch writes settings.
        if (!paper.strName.IsEmpty()) {
            for (int i = 0; i < int(papers.size()) && match < 0; ++i)
                if (papers[i].name == paper.strName)
                    match = i;
            if (match >= 0)
                result = papers[match].number;
        } else if (code == -10) {
            for (int i = 0; i < int(papers.size()) && match < 0; ++i)
                if (papers[i].number == printer.Settings().paper)
                    match = i;
            if (match >= 0)
                result = papers[match].number;
        } else {
            match = FindDriverPaper(papers, wanted, width, length);
            if (match >= 0)
                result = papers[match].number;
            if (choice.Left(1) == "0") {
                PrinterSettings& s = printer.Settings();
                if (wanted != DMPAPER_USER && !labelTape && !roll) {
                    if (match >= 0) {
                        s.paper = result;
                    } else {
                        s.paper = DMPAPER_A4;
                        result = -1;
                    }
                } else {
                    // Sizes the printer is given as they are: the document's own sheet (a roll's
                    // real size, whichever number the paper was looked for by), portrait.
                    const int sheetCode = paper.nSheetCode != 0 ? paper.nSheetCode : code;
                    const bool rollSheet = GetPaperClass(sheetCode) == 31;
                    // A roll's size comes divided by the low three digits of its code, so it is
                    // multiplied back. A code ending in 003 with width 500 gives 1500; the minimum
                    // of 1 covers 000.
                    const int divisor = rollSheet ? std::max(1, GetDigits(1, 3, sheetCode)) : 1;
                    int w = paper.nWidth * divisor, l = paper.nLength * divisor;
                    // The laid-out sheet replaces the size only when both sides are known. Off a
                    // roll, 4960 document units become (4960 * 254 + 300) / 600 = 2100.
                    if (paper.nSheetWidth > 0 && paper.nSheetLength > 0) {
                        w = rollSheet ? RollRealLengthMm(paper.nSheetWidth, divisor) * 10
                                      : DocUnitsToTenthsMm(paper.nSheetWidth);
                        l = rollSheet ? RollRealLengthMm(paper.nSheetLength, divisor) * 10
                                      : DocUnitsToTenthsMm(paper.nSheetLength);
                    }
                    // Back to portrait, because the orientation travels in its own setting below.
                    if (landscape)
                        std::swap(w, l);
                    // A roll or tape goes by the driver's paper only where that paper is its size:
                    // the driver's own numbers share nothing with the tape codes, and a roll's
                    // number match was made on its divided size. Every other size travels as a
                    // custom size.
                    const bool listed = match >= 0 && (labelTape || roll)
                                        && std::abs(papers[match].width - w) < 10
                                        && std::abs(papers[match].length - l) < 10;
                    s.paper = listed ? result : DMPAPER_USER;
                    // A side of 0 or less leaves the printer's earlier value in place.
                    if (w > 0)
                        s.paperWidth = w;
                    if (l > 0)
                        s.paperLength = l;
                }
                if (paper.nOrientation == 1 || paper.nOrientation == 2)
                    s.orientation = paper.nOrientation;
            }
        }
    }
    // Done even when the paper was not found, so the A4 fallback is not written again until the
    // choice starts with "0".
    if (pChoice)
        *pChoice = ChoicePaperApplied(choice);
    return result;
}

int PrinterDotsToMm(int nDots, int nResolution, int nScale)
{
    if (nResolution <= 0)
        return 0;
    // Rounding the absolute value keeps both signs symmetric: 50 dots at 600 dpi and scale 10 give
    // 21.17, hence 21, and -50 gives -21.
    const double v = std::floor(std::fabs(double(nDots) * nScale) / nResolution * 25.4 + 0.5);
    return nDots < 0 ? -int(v) : int(v);
}

int DocUnitsToTenthsMm(int nValue)
{
    // The product is taken in 64 bits, as 254 times a length above about 8.4 million would
    // overflow an int.
    return int((static_cast<long long>(nValue) * 254 + 300) / 600);
}

int OverlapTotalFor(int nOverlapCode, int nOffsetX, int nOffsetY, int nFarX, int nFarY, int nResolution)
{
    // Digit 1 switches the overlap on; with any other value the remaining digits are ignored.
    if (GetDigits(1, 1, nOverlapCode) != 1)
        return 0;
    int h = GetDigits(2, 5, nOverlapCode);
    int v = GetDigits(6, 9, nOverlapCode);
    // Code 1030002001 holds 200 across and 300 down. With offset and far margin of 60 dots each at
    // 600 dpi, both grow by 508, and the total is 80800708.
    if (nOverlapCode >= 1000000000 && nOverlapCode <= 1999999999) {
        h += PrinterDotsToMm(nFarX + nOffsetX, nResolution, 100);
        v += PrinterDotsToMm(nFarY + nOffsetY, nResolution, 100);
    }
    return v * 100000 + h;
}

CString FormatUnprintableMargins(const CString& strPrinter, int nTop, int nBottom, int nLeft, int nRight)
{
    // Tenths are split into whole and decimal digits, so 42 reads 4．2.
    CString text;
    text.Format(J("%s では\n用紙端から次の範囲は印刷されません\n\n上　%d．%dミリ\n下　%d．%dミリ\n左　%d．%dミリ\n右　%d．%dミリ"),
                (const char*)strPrinter, nTop / 10, nTop % 10, nBottom / 10, nBottom % 10, nLeft / 10, nLeft % 10,
                nRight / 10, nRight % 10);
    return text;
}
