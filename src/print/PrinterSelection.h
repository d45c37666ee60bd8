// The printer services behind the page view's printer commands that need no window: the list of
// printers, the driver paper that stands for a document's paper, putting that paper on the
// application's printer, and the millimetre arithmetic of unprintable margins and sheet overlap.
#pragma once

#include "document/PrinterChoice.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/gui/PrinterBackend.h"

#include <vector>

// ---- Printers ----
// Empties the array and appends every printer in the print system's order.
void EnumPrinterNames(CStringArray* pNames);

// ---- Printer choice string ("0"/"1"/"7"/"8"/"9" + printer name) ----
// TRUE when the string names a printer still to be selected ("9", "8" or "7").
BOOL IsPendingPrinterChoice(const CString& strChoice);
// "0" + rest, "0" alone for "7".
CString ChoiceReadyForPaper(const CString& strChoice);
// "1" + rest, "1" alone for "7": the paper has been put on the printer.
CString ChoicePaperApplied(const CString& strChoice);
// ChoiceForChangedPaper: document/PrinterChoice.h (undo and redo of the paper use it too).

// ---- Driver papers ----
// The list index of the driver paper for a wanted paper number and size (0.1 mm, portrait; both 0
// for no size): the last entry of that number when it is 256, when no size was asked for, or when
// its size is the wanted one exactly; otherwise the first entry within 1 mm on both sides; -1 none.
int FindDriverPaper(const std::vector<PrinterPaper>& papers, int nWanted, int nWidth, int nLength);

// A document's paper as the printer is asked for it.
struct PaperOnPrinter {
    int nCode = 0;          // paper code; -10 the driver's own current paper
    int nWidth = 0;         // sheet size in 0.1 mm, as laid out (crossed in landscape)
    int nLength = 0;
    CString strName;        // a driver paper name, looked up instead of the code
    // The document's sheet as laid out, in document units: the size that a user size, a roll
    // (its real size) or a label tape is given to the printer as; 0 takes nWidth and nLength.
    int nSheetWidth = 0;
    int nSheetLength = 0;
    // The document's paper code, which tells the sheet a roll's: also when the paper is looked
    // for by the driver's own user-size number (the printer's paper of the last print) rather
    // than by the document's code. 0 takes nCode.
    int nSheetCode = 0;
    int nOrientation = 1;   // the document's orientation
    int nOptions1 = 0;      // behaviour options "op_1": digit 3 links document and printer paper
    bool bCheckOption = false;
};
// Finds the driver paper and, while the choice string begins with "0", writes it (or the size of a
// user size, roll or label tape, or of cards or joined sheets on the user size) into the printer's
// settings; the choice string then reads "1...".
// Returns the driver's paper number; -1 when the paper is not on the printer (the printer takes
// A4), 0 when the link of digit 3 is off (nothing changes), the wanted number when the printer
// lists no papers.
int PutPaperOnPrinter(PrinterBackend& printer, CString* pChoice, const PaperOnPrinter& paper);

// ---- Lengths ----
// Printer dots to tenths (nScale 10) or hundredths (nScale 100) of a millimetre:
// sign(v) * floor(|v * nScale| / resolution * 25.4 + 0.5).
int PrinterDotsToMm(int nDots, int nResolution, int nScale);
// Document units (1/600 inch) to 0.1 mm: (v * 254 + 300) / 600.
int DocUnitsToTenthsMm(int nValue);
// The joined-sheet overlap total (vertical * 100000 + horizontal, 0.01 mm) of an overlap code;
// digit 10 adds the printer's unprintable lengths (offset + far margin, dots at nResolution).
int OverlapTotalFor(int nOverlapCode, int nOffsetX, int nOffsetY, int nFarX, int nFarY, int nResolution);
// The margin report of a printer: top, bottom, left, right in 0.1 mm.
CString FormatUnprintableMargins(const CString& strPrinter, int nTop, int nBottom, int nLeft, int nRight);
