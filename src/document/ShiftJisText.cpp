/*
 * Steps through Shift-JIS text character by character, so that a trail byte with the value of an
 * ASCII character is not taken for one. The measuring functions use the strict step and give up
 * with a fixed fallback result at the first invalid byte, while MbcsMid and HasDoubleByteChar pass
 * over such a byte and go on. Line counts and sizes come from one shared walk, to which each
 * caller hands a small callback that gathers its result. The field parsers cut text at separators
 * and turn the pieces into numbers. Nothing is kept between calls; GetNextField leaves its
 * position with the caller.
 */
#include "document/ShiftJisText.h"

#include "platform/core/Crt.h"
#include "platform/core/InvalidArgument.h"
#include "platform/core/Mbcs.h"

#include <cstring>
#include <string>

namespace {

// Like SjisCharBytes, but a byte that is no valid character still moves on by one, for the
// functions that cut texts without judging them.
int LenientCharBytes(const char* s, int n, int pos)
{
    const int cl = SjisCharBytes(s, n, pos);
    return cl == 0 ? 1 : cl;
}

// Walks the lines of a text: calls f(chars, width) for each line (split at LF, CR not counted).
// Returns false for an invalid text, after reporting the lines before the fault.
template <typename F>
bool ForEachLine(const CString& strText, F f)
{
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    int chars = 0;
    int width = 0;
    for (int i = 0; i < n;) {
        const int cl = SjisCharBytes(s, n, i);
        // The lines already reported cannot be taken back, so a caller must discard what its
        // callback gathered when the result is false.
        if (cl == 0)
            return false;
        const char c = s[i];
        if (c == '\n') {
            f(chars, width);
            chars = 0;
            width = 0;
        } else if (c != '\r') {
            ++chars;
            width += cl;
        }
        i += cl;
    }
    // The text after the last LF is a line too, even when empty: "" reports one line of 0, and
    // "ab\n" reports widths 2 and 0.
    f(chars, width);
    return true;
}

// GetLineText depends on this check, because its own loop steps by SjisCharBytes and would stand
// still on a 0.
bool IsValidText(const CString& strText)
{
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    for (int i = 0; i < n;) {
        const int cl = SjisCharBytes(s, n, i);
        if (cl == 0)
            return false;
        i += cl;
    }
    return true;
}

} // namespace

// ---- Counting and cutting ----

int CountMbcsChars(CString strText)
{
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    int count = 0;
    for (int i = 0; i < n;) {
        const int cl = SjisCharBytes(s, n, i);
        if (cl == 0)
            return 0;
        if (s[i] != '\r' && s[i] != '\n')
            ++count;
        i += cl;
    }
    return count;
}

CString MbcsMid(CString strText, int nStart, int nCount)
{
    // Position 0 gives nothing, yet a negative start is accepted and clipped below. With nStart -1
    // and nCount 4, last is 2 and first is 1, so characters 1 and 2 are returned.
    if (nStart == 0 || nCount <= 0)
        return CString();
    // Characters k with nStart <= k <= nStart + nCount - 1, k from 1; of a range that begins
    // before the text only the part inside it counts.
    const long long last = (long long)nStart + nCount - 1;
    const long long first = nStart < 1 ? 1 : nStart;
    if (last < first)
        return CString();
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    int from = -1;
    int to = n;
    long long k = 1;
    for (int i = 0; i < n; ++k) {
        if (k == first)
            from = i;
        // Since first <= last, from is already set when this stops the walk. If the text ends
        // sooner, to keeps its initial n and the cut runs to the end.
        if (k > last) {
            to = i;
            break;
        }
        i += LenientCharBytes(s, n, i);
    }
    if (from < 0)
        return CString();
    return strText.Mid(from, to - from);
}

int MbcsCharCode(CString strChar)
{
    const int n = strChar.GetLength();
    const char* s = strChar.GetString();
    // Bytes from 0x80 up come out negative: 0xB1 gives -79. The pair 0x82 0xA0 gives 130 * 256 +
    // 160 = 33440. Two single-byte characters are combined in the same way, as only the length is
    // looked at.
    if (n == 1)
        return static_cast<signed char>(s[0]);
    if (n == 2)
        return static_cast<unsigned char>(s[0]) * 256 + static_cast<unsigned char>(s[1]);
    return 0;
}

