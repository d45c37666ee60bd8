// Applying one part of an undo step: a frame property restored through the edit buffer, or a
// document-level setting. Each returns the part that reverses what it did.
#include "document/DravinelDoc.h"

#include "document/FrameValueLimits.h"
#include "document/NumericHelpers.h"
#include "document/PrinterChoice.h"
#include "document/ShiftJisText.h"
#include "document/UndoRecord.h"
#include "platform/core/Crt.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How a buffer member is written into a record and read back from one.
enum class Slot { None, Int, Colour, Flag, String, Rect, Point };

struct Member {
    Slot slot = Slot::None;
    void* p = nullptr;
};

CString IntText(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// Colours are written as signed decimal; an unsigned form read back keeps its bits as well.
COLORREF ParseColour(const CString& v)
{
    return COLORREF(std::strtoll(v.GetString(), nullptr, 10));
}

// The "@"-separated numbers of a record; missing ones read as 0 (the checks refuse records
// that are short before they get here).
class AtFields {
public:
    explicit AtFields(const CString& text)
    {
        int start = 0;
        for (;;) {
            const int at = text.Find('@', start);
            if (at < 0) {
                m_fields.Add(text.Mid(start));
                break;
            }
            m_fields.Add(text.Mid(start, at - start));
            start = at + 1;
        }
    }
    int Count() const { return m_fields.GetSize(); }
    int Int(int i) const { return i < Count() ? crt::atoi(m_fields[i]) : 0; }
    const CString& Text(int i) const { return m_fields[i]; }

private:
    CStringArray m_fields;
};

// A record of a damaged history may hold any number: what it restores into the buffer is held
// as the reader holds a frame's values, so that no later sum of them can overflow.
void HoldRestoredValue(CDravinelDoc& d, const void* pMember)
{
    const int dpi = d.GetView() ? d.GetView()->m_iScreenDpi : 96;
    const auto coord = [dpi](LONG& v) { v = framelimits::HoldLayoutCoordinate(int(v), dpi); };
    if (pMember == &d.m_rcFrame) {
        for (LONG* v : {&d.m_rcFrame.left, &d.m_rcFrame.top, &d.m_rcFrame.right, &d.m_rcFrame.bottom})
            coord(*v);
    } else if (pMember == &d.m_ptAnchor) {
        coord(d.m_ptAnchor.x);
        coord(d.m_ptAnchor.y);
    } else if (pMember == &d.m_iArrowLength || pMember == &d.m_iArrowWidth) {
        for (int* v : {&d.m_iArrowLength, &d.m_iArrowWidth})
            *v = framelimits::HoldLayoutCoordinate(*v, dpi);
    } else if (pMember == &d.m_iAngle || pMember == &d.m_iHeadAngle || pMember == &d.m_iBarbAngle) {
        for (int* v : {&d.m_iAngle, &d.m_iHeadAngle, &d.m_iBarbAngle})
            *v = framelimits::FoldAngle(*v);
    } else if (pMember == &d.m_iShaftRatio) {
        d.m_iShaftRatio = framelimits::HoldShaftRatio(d.m_iShaftRatio);
    } else if (pMember == &d.m_strFontSpec) {
        d.m_strFontSpec = framelimits::HoldFontSpec(d.m_strFontSpec);
    } else {
        for (int* v : {&d.m_iCharSpacing, &d.m_iLineSpacing, &d.m_iHalfPairRatio, &d.m_iBackExtent,
                       &d.m_iUnderlineExtent, &d.m_iBoxExtent})
            if (pMember == v)
                *v = framelimits::HoldCoordinate(*v);
    }
}

} // namespace

// ---- Frame properties ----

