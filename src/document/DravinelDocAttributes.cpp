// The font description of a text frame and the setters that change one attribute of the
// selected frame in the edit buffer and record its old value for undo.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/core/Mbcs.h"
#include "platform/core/Prompt.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

const char kTab[] = "\t";
const char kNewFontSpec[] = "0@0@0@0@400@0@0@0@1@0@0@0@0";
const int kFontFields = 13;

CString Num(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

// A description with all thirteen fields: those missing are a new frame's.
CString CompleteFontSpec(const CString& strSpec)
{
    CStringArray have;
    SplitString(&have, strSpec, "@");
    if (have.GetSize() >= kFontFields)
        return strSpec;
    CStringArray defaults;
    SplitString(&defaults, kNewFontSpec, "@");
    CString out;
    for (int i = 0; i < kFontFields; ++i) {
        if (i)
            out += "@";
        out += i < have.GetSize() ? have[i] : defaults[i];
    }
    return out;
}

// The flag member of a text decoration (or arrow) that a colour item switches on, and the
// code its old state is recorded under; nullptr for items without a switch.
BYTE* SwitchOfColor(CDravinelDoc& d, int nItem)
{
    switch (nItem) {
    case 22: return &d.m_bBack;
    case 23: return &d.m_bUnderline;
    case 24: return &d.m_bStrikeout;
    case 26: return &d.m_bBox;
    case 28: return &d.m_bOutline;
    case 41: return &d.m_bArrowFill;
    case 42: return &d.m_bArrowLine;
    default: return nullptr;
    }
}

int SwitchCodeOfColor(int nItem)
{
    switch (nItem) {
    case 22: return 821;
    case 23: return 824;
    case 24: return 825;
    case 26: return 826;
    case 28: return 828;
    default: return 800 + nItem;   // 41, 42
    }
}

COLORREF* ColorMember(CDravinelDoc& d, int nItem)
{
    switch (nItem) {
    case 21: return &d.m_crText;
    case 22: return &d.m_crBack;
    case 23: return &d.m_crUnderline;
    case 24: return &d.m_crStrikeout;
    case 26: return &d.m_crBox;
    case 28: return &d.m_crOutline;
    case 31: return &d.m_crFill;
    case 32: return &d.m_crLine;
    case 41: return &d.m_crArrowFill;
    case 42: return &d.m_crArrowLine;
    case 52: return &d.m_crLine;
    default: return nullptr;
    }
}

BYTE* FlagMember(CDravinelDoc& d, int nItem)
{
    switch (nItem) {
    case 11: return &d.m_bWithMargins;
    case 21: return &d.m_bBack;
    case 24: return &d.m_bUnderline;
    case 25: return &d.m_bStrikeout;
    case 26: return &d.m_bBox;
    case 28: return &d.m_bOutline;
    case 31: return &d.m_bFill;
    case 32: return &d.m_bLine;
    case 41: return &d.m_bArrowFill;
    case 42: return &d.m_bArrowLine;
    case 51: case 52: case 53: return &d.m_bLocked;
    case 61: case 62: case 63: return &d.m_bNoPrint;
    default: return nullptr;
    }
}

// Margin groups as five characters each; groups a short string lacks read as zeros.
CString PaddedMargins(const CString& strMargins)
{
    CString s = strMargins;
    while (s.GetLength() < 20)
        s += s.GetLength() % 5 == 0 ? "00000" : "0";
    return s;
}

} // namespace

// ---- Font description ----

CString CDravinelDoc::DefaultFaceName()
{
    return J("ＭＳ 明朝");
}

void CDravinelDoc::ReadFontFields(const CString& strSpec, int pFields[13])
{
    CStringArray fields;
    SplitString(&fields, CompleteFontSpec(strSpec), "@");
    for (int i = 0; i < kFontFields; ++i)
        pFields[i] = crt::atoi(fields[i]);
}

int CDravinelDoc::FontField(const CString& strSpec, int nField)
{
    int f[kFontFields];
    ReadFontFields(strSpec, f);
    return nField >= 0 && nField < kFontFields ? f[nField] : 0;
}