BOOL HasDoubleByteChar(CString strText)
{
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    for (int i = 0; i < n;) {
        const int cl = LenientCharBytes(s, n, i);
        if (cl == 2)
            return TRUE;
        i += cl;
    }
    return FALSE;
}

// ---- Lines ----

CString LineWidthPattern(CString strText)
{
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    std::string out;
    out.reserve(size_t(n));
    for (int i = 0; i < n;) {
        const int cl = SjisCharBytes(s, n, i);
        if (cl == 0)
            return CString();
        // One digit per character or LF: "a", a double-byte character, CR LF, "b" gives "1201".
        if (s[i] == '\n')
            out += '0';
        else if (s[i] != '\r')
            out += cl == 2 ? '2' : '1';
        i += cl;
    }
    return CString(out);
}

int CountLines(CString strText)
{
    int lines = 0;
    // On an invalid text the count gathered so far is dropped in favour of 1.
    if (!ForEachLine(strText, [&](int, int) { ++lines; }))
        return 1;
    return lines;
}

CString GetLineText(CString strText, int nLine)
{
    if (nLine < 1 || !IsValidText(strText))
        return CString();
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    int line = 1;
    int start = 0;
    for (int i = 0; i < n; i += SjisCharBytes(s, n, i)) {
        if (s[i] != '\n')
            continue;
        if (line == nLine) {
            int end = i;
            // The test against start keeps an empty line from looking at bytes before it. Looking
            // back one byte is enough, because a trail byte cannot be 0x0D. Only a CR directly
            // before the LF goes; one at the end of the last line stays in the text.
            if (end > start && s[end - 1] == '\r')
                --end;
            return strText.Mid(start, end - start);
        }
        ++line;
        start = i + 1;
    }
    // The loop ends with line at the number of the last line, which no LF closes, so a larger
    // nLine has no line to return.
    if (line != nLine)
        return CString();
    return strText.Mid(start);
}

int MaxLineChars(CString strText)
{
    int most = 0;
    if (!ForEachLine(strText, [&](int chars, int) { if (chars > most) most = chars; }))
        return 0;
    return most;
}

int MaxLineWidth(CString strText)
{
    int widest = 0;
    if (!ForEachLine(strText, [&](int, int width) { if (width > widest) widest = width; }))
        return 0;
    return widest;
}

int WidestLineIndex(CString strText)
{
    // Starting at -1 lets the first line win even with width 0, and the strict comparison keeps
    // the earliest of equal lines: widths 2, 4, 4 give 2.
    int widest = -1;
    int index = 1;
    int line = 0;
    const bool valid = ForEachLine(strText, [&](int, int width) {
        ++line;
        if (width > widest) {
            widest = width;
            index = line;
        }
    });
    return valid ? index : 1;
}

CString NormalizeLineBreaks(CString strText, BOOL bShift)
{
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    std::string out;
    out.reserve(size_t(n) + 8);
    for (int i = 0; i < n; ++i) {
        // Without the unsigned value, bytes from 0x80 up could compare as negative and be dropped
        // as control bytes. Stepping by bytes is enough here, since no trail byte lies below 0x20.
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20) {
            out += char(b);
        } else if (b == '\r') {
            out += "\r\n";
            // The LF of a pair is consumed with its CR; otherwise it would reach the LF branch and
            // add a second line end when bShift is off. A lone CR becomes a line end in either
            // mode.
            if (i + 1 < n && s[i + 1] == '\n')
                ++i;
        } else if (b == '\t') {
            if (bShift)
                out += "\r\n";
        } else if (b == '\n') {
            if (!bShift)
                out += "\r\n";
        }
        // every other control byte is dropped
    }
    return CString(out);
}

// ---- Field strings ----

void SplitString(CStringArray* pOut, CString strText, CString strSep)
{
    if (!pOut)
        throw InvalidArgument("SplitString: no output array");
    pOut->RemoveAll();
    if (strText.IsEmpty())
        return;
    const int sepLen = strSep.GetLength();
    if (sepLen == 0) {
        pOut->Add(strText);
        return;
    }
    // One pass over the characters (a separator is found only at a character's start), so a
    // text of many fields costs its length once.
    const char* s = strText.GetString();
    const char* sep = strSep.GetString();
    const int n = strText.GetLength();
    int start = 0;
    for (int i = 0; i < n;) {
        if (n - i >= sepLen && std::memcmp(s + i, sep, size_t(sepLen)) == 0) {
            pOut->Add(CString(s + start, i - start));
            i += sepLen;
            start = i;
            continue;
        }
        i += mbcs::CharLength(s, size_t(n), size_t(i));
    }
    // The rest is added even when empty, so "a@@b@" cut at "@" gives "a", "", "b" and "".
    pOut->Add(strText.Mid(start));
}