CString CDravinelDoc::ApplyPropertyUndo(CString strPart, int nIndex)
{
    const int group = crt::atoi(strPart.Mid(8, 2));
    const int item = crt::atoi(strPart.Mid(10, 2));
    const int code = group * 100 + item;
    const CString value = strPart.Mid(12);
    LoadFrameToBuffer(nIndex);

    // The member the code names, by the code table; continuous items name the same member.
    const int base = BasePropertyCode(code);
    Member m;
    auto set = [&m](Slot s, void* p) { m.slot = s; m.p = p; };
    switch (base / 100) {
    case 1:
        if (base == 100)
            set(Slot::String, &m_strText);
        break;
    case 2:
        if (base == 200)
            set(Slot::String, &m_strFontName);
        break;
    case 3: set(Slot::Rect, &m_rcFrame); break;
    case 4:
        if (base == 401 || base == 402)
            set(Slot::Int, &m_iTextLayout);
        break;
    case 5: {
        // 501 and 502 follow the writing direction of the frame being restored, which is the
        // direction it had when the change was recorded (later changes are undone first).
        const int dir = GetDigits(1, 1, m_iTextLayout);
        const BOOL bHorizontal = dir == 1
            || (dir == 0 && m_rcFrame.right - m_rcFrame.left >= m_rcFrame.bottom - m_rcFrame.top);
        switch (base) {
        case 501: set(Slot::Int, bHorizontal ? &m_iCharSpacing : &m_iLineSpacing); break;
        case 502: set(Slot::Int, bHorizontal ? &m_iLineSpacing : &m_iCharSpacing); break;
        case 503: set(Slot::Int, &m_iHalfPairRatio); break;
        case 504: set(Slot::Int, &m_iCharSpacing); break;
        case 505: set(Slot::Int, &m_iLineSpacing); break;
        default: break;
        }
        if (base == 501 || base == 502)
            ++m_nChangeCount;
        break;
    }
    case 6:
        if (base == 603 || base == 605 || base == 606)
            set(Slot::String, &m_strFontSpec);
        break;
    case 7:
        m_bColorChanged = 1;
        switch (base) {
        case 721: set(Slot::Colour, &m_crText); break;
        case 722: set(Slot::Colour, &m_crBack); break;
        case 723: set(Slot::Colour, &m_crUnderline); break;
        case 724: set(Slot::Colour, &m_crStrikeout); break;
        case 726: set(Slot::Colour, &m_crBox); break;
        case 728: set(Slot::Colour, &m_crOutline); break;
        case 729: set(Slot::Colour, &m_crOutline2); break;
        case 731: set(Slot::Colour, &m_crFill); break;
        case 732: set(Slot::Colour, &m_crLine); break;
        case 741: set(Slot::Colour, &m_crArrowFill); break;
        case 742: set(Slot::Colour, &m_crArrowLine); break;
        case 752: set(Slot::Colour, &m_crLine); break;
        default: break;
        }
        break;
    case 8:
        switch (base) {
        case 811: set(Slot::Flag, &m_bWithMargins); break;
        case 821: set(Slot::Flag, &m_bBack); break;
        case 824: set(Slot::Flag, &m_bUnderline); break;
        case 825: set(Slot::Flag, &m_bStrikeout); break;
        case 826: set(Slot::Flag, &m_bBox); break;
        case 828: set(Slot::Flag, &m_bOutline); break;
        case 831: set(Slot::Flag, &m_bFill); break;
        case 832: set(Slot::Flag, &m_bLine); break;
        case 841: set(Slot::Flag, &m_bArrowFill); break;
        case 842: set(Slot::Flag, &m_bArrowLine); break;
        case 851: case 852: case 853: set(Slot::Flag, &m_bLocked); break;
        case 861: case 862: case 863: set(Slot::Flag, &m_bNoPrint); break;
        default: break;
        }
        break;
    case 9:
        switch (base) {
        case 921: set(Slot::Int, &m_iBackExtent); break;
        case 922: set(Slot::Int, &m_iUnderlineExtent); break;
        case 923: case 924: set(Slot::Int, &m_iStrikeoutStyle); break;
        case 926: set(Slot::Int, &m_iBoxExtent); break;
        default: break;
        }
        break;
    case 10: set(Slot::String, &m_strMargins); break;
    case 13:
        if (base == 1301)
            set(Slot::String, &m_strPartDeco);
        break;
    case 14:
        switch (base) {
        case 1401: set(Slot::Int, &m_iUnderlineCode); break;
        case 1402: set(Slot::Int, &m_iStrikeoutCode); break;
        case 1403: set(Slot::Int, &m_iBoxCode); break;
        case 1404: case 1406: set(Slot::Int, &m_iLineCode); break;
        case 1405: set(Slot::Int, &m_iArrowLineWidth); break;
        case 1407: set(Slot::Int, &m_iBackCode); break;
        case 1408: set(Slot::Int, &m_iOutlineCode); break;
        default: break;
        }
        break;
    case 15:
        if ((base >= 1501 && base <= 1503) || (base >= 1521 && base <= 1523))
            set(Slot::Int, &m_iLineCountCode);
        else if (base >= 1511 && base <= 1513)
            set(Slot::Int, &m_iAutoBreakCode);
        break;
    case 16: set(Slot::Int, &m_iSpacingOptions); break;
    case 17:
        if (base >= 1703 && base <= 1705)
            set(Slot::Int, &m_iMergeCode);
        else if (base == 1706)
            set(Slot::Int, &m_iImageCode);
        break;
    case 30:
        switch (base) {
        case 3001: case 3002: case 3003: set(Slot::Point, &m_ptAnchor); break;
        case 3011: set(Slot::Int, &m_iArrowLength); break;
        case 3012: set(Slot::Int, &m_iArrowWidth); break;
        case 3013: set(Slot::Int, &m_iAngle); break;
        case 3021: set(Slot::Int, &m_iHeadAngle); break;
        case 3022: set(Slot::Int, &m_iBarbAngle); break;
        case 3023: set(Slot::Int, &m_iShaftRatio); break;
        default: break;
        }
        break;
    case 40:
        if (base == 4001)
            set(Slot::Int, &m_iAngle);
        break;
    default: break;
    }

    CString inverse = strPart.Left(8);
    if (m.slot == Slot::None)
        return inverse;
    CString head;
    head.Format("%04d", code);
    inverse += head;

    switch (m.slot) {
    case Slot::Int: {
        int& v = *static_cast<int*>(m.p);
        inverse += IntText(v);
        v = crt::atoi(value);
        break;
    }
    case Slot::Colour: {
        COLORREF& v = *static_cast<COLORREF*>(m.p);
        inverse += IntText(int(v));
        v = ParseColour(value);
        break;
    }
    case Slot::Flag: {
        BYTE& v = *static_cast<BYTE*>(m.p);
        inverse += IntText(v);
        v = value == "1" ? 1 : 0;
        break;
    }
    case Slot::String: {
        CString& v = *static_cast<CString*>(m.p);
        inverse += EscapeUndoValue(v);
        v = UnescapeUndoValue(value);
        break;
    }
    case Slot::Rect: {
        RECT& v = *static_cast<RECT*>(m.p);
        CString old;
        old.Format("%d@%d@%d@%d", int(v.left), int(v.top), int(v.right), int(v.bottom));
        v = ParseAtLongs(value);
        inverse += old;
        break;
    }
    case Slot::Point: {
        POINT& v = *static_cast<POINT*>(m.p);
        CString old;
        old.Format("%d@%d", int(v.x), int(v.y));
        const AtFields f(value);
        v = POINT{f.Int(0), f.Int(1)};
        inverse += old;
        break;
    }
    case Slot::None: break;
    }
    HoldRestoredValue(*this, m.p);

    // What follows a restored value elsewhere: merge data, the font list, the frame list.
    if (base == 100) {
        // The frame list shows the text: Undo and Redo bring its row up to date once the
        // buffer is stored back into the frame.
        if (GetDigits(1, 1, m_iMergeCode) == 9)
            BuildSimpleMergeData(-1);
    } else if (base == 200) {
        if (m_pHost->IsFontListShown()) {
            m_pHost->HighlightFontName(m_pHost->GetFontHighlight());
            m_pHost->HighlightFontName(-1);
        }
    } else if (base == 1703 || base == 1705) {
        const int kind = GetDigits(1, 1, m_iMergeCode);
        if (kind == 9)
            BuildSimpleMergeData(-1);
        else if (base == 1705 && kind == 0)
            m_saMergeCells.RemoveAll();
    } else if (base == 1704) {
        if (GetDigits(1, 1, m_iMergeCode) == 1 && CountMergeFrames(1) == 0
            && !m_strMergeFile.IsEmpty())
            ReadMergeFile(FALSE);
    }
    return inverse;
}

