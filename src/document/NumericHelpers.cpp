/*
 * Rounds and saturates scaled integers, converts decimal texts to and from integers with implied
 * decimals, and edits "@"-joined lists, all without shared state. Points and rectangles are scaled
 * coordinate by coordinate through MulDivRound, while ScaleRectTen keeps a rounding of its own.
 * Text is measured and cut by characters, because a digit or sign may take two bytes. The
 * decoration functions split a list into DecoEntry values, move or cut their ranges, and join the
 * result again.
 */
#include "document/NumericHelpers.h"

#include "document/ShiftJisText.h"
#include "platform/core/Arrays.h"
#include "platform/core/Crt.h"
#include "platform/core/InvalidArgument.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

const char kFullStop[] = "\x81\x44";  // "．"
const char kFullMinus[] = "\x81\x7C"; // "－"

// Narrows a 64-bit result to int, stopping at the int limits instead of wrapping to the opposite
// sign.
int SaturateInt(long long v)
{
    return int(v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : v));
}

// One entry of a partial-decoration list.
struct DecoEntry {
    // The range is half-open: an entry ending at 5 and one starting at 5 touch without
    // overlapping.
    int start = 0;
    int end = 0;
    CString attributes;
    CString text;        // the entry as it stood, kept while it is not rewritten
    bool rewritten = false;

    static DecoEntry Parse(const CString& s)
    {
        DecoEntry e;
        ParseHashPair(s, &e.start, &e.end, &e.attributes);
        e.text = s;
        return e;
    }
    static DecoEntry Make(int start, int end, const CString& attributes)
    {
        DecoEntry e;
        e.start = start;
        e.end = end;
        e.attributes = attributes;
        e.rewritten = true;
        return e;
    }
    // An untouched entry goes back exactly as it was read; only a rewritten one is built again
    // from its numbers.
    CString Format() const
    {
        if (!rewritten)
            return text;
        CString s;
        s.Format("%d#%d#", start, end);
        return s + attributes;
    }
};

// Characters of a decimal text (digits may be full-width), and cuts by characters.
int CharCount(const CString& s)
{
    int count = 0;
    for (int i = 0; i < s.GetLength(); ++count) {
        const int cl = SjisCharBytes(s.GetString(), s.GetLength(), i);
        // A byte that forms no valid character counts as one, so the loop always advances.
        i += cl == 0 ? 1 : cl;
    }
    return count;
}

CString LeftChars(const CString& s, int n)
{
    return MbcsMid(s, 1, n);
}

// MbcsMid counts characters from 1, so the last 2 of 5 characters start at 5 - 2 + 1 = 4.
CString RightChars(const CString& s, int n)
{
    const int count = CharCount(s);
    return n >= count ? s : MbcsMid(s, count - n + 1, n);
}

CString JoinFields(const CStringArray& fields, const char* sep)
{
    CString out;
    for (int i = 0; i < fields.GetSize(); ++i) {
        if (i)
            out += sep;
        out += fields[i];
    }
    return out;
}

} // namespace

// ---- Arithmetic and geometry ----

int MulDivRound(int nValue, int nMul, int nDiv)
{
    if (nDiv == 0)
        throw InvalidArgument("MulDivRound: division by 0");
    // Two ints multiplied in 64 bits cannot overflow, so only the final quotient needs saturating.
    const long long p = (long long)nValue * nMul;
    long long q = p / nDiv;
    // The remainder takes the sign of p, hence the absolute values below. For 7 / 2, q is 3 and r
    // is 1; 2 * 1 reaches 2, so the result is 4, and -7 / 2 gives -4 in the same way.
    const long long r = p % nDiv;
    // The exact quotient's fraction is r / nDiv; at one half or more move away from zero.
    if (r != 0 && 2 * std::llabs(r) >= std::llabs((long long)nDiv))
        q += ((p < 0) != (nDiv < 0)) ? -1 : 1;
    return SaturateInt(q);
}

POINT MulDivPoint(int x, int y, int nMul, int nDiv)
{
    POINT pt;
    pt.x = MulDivRound(x, nMul, nDiv);
    pt.y = MulDivRound(y, nMul, nDiv);
    return pt;
}

RECT MulDivRect(int left, int top, int right, int bottom, int nMul, int nDiv)
{
    RECT rc;
    rc.SetRect(MulDivRound(left, nMul, nDiv), MulDivRound(top, nMul, nDiv),
               MulDivRound(right, nMul, nDiv), MulDivRound(bottom, nMul, nDiv));
    return rc;
}

