#include "document/PrinterChoice.h"

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

CString GetSavedPrinterName(const CString& s)
{
    const int n = s.GetLength();
    // The print dialog's recall code follows a TAB (its numbers keep all their digits).
    const int tab = s.Find('\t');
    if (n > 0 && s[0] == '1' && tab >= 0)
        return s.Mid(1, tab - 1);
    if (n > 17 && s[0] == '1') {
        const CString code = s.Right(16);
        bool recall = true;
        for (int i = 0; recall && i < 12; ++i)
            recall = IsDigit(code[i]);
        for (int i = 12; recall && i < 16; ++i)
            recall = code[i] == '0' || code[i] == '1';
        return recall ? s.Mid(1, n - 17) : s.Mid(1);
    }
    if ((n > 1 && s[0] == '0') || (n > 0 && (s[0] == '8' || s[0] == '9')))
        return s.Mid(1);
    return CString();
}

CString ChoiceForChangedPaper(const CString& strChoice)
{
    if (strChoice.Left(1) != "1")
        return strChoice;
    // The print dialog appends its recall code after a TAB; a printer name holds none.
    const int tab = strChoice.Find('\t');
    return "0" + (tab < 0 ? strChoice.Mid(1) : strChoice.Mid(1, tab - 1));
}

CString ChoiceToRestore(const CString& strChoice, const CString& strPrinterInEffect)
{
    const CString kind = strChoice.Left(1);
    if (kind == "7" || kind == "8" || kind == "9") {
        // An undo step is one text, its parts joined by TABs: a choice holds none.
        const int tab = strChoice.Find('\t');
        return tab < 0 ? strChoice : strChoice.Left(tab);
    }
    const CString name = GetSavedPrinterName(strChoice);
    if (!name.IsEmpty())
        return "9" + name;
    if (!strPrinterInEffect.IsEmpty() && strPrinterInEffect.Find('\t') < 0)
        return "7" + strPrinterInEffect;
    return "0";
}