// ---- Document-level settings ----

CString CDravinelDoc::ApplyDocumentUndo(CString strPart)
{
    const int code = crt::atoi(strPart.Mid(1, 4));
    const CString payload = strPart.Mid(5);
    // A record too short for its code is refused before anything changes.
    if (!CheckDocumentUndoPart(strPart))
        throw InvalidArgument("document undo record is too short for its code");
    CDravinelViewState& view = *m_pView;
    const AtFields f(payload);
    // Lengths, margins and counts are held as the header's are when a document is read.
    const auto length = [&f](int i) { return framelimits::HoldCoordinate(f.Int(i)); };
    const auto count = [&f](int i) { return framelimits::HoldCount(f.Int(i)); };
    CString inverse;
    inverse.Format("%1d%04d", 0, code);
    CString old;

    switch (code) {
    case 101:
        old.Format("%d@%d@%d@%d@%d@%d@%d", m_iOrientation, m_iPaperLength, m_iPaperWidth,
                   m_iLayoutLeft, m_iLayoutTop, m_iLayoutRight, m_iLayoutBottom);
        m_iOrientation = f.Int(0);
        m_iPaperLength = length(1);
        m_iPaperWidth = length(2);
        m_iLayoutLeft = length(3);
        m_iLayoutTop = length(4);
        m_iLayoutRight = length(5);
        m_iLayoutBottom = length(6);
        m_iRangeLeft = m_iLayoutLeft;
        m_iRangeTop = m_iLayoutTop;
        m_iRangeRight = m_iLayoutRight;
        m_iRangeBottom = m_iLayoutBottom;
        if (view.m_iTempRange > 0)
            SetTempLayoutRange(false, false, false, true, view.m_iTempRange);
        // The paper the printer holds is the other one now: it goes on again at the next print.
        view.m_strPrinterChoice = ChoiceForChangedPaper(view.m_strPrinterChoice);
        m_pHost->CheckOrientationButtons(m_iOrientation);
        m_pHost->ApplyPrinterOrientation();
        m_pHost->RefitView();
        break;
    case 102: {
        CString setting = m_strPrintSetting;
        setting.Replace("\t", "\n\n");
        old.Format("%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@",
                   m_iPaperCode, m_iPaperWidth, m_iPaperLength, m_iLayoutTop, m_iLayoutBottom,
                   m_iLayoutLeft, m_iLayoutRight, m_iPrintScale, m_iPrintAdjustTop,
                   m_iPrintAdjustLeft, m_iScalePreset, view.m_nCardCols, view.m_nCardRows,
                   view.m_iCardWidth, view.m_iCardLength, view.m_iCardLeft, view.m_iCardTop,
                   view.m_iCardRight, view.m_iCardBottom, m_iOverlapCode, m_iOrientation);
        old += setting;
        m_iPaperCode = f.Int(0);
        m_iPaperWidth = length(1);
        m_iPaperLength = length(2);
        m_iLayoutTop = length(3);
        m_iLayoutBottom = length(4);
        m_iLayoutLeft = length(5);
        m_iLayoutRight = length(6);
        m_iPrintScale = length(7);
        m_iPrintAdjustTop = length(8);
        m_iPrintAdjustLeft = length(9);
        m_iScalePreset = count(10);
        view.m_nCardCols = count(11);
        view.m_nCardRows = count(12);
        view.m_iCardWidth = length(13);
        view.m_iCardLength = length(14);
        view.m_iCardLeft = length(15);
        view.m_iCardTop = length(16);
        view.m_iCardRight = length(17);
        view.m_iCardBottom = length(18);
        m_iOverlapCode = f.Int(19);
        m_iOrientation = f.Int(20);
        // The text is everything after the 21st separator; it may hold "@" of its own.
        int pos = 0;
        for (int i = 0; i < 21; ++i)
            pos = payload.Find('@', pos) + 1;
        setting = payload.Mid(pos);
        setting.Replace("\n\n", "\t");
        m_strPrintSetting = setting;
        if (view.m_iTempRange == 0) {
            m_iRangeLeft = m_iLayoutLeft;
            m_iRangeTop = m_iLayoutTop;
            m_iRangeRight = m_iLayoutRight;
            m_iRangeBottom = m_iLayoutBottom;
        } else {
            SetTempLayoutRange(false, false, false, true, view.m_iTempRange);
        }
        // The paper put back goes on the printer at the next print and preview, not the one
        // the last print left there.
        view.m_strPrinterChoice = ChoiceForChangedPaper(view.m_strPrinterChoice);
        m_pHost->CheckOrientationButtons(m_iOrientation);
        m_pHost->ApplyPrinterOrientation();
        m_pHost->RefitView();
        m_pHost->UpdateOverlapTotal();
        break;
    }
    case 111: {
        // The printer choices before and after a paper change that chose a printer (a label
        // printer, a borderless registration's printer), joined to that change's step: the
        // printer comes back with the paper, and the inverse holds the pair the other way round.
        const int cut = payload.Find('\n');
        const CString restored = cut < 0 ? payload : payload.Left(cut);
        const CString other = cut < 0 ? ChoiceToRestore(view.m_strPrinterChoice, CString()) : payload.Mid(cut + 1);
        view.m_strPrinterChoice = ChoiceForChangedPaper(ChoiceToRestore(restored, CString()));
        old = other + "\n" + restored;
        break;
    }
    case 103: {
        const int n = f.Int(0);
        const int d = f.Int(1);
        ScaleAllFrames(n, d);
        // A ratio from a damaged history may carry the frames beyond any page: they are held
        // as the reader holds them.
        for (int i = 0; i < m_paFrames.GetSize(); ++i)
            framelimits::HoldFrameCoordinates(static_cast<CHBase*>(m_paFrames[i]), view.m_iScreenDpi);
        if (m_iCurFrame >= 0 && m_iCurFrame < m_paFrames.GetSize())
            LoadFrameToBuffer(m_iCurFrame);
        old.Format("%d@%d", d, n);
        break;
    }
    case 104:
        old.Format("%d@%d", m_iPrintAdjustTop, m_iPrintAdjustLeft);
        m_iPrintAdjustTop = length(0);
        m_iPrintAdjustLeft = length(1);
        break;
    case 105:
        old = IntText(view.m_iCropMarkCode);
        view.m_iCropMarkCode = crt::atoi(payload);
        break;
    case 106:
    case 109:
        old = IntText(view.m_iSheetOptions);
        view.m_iSheetOptions = crt::atoi(payload);
        if (code == 109) {
            m_iCurFrame = -1;
            m_pHost->RefitView();
            m_pHost->UpdateAngleDisplay();
        }
        break;
    case 107:
        old = IntText(int(view.m_crCropMark));
        view.m_crCropMark = ParseColour(payload);
        break;
    case 108:
        old = IntText(m_iOverlapCode);
        m_iOverlapCode = crt::atoi(payload);
        m_pHost->UpdateOverlapTotal();
        break;
    case 110:
        old.Format("%d@%d@%d@%d@%d@%d@%d@%d", m_iLayoutTop, m_iLayoutBottom, m_iLayoutLeft,
                   m_iLayoutRight, m_iRangeTop, m_iRangeBottom, m_iRangeLeft, m_iRangeRight);
        m_iLayoutTop = length(0);
        m_iLayoutBottom = length(1);
        m_iLayoutLeft = length(2);
        m_iLayoutRight = length(3);
        m_iRangeTop = length(4);
        m_iRangeBottom = length(5);
        m_iRangeLeft = length(6);
        m_iRangeRight = length(7);
        m_iCurFrame = -1;
        m_pHost->RefitView();
        m_pHost->UpdateAngleDisplay();
        break;
    case 1801:
        old = IntText(view.m_iLayoutFlags);
        view.m_iLayoutFlags = crt::atoi(payload);
        m_bNoLayoutRange = GetDigits(1, 1, view.m_iLayoutFlags) == 1 ? 1 : 0;
        break;
    case 1811:
        old = IntText(view.m_iSplitLines);
        view.m_iSplitLines = crt::atoi(payload);
        SetTempLayoutRange(false, false, false, true, view.m_iTempRange);
        break;
    case 1812: {
        old = IntText(view.m_iTempRange);
        // Ranges are 0 (none), frame numbers and block codes: a negative one is none, as
        // the refresh below would make it.
        view.m_iTempRange = std::max(0, crt::atoi(payload));
        const int frame = view.m_iTempRange - 1;
        if (view.m_iTempRange >= 1 && view.m_iTempRange <= 9999 && frame < m_paFrames.GetSize()) {
            m_iCurFrame = frame;
            LoadFrameToBuffer(frame);
        } else {
            m_iCurFrame = -1;
        }
        if (view.m_iTempRange == 0) {
            // No range any more: the current margins are the base ones again.
            m_iRangeLeft = m_iLayoutLeft;
            m_iRangeTop = m_iLayoutTop;
            m_iRangeRight = m_iLayoutRight;
            m_iRangeBottom = m_iLayoutBottom;
            m_pHost->Invalidate(TRUE);
        }
        SetTempLayoutRange(false, false, false, true, view.m_iTempRange);
        break;
    }
    case 1821:
        old.Format("%5d", view.m_iTempRange);
        view.m_iTempRange = std::max(0, crt::atoi(payload));
        break;
    case 1831: {
        const int sideView = GetDigits(2, 2, view.m_iSheetOptions);
        int& zoom = sideView == 2 || sideView == 4 ? m_iZoomIndex2 : m_iZoomIndex;
        old.Format("%5d", zoom);
        zoom = crt::atoi(payload);
        m_pHost->SelectZoomIndex(zoom);
        m_pHost->RefitView();
        break;
    }
    case 1841:
        old.Format("%01d", view.m_iBlackboard);
        view.m_iBlackboard = crt::atoi(payload);
        break;
    case 1901:
        old = EscapeUndoValue(m_strMergeFile);
        m_strMergeFile = UnescapeUndoValue(payload);
        LoadMergeFile(m_strMergeFile);
        break;
    case 1902:
        old = EscapeUndoValue(m_strMergeImageFolder);
        m_strMergeImageFolder = UnescapeUndoValue(payload);
        break;
    case 1903:
        old = IntText(view.m_nMergeItems);
        view.m_nMergeItems = crt::atoi(payload);
        break;
    default:
        return CString();
    }
    m_pHost->Invalidate(TRUE);
    return inverse + old;
}