RECT ScaleRectTen(int left, int top, int right, int bottom, BOOL bUp)
{
    // Down: (v + 5) / 10 truncated toward zero; stored coordinates rely on -15 giving -1.
    auto edge = [bUp](int v) {
        // The 64-bit step keeps v + 5 from overflowing near INT_MAX. Going down, 14 gives 1 and 15
        // gives 2.
        return bUp ? SaturateInt((long long)v * 10) : int(((long long)v + 5) / 10);
    };
    RECT rc;
    rc.SetRect(edge(left), edge(top), edge(right), edge(bottom));
    return rc;
}

RECT BoundingRectOfPoints(const POINT* pts, int n)
{
    if (!pts || n < 1)
        throw InvalidArgument("BoundingRectOfPoints: no points");
    RECT rc;
    // Starting from the first point, not from zeros, keeps the origin out of the box unless a
    // point lies there.
    rc.SetRect(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (int i = 1; i < n; ++i) {
        if (pts[i].x < rc.left) rc.left = pts[i].x;
        if (pts[i].x > rc.right) rc.right = pts[i].x;
        if (pts[i].y < rc.top) rc.top = pts[i].y;
        if (pts[i].y > rc.bottom) rc.bottom = pts[i].y;
    }
    return rc;
}

// Two opposite corners become top-left and bottom-right: (5,1) and (2,7) turn into (2,1) and
// (5,7). A null array is ignored.
void SortPointCoords(POINT* pts, int n)
{
    if (!pts)
        return;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (pts[j].x < pts[i].x) {
                const LONG t = pts[i].x; pts[i].x = pts[j].x; pts[j].x = t;
            }
            if (pts[j].y < pts[i].y) {
                const LONG t = pts[i].y; pts[i].y = pts[j].y; pts[j].y = t;
            }
        }
    }
}

// ---- Decimal texts ----

void DecimalToScaledText(int nDecimals, CString* pText)
{
    if (!pText)
        throw InvalidArgument("DecimalToScaledText: no text");
    if (nDecimals < 0)
        nDecimals = 0;
    CString text = *pText;
    text.Replace(kFullStop, ".");
    text.Replace(kFullMinus, "-");
    const CString zeros('0', nDecimals);
    const int point = text.Find('.');
    // A text without a point is a whole number, so "12" at one decimal becomes "120".
    if (point < 0) {
        *pText = text + zeros;
        return;
    }
    // Further digits are cut, not rounded: the caller converts the result as it stands.
    *pText = text.Left(point) + LeftChars(text.Mid(point + 1) + zeros, nDecimals);
}

CString ScaledToDecimalText(int nDecimals, CString strValue)
{
    CString digits = strValue;
    digits.Remove('.');
    digits.Replace(kFullStop, "");
    digits.Replace(kFullMinus, "-");
    // The sign is set aside so that it is not counted as a digit when padding: "-5" at one decimal
    // is padded to "05", split to "0．5", and only then gets its minus back.
    bool negative = false;
    if (!digits.IsEmpty() && digits[0] == '-') {
        negative = true;
        digits = digits.Mid(1);
    }
    if (nDecimals > 0) {
        // At least one digit before the point: "" and "0" become "0．0", "5" becomes "0．05".
        const int count = CharCount(digits);
        if (count < nDecimals + 1)
            digits = CString('0', nDecimals + 1 - count) + digits;
        const CString last = RightChars(digits, nDecimals);
        digits = digits.Left(digits.GetLength() - last.GetLength()) + kFullStop + last;
    }
    if (negative)
        digits = "-" + digits;
    digits.Replace("-", kFullMinus);
    return digits;
}

CString FormatTenths(int nTenths)
{
    // Sign and magnitude are handled apart because -5 / 10 is 0 and would lose the minus. Widening
    // first matters for INT_MIN, whose magnitude does not fit an int.
    const long long mag = std::llabs((long long)nTenths);
    CString s;
    s.Format("%s%lld\x81\x44%lld", nTenths < 0 ? "-" : "", mag / 10, mag % 10);
    return s;
}

CString FormatTenthsAscii(int nTenths)
{
    const long long mag = std::llabs((long long)nTenths);
    CString s;
    s.Format("%s%lld.%lld", nTenths < 0 ? "-" : "", mag / 10, mag % 10);
    return s;
}

// The limits are in tenths, so "12.3" is compared as 123. The maximum is tested first and wins
// when both limits are equal.
CString GetLimitMessage(int nMin, int nMax, CString strPrevious, CString strValue)
{
    DecimalToScaledText(1, &strPrevious);
    DecimalToScaledText(1, &strValue);
    const int value = crt::atoi(strValue.GetString());
    if (value >= nMax)
        return J("すでに最大値になっています。");
    if (value <= nMin)
        return J("すでに最小値になっています。");
    return CString();
}

