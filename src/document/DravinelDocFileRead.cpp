// Reading the layout document file: header and font block, and one frame from its three lines.
// Every older version is read with its conversions; values that count or point at frames are
// checked against the frames read.
#include "document/DocumentFileFormat.h"
#include "document/FrameValueLimits.h"
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/ShiftJisText.h"
#include "document/StoredPath.h"
#include "platform/core/Crt.h"
#include "platform/core/Profile.h"

#include <cstdint>

using docfile::FromFile;

namespace {

// Items of one cut line, read as the C runtime reads them.
class Items {
public:
    // Holds a reference, so the array must outlive this object and must not change while items are
    // being read.
    explicit Items(const CStringArray& a) : m_a(a) {}
    // A missing item arrives as "" and reads as 0, so Flag and Color also give 0 for it.
    int Int(int n) const { return crt::atoi(Text(n)); }
    BYTE Flag(int n) const { return Int(n) != 0 ? 1 : 0; }
    COLORREF Color(int n) const { return COLORREF(uint32_t(Int(n))); }
    // Item n counted from 1; "" past the end.
    CString Text(int n) const { return n >= 1 && n <= m_a.GetSize() ? m_a[n - 1] : CString(); }

private:
    const CStringArray& m_a;
};

// Takes a 64-bit value so that callers can do the arithmetic first and clamp afterwards: 300000000
// * 10 is 3000000000 and comes back as 2147483647.
int Saturate(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}

// Brings a text frame's merge code to the current numbering. The two steps build on each other,
// because the second reads digit 5 again after the first may have changed it.
int ConvertMergeCode(int nCode, int nVersion, BOOL bPaste)
{
    if (nVersion <= 20600) {
        // Digit 5 is read once, so 3 becomes 2 and stays there instead of going on to 7 by the
        // rule for 2.
        const int d5 = GetDigits(5, 5, nCode);
        if (d5 == 2)
            nCode = SetDigits(nCode, 7, 5, 5);
        else if (d5 == 3)
            nCode = SetDigits(nCode, 2, 5, 5);
    }
    if (GetDigits(1, 1, nCode) == 9) {
        const int d5 = GetDigits(5, 5, nCode);
        // An old digit 2, just turned into 7, qualifies here as well. Digits 6-8 are set to 1 only
        // if they were 0, so a number already given is kept.
        if ((d5 == 7 || d5 == 8) && GetDigits(6, 8, nCode) == 0)
            nCode = SetDigits(nCode, 1, 8, 6);
        // On paste a code with 9 in digit 1 is dropped whole, whatever the step above made of it.
        // Other codes survive the paste.
        if (bPaste)
            nCode = 0;
    }
    return nCode;
}

// Shifts the value in digits 1-2 round a ring of six: 1 becomes 2, 5 becomes 6, and 6 becomes 1.
// Zero and values above 6 stay, and the other digits are not touched.
int ConvertCropMarkCode(int nCode)
{
    const int d12 = GetDigits(1, 2, nCode);
    int converted = d12;
    if (d12 == 6)
        converted = 1;
    else if (d12 >= 1 && d12 <= 5)
        converted = d12 + 1;
    return converted == d12 ? nCode : SetDigits(nCode, converted, 2, 1);
}

} // namespace

