/*
 * Answers questions about paper codes, paper lists, printer papers and label tapes from constant
 * tables and digit tests; nothing here changes at run time. A paper code is first matched against
 * exact values, then judged by its range and a deciding digit: the fifth for sheet codes, the
 * ninth for long ones. The size lists are indexed by kind number, and FindPaperKindAndSize goes
 * back from a code to a kind and a position in its list, so list order matters. Tape positions and
 * codes are converted by two mirrored functions that must be changed together.
 */
#include "paper/PaperTables.h"

#include "document/PackedDigits.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

bool OneOf(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (x == v)
            return true;
    return false;
}

bool InSheetRange(int nCode) { return nCode >= kSheetCodeFirst && nCode <= kSheetCodeLast; }

// Size lists per kind, in list order.
const PaperSizeEntry kKind0[] = {
    {8, 7016, 9921, "　Ａ３　(297×420)", "150", "150"},
    {9, 4961, 7016, "　Ａ４　(210×297)", "150", "150"},
    {11, 3496, 4961, "　Ａ５　(148×210)", "150", "150"},
    {12, 6071, 8598, "　Ｂ４　(257×364)", "150", "150"},
    {13, 4299, 6071, "　Ｂ５　(182×257)", "150", "150"},
    {258, 7772, 11410, "　Ａ３ノビ　(329×483)", "150", "150"},
};
// The double postcard is two postcards side by side, 2 * 2362 = 4724, which is why its width
// exceeds its length.
const PaperSizeEntry kKind1[] = {
    {43, 2362, 3496, "　ハガキ", "50", "50"},
    {69, 4724, 3496, "　往復ハガキ", "50", "50"},
    {272, 2834, 5551, "　封筒長形３号", "50", "50"},
    {273, 2125, 4842, "　封筒長形４号", "50", "50"},
};
const PaperSizeEntry kKind2[] = {
    {291, 2102, 3000, "　Ｌ版　(89×127)", "0", "0"},
    {292, 3000, 4205, "　２Ｌ版　(127×178)", "0", "0"},
    {293, 2400, 3600, "　ＫＧ版　(102×152)", "0", "0"},
};
// Digit 5 of 400101 is 0, the digit by which FindPaperKindAndSize leads back to kind 3. Likewise
// 440101 leads to kind 5 and 410101 to kind 6.
const PaperSizeEntry kKind3[] = {{400101, 4961, 7016, "", "30", "30"}};
// The first entry has code 0, which the code search skips. It is reached as index 0 when digit 5
// of a sheet code is 2.
const PaperSizeEntry kKind4[] = {
    {0, 4961, 7016, "　カード自由設定", "30", "30"},
    {1001, 4961, 7016, "　Ａ４名刺シート①", "30", "30"},
    {1002, 4961, 7016, "　Ａ４名刺シート②", "30", "30"},
    {1011, 4961, 7016, "　二つ折りＡ４名刺シート", "30", "30"},
};
const PaperSizeEntry kKind5[] = {{440101, 4961, 7016, "", "30", "30"}};
const PaperSizeEntry kKind6[] = {{410101, 4961, 7016, "", "0", "0"}};
const PaperSizeEntry kKind7[] = {{100000005, 1403, 7086, "", "150", "150"}};
// The two entries with code 256 differ only in having width and length swapped.
// FindPaperKindAndSize returns their positions 1 and 2 as literals, so reordering this list breaks
// it.
const PaperSizeEntry kKind8[] = {
    {1000, 1299, 2149, "　単票名刺", "30", "30"},
    {256, 4252, 2693, "　郵便振替用紙", "30", "30"},
    {256, 2693, 4252, "　郵便振替用紙 縦横入替", "30", "30"},
};
const PaperSizeEntry kKind9[] = {{257, 0, 0, "", "0", "0"}};
// The tape code comes from the profile and the size from the tape; the dialog fills them.
const PaperSizeEntry kKind10[] = {{0, 0, 0, "", "30", "10"}};