CString CDravinelDoc::SetFontSpecField(const CString& strSpec, int nField, const CString& strValue)
{
    return SetAtField(CompleteFontSpec(strSpec), nField, strValue);
}

void CDravinelDoc::CopyFaceName(char* pDest, int nSize, const CString& strFace)
{
    // Cut before a character that would not fit whole, so no half of a double-byte
    // character is left at the end.
    const char* s = strFace.GetString();
    const int len = strFace.GetLength();
    int n = 0;
    while (n < len) {
        const int step = mbcs::CharLength(s, size_t(len), size_t(n));
        if (n + step > nSize - 1)
            break;
        n += step;
    }
    std::memcpy(pDest, s, size_t(n));
    std::memset(pDest + n, 0, size_t(nSize - n));
}

int CDravinelDoc::GetWritingDirection(int nIndex) const
{
    if (nIndex == -1)
        return 0;
    return geometry::WritesVertically(m_iTextLayout, m_rcFrame) ? 2 : 1;
}

// ---- Spacing ----

void CDravinelDoc::SetSpacingRatio(int nCode, int nValue)
{
    if (m_iCurFrame < 0)
        return;
    int* member = nullptr;
    const bool vertical = GetWritingDirection(m_iCurFrame) == 2;
    switch (nCode % 10) {
    case 1:
        member = vertical ? &m_iLineSpacing : &m_iCharSpacing;
        break;
    case 2:
        member = vertical ? &m_iCharSpacing : &m_iLineSpacing;
        break;
    case 3:
        member = &m_iHalfPairRatio;
        break;
    default:
        return;
    }
    ++m_nChangeCount;
    if (*member == nValue) {
        m_pHost->ClickFocusButton();
        return;
    }
    const int old = *member;
    *member = nValue;
    PushPropertyUndo(nCode + 500, Num(old));
}

void CDravinelDoc::SetSpacingOption(int nCode, int nValue)
{
    if (m_iCurFrame < 0)
        return;
    int from = 0, to = 0, stored = nValue;
    switch (nCode % 10) {
    case 1: from = to = 1; break;
    case 2: from = to = 2; break;
    case 3:
        from = 3;
        to = 4;
        stored = nValue >= 10 ? nValue + 70 : nValue;
        break;
    case 4: from = 5; to = 7; break;
    default:
        return;
    }
    // A value its digits cannot hold would overwrite the neighbouring groups.
    int capacity = 1;
    for (int i = from; i <= to; ++i)
        capacity *= 10;
    if (nValue < 0 || stored >= capacity)
        return;
    if (GetDigits(from, to, m_iSpacingOptions) == stored)
        return;
    ++m_nChangeCount;
    const int old = m_iSpacingOptions;
    m_iSpacingOptions = SetDigits(m_iSpacingOptions, stored, to, from);
    PushPropertyUndo(1600 + nCode, Num(old));
}

// ---- Colours and switches ----

void CDravinelDoc::SetFrameColor(int nItem, COLORREF cr)
{
    // An item that names no colour changes nothing, so it records nothing: a step holding the
    // new value under 700 + item would put it into whatever member that code names on Undo.
    COLORREF* member = ColorMember(*this, nItem);
    if (m_iCurFrame < 0 || !member)
        return;
    ++m_nChangeCount;
    const int colorCode = 700 + nItem;
    const COLORREF old = *member;
    *member = cr;
    BYTE* sw = SwitchOfColor(*this, nItem);
    if (sw) {
        if (*sw == 0) {
            *sw = 1;
            PushPropertyUndo(SwitchCodeOfColor(nItem), "0");
            AppendPropertyUndo(colorCode, Num(old), kTab);
        } else {
            PushPropertyUndo(colorCode, Num(old));
        }
    } else if (nItem == 31 || nItem == 32) {
        BYTE& flag = nItem == 31 ? m_bFill : m_bLine;
        if (flag == 0) {
            const BOOL bMoved = ResizeFrameForMargins(0, TRUE);
            flag = 1;
            if (bMoved)
                AppendPropertyUndo(800 + nItem, "0", kTab);
            else
                PushPropertyUndo(800 + nItem, "0");
            AppendPropertyUndo(colorCode, Num(old), kTab);
        } else {
            PushPropertyUndo(colorCode, Num(old));
        }
    } else if (nItem == 52) {
        if (GetDigits(1, 1, m_iLineCode) == 0) {
            const int oldCode = m_iLineCode;
            m_iLineCode = SetDigits(m_iLineCode, 1, 1, 1);
            PushPropertyUndo(1406, Num(oldCode));
            AppendPropertyUndo(752, Num(old), kTab);
        } else {
            PushPropertyUndo(752, Num(old));
        }
    } else {
        PushPropertyUndo(colorCode, Num(old));
    }
    if (nItem == 21 || nItem == 28)
        CheckOutlineColor();
    m_bColorChanged = 1;
    m_pHost->RefreshPropertyPage();
}