RECT ParseAtLongs(CString strText)
{
    CStringArray fields;
    SplitString(&fields, strText, "@");
    int values[4] = {0, 0, 0, 0};
    int found = 0;
    for (const CString& f : fields) {
        // Empty fields take no place, so "@10@@20@30@40" still gives 10, 20, 30, 40. A value left
        // out therefore moves the later ones forward instead of reading as 0.
        if (f.IsEmpty())
            continue;
        values[found++] = crt::atol(f.GetString());
        // Stops before a fifth value could be written past the array; further fields are ignored.
        if (found == 4)
            break;
    }
    if (found < 4)
        throw InvalidArgument("ParseAtLongs: fewer than four values");
    RECT rc;
    rc.SetRect(values[0], values[1], values[2], values[3]);
    return rc;
}

void ParseHashList(CString strText, int* pA, int* pB, int* pC, CStringArray* pRest)
{
    CStringArray fields;
    // pRest is emptied and the numbers are stored before the field count is checked, so the
    // outputs have already changed when the exception is thrown. Null targets are skipped.
    SplitString(&fields, strText, "#");
    if (pRest)
        pRest->RemoveAll();
    int* targets[3] = {pA, pB, pC};
    for (int i = 0; i < 3 && i < fields.GetSize(); ++i) {
        if (targets[i])
            *targets[i] = crt::atoi(fields[i].GetString());
    }
    if (fields.GetSize() < 3)
        throw InvalidArgument("ParseHashList: fewer than three fields");
    if (pRest) {
        for (int i = 3; i < fields.GetSize(); ++i)
            pRest->Add(fields[i]);
    }
}

// Unlike ParseHashList, missing fields are no error: "5" gives 5, 0 and "". Only the first two "#"
// cut, so "12#34#x#y" gives 12, 34 and "x#y".
void ParseHashPair(CString strText, int* pA, int* pB, CString* pRest)
{
    CString a = strText;
    CString b;
    CString rest;
    const int first = strText.Find('#');
    if (first >= 0) {
        a = strText.Left(first);
        const int second = strText.Find('#', first + 1);
        if (second >= 0) {
            b = strText.Mid(first + 1, second - first - 1);
            rest = strText.Mid(second + 1);
        } else {
            b = strText.Mid(first + 1);
        }
    }
    if (pA)
        *pA = crt::atoi(a.GetString());
    if (pB)
        *pB = crt::atoi(b.GetString());
    if (pRest)
        *pRest = rest;
}

CString GetNextField(CString strText, CString strSep, int* pnIndex)
{
    if (!pnIndex)
        throw InvalidArgument("GetNextField: no counter");
    // The counter is set to -1 ahead of every return below, and only a field followed by a
    // separator sets it forward. For "a,b" the calls give "a" with counter 1, then "b" with -1. A
    // caller should end on the counter, not on an empty result, which may be a real empty field.
    const int index = *pnIndex;
    *pnIndex = -1;
    if (strText.IsEmpty() || index < 0)
        return CString();
    const int sepLen = strSep.GetLength();
    int start = 0;
    // Each call counts again from the start of the text, so the counter is all that has to be kept
    // between calls.
    for (int field = 0;; ++field) {
        const int pos = sepLen ? strText.Find(strSep.GetString(), start) : -1;
        if (field == index) {
            if (pos < 0)
                return strText.Mid(start);
            *pnIndex = index + 1;
            return strText.Mid(start, pos - start);
        }
        if (pos < 0)
            return CString();
        start = pos + sepLen;
    }
}

CString GetLeadingField(CString strText, CString strSep, BOOL bSkipFirst)
{
    if (strSep.IsEmpty())
        return strText;
    // Only one leading separator is dropped: "@a@b" gives "a", but "@@a" gives "".
    if (bSkipFirst && strText.Find(strSep.GetString()) == 0)
        strText = strText.Mid(strSep.GetLength());
    const int pos = strText.Find(strSep.GetString());
    return pos < 0 ? strText : strText.Left(pos);
}