// Keeps the length beside the pointer, since lists of different lengths share one table.
struct KindList {
    const PaperSizeEntry* entries;
    int count;
};
// N is deduced from the array, so adding an entry to a list updates its count without further
// edits.
template <int N>
constexpr KindList List(const PaperSizeEntry (&a)[N]) { return {a, N}; }

// The position in this table is the kind number, so a new kind can only go at the end without
// renumbering the others.
const KindList kKinds[] = {List(kKind0), List(kKind1), List(kKind2), List(kKind3),
                           List(kKind4), List(kKind5), List(kKind6), List(kKind7),
                           List(kKind8), List(kKind9), List(kKind10)};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

} // namespace

// ---- Paper code ----

int GetPaperClass(int nPaperCode)
{
    const int c = nPaperCode;
    // These exact codes all lie below kSheetCodeFirst, so the order of the comparisons does not
    // affect the result.
    if (OneOf(c, {8, 9, 11, 12, 13, 258}))
        return 111;
    if (OneOf(c, {43, 69}))
        return 211;
    if (OneOf(c, {272, 273}))
        return 221;
    if (OneOf(c, {291, 292}))
        return 151;
    if (c == 1000)
        return 161;
    if (c == 256)
        return 171;
    if (c == 257)
        return 311;
    if (OneOf(c, {1001, 1002, 1011}))
        return 11;
    // The fifth digit decides here: 410203 has a 1 there and gives 21, while 400101 has a 0 and
    // gives 11. Digits other than 0, 1, 2 and 4 give 0.
    if (InSheetRange(c)) {
        const int kind = GetDigits(5, 5, c);
        if (kind == 0 || kind == 2 || kind == 4)
            return 11;
        return kind == 1 ? 21 : 0;
    }
    if (c >= kLongCodeFirst) {
        // For example, 100000005 has ninth digit 1 and gives 31. Other leading digits fall through
        // to 0.
        const int flag = GetDigits(9, 9, c);
        if (flag == 1)
            return 31;
        if (flag == 2)
            return 41;
    }
    return 0;
}

bool IsPosterCode(int nPaperCode)
{
    return InSheetRange(nPaperCode) && GetDigits(5, 5, nPaperCode) == 1;
}

int GetPosterColumns(int nPaperCode)
{
    if (!IsPosterCode(nPaperCode))
        return 1;
    // In 410203, digits 3-4 read 02 and digits 1-2 read 03: two columns and three rows.
    const int n = GetDigits(3, 4, nPaperCode);
    return n < 1 ? 1 : n;
}

int GetPosterRows(int nPaperCode)
{
    if (!IsPosterCode(nPaperCode))
        return 1;
    const int n = GetDigits(1, 2, nPaperCode);
    return n < 1 ? 1 : n;
}

// ---- Paper kinds ----

int PaperKindFromListPosition(int nPosition)
{
    if (nPosition < 0 || nPosition > 10)
        return -1;
    // Kind 10 is shown between kinds 7 and 8, which moves the last two down by one: position 9 is
    // kind 8 and position 10 is kind 9. ListPositionFromPaperKind must stay the exact inverse.
    if (nPosition == 8)
        return 10;
    return nPosition > 8 ? nPosition - 1 : nPosition;
}

int ListPositionFromPaperKind(int nKind)
{
    if (nKind >= 0 && nKind <= 7)
        return nKind;
    switch (nKind) {
    case 8: return 9;
    case 9: return 10;
    case 10: return 8;
    default: return -1;
    }
}

int GetPaperSizeCount(int nKind)
{
    return nKind >= 0 && nKind < kKindCount ? kKinds[nKind].count : 0;
}

const PaperSizeEntry* GetPaperSizeEntry(int nKind, int nIndex)
{
    // The count is 0 for an unknown kind, so this one test also keeps kKinds from being indexed
    // out of range.
    if (nIndex < 0 || nIndex >= GetPaperSizeCount(nKind))
        return nullptr;
    return &kKinds[nKind].entries[nIndex];
}