// Sets defaults before the header is read, so items an older version lacks keep them. The printer
// choice is left out on purpose of the reader below, which derives the new choice from the first
// character of the old one.
void CDravinelDoc::ResetFileMembers()
{
    CDravinelViewState& v = *m_pView;
    m_strMergeFile.Empty();
    m_strMergeImageFolder.Empty();
    m_strPrintSetting.Empty();
    m_iOverlapCode = 0;
    m_bNoLayoutRange = 0;
    m_iZoomIndex2 = 0;
    m_saWorkImages.RemoveAll();
    v.m_iSplitLines = 0;
    v.m_iTempRange = 0;
    v.m_nBackFrames = 0;
    v.m_iLayoutFlags = 0;
    v.m_iBlackboard = 0;
    // The same default replaces a stored 0 for the maximum width or height in ParseDocumentLines.
    v.m_iMaxWidth = v.MmToDots(1, 500);
    v.m_iMaxHeight = v.m_iMaxWidth;
    // The card grid as a new document has it: the layout defaults of the profile.
    v.m_nCardCols = profile::GetInt("CardRetuSuu", 1);
    v.m_nCardRows = profile::GetInt("CardGyouSuu", 1);
    v.m_iCardWidth = profile::GetInt("CardWidth", 0);
    v.m_iCardLength = profile::GetInt("CardLength", 0);
    v.m_iCardLeft = profile::GetInt("CardKaisiLeft", 0);
    v.m_iCardTop = profile::GetInt("CardKaisiTop", 0);
    v.m_iCardRight = profile::GetInt("CardYohakuRight", 0);
    v.m_iCardBottom = profile::GetInt("CardYohakuBottom", 0);
    v.m_iCropMarkCode = 0;
    v.m_iGuideCode2 = 0;
    v.m_iSheetOptions = 0;
    v.m_iGroupCounts = 0;
    v.m_crCropMark = 33023;
}

