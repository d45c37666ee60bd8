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