void CDravinelDoc::SetFrameFlag(int nItem, BOOL bOn)
{
    // As with the colours, an item that names no switch changes and records nothing.
    BYTE* member = FlagMember(*this, nItem);
    if (m_iCurFrame < 0 || !member)
        return;
    ++m_nChangeCount;
    const BYTE old = *member;
    const BYTE now = bOn ? 1 : 0;
    BOOL bMoved = FALSE;
    // The margins give way only when the switch really changes; setting it to what it is
    // would otherwise shrink or grow the frame once more.
    if ((nItem == 11 || nItem == 31 || nItem == 32) && old != now)
        bMoved = ResizeFrameForMargins(0, bOn);
    *member = now;
    if (bMoved)
        AppendPropertyUndo(800 + nItem, Num(old), kTab);
    else
        PushPropertyUndo(800 + nItem, Num(old));
    if (nItem == 28)
        CheckOutlineColor();
}

void CDravinelDoc::SetFrameLock(BOOL bLock)
{
    if (m_iCurFrame < 0)
        return;
    ++m_nChangeCount;
    const BYTE old = m_bLocked;
    m_bLocked = bLock ? 1 : 0;
    PushPropertyUndo(850 + m_iCurKind, Num(old));
}

void CDravinelDoc::CheckOutlineColor()
{
    if (!m_bOutline)
        return;
    if (m_crOutline == m_crText) {
        AfxMessageBox(J("文字の色と輪郭線の色が同じです"), MB_OK);
        return;
    }
    const auto near = [](int a, int b) { return std::abs(a - b) < 10; };
    if (near(GetRValue(m_crOutline), GetRValue(m_crText))
        && near(GetGValue(m_crOutline), GetGValue(m_crText))
        && near(GetBValue(m_crOutline), GetBValue(m_crText)))
        AfxMessageBox(J("文字の色と輪郭線の色が近いので\n効果がはっきりしないかもしれません"),
                      MB_OK);
}

// ---- Margins and the keep-outer-frame option ----

BOOL CDravinelDoc::ResizeFrameForMargins(int, BOOL bOn)
{
    if (!m_bGrowPending || m_iCurKind != 1 || m_iCurFrame < 0)
        return FALSE;
    const int on = m_bWithMargins + m_bFill + m_bLine + m_bUnderline;
    if (!((bOn && on == 0) || (!bOn && on == 1)))
        return FALSE;
    const int s = bOn ? 1 : -1;
    const int L = geometry::MarginGroup(m_strMargins, 0);
    const int T = geometry::MarginGroup(m_strMargins, 1);
    const int R = geometry::MarginGroup(m_strMargins, 2);
    const int B = geometry::MarginGroup(m_strMargins, 3);
    const int degrees = FontField(m_strFontSpec, 2) / 10;
    RECT rc = m_rcFrame;
    if (degrees == 0) {
        rc.left += s * L;
        rc.top += s * T;
        rc.right -= s * R;
        rc.bottom -= s * B;
    } else {
        int dx = s * L, dy = s * T;
        RotateOffset(TRUE, &dx, &dy, CString(), degrees);
        rc.left += dx;
        rc.right += dx;
        rc.top += dy;
        rc.bottom += dy;
        rc.right -= s * (L + R);
        rc.bottom -= s * (T + B);
    }
    SetFrameRect(1, rc.left, rc.top, rc.right, rc.bottom);
    return TRUE;
}

