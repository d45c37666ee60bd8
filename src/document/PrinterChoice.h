// The page view's printer choice (CDravinelViewState::m_strPrinterChoice): a kind character
// ("0", "1", "7", "8", "9"), the printer name and, for kind "1", an optional recall code.
#pragma once

#include "platform/core/CString.h"

// The printer name kept in the page view's printer choice string (kind character, name, and
// for kind "1" an optional 16-character recall code); "" when it names none.
CString GetSavedPrinterName(const CString& strPrinterChoice);
