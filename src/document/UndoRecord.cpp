/*
 * Cuts the text of an undo step into parts and tests whether a part holds enough fields for its
 * code. Values are escaped before they go into a part and must be unescaped only after the step is
 * split, since unescaping brings TABs back. The two check functions read a code at fixed positions
 * and count the "@" fields or tokens behind it; they change nothing.
 */
#include "document/UndoRecord.h"

#include "platform/core/Crt.h"

void SplitUndoStep(const CString& strStep, CStringArray* pParts)
{
    pParts->RemoveAll();
    int start = 0;
    for (;;) {
        const int tab = strStep.Find('\t', start);
        if (tab < 0) {
            pParts->Add(strStep.Mid(start));
            return;
        }
        pParts->Add(strStep.Mid(start, tab - start));
        start = tab + 1;
    }
}

// ESC is doubled so that an ESC followed by "t" in the value itself does not read back as a TAB.
CString EscapeUndoValue(const CString& strValue)
{
    if (strValue.Find('\t') < 0 && strValue.Find('\x1b') < 0)
        return strValue;
    CString out;
    for (int i = 0; i < strValue.GetLength(); ++i) {
        const char c = strValue[i];
        if (c == '\t')
            out += "\x1bt";
        else if (c == '\x1b')
            out += "\x1b\x1b";
        else
            out += c;
    }
    return out;
}

CString UnescapeUndoValue(const CString& strValue)
{
    if (strValue.Find('\x1b') < 0)
        return strValue;
    CString out;
    for (int i = 0; i < strValue.GetLength(); ++i) {
        const char c = strValue[i];
        // An ESC at the very end has nothing to pair with and is kept. Before any character but
        // "t", the ESC goes and that character stays.
        if (c == '\x1b' && i + 1 < strValue.GetLength()) {
            ++i;
            out += strValue[i] == 't' ? '\t' : strValue[i];
        } else {
            out += c;
        }
    }
    return out;
}

bool IsUndoIndex(const CString& strField)
{
    if (strField.GetLength() != 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (strField[i] < '0' || strField[i] > '9')
            return false;
    return true;
}

int CountAtFields(const CString& strText)
{
    int n = 1;
    for (int i = 0; i < strText.GetLength(); ++i)
        n += strText[i] == '@' ? 1 : 0;
    return n;
}

// Runs of "@" count as one gap: "1@@2" has 2 tokens but 3 fields.
int CountAtTokens(const CString& strText)
{
    int n = 0;
    bool inToken = false;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] == '@') {
            inToken = false;
        } else if (!inToken) {
            inToken = true;
            ++n;
        }
    }
    return n;
}

// Code 355 becomes 305, and 1755 becomes 1705. For 1462 both steps apply: 62 - 50 = 12, then 12 -
// 10 = 2, giving 1402. The order matters, as 62 would miss the range 11 to 13.
int BasePropertyCode(int nCode)
{
    const int group = nCode / 100;
    int item = nCode % 100;
    // Groups 7 and 8 have codes of their own above 50 (752, 851-863); they are not variants.
    if (group == 15 || group == 17)
        item %= 50;
    else if (item >= 50 && group != 7 && group != 8)
        item -= 50;
    if (group == 14 && item >= 11 && item <= 13)
        item -= 10;
    return group * 100 + item;
}

bool CheckPropertyUndoPart(const CString& strPart)
{
    if (strPart.GetLength() < 12)
        return true;
    // Group and item are two digits each at offsets 8 and 10, and the value follows at 12. "0351"
    // reads as 351, whose base 301 calls for four tokens.
    const int code = crt::atoi(strPart.Mid(8, 2)) * 100 + crt::atoi(strPart.Mid(10, 2));
    const int base = BasePropertyCode(code);
    const CString value = strPart.Mid(12);
    if (base / 100 == 3)
        return CountAtTokens(value) >= 4;
    if (base >= 3001 && base <= 3003)
        return CountAtFields(value) >= 2;
    return true;
}

bool CheckDocumentUndoPart(const CString& strPart)
{
    if (strPart.GetLength() < 5)
        return true;   // no code: changes nothing
    const int code = crt::atoi(strPart.Mid(1, 4));
    const CString payload = strPart.Mid(5);
    switch (code) {
    case 101: return CountAtFields(payload) >= 7;
    // More fields than needed also pass, so an "@" inside the closing text does no harm.
    case 102: return CountAtFields(payload) >= 22;
    case 104: return CountAtFields(payload) >= 2;
    case 110: return CountAtFields(payload) >= 8;
    case 103: {
        // With two fields there is at least one "@", so the Find below cannot return -1.
        if (CountAtFields(payload) < 2)
            return false;
        const int at = payload.Find('@');
        return crt::atoi(payload.Left(at)) != 0 && crt::atoi(payload.Mid(at + 1)) != 0;
    }
    default: return true;
    }
}