// Tries the long codes first, then the transfer form 256, then an exact search of the lists, and
// last the fifth digit. The index stays 0 unless the form or the search sets it. Either output
// pointer may be null.
void FindPaperKindAndSize(int nPaperCode, int nOrientation, int nPaperWidth, int* pKind,
                          int* pIndex)
{
    int kind = -1, index = 0;
    const int c = nPaperCode;
    if (c >= kLongCodeFirst) {
        const int flag = GetDigits(9, 9, c);
        kind = flag == 1 ? 7 : flag == 2 ? 10 : -1;
    } else if (c == 256) {
        kind = 8;
        // Form 256 appears twice in its list, so the code alone cannot pick the entry; the
        // orientation and current width do. Portrait with 2693 gives index 2, portrait with 4252
        // gives index 1.
        const bool turned = (nOrientation != 2 && nPaperWidth == 2693)
                            || (nOrientation == 2 && nPaperWidth == 4252);
        index = turned ? 2 : 1;
    } else {
        bool found = false;
        // Kinds 3, 5 and 6 are left out because their codes vary with the layout and are
        // recognised by digit 5 below. Kinds 7 and 10 were settled by the ninth digit above.
        for (int k : {0, 1, 2, 4, 8, 9}) {
            for (int i = 0; i < GetPaperSizeCount(k) && !found; ++i) {
                // Code 0 marks an entry whose code is supplied elsewhere, so it must not count as
                // a match.
                if (c != 0 && kKinds[k].entries[i].nCode == c) {
                    kind = k;
                    index = i;
                    found = true;
                }
            }
            if (found)
                break;
        }
        if (!found) {
            switch (GetDigits(5, 5, c)) {
            case 0: kind = 3; break;
            case 1: kind = 6; break;
            case 2: kind = 4; break;
            case 4: kind = 5; break;
            default: kind = -1; break;
            }
        }
    }
    if (pKind)
        *pKind = kind;
    if (pIndex)
        *pIndex = index;
}

BOOL GetPresetCardLayout(int nPaperCode, CardLayout* pLayout)
{
    // The fields run columns, rows, width, length, then left, top, right and bottom margins. These
    // defaults are what other codes receive.
    CardLayout l{1, 1, 0, 0, 0, 0, 0, 0};
    BOOL bPreset = TRUE;
    switch (nPaperCode) {
    // The cards and margins fill the A4 sheet to within a unit: 2 * 2149 + 331 + 331 = 4960 of
    // 4961 across, and 5 * 1299 + 260 + 260 = 7015 of 7016 down.
    case 1001: l = {2, 5, 2149, 1299, 331, 260, 331, 260}; break;
    case 1002: l = {2, 5, 2126, 1299, 354, 166, 354, 354}; break;
    case 1011: l = {2, 2, 2149, 2598, 236, 591, 236, 591}; break;
    default: bPreset = FALSE; break;
    }
    // A null pLayout is allowed when only the answer whether the code is a preset is wanted.
    if (pLayout)
        *pLayout = l;
    return bPreset;
}

int GetFixedScaleRatio(int nScalePreset)
{
    static const int kRatios[] = {7070, 7080, 8160, 8660, 5000, 5000, 14140,
                                  14120, 12250, 11550, 20000, 20000};
    // The sign is ignored and the table starts at preset 2, so both 4 and -4 read kRatios[2],
    // 8160, or 81.6 percent.
    const int n = std::abs(nScalePreset);
    return n >= 2 && n <= 13 ? kRatios[n - 2] : 0;
}

int LongPrintDivisorForLength(int nLengthTenthsMm)
{
    // The limits must stay in ascending order because the first one that is not exceeded wins.
    // Each limit is inclusive: 30000 (3 m) gives 5, 30001 gives 10, and anything above 250000
    // gives 100.
    static const struct { int limit, divisor; } kSteps[] = {
        {30000, 5}, {50000, 10}, {100000, 20}, {150000, 30}, {200000, 40}, {250000, 50}};
    for (const auto& s : kSteps)
        if (nLengthTenthsMm <= s.limit)
            return s.divisor;
    return 100;
}