// With nMax 100 and nOld 120, 110 is accepted as a step back, while 130 counts as leaving.
bool LeavesLimits(int nMin, int nMax, int nOld, int nNew)
{
    return (nNew > nMax && nNew > nOld) || (nNew < nMin && nNew < nOld);
}

// ---- "@" field strings ----

CString GetAtField(CString strList, int n)
{
    CStringArray fields;
    SplitString(&fields, strList, "@");
    if (n < 0 || n >= fields.GetSize())
        throw InvalidArgument("GetAtField: no such field");
    return fields[n];
}

CString SetAtField(CString strList, int n, CString strValue)
{
    CStringArray fields;
    SplitString(&fields, strList, "@");
    if (n < 0 || n >= fields.GetSize())
        throw InvalidArgument("SetAtField: no such field");
    fields.SetAt(n, strValue);
    return JoinFields(fields, "@");
}

// ---- Partial-decoration list ----

CString InsertDecorationRange(CString strList, CString strEntry)
{
    const DecoEntry added = DecoEntry::Parse(strEntry);
    const int S = added.start;
    const int E = added.end;
    if (S >= E)
        return strList; // an empty range would leave an empty entry in the list
    if (strList.IsEmpty())
        return strEntry;

    CStringArray fields;
    SplitString(&fields, strList, "@");
    std::vector<DecoEntry> list;
    // Room for the new entry and for the tail that a split can add.
    list.reserve(size_t(fields.GetSize()) + 2);
    for (const CString& f : fields)
        list.push_back(DecoEntry::Parse(f));

    // After the last entry that starts before S (before every entry with the same start).
    size_t pos = 0;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].start < S) {
            pos = i + 1;
            break;
        }
    }
    list.insert(list.begin() + long(pos), added);

    // Entries that the new one covers go; the next one is cut to begin at E.
    while (pos + 1 < list.size() && E >= list[pos + 1].end)
        list.erase(list.begin() + long(pos + 1));
    if (pos + 1 < list.size() && E > list[pos + 1].start) {
        DecoEntry& next = list[pos + 1];
        next = DecoEntry::Make(E, next.end, next.attributes);
    }

    // The entry before: split around the new one, or cut to end at S.
    if (pos > 0) {
        DecoEntry& before = list[pos - 1];
        if (before.end > E) {
            // The tail has to be taken before the next line overwrites the old end.
            const DecoEntry tail = DecoEntry::Make(E, before.end, before.attributes);
            before = DecoEntry::Make(before.start, S, before.attributes);
            list.insert(list.begin() + long(pos + 1), tail);
        } else if (before.end > S) {
            before = DecoEntry::Make(before.start, S, before.attributes);
        }
    }

    CString out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += "@";
        out += list[i].Format();
    }
    return out;
}

// Positions inside the removed span collapse to nPos, and later ones move down by nCount. Removing
// 2 characters at 3 turns "2#8#a" into "2#6#a"; removing 5 there makes "4#6#a" run from 3 to 3, so
// it is dropped.
CString RemoveDecorationSpan(CString strList, int nPos, int nCount)
{
    if (strList.IsEmpty())
        return CString();
    CStringArray fields;
    SplitString(&fields, strList, "@");
    CString out;
    bool first = true;
    for (const CString& f : fields) {
        DecoEntry e = DecoEntry::Parse(f);
        if (e.start >= nPos)
            e.start = std::max(SaturateInt((long long)e.start - nCount), nPos);
        if (e.end > nPos)
            e.end = std::max(SaturateInt((long long)e.end - nCount), nPos);
        if (e.start == e.end)
            continue;
        // Format would otherwise return the old text with the old positions.
        e.rewritten = true;
        if (!first)
            out += "@";
        out += e.Format();
        first = false;
    }
    return out;
}

// ---- Paths and margins ----

int FindBackslash(CString strPath, BOOL bCount, int n)
{
    const char* s = strPath.GetString();
    const int len = strPath.GetLength();
    int count = 0;
    int last = -1;
    for (int i = 0; i < len;) {
        int cl = SjisCharBytes(s, len, i);
        if (cl == 0)
            cl = 1;
        // Despite the function's name, the separator looked for is "/". In "a/b/c" the count is 2,
        // n = 1 gives position 1, and n = 5 falls back to the last one at 3.
        if (cl == 1 && s[i] == '/') {
            ++count;
            last = i;
            if (!bCount && n > 0 && count == n)
                return i;
        }
        i += cl;
    }
    return bCount ? count : last;
}

// The four fields have no separator, so each must be exactly five characters: 12 becomes
// "0000012", then "00012". nMargin has to lie in 0 to 99999, since only the last five characters
// are kept.
CString FormatUniformMargins(int nMargin)
{
    CString group;
    group.Format("00000%d", nMargin);
    group = group.Right(5);
    return group + group + group + group;
}