void CDravinelDoc::SetTextMargin(int nCode, CString strValue)
{
    const int group = nCode % 10;
    if (group < 0 || group > 3)
        return;
    ++m_nChangeCount;
    int value = m_pView->MmToDots(1, crt::atoi(strValue));
    // Five characters hold the group; a wider number would shift the groups after it.
    value = value > 99999 ? 99999 : value < -9999 ? -9999 : value;
    CString text;
    text.Format("     %d", value);
    text = text.Right(5);

    const CString oldMargins = m_strMargins;
    const int oldValue = geometry::MarginGroup(oldMargins, group);
    const CString padded = PaddedMargins(oldMargins);
    m_strMargins = padded.Left(group * 5) + text + padded.Mid(group * 5 + 5);

    // The text rectangle gives way only while the margins are in use; otherwise the outer
    // frame would change, the opposite of what the option is for.
    const BOOL bInUse = m_bWithMargins || m_bFill || m_bLine || m_bUnderline;
    if (m_bGrowPending && bInUse && m_iCurKind == 1) {
        const int G = value - oldValue;
        const int field = FontField(m_strFontSpec, 2);
        RECT rc = m_rcFrame;
        if (field > -10 && field < 10) {
            switch (group) {
            case 0: rc.left += G; break;
            case 1: rc.top += G; break;
            case 2: rc.right -= G; break;
            default: rc.bottom -= G; break;
            }
        } else {
            double sn, cs;
            geometry::SinCosDegrees(-double(field / 10), &sn, &cs);
            // Rounded as for a growth, mirrored for a shrinking margin so that the frame comes
            // back to the same place when the margin goes back.
            const int mag = std::abs(G);
            const int sign = G < 0 ? -1 : 1;
            const int dx = sign * geometry::TruncToInt(cs * (mag + 0.5));
            const int dy = sign * geometry::TruncToInt(sn * (mag + 0.5));
            switch (group) {
            case 0:
                rc.right -= G;
                rc = {rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
                break;
            case 1:
                rc.bottom -= G;
                rc = {rc.left - dy, rc.top + dx, rc.right - dy, rc.bottom + dx};
                break;
            case 2: rc.right -= G; break;
            default: rc.bottom -= G; break;
            }
        }
        SetFrameRect(nCode, rc.left, rc.top, rc.right, rc.bottom);
        AppendPropertyUndo(1000 + nCode, oldMargins, kTab);
    } else {
        PushPropertyUndo(1000 + nCode, oldMargins);
    }
}

// ---- Rotation, weight and slant ----

void CDravinelDoc::SetFontField(int nType, BOOL bFlag, int nValue)
{
    if (m_iCurFrame < 0 || m_iCurKind != 1)
        return;
    const int what = nType % 50;
    if (what != 3 && what != 5 && what != 6)
        return;
    ++m_nChangeCount;
    const CString old = m_strFontSpec;
    CString newSpec;
    BOOL bRect = FALSE;
    RECT rc = m_rcFrame;
    if (what == 3) {
        if (nType % 100 > 49) {
            ++m_nRepeatCount;
            m_bDeferCommit = 1;
            m_nDeferredCommits = 0;
            CommitChange(FALSE, FALSE, FALSE, CString());
            m_bDeferCommit = 0;
        }
        if (GetDigits(1, 1, m_pView->m_iRotateOptions) == 0) {
            GetRectForAngle(&rc, nValue);
            bRect = TRUE;
        } else if (m_bWithMargins || m_bFill || m_bLine || m_bBack || m_bBox || m_bUnderline) {
            GetRectForAngleAtCorner(&rc, 1, nValue);
            bRect = TRUE;
        }
        newSpec = SetFontSpecField(old, 2, Num(nValue));
    } else if (what == 5) {
        newSpec = SetFontSpecField(old, 4, bFlag ? "700" : "400");
    } else {
        newSpec = SetFontSpecField(old, 5, bFlag ? "1" : "0");
    }
    m_strFontSpec = newSpec;
    if (bRect) {
        m_bDeferCommit = 1;
        PushPropertyUndo(600 + nType, old);
        m_bDeferCommit = 0;
        const RECT before = m_rcFrame;
        m_rcFrame = rc;
        AppendRectUndo(300 + nType, kTab, before.left, before.top, before.right, before.bottom);
    } else {
        PushPropertyUndo(600 + nType, old);
    }
}

// ---- Line breaking and decoration gaps ----

void CDravinelDoc::SetLineBreakCode(int nCode, int nNewCode)
{
    const bool chars = nCode >= 1 && nCode <= 3;
    const bool lines = nCode >= 21 && nCode <= 23;
    if (!chars && !lines)
        return;
    ++m_nChangeCount;
    const CString old = Num(m_iLineCountCode);
    m_iLineCountCode = nNewCode;
    const int code = nCode == 1 ? 1551 : nCode == 21 ? 1571 : 1500 + nCode;
    // Only a simple merge frame (merge kind 9) cuts its records by width; digit 5 of an
    // ordinary merge frame means something else and its merge data must stay.
    const int split = GetDigits(5, 5, m_iMergeCode);
    if (lines || GetDigits(1, 1, m_iMergeCode) != 9 || split < 2 || split > 4) {
        PushPropertyUndo(code, old);
        return;
    }

    // A simple merge frame split by width: its characters per piece follow the line length.
    int oldMerge = m_iMergeCode;
    if (split == 4) {
        m_iLineCountCode = SetDigits(m_iLineCountCode, GetDigits(2, 4, m_iMergeCode), 4, 2);
        m_iMergeCode = SetDigits(m_iMergeCode, 3, 5, 5);
        oldMerge = SetDigits(oldMerge, 2, 5, 5);
    }
    CString mergePart;
    mergePart.Format("%1d%2d%05d%04d%d", 1, m_iCurKind, m_iCurFrame, 1703, oldMerge);
    CString head;
    head.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, code);
    const BOOL bRepeat = IsUndoRepeat(head, FALSE);
    PushPropertyUndo(code, old);
    if (GetDigits(5, 5, m_iMergeCode) == 3) {
        m_iMergeCode = SetDigits(m_iMergeCode, GetDigits(2, 4, m_iLineCountCode), 4, 2);
        // A line-count part that coalesced into the step before leaves that step holding the
        // merge code from before as well, so the merge change is only stored.
        CommitChange(!bRepeat, TRUE, TRUE, mergePart);
        if (!bRepeat && m_iCurFrame >= 0)
            JoinLastUndoSteps(TRUE);
        BuildSimpleMergeData(-1);
        m_pHost->NavigateMergeData(0);
    }
}

void CDravinelDoc::SetDecorationGap(int nWhich, int nCode, int nGap)
{
    static const int kItem[4] = {7, 11, 12, 13};
    int* member = nWhich == 0 ? &m_iBackCode
                : nWhich == 1 ? &m_iUnderlineCode
                : nWhich == 2 ? &m_iStrikeoutCode
                : nWhich == 3 ? &m_iBoxCode : nullptr;
    if (!member || nGap < 0 || nGap > 999)
        return;
    ++m_nChangeCount;
    const int old = *member;
    *member = SetDigits(*member, nGap, 6, 4);
    PushPropertyUndo(1400 + nCode + kItem[nWhich], Num(old));
}

// ---- Automatic line length ----

int CDravinelDoc::CalcAutoBreakLength(CString strText, RECT rc) const
{
    double along = rc.right - rc.left;
    double across = rc.bottom - rc.top;
    const int direction = m_iTextLayout % 10;
    if (direction == 2 || (direction == 0 && along < across))
        std::swap(along, across);
    if (along <= 0 || across <= 0)
        return 0;
    const double v = std::sqrt(strText.GetLength() * along / across) * 2.5 + 0.5;
    return geometry::TruncToInt(v) % 1000;
}
