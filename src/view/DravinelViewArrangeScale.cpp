// Scale by ratio of a picked frame: its rectangle (about the page origin while 位置も拡大･縮小する
// is on, else from its own top-left corner), its margins and the thicknesses and distances of its
// decorations, each record joined to the one before so that a pick is one undo step.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "view/Arrangement.h"

namespace {

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

} // namespace

void CDravinelView::ScaleFrameByRatio()
{
    CDravinelDoc& doc = *m_pDoc;
    const int r = crt::atoi(m_strCutFreeJob);
    if (r <= 0 || r == 10000 || !HasSelectedFrame())
        return;
    const bool position = GetDigits(10, 10, m_iStateCode) == 0;
    auto S = [r](int v) { return arrange::MulDivRound64(v, r, 10000); };
    // Each record of the pick joins the step before it (the pick's marker, or the previous frame).
    auto joined = [&]() { doc.JoinLastUndoSteps(TRUE); };
    auto record = [&](int& field, int value, int nCode) {
        if (value == field)
            return;
        const int old = field;
        field = value;
        doc.PushPropertyUndo(nCode, Num(old));
        joined();
    };

    const int kind = doc.m_iCurKind;
    if (kind == 1 || kind == 2) {
        const RECT old = doc.m_rcFrame;
        const bool margins = kind == 1 && (doc.m_bWithMargins || doc.m_bFill || doc.m_bLine);
        RECT rc;
        if (position) {
            rc = RECT{S(old.left), S(old.top), S(old.right), S(old.bottom)};
        } else {
            rc = RECT{old.left, old.top, old.left + S(old.right - old.left), old.top + S(old.bottom - old.top)};
            if (margins) {
                // The outer top-left corner stays where it was while the margins grow.
                const int ml = geometry::MarginGroup(doc.m_strMargins, 0);
                const int mt = geometry::MarginGroup(doc.m_strMargins, 1);
                rc.OffsetRect(S(ml) - ml, S(mt) - mt);
            }
        }
        // A small ratio stops at the smallest frame the page allows.
        rc.right = rc.left + arrange::HoldSide(old.right - old.left, rc.right - rc.left);
        rc.bottom = rc.top + arrange::HoldSide(old.bottom - old.top, rc.bottom - rc.top);
        if (rc != old) {
            doc.SetFrameRect(0, rc.left, rc.top, rc.right, rc.bottom);
            joined();
        }
        if (kind == 1) {
            if (margins) {
                const CString scaled = arrange::ScaleMargins(doc.m_strMargins, r);
                if (scaled != doc.m_strMargins) {
                    const CString oldMargins = doc.m_strMargins;
                    doc.m_strMargins = scaled;
                    doc.PushPropertyUndo(1000, oldMargins);
                    joined();
                }
            }
            // The thicknesses of the decorations that are on, each under its continuous code, and
            // their second values in their own digits: the underline's distance from the
            // characters, the strikeout's offset, the box's distance, the second outline's
            // thickness and the background's margin.
            auto thickness = [&](int& code, int nUndo) {
                record(code, arrange::ScaleDecorationCode(code, r, false), nUndo);
            };
            // A second record of a field already recorded in this step goes in front of the
            // step: the parts are undone first to last, so the older value must come back last.
            // A second outline stays at least 1 thick; 0 (none) stays 0.
            auto second = [&](int& code, int nUndo, bool bThickness) {
                const int d = GetDigits(4, 6, code);
                const int scaled = bThickness && d > 0 ? arrange::ScaleThickness(d, r)
                                                       : arrange::ScaleDistance(d, r, 999);
                const int value = SetDigits(code, scaled, 6, 4);
                if (value == code)
                    return;
                const int old = code;
                code = value;
                doc.PushPropertyUndo(nUndo, Num(old));
                doc.JoinLastUndoSteps(FALSE);
            };
            if (doc.m_bLine)
                thickness(doc.m_iLineCode, 1454);
            if (doc.m_bUnderline) {
                // The thickness and the distance in one record of the field.
                const int both = arrange::ScaleDecorationCode(doc.m_iUnderlineCode, r, true);
                const bool thicker = GetDigits(1, 3, both) != GetDigits(1, 3, doc.m_iUnderlineCode);
                record(doc.m_iUnderlineCode, both, thicker ? 1451 : 1411);
            }
            if (doc.m_bStrikeout) {
                thickness(doc.m_iStrikeoutCode, 1452);
                second(doc.m_iStrikeoutCode, 1412, false);
            }
            if (doc.m_bBox) {
                thickness(doc.m_iBoxCode, 1453);
                second(doc.m_iBoxCode, 1413, false);
            }
            if (doc.m_bOutline) {
                thickness(doc.m_iOutlineCode, 1458);
                second(doc.m_iOutlineCode, 1408, true);
            }
            if (doc.m_bBack)
                second(doc.m_iBackCode, 1407, false);
        } else if (GetDigits(1, 1, doc.m_iLineCode) == 1) {
            const int t = arrange::ScaleThickness(GetDigits(2, 4, doc.m_iLineCode), r);
            record(doc.m_iLineCode, SetDigits(doc.m_iLineCode, t, 4, 2), 1456);
        }
    } else if (kind == 3) {
        const RECT oldRect = doc.m_rcFrame;
        const POINT oldAnchor = doc.m_ptAnchor;
        const int oldLength = doc.m_iArrowLength, oldWidth = doc.m_iArrowWidth;
        if (position)
            doc.m_ptAnchor = POINT{S(oldAnchor.x), S(oldAnchor.y)};
        doc.m_iArrowLength = arrange::HoldSide(oldLength, S(oldLength));
        doc.m_iArrowWidth = arrange::HoldSide(oldWidth, S(oldWidth));
        if (doc.m_ptAnchor != oldAnchor || doc.m_iArrowLength != oldLength || doc.m_iArrowWidth != oldWidth) {
            CString a;
            a.Format("%d@%d", int(oldAnchor.x), int(oldAnchor.y));
            doc.PushPropertyUndo(3001, a);
            joined();
            doc.AppendPropertyUndo(3011, Num(oldLength), "\t");
            doc.AppendPropertyUndo(3012, Num(oldWidth), "\t");
            RECT outline;
            doc.GetArrowRect(&outline, doc.m_iCurFrame, TRUE, nullptr, nullptr);
            doc.m_rcFrame = outline;
            doc.AppendRectUndo(300, "\t", oldRect.left, oldRect.top, oldRect.right, oldRect.bottom);
        }
        if (doc.m_bArrowLine) {
            const int t = arrange::ScaleThickness(GetDigits(1, 3, doc.m_iArrowLineWidth), r);
            record(doc.m_iArrowLineWidth, SetDigits(doc.m_iArrowLineWidth, t, 3, 1), 1455);
        }
    }
}