int RollLaidOutLength(int nMm, int nDivisor)
{
    // mm * 6000 / 254 document units, divided and rounded half up.
    const long long den = 254LL * std::max(1, nDivisor);
    // Numerator and denominator are doubled to round at the half without fractions. 1000 mm at
    // divisor 5 has den 1270, and 12001270 / 2540 gives 4724. A divisor below 1 counts as 1.
    return int((static_cast<long long>(nMm) * 6000 * 2 + den) / (2 * den));
}

int RollRealLengthMm(int nLaidOut, int nDivisor)
{
    // Adding 3000, half the denominator, rounds to the nearest millimetre. 4724 at divisor 5 gives
    // 6002480 / 6000 = 1000, the length it came from.
    return int((static_cast<long long>(nLaidOut) * std::max(1, nDivisor) * 254 + 3000) / 6000);
}

// ---- Printer papers ----

int NormalizePrinterPaperCode(int nDmPaper, CString strPrinter, int nOptions1)
{
    if (GetDigits(1, 1, nOptions1) != 1)
        return kUnknownPrinterPaper;
    const int n = nDmPaper;
    // These numbers are accepted unchanged whatever the printer's name is.
    if (OneOf(n, {8, 9, 11, 12, 13, 43, 100000000}))
        return n;
    struct Map { int from, to; };
    // Other numbers depend on the maker, found by a case-sensitive search of the printer name. The
    // same number can mean different papers: 272 stays 272 for EPSON but becomes 291 for Brother.
    if (strPrinter.Find("Canon") >= 0) {
        if (OneOf(n, {66, 69, 70}))
            return n;
        for (Map m : {Map{73, 272}, Map{74, 273}, Map{123, 291}, Map{124, 292}, Map{127, 1000}})
            if (m.from == n)
                return m.to;
    } else if (strPrinter.Find("EPSON") >= 0) {
        if (OneOf(n, {66, 70, 272}))
            return n;
        for (Map m : {Map{264, 69}, Map{274, 273}, Map{281, 291}, Map{284, 292}})
            if (m.from == n)
                return m.to;
    } else if (strPrinter.Find("Brother") >= 0) {
        if (n == 70)
            return n;
        for (Map m : {Map{73, 272}, Map{74, 273}, Map{82, 69}, Map{272, 291}})
            if (m.from == n)
                return m.to;
    }
    return kUnknownPrinterPaper;
}

CString GetPrinterPaperName(int nCode)
{
    switch (nCode) {
    case 8: return J("Ａ３");
    case 9: return J("Ａ４");
    case 11: return J("Ａ５");
    case 12: return J("Ｂ４");
    case 13: return J("Ｂ５");
    case 43: return J("はがき");
    case 69: return J("往復ハガキ");
    case 256: return J("郵便振替用紙");
    case 272: return J("封筒長形３号");
    case 273: return J("封筒長形４号");
    case 291: return J("Ｌ版");
    case 292: return J("２Ｌ版");
    case 1000: return J("名刺");
    case 100000000: return J("長尺印刷");
    default: return J("プロパティで確認して下さい");
    }
}

// ---- Label tapes ----

