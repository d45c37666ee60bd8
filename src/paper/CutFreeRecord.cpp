// Borderless registration records: cutting items out of a record, building one, checking it,
// the table of papers that can be registered.
#include "paper/CutFreeRecord.h"

#include "document/DravinelDoc.h"
#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

namespace {

// The code is five leading characters, this block of 48 and two offsets of five characters, which
// makes 63.
constexpr int kBlockStart = 5;   // items 3-10: 48 characters from here
constexpr int kItemWidth = 6;
// Lies above 99999, the largest value the signed fields hold, so it cannot be mistaken for a real
// one.
constexpr int kKeepSigned = 100000000;

// Offset of character c (0-5) of item k (3-10) inside the code. The characters of the eight
// items are spread over the block so the values do not stand readable in the file; this order
// is fixed for good, records in files and documents depend on it.
int BlockOffset(int k, int c)
{
    const int j = k - 3;
    // Character c selects a group of eight places, and the item selects a place within it. As 3
    // and 8 share no factor, items 3 to 10 get the places 0, 3, 6, 1, 4, 7, 2, 5, each once.
    // Character 2 of item 4 stands at 5 + 16 + 3 = 24.
    return kBlockStart + c * 8 + (j * 3) % 8;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Does not check the length: the caller must make sure that from + count lies within the string.
bool AllDigits(const CString& s, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (!IsDigit(s[i]))
            return false;
    return true;
}

// A sign place and five digits: 123 gives "000123" and -123 gives "-00123". The width holds only
// up to 99999 either way, which ComposeCutFreeRecord ensures before calling.
CString SignedSix(int v)
{
    CString s;
    s.Format("%c%05d", v < 0 ? '-' : '0', std::abs(v));
    return s;
}

// A positive value uses all five places, while a minus sign takes the first and leaves four
// digits: -123 becomes "-0123" and -12345 becomes "-2345".
CString SignedFive(int v)
{
    CString s;
    s.Format("%05d", std::abs(v));
    return v < 0 ? "-" + s.Right(4) : s;
}

struct CutFreePaper {
    int code;
    const char* shortName;
    const char* listName; // "" for the user size, which has no list entry
    // The index is the number written into a record's two paper digits; the position is the place
    // in the list. They are separate numberings, and MapCutFreePaperIndex converts between them.
    int index, position, width, length, widthMm, lengthMm;
};

// Lookups return the first match, so codes, indexes and positions must each stay unique. The last
// row, the user size, carries no dimensions.
const CutFreePaper kPapers[] = {
    {8, "Ａ３", "　Ａ３　(297×420)", 3, 1, 7016, 9921, 297, 420},
    {9, "Ａ４", "　Ａ４　(210×297)", 4, 2, 4961, 7016, 210, 297},
    {11, "Ａ５", "　Ａ５　(148×210)", 5, 3, 3496, 4961, 148, 210},
    {12, "Ｂ４", "　Ｂ４　(257×364)", 6, 4, 6071, 8598, 257, 364},
    {13, "Ｂ５", "　Ｂ５　(182×257)", 7, 5, 4299, 6071, 182, 257},
    {258, "Ａ３ノビ", "　Ａ３ノビ　(329×483)", 13, 6, 7772, 11410, 329, 483},
    {43, "ハガキ", "　ハガキ　(100×148)", 20, 7, 2362, 3496, 100, 148},
    {291, "Ｌ版", "　Ｌ版　(89×127)", 21, 8, 2102, 3000, 89, 127},
    {292, "２Ｌ版", "　２Ｌ版　(127×178)", 22, 9, 3000, 4205, 127, 178},
    {293, "ＫＧ版", "　ＫＧ版　(102×152)", 23, 10, 2400, 3600, 102, 152},
    {1000, "名刺単票", "　名刺単票　(55×91)", 31, 11, 1299, 2149, 55, 91},
    {257, "自由設定サイズ", "", 9, 12, 0, 0, 0, 0},
};

const CutFreePaper* PaperByCode(int code)
{
    for (const CutFreePaper& p : kPapers)
        if (p.code == code)
            return &p;
    return nullptr;
}

} // namespace

// ---- Records ----

CString CutFreeItemOf(int nItem, const CString& strRecord)
{
    if (!((nItem >= 1 && nItem <= 12) || (nItem >= 20 && nItem <= 23)) || strRecord.IsEmpty())
        return CString();
    CStringArray fields;
    SplitString(&fields, strRecord, "\t");
    // A record with missing names is padded, so the index below stays in range: items 20 to 23 are
    // fields 1 to 4.
    while (fields.GetSize() < 5)
        fields.Add(CString());
    if (nItem >= 20)
        return fields[nItem - 19];
    const CString& code = fields[0];
    switch (nItem) {
    case 1: return code.Mid(1, 2);
    // Item 2 is put together from places 0, 3 and 4, around the paper digits: a code starting
    // "10413" gives item 1 "04" and item 2 "113".
    case 2: return code.Left(1) + code.Mid(3, 2);
    case 11: return code.Mid(53, 5);
    case 12: return code.Mid(58, 5);
    default: {
        CString item;
        for (int c = 0; c < kItemWidth; ++c) {
            // Collects the scattered characters with the same offsets that ComposeCutFreeRecord
            // writes them with. Places beyond a short code are skipped, so the item comes out
            // shorter.
            const int at = BlockOffset(nItem, c);
            if (at < code.GetLength())
                item += code[at];
        }
        return item;
    }
    }
}

CString ComposeCutFreeRecord(CString strKind, int nPaperIndex, int nResolution,
                             int nBorderlessResolution, int nPosX, int nPosY, int nWidthCorr,
                             int nLengthCorr, int nOffsetX, int nOffsetY, const std::tm* pStamp,
                             CString strNames, CString strBase)
{
    auto baseItem = [&](int item) { return crt::atoi(CutFreeItemOf(item, strBase)); };
    // Takes everything after the code and its TAB from the base, so its names are carried over
    // together.
    if (strNames.IsEmpty())
        strNames = strBase.Mid(kCutFreeCodeLength + 1);

    CString date, time;
    if (pStamp) {
        // The year is written with four digits and the last six characters are kept, so 31 January
        // 2024 becomes "240131".
        date.Format("%04d%02d%02d", pStamp->tm_year + 1900, pStamp->tm_mon + 1, pStamp->tm_mday);
        date = date.Right(6);
        time.Format("%02d%02d%02d", pStamp->tm_hour, pStamp->tm_min, pStamp->tm_sec);
    } else {
        date = CutFreeItemOf(9, strBase);
        time = CutFreeItemOf(10, strBase);
    }
    // A stamp copied from a short base still fills its six places.
    while (date.GetLength() < kItemWidth)
        date += '0';
    while (time.GetLength() < kItemWidth)
        time += '0';

    if (nPaperIndex == 0)
        nPaperIndex = baseItem(1);
    if (nResolution == 0)
        nResolution = baseItem(3);
    if (nBorderlessResolution == 0)
        nBorderlessResolution = baseItem(4);
    int signedValues[6] = {nPosX, nPosY, nWidthCorr, nLengthCorr, nOffsetX, nOffsetY};
    const int baseItems[6] = {5, 6, 7, 8, 11, 12};
    // Keep markers must be replaced before the limits below are applied, or 100000000 would be cut
    // to 99999 and stored as a value.
    for (int i = 0; i < 6; ++i)
        if (signedValues[i] == kKeepSigned)
            signedValues[i] = baseItem(baseItems[i]);

    // Values stay within their fields, so the code keeps its 63 characters.
    nPaperIndex = std::clamp(nPaperIndex, 0, 99);
    nResolution = std::clamp(nResolution, 0, 999999);
    nBorderlessResolution = std::clamp(nBorderlessResolution, 0, 999999);
    for (int i = 0; i < 4; ++i)
        signedValues[i] = std::clamp(signedValues[i], -99999, 99999);
    // A printer offset below -9999 keeps its last four digits, as the field always stored it.
    for (int i = 4; i < 6; ++i)
        signedValues[i] = std::clamp(signedValues[i], -99999999, 99999);

    CString items[11]; // items 3..10 at [3]..[10]
    items[3].Format("%06d", nResolution);
    items[4].Format("%06d", nBorderlessResolution);
    for (int i = 0; i < 4; ++i)
        items[5 + i] = SignedSix(signedValues[i]);
    items[9] = date.Left(kItemWidth);
    items[10] = time.Left(kItemWidth);

    char block[48];
    // BlockOffset gives each of the 48 characters its own place, so the block is filled completely
    // without being initialised. Each item must have six characters by now, which the limits and
    // the padding above provide. The block has no end mark, so its length is passed when it is
    // appended.
    for (int k = 3; k <= 10; ++k)
        for (int c = 0; c < kItemWidth; ++c)
            block[BlockOffset(k, c) - kBlockStart] = items[k][c];

    // Missing characters of the kind come from the same place in "113": an empty kind becomes
    // "113" and "@" becomes "@13".
    while (strKind.GetLength() < 3)
        strKind += "113"[strKind.GetLength()];
    CString code;
    code.Format("%c%02d%c%c", strKind[0], nPaperIndex, strKind[1], strKind[2]);
    code += CString(block, 48);
    code += SignedFive(signedValues[4]);
    code += SignedFive(signedValues[5]);
    return code + "\t" + strNames;
}

bool IsCutFreeRecordValid(const CString& s)
{
    // The length is tested first, so the fixed places read below exist. An empty names part is
    // accepted as long as the TAB is there.
    if (s.GetLength() <= kCutFreeCodeLength || s[kCutFreeCodeLength] != '\t')
        return false;
    // The registration file holds one record per line, so a line break would split the record in
    // two.
    if (s.Find('\r') >= 0 || s.Find('\n') >= 0)
        return false;
    // Kind "1", paper index, "1", mark "3" or "5".
    if (s[0] != '1' || !AllDigits(s, 1, 2) || s[3] != '1' || (s[4] != '3' && s[4] != '5'))
        return false;
    // CutFreeItemOf cuts the code at the first TAB. Ruling out an earlier one means the items
    // below have their full length before their characters are read.
    if (s.Left(kCutFreeCodeLength).Find('\t') >= 0)
        return false;
    for (int k = 3; k <= 10; ++k) {
        const CString item = CutFreeItemOf(k, s);
        // Items 5 to 8 carry a sign place before five digits; the resolutions and the stamp in the
        // other items are six plain digits.
        const bool signedItem = k >= 5 && k <= 8;
        if (!AllDigits(item, signedItem ? 1 : 0, signedItem ? 5 : 6))
            return false;
        if (signedItem && item[0] != '-' && item[0] != '0')
            return false;
    }
    for (int k = 11; k <= 12; ++k) {
        const CString item = CutFreeItemOf(k, s);
        // Accepts both forms SignedFive writes: five digits, or a minus and four digits.
        if (!(AllDigits(item, 0, 5) || (item[0] == '-' && AllDigits(item, 1, 4))))
            return false;
    }
    return true;
}

bool IsCutFreeRecordInForce(const CString& strRecord)
{
    // Validity already requires a leading "1", so a record switched off with "@" fails here
    // without a test of its own.
    return IsCutFreeRecordValid(strRecord);
}

BOOL IsCutFreeNameAllowed(const CString& strName, BOOL bTell)
{
    if (strName.FindOneOf("\t\r\n,") < 0)
        return TRUE;
    if (bTell)
        AfxMessageBox(J("名前にタブ・改行・「,」は使えません。"), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

CString CDravinelDoc::GetCutFreeItem(int nItem, CString strRecord)
{
    // An empty argument stands for the document's own record.
    return CutFreeItemOf(nItem, strRecord.IsEmpty() ? m_strPrintSetting : strRecord);
}

CString CDravinelDoc::BuildCutFreeRecord(CString strKind, int nPaperIndex, int nResolution,
                                         int nBorderlessResolution, int nPosX, int nPosY,
                                         int nWidthCorr, int nLengthCorr, int nOffsetX,
                                         int nOffsetY, BOOL bNewStamp, CString strNames,
                                         CString strBase)
{
    if (!strNames.IsEmpty()) {
        CStringArray names;
        SplitString(&names, strNames, "\t");
        // At most four names are allowed, one for each of items 20 to 23. The names are tested
        // silently, so that only one message appears however many are wrong.
        bool allowed = names.GetSize() <= 4;
        for (int i = 0; allowed && i < names.GetSize(); ++i)
            allowed = IsCutFreeNameAllowed(names[i], FALSE);
        if (!allowed) {
            // A lone comma is itself a refused name, so this call serves just to show the message.
            // The empty string returned next tells the caller that no record was built.
            IsCutFreeNameAllowed(",", TRUE);
            return CString();
        }
    }
    std::tm stamp{};
    if (bNewStamp) {
        // Date and time come from a single reading of the clock, in local time, so they belong to
        // the same moment.
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &stamp);
    }
    // Without a base the document's own record supplies the kept values, and also the old stamp
    // when no new one is asked for.
    return ComposeCutFreeRecord(strKind, nPaperIndex, nResolution, nBorderlessResolution, nPosX,
                                nPosY, nWidthCorr, nLengthCorr, nOffsetX, nOffsetY,
                                bNewStamp ? &stamp : nullptr, strNames,
                                strBase.IsEmpty() ? m_strPrintSetting : strBase);
}

// ---- Papers that can be registered ----

int GetCutFreePaperInfo(int nPaperCode, int nWhat)
{
    if (nWhat < 0 || nWhat > 4)
        return nPaperCode;
    const CutFreePaper* p = PaperByCode(nPaperCode);
    // The user size is in the table but has no fixed dimensions, so it gives 0 like an unknown
    // code, for its index as well.
    if (!p || p->code == 257)
        return 0;
    // The order of this array is the meaning of nWhat.
    const int values[5] = {p->index, p->width, p->length, p->widthMm, p->lengthMm};
    return values[nWhat];
}

CString GetCutFreePaperListName(int nPaperCode)
{
    const CutFreePaper* p = PaperByCode(nPaperCode);
    // The user size gives "" as well, from its row in the table.
    return p ? J(p->listName) : CString();
}

int PaperCodeFromCutFreeIndex(int nIndex, CString strName)
{
    for (const CutFreePaper& p : kPapers) {
        // The name counts only when the index is 0. The user size is found either way, by its
        // short name or by index 9.
        if (nIndex == 0 ? strName == J(p.shortName) : p.index == nIndex)
            return p.code;
    }
    return 0;
}

int MapCutFreePaperIndex(int nDirection, int nValue)
{
    // Counts the rows that have a list name; update it when a paper is added. The user size is
    // left out here, yet its position 12 and index 9 are still converted in both directions below.
    if (nDirection == 0)
        return 11;
    for (const CutFreePaper& p : kPapers) {
        if (nDirection == 1 && p.index == nValue)
            return p.position;
        if (nDirection == 2 && p.position == nValue)
            return p.index;
    }
    return 0;
}