// Returns 0 on success, 1 for empty or unrecognised input, the file's version number if it is
// newer than docfile::kVersion, 10 when there are too many frames and 11 when the structure or the
// counts do not fit. The old frames and history are cleared before the first check, so a failed
// read does not bring them back, and frames read before a late failure stay in the list.
int CDravinelDoc::ParseDocumentLines(CStringArray* pLines, int* pVersion)
{
    ClearAllFrames(TRUE);
    ResetFileMembers();
    if (!pLines || pLines->IsEmpty())
        return 1;
    CDravinelViewState& v = *m_pView;
    const CStringArray& lines = *pLines;

    CStringArray head;
    docfile::SplitItems(&head, lines[0]);
    int nVersion = 0;
    // Zero means the header line was not accepted. nVersion tells a file that is too new apart
    // from one that is no such document.
    const int nExpected = docfile::HeaderItems(lines[0], &nVersion);
    if (nExpected == 0)
        return nVersion > docfile::kVersion ? nVersion : 1;
    if (nVersion <= 23500)
        m_pHost->ShowNoticeOnce(1015);
    // The count must match the one for this version exactly. The members below are set after this
    // test, so a refused header leaves the paper settings as they were.
    if (head.GetSize() != nExpected)
        return 11;

    const Items h(head);
    // Paper lengths, scales and card places beyond any paper are held to what a page can hold.
    const auto Length = [](int v) { return framelimits::HoldCoordinate(v); };
    m_iPaperCode = h.Int(2);
    m_iPaperWidth = Length(h.Int(3));
    m_iPaperLength = Length(h.Int(4));
    m_iOrientation = h.Int(5);
    // Adding one and wrapping 3 to 1 swaps the two values: 1 becomes 2, and 2 becomes 3 and then
    // 1. Other paper codes kept their numbering.
    if (nVersion < 21100 && m_iPaperCode == 1000) {
        // Portrait and landscape were numbered the other way round.
        m_iOrientation = Saturate(int64_t(m_iOrientation) + 1);
        if (m_iOrientation == 3)
            m_iOrientation = 1;
    }
    m_iLayoutTop = Length(h.Int(6));
    m_iLayoutBottom = Length(h.Int(7));
    m_iLayoutLeft = Length(h.Int(8));
    m_iLayoutRight = Length(h.Int(9));
    m_iPrintScale = h.Int(10);
    // Older files hold a tenth of today's value: 100 becomes 1000. The product is formed in 64
    // bits and clamped, and the page limit is applied after it, not before.
    if (nVersion < 22100)
        m_iPrintScale = Saturate(int64_t(m_iPrintScale) * 10);
    m_iPrintScale = Length(m_iPrintScale);
    m_iPrintAdjustTop = Length(h.Int(11));
    m_iPrintAdjustLeft = Length(h.Int(12));
    m_iScalePreset = framelimits::HoldCount(h.Int(13));
    m_iZoomIndex = h.Int(14);
    v.m_iSplitLines = h.Int(15);
    v.m_iTempRange = h.Int(16);
    // For versions before 22600 the folder is worked out at the end, from the merge file path and
    // the frames.
    m_strMergeImageFolder = nVersion < 22600 ? CString() : StoredPathFromFile(h.Text(17));
    m_strPrintSetting.Empty();
    if (nVersion >= 23500) {
        m_strPrintSetting = h.Text(20);
        // A setting shorter than 63 characters counts as none.
        if (m_strPrintSetting.GetLength() < 63)
            m_strPrintSetting.Empty();
    }

    // Item 21: the printer kept for the document.
    const CString printer = nVersion >= 22300 ? h.Text(21) : CString("0");
    // The first character of the choice is its kind, the rest a printer name. With a printer in
    // the document, kinds 7 and 8 become 8 and the others 9, followed by that name. Without one, 8
    // goes back to 7 with the profile's printer, 7 stays and the rest become "0". So "7A" turns
    // into "8B" for a document naming B, and the next document without a printer returns it to
    // kind 7.
    if (printer != "0" && !printer.IsEmpty()) {
        const CString kind = v.m_strPrinterChoice.Left(1);
        v.m_strPrinterChoice = (kind == "7" || kind == "8" ? "8" : "9") + printer;
    } else {
        const CString kind = v.m_strPrinterChoice.Left(1);
        if (kind == "8")
            v.m_strPrinterChoice = "7" + profile::GetString("KiteiP");
        else if (kind != "7")
            v.m_strPrinterChoice = "0";
    }

    // Items 22 to 36 exist from this version on. Older files keep what ResetFileMembers set.
    if (nVersion >= 10301) {
        m_strMergeFile = h.Text(22) == "0" ? CString() : StoredPathFromFile(h.Text(22));
        v.m_nBackFrames = h.Int(23);
        v.m_iLayoutFlags = h.Int(24);
        v.m_iBlackboard = h.Int(25);
        v.m_iMaxWidth = h.Int(26) == 0 ? v.MmToDots(1, 500) : Length(h.Int(26));
        v.m_iMaxHeight = h.Int(27) == 0 ? v.MmToDots(1, 500) : Length(h.Int(27));
        v.m_nCardRows = framelimits::HoldCount(h.Int(28));
        v.m_nCardCols = framelimits::HoldCount(h.Int(29));
        v.m_iCardLeft = Length(h.Int(30));
        v.m_iCardTop = Length(h.Int(31));
        v.m_iCardWidth = Length(h.Int(32));
        v.m_iCardLength = Length(h.Int(33));
        v.m_iCardRight = Length(h.Int(34));
        v.m_iCardBottom = Length(h.Int(35));
        m_iOverlapCode = h.Int(36);
        // Not an item of its own: the flag is derived from digit 1 of the layout flags and has to
        // follow them.
        m_bNoLayoutRange = GetDigits(1, 1, v.m_iLayoutFlags) == 1 ? 1 : 0;
    }
    if (nVersion >= 23901) {
        v.m_iCropMarkCode = h.Int(37);
        if (nVersion < 24200)
            v.m_iCropMarkCode = ConvertCropMarkCode(v.m_iCropMarkCode);
        v.m_iGuideCode2 = h.Int(38);
        v.m_iSheetOptions = h.Int(39);
        v.m_iGroupCounts = h.Int(40);
        v.m_crCropMark = nVersion < 24200 ? COLORREF(33023) : h.Color(41);
        m_iZoomIndex2 = h.Int(42);
    } else {
        v.m_iCropMarkCode = 0;
        v.m_iGuideCode2 = 0;
        v.m_iSheetOptions = 0;
        v.m_iGroupCounts = 0;
        v.m_crCropMark = 33023;
    }

    // Font block.
    m_pHost->ResetPageFontList();
    m_strFontName.Empty();
    if (lines.GetSize() < 2 || lines[1] != "FontKaisi")
        return 11;
    int nLine = 2;
    for (;; ++nLine) {
        if (nLine >= lines.GetSize())
            return 11;
        if (lines[nLine] == "FontSyuuryou")
            break;
        m_pHost->AddPageFont(lines[nLine]);
    }
    ++nLine;

    // Frames.
    const int nFrameLines = lines.GetSize() - nLine;
    // Frames come as groups of three lines, so a remainder means a cut or damaged file. No lines
    // at all is a document without frames.
    if (nFrameLines % 3 != 0)
        return 11;
    for (; nLine < lines.GetSize(); nLine += 3) {
        const int r = ParseFrameLines(nVersion, FALSE, lines[nLine], lines[nLine + 1],
                                      lines[nLine + 2]);
        // Other results do not stop the load; the frame concerned is simply not in the list. That
        // is why the counts below are compared with the frames actually read.
        if (r == 10 || r == 11)
            return r;
    }

    // The group sizes and the temporary range must fit the frames read.
    const int nFrames = m_paFrames.GetSize();
    int nGrouped = v.m_nBackFrames;
    // The range checks come before the sum, so nGrouped starts from at most nFrames and cannot
    // overflow.
    if (v.m_nBackFrames < 0 || v.m_nBackFrames > nFrames || v.m_iGroupCounts < 0 ||
        v.m_iGroupCounts > 999999999)
        return 11;
    // Six group sizes are packed into nine digits, three of one digit and three of two. With 4
    // back frames and groups of 2 and 3, the sum is 9, and a file with 8 frames is refused.
    for (const auto& g : {std::pair<int, int>{1, 1}, {2, 3}, {4, 4}, {5, 6}, {7, 7}, {8, 9}})
        nGrouped += GetDigits(g.first, g.second, v.m_iGroupCounts);
    if (nGrouped > nFrames)
        return 11;
    // Digits 1-4 hold a frame number counted from 1: with 5 frames, 5 passes and 6 is refused.
    if (v.m_iTempRange >= 1 && v.m_iTempRange <= 9999 &&
        GetDigits(1, 4, v.m_iTempRange) - 1 >= nFrames)
        return 11;

    if (nVersion < 22600) {
        // The mark goes on first, so the folder below is split from the marked path. Counting
        // merge frames works only now that the frames are in the list.
        if (!m_strMergeFile.IsEmpty())
            m_strMergeFile = "<>" + m_strMergeFile;
        if (CountMergeFrames(-1) > 0)
            m_strMergeImageFolder = SplitPathPart(m_strMergeFile, FALSE);
    }
    m_pHost->UpdateOverlapTotal();
    // Set on success only; on failure the caller's variable keeps its value.
    if (pVersion)
        *pVersion = nVersion;
    return 0;
}