namespace {

// Irregular list entries: {list position, tape code}.
struct TapePair { int pos, code; };
// Used in both directions, so each position and each code may occur only once in a table.
const TapePair kKingJimPairs[] = {{6, 275}, {7, 277}};
// Position 10 yields 256, the same number as kNoTapeEntry, so for this maker a result of 256 does
// not by itself mean that there is no entry.
const TapePair kBrotherPairs[] = {{4, 279}, {5, 280}, {6, 285}, {7, 286}, {8, 291},
                                  {9, 292}, {10, 256}};

// Consecutive runs of codes are computed by an offset, and the pair tables fill the irregular
// stretch between them. For maker 2, position 5 gives 263, position 6 gives 275 from the table,
// and position 8 gives 265.
int TapeCodeOfPosition(int p, int nMaker)
{
    switch (nMaker) {
    case 1: // 15 tapes; codes 263 and 264 are skipped
        if (p >= 0 && p <= 5)
            return 257 + p;
        if (p >= 6 && p <= 14)
            return 259 + p;
        break;
    case 2: // 17 tapes
        if (p >= 0 && p <= 5)
            return 258 + p;
        for (TapePair t : kKingJimPairs)
            if (t.pos == p)
                return t.code;
        if (p >= 8 && p <= 16)
            return 257 + p;
        break;
    case 3: // 30 tapes
        if (p >= 0 && p <= 3)
            return 257 + p;
        for (TapePair t : kBrotherPairs)
            if (t.pos == p)
                return t.code;
        // Position 11 gives 317 and position 29 gives 335, the same run that PositionOfTapeCode
        // reverses by subtracting 306.
        if (p >= 11 && p <= 29)
            return 306 + p;
        break;
    }
    return kNoTapeEntry;
}

// Mirrors TapeCodeOfPosition run by run, so each offset and bound must match the one there: for
// maker 1, code 265 returns to position 6.
int PositionOfTapeCode(int c, int nMaker)
{
    switch (nMaker) {
    case 1:
        if (c >= 257 && c <= 262)
            return c - 257;
        if (c >= 265 && c <= 273)
            return c - 259;
        return kNoTapeEntry;
    case 2:
        if (c >= 258 && c <= 263)
            return c - 258;
        // Code 274 shares position 0 with 258, so converting it to a position and back yields 258.
        if (c == 274)
            return 0;
        for (TapePair t : kKingJimPairs)
            if (t.code == c)
                return t.pos;
        if (c >= 265 && c <= 273)
            return c - 257;
        return kNoTapeEntry;
    case 3:
        if (c >= 257 && c <= 260)
            return c - 257;
        // The user-defined tape 256 is a list entry of its own (position 10).
        for (TapePair t : kBrotherPairs)
            if (t.code == c)
                return t.pos;
        if (c >= 317 && c <= 335)
            return c - 306;
        return kNoTapeEntry;
    case 10:
        return kNoTapeEntry;
    default:
        return 0;
    }
}

} // namespace

int MapLabelTapeIndex(int nDirection, int nValue, int nMaker)
{
    if (nDirection == 1)
        return TapeCodeOfPosition(nValue, nMaker);
    if (nDirection == 2)
        return PositionOfTapeCode(nValue, nMaker);
    return kNoTapeEntry;
}

// The maker must be known because makers reuse codes for different widths: 259 is 90 for maker 1,
// 59 for maker 2 and 119 for maker 3. Codes not listed for these makers give 120, and any other
// maker gives 180 whatever the code.
int GetLabelTapeWidth(int nMaker, int nTapeCode)
{
    const int c = nTapeCode;
    switch (nMaker) {
    case 1:
        if (c == 257) return 35;
        if (c == 258) return 60;
        if (c == 259) return 90;
        if (c == 261 || c == 265) return 180;
        if (c == 262 || (c >= 266 && c <= 273)) return 240;
        return 120;
    case 2:
        if (c == 254 || c == 269) return 40;
        if (c == 259) return 59;
        if (OneOf(c, {260, 267, 268})) return 89;
        if (c == 262 || c == 265) return 179;
        if (c == 263 || (c >= 270 && c <= 273) || c == 275 || c == 277) return 240;
        return 120;
    case 3:
        if (OneOf(c, {256, 260, 317, 319, 321, 323, 327, 330, 332, 334, 335})) return 181;
        if (OneOf(c, {257, 318, 320, 328, 331, 333})) return 59;
        if (OneOf(c, {258, 322, 325, 329})) return 90;
        if (OneOf(c, {259, 324, 326})) return 119;
        switch (c) {
        case 279: return 217;
        case 280: return 339;
        case 285: return 316;
        case 286: return 497;
        case 291: return 415;
        case 292: return 655;
        default: return 120;
        }
    default:
        return 180;
    }
}
