// The page view's printer choice (CDravinelViewState::m_strPrinterChoice): a kind character
// ("0", "1", "7", "8", "9"), the printer name and, for kind "1", an optional recall code.
#pragma once

#include "platform/core/CString.h"

// The printer name kept in the page view's printer choice string (kind character, name, and
// for kind "1" an optional 16-character recall code); "" when it names none.
CString GetSavedPrinterName(const CString& strPrinterChoice);

// After the document's paper changed, a choice "1" + printer name [+ TAB + recall code] becomes
// "0" + the printer name alone: the paper has to go on the printer again, and the remembered
// print settings, made for the old paper, go. Other choices stay as they are.
CString ChoiceForChangedPaper(const CString& strChoice);

// The choice as an undo record keeps it, to be put back with the paper it went with: a printer
// still to be selected stays so; a printer already selected is selected again when the choice
// comes back ("9" + the name the document keeps, or "7" + strPrinterInEffect, the printer in use,
// which the document does not keep); "0" where neither names one. Never kind "1": the paper
// put back has to go on the printer again.
CString ChoiceToRestore(const CString& strChoice, const CString& strPrinterInEffect);
