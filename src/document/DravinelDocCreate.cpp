// Frame creation from the edit buffer with the program's defaults, duplication of a frame to a
// point or a drawn rectangle, and the small frame queries of the commands.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/core/InvalidArgument.h"
#include "platform/core/Prompt.h"

#include <cmath>
#include <cstdlib>

namespace {

// CreateFrame compares Left(7) with this text, so a marker of another length needs that count
// changed too.
const char kUsedTextMarker[] = "@$%;+&1";
const double kPi = 3.14159265358979323846;

void CheckIndex(const CPtrArray& frames, int nIndex)
{
    // Lets DuplicateFrame, GetFrameRect and IsFrameLocked use the index without tests of their
    // own; -1 for no frame throws as well.
    if (nIndex < 0 || nIndex >= frames.GetSize())
        throw InvalidArgument("frame index outside the frame list");
}

POINT Midpoint(const POINT& a, const POINT& b)
{
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void OffsetFrame(RECT* rc, int dx, int dy)
{
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
}

} // namespace

// ---- Creation ----

int CDravinelDoc::CreateFrame(int nCode)
{
    // The range of nCode picks the kind: 100 to 199 text, 200 an image, 300 to 303 an arrow. Text
    // and rectangle come from the edit buffer, and the list keeps the raw pointer of the new
    // frame. The result is 0 when a frame was added and 1 for another code.
    CDravinelViewState& view = *m_pView;
    // Mode 1201 stays on through the creation; another mode is reset before the frame is built,
    // even if nCode then proves invalid.
    const BOOL bPlacing = m_pHost->GetInputMode() == 1201;
    if (!bPlacing) {
        m_pHost->SetInputMode(0);
        m_pHost->ApplyModeLayout();
    }

    if (nCode >= 100 && nCode <= 199) {
        auto* f = new CHText;
        f->m_strText = m_strText;
        f->m_rcFrame = m_rcFrame;
        f->m_strFontName = DefaultFaceName();
        f->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
        f->m_iLineSpacing = -35;
        f->m_iCharSpacing = -5;
        f->m_iTextLayout = 0;
        // The buffer's own layout is reset along with the frame's, so the two agree after
        // creation.
        m_iTextLayout = 0;
        // Text that is just one full-width space asks for a margin of 0 instead of 50.
        f->m_strMargins = FormatUniformMargins(view.MmToDots(1, m_strText == J("　") ? 0 : 50));
        f->m_crText = f->m_crUnderline = f->m_crStrikeout = f->m_crBox = 0;
        f->m_crLine = f->m_crOutline = f->m_crOutline2 = 0;
        f->m_crBack = RGB(255, 230, 230);
        f->m_crFill = RGB(230, 230, 230);
        f->m_iHalfPairRatio = 50;
        f->m_iLineCode = f->m_iStrikeoutCode = f->m_iBoxCode = f->m_iOutlineCode = 1;
        f->m_iUnderlineCode = 3;
        f->m_iBackCode = 0;
        f->m_iTextSpare = 1000;
        f->m_iSpacingOptions = 1000000;
        if (MaxLineWidth(m_strText) > 30) {
            // A frame whose rectangle has no extent gets no break length and stays unbroken.
            const int length = CalcAutoBreakLength(m_strText, m_rcFrame);
            if (length > 0) {
                // The length sits above a last digit of 1, so a break at 24 is stored as 241. The
                // buffer gets the same code.
                f->m_iAutoBreakCode = length * 10 + 1;
                m_iAutoBreakCode = f->m_iAutoBreakCode;
            }
        }
        // These codes differ only in their line or fill; the remaining text codes keep the
        // defaults set above.
        switch (nCode) {
        case 110:
            f->m_bLine = 1;
            break;
        case 111:
        case 122:
            f->m_bFill = 1;
            f->m_crFill = RGB(255, 255, 255);
            break;
        case 121:
            f->m_bFill = 1;
            f->m_crFill = RGB(0, 64, 0);
            break;
        default:
            break;
        }
        if (nCode == 101) {
            const int merge = view.m_iStateCode;
            f->m_iMergeCode = merge;
            if (GetDigits(5, 5, merge) == 7) {
                const int width = MaxLineWidth(m_strText);
                int lines = 0;
                lines = SetDigits(lines, 1, 1, 1);
                // The width has three digits, 2 to 4, hence the cap: 1200 is stored as 999 instead
                // of spilling into digit 5. Note that SetDigits is given the higher position
                // first, while GetDigits is given the lower one first.
                lines = SetDigits(lines, width > 999 ? 999 : width, 4, 2);
                lines = SetDigits(lines, 1, 5, 5);
                lines = SetDigits(lines, GetDigits(6, 8, merge), 8, 6);
                f->m_iLineCountCode = lines;
                // Takes back the automatic break set earlier, in the frame and in the buffer, when
                // digits 6 to 8 hold more than 1 and the text is under 1500 long.
                if (GetDigits(6, 8, merge) > 1 && m_strText.GetLength() < 1500) {
                    f->m_iAutoBreakCode = 0;
                    m_iAutoBreakCode = 0;
                }
            }
        }
        ++m_nRevision;
        // BuildSimpleMergeData finds the frame by its index, so the frame has to be in the list
        // first. The list holds the same pointer, so f can still be changed afterwards.
        const int index = m_paFrames.Add(f);
        // Unsaved pasted data kept at the save question: the frame stays an ordinary one.
        if (nCode == 101 && BuildSimpleMergeData(index) != 0)
            f->m_iMergeCode = 0;
        // The text-entry dialog offers a used text again only without the marker; one is enough.
        if (!bPlacing && m_strLastText.Left(7) != kUsedTextMarker)
            m_strLastText = kUsedTextMarker + m_strLastText;
    } else if (nCode == 200) {
        auto* f = new CHImage;
        f->m_strImagePath = view.m_strNewImagePath;
        f->m_rcFrame = m_rcFrame;
        f->m_iAngle = 0;
        f->m_iImageSpare1 = m_iNewFrame1;
        f->m_iImageSpare2 = m_iNewFrame2;
        f->m_iImageCode = m_iNewFrame3;
        f->m_iLineCode = 0;
        f->m_crLine = 0;
        ++m_nRevision;
        m_paFrames.Add(f);
    } else if (nCode >= 300 && nCode <= 303) {
        auto* f = new CHArrowBox;
        const RECT& rc = m_rcFrame;
        const int W = rc.right - rc.left;
        const int H = rc.bottom - rc.top;
        // Codes 300 and 302 lie along the width, 301 and 303 along the height, with the anchor in
        // the middle of one side. For 300 in a rectangle from (100, 50) to (300, 90) the length is
        // 200, the width 40, the anchor (100, 70) and the angle 900.
        switch (nCode) {
        case 300:
            f->m_iLength = W;
            f->m_iWidth = H;
            f->m_ptAnchor = {rc.left, rc.top + H / 2};
            f->m_iAngle = 900;
            break;
        case 301:
            f->m_iLength = H;
            f->m_iWidth = W;
            f->m_ptAnchor = {rc.left + W / 2, rc.top};
            f->m_iAngle = 0;
            break;
        case 302:
            f->m_iLength = W;
            f->m_iWidth = H;
            f->m_ptAnchor = {rc.right, rc.top + H / 2};
            f->m_iAngle = 2700;
            break;
        default:
            f->m_iLength = H;
            f->m_iWidth = W;
            f->m_ptAnchor = {rc.left + W / 2, rc.bottom};
            f->m_iAngle = 1800;
            break;
        }
        f->m_rcFrame = rc;
        f->m_iShaftRatio = 45;
        f->m_iHeadAngle = 900;
        f->m_iBarbAngle = 900;
        f->m_bFill = 1;
        f->m_crFill = RGB(0, 0, 255);
        f->m_bLine = 0;
        f->m_crLine = 0;
        f->m_iLineWidth = 1001;
        // A 90 degree head is as deep as half its width, so a shorter arrow cannot hold it.
        if (f->m_iLength < f->m_iWidth / 2) {
            // The head would not fit: it takes 80 % of the length at a wider angle.
            const double head = 2.0 * std::atan((f->m_iWidth * 0.5) / (f->m_iLength * 0.8));
            const int angle = geometry::TruncToInt(head * 1800.0 / kPi);
            if (angle <= 1700) {
                f->m_iHeadAngle = angle;
                AfxMessageBox(J("指定された範囲に収まるように\n先頭の角度を調整しました。"), MB_OK);
            } else {
                // At 170 degrees half the angle is 85, and the length becomes the head's depth
                // plus a fifth. Width 200 gives a depth of about 8.7 and a length of 10.
                f->m_iHeadAngle = 1700;
                f->m_iLength = geometry::TruncToInt((f->m_iWidth * 0.5)
                                                    / std::tan(85.0 * kPi / 180.0) * 1.2);
                AfxMessageBox(
                    J("指定された範囲に収まるように\n先頭の角度と\n矢印の長さを調整しました。"),
                    MB_OK);
            }
        }
        ++m_nRevision;
        m_paFrames.Add(f);
    } else {
        // Nothing has been added at this point, so the revision and the list box are left alone.
        AfxMessageBox(J("不正な操作が行われました"), MB_OK);
        return 1;
    }
    FillFrameListBox();
    return 0;
}

// ---- Duplication ----

void CDravinelDoc::DuplicateFrame(int nIndex, int nWidth, int nHeight, BOOL bInPlace,
                                  BOOL bNoEffectOffset, int x, int y)
{
    CDravinelViewState& view = *m_pView;
    // All the refusals come before the copy is made, so a stopped call leaves the list, the
    // revision and the current frame unchanged.
    CheckIndex(m_paFrames, nIndex);
    if (m_paFrames.GetSize() >= m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限を超えているので、これ以上コピーできません。"), MB_OK);
        return;
    }
    if (!CheckSideGroupRoom())
        return;

    CHBase* source = geometry::FrameAt(*this, nIndex);
    CHBase* copy = nullptr;
    if (auto* st = dynamic_cast<CHText*>(source)) {
        auto* t = new CHText(*st);
        // A merge code with 9 in digit 1 is not passed on to the copy.
        if (GetDigits(1, 1, t->m_iMergeCode) == 9)
            t->m_iMergeCode = 0;
        // The break is worked out from the buffer's text, not the source's, within the source's
        // rectangle. Digit 7 of the split code at 1 sets it regardless of width; otherwise a width
        // above 150 does, with a message, and shorter text loses a break copied from the source.
        if (m_pHost->GetInputMode() == 1201 || GetDigits(1, 1, m_pHost->GetFormatSource()) == 1) {
            const int L = CalcAutoBreakLength(m_strText, st->m_rcFrame) * 10 + 1;
            if (GetDigits(7, 7, view.m_iSplitCode) == 1) {
                t->m_iAutoBreakCode = L;
            } else if (MaxLineWidth(m_strText) > 150) {
                t->m_iAutoBreakCode = L;
                AfxMessageBox(J("一行の文字数が長いので、自動改行を設定します。"), MB_OK);
            } else {
                t->m_iAutoBreakCode = 0;
            }
        }
        copy = t;
    } else if (auto* si = dynamic_cast<CHImage*>(source)) {
        copy = new CHImage(*si);
    } else if (auto* sa = dynamic_cast<CHArrowBox*>(source)) {
        copy = new CHArrowBox(*sa);
    } else {
        return;
    }
    ++m_nRevision;
    const int index = m_paFrames.Add(copy);

    // An in-place copy keeps the source's position exactly.
    if (!bInPlace) {
        if (auto* img = dynamic_cast<CHImage*>(copy)) {
            OffsetFrame(&img->m_rcFrame, x - img->m_rcFrame.left, y - img->m_rcFrame.top);
        } else if (auto* arrow = dynamic_cast<CHArrowBox*>(copy)) {
            // The distance has to be taken before the anchor is overwritten, since the rectangle
            // moves by the same amount.
            const int dx = x - arrow->m_ptAnchor.x;
            const int dy = y - arrow->m_ptAnchor.y;
            arrow->m_ptAnchor = {x, y};
            OffsetFrame(&arrow->m_rcFrame, dx, dy);
        } else {
            PlaceTextCopy(index, nIndex, nWidth, nHeight, bNoEffectOffset, x, y);
        }
    }

    // Must wait until the copy is placed: PlaceTextCopy still reads the previous current frame and
    // the old buffer, both of which are replaced here.
    m_iCurFrame = index;
    LoadFrameToBuffer(index);
    const int side = GetDigits(2, 2, view.m_iSheetOptions);
    CString group;
    // Sides 1 to 4 become groups 2, 4, 6 and 8; another digit gives 0.
    group.Format("%d", side >= 1 && side <= 4 ? 2 * side : 0);
    PushFrameListUndo(2, group, -1);
    FillFrameListBox();
    MoveNewFrameToSide();
}

// Steps of a text copy placed at (x, y): size, anchor, effect offset, click-placement
// corrections and the Shift line-up with its source.
void CDravinelDoc::PlaceTextCopy(int nCopy, int nSource, int nWidth, int nHeight,
                                 BOOL bNoEffectOffset, int x, int y)
{
    CDravinelViewState& view = *m_pView;
    CHText* t = geometry::FrameAs<CHText>(*this, nCopy);
    const CHText* src = geometry::FrameAs<CHText>(*this, nSource);
    const int A = GetDigits(1, 1, view.m_iSplitCode);
    // Names the corner that, halved with corner 0, gives the reference point: 1 the middle of the
    // top edge, 3 that of the left edge, 2 the centre.
    const int K = A == 3 ? 1 : A == 2 ? 3 : 2;
    const int srcW = src->m_rcFrame.right - src->m_rcFrame.left;
    const int srcH = src->m_rcFrame.bottom - src->m_rcFrame.top;
    // Both sides must exceed 125 to count as a drawn rectangle; a smaller drag keeps the source's
    // size.
    const bool bDrawn = nWidth > 125 && nHeight > 125;

    RECT rc{x, y, x + srcW, y + srcH};
    if (bDrawn) {
        int w = nWidth;
        int h = nHeight;
        // The drawn size includes the margins, while the stored rectangle leaves them out. A width
        // of 140 with margins of 50 on both sides leaves 40, which the floor below raises to 50.
        if (geometry::MarginsShown(*src)) {
            w -= geometry::MarginGroup(src->m_strMargins, 0) + geometry::MarginGroup(src->m_strMargins, 2);
            h -= geometry::MarginGroup(src->m_strMargins, 1) + geometry::MarginGroup(src->m_strMargins, 3);
        }
        w = w < 50 ? 50 : w;
        h = h < 50 ? 50 : h;
        if (m_pHost->IsCtrlKeyDown()) {
            // One digit serves two keys: its quotient by 3 rules Ctrl here, its remainder rules
            // Shift further down. A 5 keeps the source's height under Ctrl and moves only sideways
            // under Shift.
            switch (GetDigits(6, 6, view.m_iSplitCode) / 3) {
            case 0:
                // The longer drawn side, measured with its margins, is the one that follows the
                // drag.
                if (nWidth >= nHeight)
                    h = srcH;
                else
                    w = srcW;
                break;
            case 1:
                h = srcH;
                break;
            case 2:
                w = srcW;
                break;
            default:
                break;
            }
        }
        POINT corner{x, y};
        const RECT& buf = m_rcFrame;
        if (A == 0)
            corner = {buf.left + (buf.right - buf.left) / 2, buf.top + (buf.bottom - buf.top) / 2};
        else if (A == 2)
            corner = {buf.left, buf.top + (buf.bottom - buf.top) / 2};
        else if (A == 3)
            corner = {buf.left + (buf.right - buf.left) / 2, buf.top};
        rc = {corner.x, corner.y, corner.x + w, corner.y + h};
    }

    if (!bNoEffectOffset) {
        int dx = 0, dy = 0;
        // The offset belongs to the current frame, and to the source when no frame is current.
        GetRotatedEffectOffset(m_iCurFrame >= 0 ? m_iCurFrame : nSource, &dx, &dy, nullptr);
        OffsetFrame(&rc, dx, dy);
    }

    if (view.m_iModeFrame >= 0) {
        t->m_strText = m_strText;
        const int angle = geometry::FontSpecAngle(src->m_strFontSpec);
        POINT c[4];
        RotateRectCorners(c, rc.left, rc.top, rc.right, rc.bottom, angle);
        // Moves the frame by half its turned diagonal so that its centre lands on the point. With
        // corner 0 at (100, 100) and corner 2 at (300, 200) the offset is (-100, -50).
        if (A == 0)
            OffsetFrame(&rc, (c[0].x - c[K].x) / 2, (c[0].y - c[K].y) / 2);
        else if (A == 5 && nWidth <= 125 && nHeight <= 125)
            OffsetFrame(&rc, (c[0].x - c[3].x) / 2, (c[0].y - c[3].y) / 2);
        else if (A == 6 && nWidth <= 125 && nHeight <= 125)
            OffsetFrame(&rc, (c[0].x - c[1].x) / 2, (c[0].y - c[1].y) / 2);

        if (m_pHost->IsShiftKeyDown()) {
            POINT mine[4], theirs[4];
            RotateRectCorners(mine, rc.left, rc.top, rc.right, rc.bottom, angle);
            const RECT& s = src->m_rcFrame;
            RotateRectCorners(theirs, s.left, s.top, s.right, s.bottom, angle);
            POINT a = mine[0], b = theirs[0];
            // The same reference point is taken on both frames: corner 0 when A is 1, otherwise
            // the midpoint towards corner K.
            if (A != 1) {
                a = Midpoint(mine[0], mine[K]);
                b = Midpoint(theirs[0], theirs[K]);
            }
            const int dx = b.x - a.x;
            const int dy = b.y - a.y;
            switch (GetDigits(6, 6, view.m_iSplitCode) % 3) {
            case 0:
                // Lines up along the axis that is nearer already: for dx 12 and dy -300 the copy
                // moves 12 sideways and keeps its height on the page. A tie moves it vertically.
                if (std::abs(dx) < std::abs(dy))
                    OffsetFrame(&rc, dx, 0);
                else
                    OffsetFrame(&rc, 0, dy);
                break;
            case 1:
                OffsetFrame(&rc, 0, dy);
                break;
            default:
                OffsetFrame(&rc, dx, 0);
                break;
            }
        }
    }
    t->m_rcFrame = rc;
}

// ---- Queries ----

int CDravinelDoc::CountFramesOfKind(int nKind) const
{
    // Kinds outside 1 to 3 count as 0 without a walk through the list.
    if (nKind < 1 || nKind > 3)
        return 0;
    int n = 0;
    for (int i = 0; i < m_paFrames.GetSize(); ++i)
        n += GetFrameKind(i) == nKind ? 1 : 0;
    return n;
}

// Gives the rectangle as stored; GetFrameBounds is the one that accounts for turning, margins and
// borders. A bad index throws.
RECT CDravinelDoc::GetFrameRect(int nIndex) const
{
    CheckIndex(m_paFrames, nIndex);
    return geometry::StoredRect(*this, nIndex);
}

// Each kind carries its own m_bLocked, hence the casts. A frame of another kind counts as
// unlocked, whereas a bad index throws.
BOOL CDravinelDoc::IsFrameLocked(int nIndex) const
{
    CheckIndex(m_paFrames, nIndex);
    CHBase* p = geometry::FrameAt(*this, nIndex);
    if (auto* t = dynamic_cast<CHText*>(p))
        return t->m_bLocked;
    if (auto* i = dynamic_cast<CHImage*>(p))
        return i->m_bLocked;
    if (auto* a = dynamic_cast<CHArrowBox*>(p))
        return a->m_bLocked;
    return FALSE;
}