// Builds one frame from its three lines and appends it, for loading and, with bPaste, for pasting.
// Returns 0, 10 once the list has grown past the limit, or the code of a failed check.
int CDravinelDoc::ParseFrameLines(int nVersion, BOOL bPaste, CString strLine1,
                                  CString strLine2, CString strLine3)
{
    const int d = m_pView->m_iScreenDpi;
    const int nKind = crt::atoi(strLine1.Left(2));
    const BYTE bNoPrint = strLine1.Mid(2, 1) == "0" ? 0 : 1;
    int nId = 0;
    CString rest;
    // With ids, "01000000012Hello" is kind 1, printed, id 12 and text "Hello". Older lines have no
    // id, so the content starts at character 3 and the id stays 0.
    if (nVersion >= docfile::kFirstIdVersion) {
        nId = crt::atoi(strLine1.Mid(3, 8));
        rest = strLine1.Mid(11);
    } else {
        rest = strLine1.Mid(3);
    }
    // Exactly m_nFrameLimit frames are still accepted. The frame that exceeds the limit has
    // already been added when 10 is returned.
    const auto limitResult = [this]() { return m_paFrames.GetSize() > m_nFrameLimit ? 10 : 0; };
    const int nCheck = docfile::CheckFrameLines(nVersion, strLine1, strLine2, strLine3);
    // A negative result leaves the frame out without calling it an error.
    if (nCheck < 0)
        return limitResult();
    if (nCheck != 0)
        return nCheck;

    CStringArray geoItems;
    CStringArray attrItems;
    docfile::SplitItems(&geoItems, strLine2);
    docfile::SplitItems(&attrItems, strLine3);
    const Items g(geoItems);
    const Items a(attrItems);
    // Coordinates beyond any paper are held to what a page can hold, so no later sum of them
    // can overflow.
    const auto coord = [&](int nFileValue) {
        // Limited in file units first and converted afterwards, so the conversion gets a bounded
        // number too.
        return FromFile(framelimits::HoldCoordinate(nFileValue), d);
    };
    const RECT rc{coord(g.Int(1)), coord(g.Int(2)), coord(g.Int(3)), coord(g.Int(4))};

    CHBase* frame = nullptr;
    if (nKind == 1) {
        auto* t = new CHText;
        // Undoes ContentText: the text is kept with CR LF in memory and with TAB in the file.
        rest.Replace("\t", "\r\n");
        t->m_strText = rest;
        t->m_bNoPrint = bNoPrint;
        t->m_iFrameId = nId;
        t->m_rcFrame = rc;
        t->m_bLocked = g.Flag(5);
        t->m_strMargins = docfile::MarginsFromFile(g.Text(6), d);
        t->m_strPartDeco = g.Text(7);
        t->m_strTextSpare1 = g.Text(8);
        t->m_strTextSpare2 = g.Text(9);
        t->m_strTextSpare3 = g.Text(10);
        t->m_strTextSpare4 = g.Text(11);
        t->m_iMergeCode = ConvertMergeCode(nVersion >= 10301 ? g.Int(16) : 0, nVersion, bPaste);
        t->m_strFontName = a.Text(1);
        t->m_strFontSpec = a.Text(2);
        t->m_iCharSpacing = a.Int(3);
        t->m_iLineSpacing = a.Int(4);
        t->m_iHalfPairRatio = a.Int(5);
        t->m_iLineCountCode = a.Int(6);
        if (nVersion <= 10300) {
            // The sign moves into the last digit: 3 becomes 31, -3 becomes 30, and 0 stays 0. The
            // 64-bit copy keeps the multiplication from overflowing before it is clamped.
            const int64_t lc = t->m_iLineCountCode;
            if (lc > 0)
                t->m_iLineCountCode = Saturate(lc * 10 + 1);
            else if (lc < 0)
                t->m_iLineCountCode = Saturate(-10 * lc);
        }
        t->m_iAutoBreakCode = a.Int(7);
        t->m_iTextLayout = a.Int(8);
        t->m_iBackExtent = a.Int(9);
        t->m_iUnderlineExtent = a.Int(10);
        t->m_iStrikeoutStyle = a.Int(11);
        t->m_iBoxExtent = a.Int(12);
        t->m_crText = a.Color(14);
        t->m_crBack = a.Color(15);
        t->m_crUnderline = a.Color(16);
        t->m_crStrikeout = a.Color(17);
        t->m_crFill = a.Color(18);
        t->m_crLine = a.Color(19);
        t->m_crBox = a.Color(20);
        t->m_crOutline = a.Color(21);
        t->m_bWithMargins = a.Flag(22);
        t->m_bBack = a.Flag(23);
        t->m_bUnderline = a.Flag(24);
        t->m_bStrikeout = a.Flag(25);
        t->m_bBox = a.Flag(26);
        t->m_bFill = a.Flag(27);
        t->m_bLine = a.Flag(28);
        t->m_bOutline = a.Flag(29);
        t->m_iUnderlineCode = a.Int(30);
        t->m_iStrikeoutCode = a.Int(31);
        t->m_iBoxCode = a.Int(32);
        t->m_iLineCode = a.Int(33);
        // Versions that did not have this item get a fixed value instead of whatever stands at its
        // place; the outline and spacing items below follow the same pattern.
        t->m_iBackCode = nVersion < 22200 ? 0 : a.Int(34);
        t->m_iTextSpare = a.Int(35);
        t->m_iOutlineCode = nVersion < 22900 ? 1 : a.Int(36);
        t->m_iSpacingOptions = nVersion <= 10300 ? 1000000 : a.Int(37);
        t->m_crOutline2 = nVersion <= 10300 ? COLORREF(0) : a.Color(38);
        frame = t;
    } else if (nKind == 2) {
        auto* img = new CHImage;
        img->m_strImagePath = StoredPathFromFile(rest);
        img->m_bNoPrint = bNoPrint;
        img->m_iFrameId = nId;
        img->m_rcFrame = rc;
        img->m_bLocked = g.Flag(5);
        img->m_iAngle = g.Int(6);
        img->m_iImageSpare1 = g.Int(7);
        img->m_iImageSpare2 = g.Int(8);
        img->m_iImageCode = g.Int(9);
        img->m_strImageSpare = g.Text(10);
        img->m_iLineCode = g.Int(11);
        img->m_crLine = g.Color(12);
        // The same digit marks a temporary image in IsTempImage. Such a path is listed once per
        // document, and a paste leaves the list alone.
        if (GetDigits(1, 1, img->m_iImageCode) == 1) {
            if (!bPaste) {
                BOOL bListed = FALSE;
                for (const CString& name : m_saWorkImages)
                    bListed = bListed || name == img->m_strImagePath;
                if (!bListed)
                    m_saWorkImages.Add(img->m_strImagePath);
            }
        }
        frame = img;
    } else {
        // Reached for every kind number other than 1 and 2, with no test of its own; the line
        // check above has to have turned the others away.
        auto* arrow = new CHArrowBox;
        arrow->m_bNoPrint = bNoPrint;
        arrow->m_iFrameId = nId;
        arrow->m_rcFrame = rc;
        arrow->m_bLocked = g.Flag(5);
        arrow->m_ptAnchor = POINT{coord(g.Int(6)), coord(g.Int(7))};
        arrow->m_iLength = coord(a.Int(1));
        arrow->m_iWidth = coord(a.Int(2));
        arrow->m_iAngle = a.Int(3);
        arrow->m_iShaftRatio = a.Int(4);
        arrow->m_iHeadAngle = a.Int(5);
        arrow->m_iBarbAngle = a.Int(6);
        arrow->m_bFill = a.Flag(7);
        arrow->m_crFill = a.Color(8);
        arrow->m_bLine = a.Flag(9);
        arrow->m_crLine = a.Color(10);
        arrow->m_iLineWidth = a.Int(11);
        arrow->m_iArrowSpare1 = a.Int(12);
        arrow->m_iArrowSpare2 = a.Int(13);
        arrow->m_iArrowSpare3 = a.Int(14);
        frame = arrow;
    }
    // The values are limited before the frame joins the list, so other code does not meet the raw
    // ones.
    framelimits::HoldFrameValues(frame);
    ++m_nRevision;
    // From here the list owns the frame, and FreeFrameList deletes it. The new frame becomes the
    // current one, but the edit buffer is not loaded here.
    m_iCurFrame = m_paFrames.Add(frame);
    return limitResult();
}
