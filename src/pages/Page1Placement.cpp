// The text basics page's geometry side: the position and size fields, the placement commands
// and the stepwise placement of the page view's arrangements. The arithmetic is in Placement.cpp.
#include "pages/Page1.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "links/PageViewLink.h"
#include "paper/PaperValues.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"

#include <QGuiApplication>
#include <QLineEdit>

namespace {

// Grouping commas go first, so a shown value such as 1,234.5 reaches the scaling as a plain
// decimal and comes back as 12345, in whole 0.1 mm.
int Tenths(CString s)
{
    s.Remove(',');
    DecimalToScaledText(1, &s);
    return crt::atoi(s);
}

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

} // namespace

// The range is read through a document flag: bWhole raises it for the one GetLayoutRect call. With
// bWhole false the flag is not lowered, so a document that already has it set keeps its effect
// here.
placement::Range CPage1::LayoutRange(bool bWhole) const
{
    CDravinelDoc* doc = m_ctx.pDoc;
    placement::Range r;
    const BYTE kept = doc->m_bNoLayoutRange;
    if (bWhole)
        doc->m_bNoLayoutRange = 1;
    doc->GetLayoutRect(&r.R, &r.B, &r.L, &r.T);
    // The method is const but writes to the document, so the earlier flag value has to go back
    // before returning, or later layout queries would run with the flag raised.
    doc->m_bNoLayoutRange = kept;
    return r;
}

// Gathers the frame rectangle and its fit data for nAngle, which need not be the angle the frame
// has now. The w and h results are required by the call but dropped.
placement::Frame CPage1::GeometryOf(int nAngle) const
{
    CDravinelDoc* doc = m_ctx.pDoc;
    placement::Frame f;
    f.rc = doc->m_rcFrame;
    int w = 0, h = 0;
    doc->GetRotatedFitInfo(&f.bounds, &f.ox, &f.oy, &w, &h, &f.relAngle, &f.extraW, &f.extraH,
                           nAngle, 0);
    // Effect extents count only for a single selected frame of kind 1 or 2. Otherwise hx and vy
    // are not filled from the effects. Each one is the sum of both sides: 3 on the left and 5 on
    // the right give hx 8.
    const bool multi = m_ctx.pView && m_ctx.pView->m_saSelection.GetSize() > 1;
    if ((doc->m_iCurKind == 1 || doc->m_iCurKind == 2) && !multi && doc->m_iCurFrame >= 0) {
        int l = 0, r = 0, t = 0, b = 0;
        doc->GetEffectExtents(doc->m_iCurFrame, &l, &r, &t, &b, 0);
        f.hx = l + r;
        f.vy = t + b;
    }
    return f;
}

// Both texts are filled for field nWhat, where 1 and 2 are positions and 3 and 4 sizes. strLabel
// is also an input: its old wording selects the measuring mode before it is overwritten, so
// callers must not pass a stale label. The three pointers may be null.
void CPage1::GetGeometryText(RECT* pBounds, CString& strLabel, CString& strValue, int* pMin,
                             int* pMax, int nWhat, int nAngle, BOOL bLayout)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    CDravinelViewState* view = m_ctx.pView;
    const int dpi = view ? view->m_iScreenDpi : 96;
    // The whole range applies only when bLayout is false and the view's option digit is 1.
    // Placement commands pass TRUE and so stay with the same range that LayoutRange(false) gives
    // them.
    const bool whole = !bLayout && view && GetDigits(2, 2, view->m_iOptions1) == 1;
    const placement::Range r = LayoutRange(whole);
    const placement::Frame f = GeometryOf(nAngle);
    // Margins pass through whole 0.1 mm on the way to screen dots, which rounds them to the unit
    // the fields use. Without a view they count as 0.
    auto margin = [&](int docUnits) {
        return view ? view->MmToDots(1, placement::Mm10(view->ConvertDocUnits(FALSE, docUnits), dpi)) : 0;
    };
    const placement::Field field =
        placement::GetField(nWhat, f, r, whole, strLabel.Find(J("左端から")) >= 0,
                            margin(doc->m_iLayoutLeft), margin(doc->m_iLayoutTop), dpi);
    if (pBounds)
        *pBounds = f.bounds;
    strLabel = field.label;
    strValue = field.value;
    if (pMin)
        *pMin = field.nMin;
    if (pMax)
        *pMax = field.nMax;
}

// The tens digit of nCode picks the field and the units digit the kind of placement, so 23 means
// field 2, type 3. A multiple selection goes to the page view as a whole; otherwise the command
// ends up in PlaceSelectedFrame, once or twice.
void CPage1::ExecutePlacement(int nCode)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    CDravinelViewState* view = m_ctx.pView;
    IPageViewLink* link = m_ctx.pLink;
    if (view && link && view->m_saSelection.GetSize() > 1) {
        link->PlaceFrame(nCode / 10, nCode % 10);
        return;
    }
    if (doc->m_iCurFrame < 0)
        return;
    int r = 0;
    if (nCode > 30) {
        int angle = 0;
        doc->GetBufferAngle(&angle);
        // The angle is in tenths of a degree. Past a quarter turn either way the preparatory
        // position step uses type 3 instead of 1, so 1200 gives code 13 while exactly 900 still
        // gives 11.
        r = angle > 900 || angle < -900 ? 2 : 0;
    }
    int option = 0;
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    // An unturned text or image frame is placed by the page view in one step (type 0: the
    // start edge, with Shift without the fraction).
    const int type = nCode % 10 == 0 ? (shift ? 0 : 1) : nCode % 10;
    // A true result means the page view has done the whole placement, so going on would place the
    // frame a second time.
    if (link && link->PlaceUnrotatedFrame(nCode / 10, type))
        return;
    if (shift) {
        if (nCode == 10 || nCode == 20)
            nCode += 1;
        else if ((nCode >= 11 && nCode <= 13) || (nCode >= 21 && nCode <= 23))
            option = 3;
    } else {
        if (nCode == 10 || nCode == 20)
            nCode += 1;
        // A size command first moves the frame to the edge, then sets the size. Option 30 ties the
        // two calls together through the value prefixes: code 32 on an unturned frame runs 11 and
        // then 32. With Shift the move is left out and only the size changes.
        if (nCode >= 31 && nCode <= 33) {
            PlaceSelectedFrame(11 + r, 30);
            option = 30;
        } else if (nCode >= 41 && nCode <= 43) {
            PlaceSelectedFrame(21 + r, 30);
            option = 30;
        }
    }
    PlaceSelectedFrame(nCode, option);
}

// Works out the target for one command in 0.1 mm, checks that it fits, and writes it as a value
// string. Option 3 changes the placement type, while option 30 marks one half of a move-and-size
// pair.
void CPage1::PlaceSelectedFrame(int nCommand, int nOption)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    CDravinelViewState* view = m_ctx.pView;
    if (doc->m_iCurFrame < 0)
        return;
    const int dpi = view ? view->m_iScreenDpi : 96;
    const int axis = nCommand / 10;
    placement::Field field;
    RECT b{};
    int p = 0;
    if (doc->m_iCurKind == 3) {
        // Kind 3 has its own field codes: axes 1 to 4 become 2, 3, 12 and 11. Entry 0 only fills
        // the gap, since the range test keeps it from being read.
        static const int kPos[5] = {0, 2, 3, 12, 11};
        p = axis >= 1 && axis <= 4 ? kPos[axis] : 2;
        int angle = 0;
        // The double modulo brings negative angles into range, so -900 and 2700 both give 900. At
        // such a quarter turn the two positions trade places for the paired move; the size codes
        // 12 and 11 stay as they are.
        if (nOption == 30 && (doc->m_iAngle % 1800 + 1800) % 1800 == 900) {
            if (p == 2) {
                p = 3;
                angle = 1800;
            } else if (p == 3) {
                p = 2;
            }
        }
        doc->GetHost()->GetArrowGeometryText(&b, p, &field.nMin, &field.nMax, &field.value, angle,
                                             TRUE, FALSE);
    } else {
        GetGeometryText(&b, field.label, field.value, &field.nMin, &field.nMax, axis, 0, TRUE);
    }
    const placement::Range range = LayoutRange(false);
    const int current = Tenths(field.value);
    // Only the units digit of the option alters the type: command 11 with option 3 becomes 14,
    // whereas option 30 adds nothing and leaves 11.
    const int k = nCommand + nOption % 10;
    const int t = placement::PlacementTarget(k, field, range, b, dpi);
    const CString refusal = placement::CheckPlacementFit(k, t, b, range, dpi);
    // The check comes before any write, so a refused target leaves the frame as it was for this
    // step.
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        doc->GetHost()->RestorePanelFocus();
        return;
    }
    CString value = Num(t);
    // The prefix tells the later code which half this is: "sa" for the move, "sb" for the size.
    // This branch skips the test for an unchanged value, so the move is still passed on when the
    // frame already sits at its target.
    if (nOption == 30) {
        if ((nCommand >= 11 && nCommand <= 13) || (nCommand >= 21 && nCommand <= 23)) {
            value = "sa" + Num(t);
            int angle = 0;
            if (doc->GetBufferAngle(&angle)) {
                // A turned frame moves along its own axis by what the size field can still grow.
                placement::Field size;
                // The size belonging to the moved axis is asked for at 1800, half a turn. Axis 1
                // pairs with field 3 and axis 2 with field 4; for kind 3, position 2 pairs with
                // code 12. Its maximum replaces the target t altogether.
                RECT sb{};
                if (doc->m_iCurKind == 3)
                    doc->GetHost()->GetArrowGeometryText(&sb, p == 2 ? 12 : 11, &size.nMin,
                                                         &size.nMax, &size.value, 1800, TRUE, FALSE);
                else
                    GetGeometryText(&sb, size.label, size.value, &size.nMin, &size.nMax, axis + 2,
                                    1800, TRUE);
                value = "nsa" + Num(size.nMax);
            }
        } else {
            value = "sb" + Num(t);
        }
    } else if (t == current) {
        doc->GetHost()->RestorePanelFocus();
        return;
    }
    if (doc->m_iCurKind == 3) {
        CString v = value;
        // SetArrowPosition and SetArrowParameter take the value without "sa" or "sb"; the second
        // half is reported by a flag instead. An "nsa" value starts with "ns", so it goes on with
        // its prefix intact.
        const bool second = v.Left(2) == "sb";
        if (v.Left(2) == "sa" || second)
            v = v.Mid(2);
        if (p == 2 || p == 3)
            doc->SetArrowPosition(p, v);
        else
            doc->SetArrowParameter(p, v, second);
        return;
    }
    ApplyGeometryText(nCommand, value, Num(current));
}

// Turns a value string into a new frame rectangle through placement::ApplyChange and stores it.
// Both strings hold whole 0.1 mm, the value optionally behind a prefix. Nothing happens before the
// page is filled, without a current frame or without a view.
void CPage1::ApplyGeometryText(int nCode, CString strValue, CString strCurrent)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    CDravinelViewState* view = m_ctx.pView;
    if (m_bNotFilled || doc->m_iCurFrame < 0 || !view)
        return;
    // A continuous step counts itself into the running change; the pane's pending move ends it.
    if (nCode % 100 > 50)
        ++doc->m_nRepeatCount;
    if (nCode % 100 >= 50 && m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
    placement::Change c;
    c.nCode = nCode;
    c.strValue = strValue;
    c.strCurrent = strCurrent;
    c.rc = doc->m_rcFrame;
    const placement::Frame f = GeometryOf(0);
    c.hx = f.hx;
    c.vy = f.vy;
    c.bKeepShape = doc->m_iCurKind == 2 && doc->m_bGrowWithMargins;
    doc->GetBufferAngle(&c.nAngle);
    const placement::Result res = placement::ApplyChange(c, *view);
    if (!res.refusal.IsEmpty()) {
        AfxMessageBox(res.refusal, MB_OK);
        doc->GetHost()->RestorePanelFocus();
        return;
    }
    const RECT& rc = res.rc;
    if (rc == doc->m_rcFrame) {
        // For an unchanged rectangle a plain value just gives the focus back. "sa" and "zz" belong
        // to a longer change and go on, unless the document finds a matching undo entry near.
        if (res.prefix != "sa" && res.prefix != "zz") {
            HandBack();
            return;
        }
        if (doc->IsRectUndoNear(nCode, rc.left, rc.top, rc.right, rc.bottom))
            return;
    }
    // The closing half of a pair and a running step write the rectangle directly and commit it.
    // Other prefixes go through SetFrameRect, which also receives the field code.
    if (res.prefix == "sb" || res.prefix == "zz") {
        doc->m_rcFrame = rc;
        doc->CommitChange(FALSE, TRUE, TRUE, CString());
    } else {
        doc->SetFrameRect(nCode, rc.left, rc.top, rc.right, rc.bottom);
    }
}

// Returns the largest size in field nWhat that still fits when the shape is kept. Zero means no
// cap applies, and ApplyGeometryKeypad relies on that reading.
int CPage1::GetFittingMaxSize(int nWhat)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    placement::FitCap c;
    c.nWhat = nWhat;
    c.bKeepShape = doc->m_iCurKind == 2 && doc->m_bGrowWithMargins;
    if (!c.bKeepShape || doc->m_iCurFrame < 0)
        return 0;
    const RECT& rc = doc->m_rcFrame;
    c.w0 = rc.right - rc.left;
    c.h0 = rc.bottom - rc.top;
    RECT b{};
    CString label, value;
    int mn = 0;
    GetGeometryText(&b, label, value, &mn, &c.maxW, 3, 0, FALSE);
    GetGeometryText(&b, label, value, &mn, &c.maxH, 4, 0, FALSE);
    c.nAngle = doc->m_iAngle;
    // A turned frame also needs two of its rotated corner points, the first and the third. At
    // angle 0 they are left at their defaults.
    if (c.nAngle != 0) {
        POINT pts[4];
        doc->GetRotatedExtent(pts, c.nAngle, FALSE, FALSE, rc.left, rc.top, rc.right, rc.bottom);
        c.P = pts[0];
        c.Q = pts[2];
    }
    return placement::GetFittingMaxSize(c, LayoutRange(false), m_ctx.pView ? m_ctx.pView->m_iScreenDpi : 96);
}

// Every path returns "zz". A caller that passes this back as strTag on the next step gets a
// running change, while an empty tag starts a new one.
CString CPage1::StepFrameGeometry(int nAxis, int nValue, CString strTag)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (doc->m_iCurFrame < 0 || !m_ctx.pView)
        return "zz";
    if (doc->m_iCurKind == 3) {
        // For kind 3 nValue is a distance to move by, and the anchor must shift by the same dots
        // as the rectangle. For other kinds it is the new field value itself.
        const int d = m_ctx.pView->MmToDots(1, nValue);
        RECT rc = doc->m_rcFrame;
        POINT anchor = doc->m_ptAnchor;
        if (nAxis == 1) {
            rc.OffsetRect(d, 0);
            anchor.x += d;
        } else {
            rc.OffsetRect(0, d);
            anchor.y += d;
        }
        if (!strTag.IsEmpty()) {
            doc->m_rcFrame = rc;
            doc->m_ptAnchor = anchor;
            doc->CommitChange(FALSE, TRUE, FALSE, CString());
        } else {
            // The first step saves the old rectangle and anchor before overwriting them, because
            // the undo entries need both. The anchor is stored as text, such as 120@45. Tagged
            // steps skip this and only commit.
            const RECT old = doc->m_rcFrame;
            const POINT oldAnchor = doc->m_ptAnchor;
            doc->m_rcFrame = rc;
            doc->PushRectUndo(300, old.left, old.top, old.right, old.bottom);
            CString a;
            a.Format("%d@%d", int(oldAnchor.x), int(oldAnchor.y));
            doc->m_ptAnchor = anchor;
            doc->AppendPropertyUndo(3001, a, "\t");
        }
        return "zz";
    }
    ApplyGeometryKeypad(nAxis, strTag + FormatTenthsAscii(nValue));
    return "zz";
}

// Applies a typed value to field nWhat. Limits and current value are read afresh, so the
// comparison is made against the frame as it stands now.
void CPage1::ApplyGeometryKeypad(int nWhat, CString strValue)
{
    const int dpi = m_ctx.pView ? m_ctx.pView->m_iScreenDpi : 96;
    RECT b{};
    CString label, value;
    int mn = 0, mx = 0;
    GetGeometryText(&b, label, value, &mn, &mx, nWhat, 0, FALSE);
    const int cap = GetFittingMaxSize(nWhat);
    if (cap > 0 && cap < mx)
        mx = cap;
    int e = 0;
    // Typed sizes include the effect extents, but ApplyGeometryText takes them without. With a
    // frame size of 500 and extents of 20 the current value is 520; typing 530 passes on 510
    // against 500.
    if (nWhat == 3 || nWhat == 4) {
        const placement::Frame f = GeometryOf(0);
        e = placement::Mm10(nWhat == 3 ? f.hx : f.vy, dpi);
    }
    const int current = Tenths(value) + e;
    mx += e;
    CString prefix;
    if (strValue.Left(2) == "zz") {
        prefix = "zz";
        strValue = strValue.Mid(2);
    }
    const int wanted = Tenths(strValue);
    // A value equal to the current one changes nothing, but the limits may still give a message to
    // show before the focus goes back.
    if (wanted == current) {
        const CString msg = GetLimitMessage(mn, mx, FormatTenthsAscii(current), FormatTenthsAscii(wanted));
        if (!msg.IsEmpty())
            AfxMessageBox(msg, MB_OK);
        HandBack();
        return;
    }
    // Both values travel as whole 0.1 mm, the form the value strings are read in.
    ApplyGeometryText(nWhat, prefix + Num(wanted - e), Num(current - e));
}

// Slots count from 1, the field array from 0. The readout is saved before it is rewritten, since
// the document call needs the previous text too.
void CPage1::ApplyPositionSpin(int nSlot)
{
    NumericField* f = m_geometryFields[nSlot - 1];
    const CString previous = f->ReadoutText();
    int* word = m_ctx.pSpinOverflow;
    // Digit nine of the overflow word is 1 only while the value is joined and must return to 0
    // straight after.
    if (word)
        *word = SetDigits(*word, 1, 9, 9);
    const CString joined = word ? JoinSpinValue(nSlot, f->BuddyText(), word) : f->JoinedText();
    if (word)
        *word = SetDigits(*word, 0, 9, 9);
    const CString shown = placement::FieldText(crt::atoi(joined));
    f->SetReadoutText(shown);
    // The readout follows the spin even during a fill, but the document is written only outside
    // one and with a text frame. Slot 2 is sent as code 52, in the range above 50 used for
    // continuous steps.
    if (m_bUpdating || !HasTextFrame())
        return;
    ++m_ctx.pDoc->m_nRepeatCount;
    m_ctx.pDoc->SetFrameGeometryValue(50 + nSlot, previous, shown);
    if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
}

void CPage1::ChainGeometryKeypad(BOOL bOpening, int nField)
{
    if (!bOpening || !HasTextFrame())
        return;
    // The frame is tested again for each field, because an earlier step of the chain may have left
    // no text frame current.
    RunKeypadChain(m_ctx.pKeypadStep, m_geometryFields, nField - 1, [this](int i) {
        if (!HasTextFrame())
            return;
        // The joined value: a field beyond 2 m keeps its ten-thousands out of the up-down.
        m_ctx.pDoc->SetFrameGeometryValue(i + 1, m_geometryFields[i]->JoinedText(), "suuti");
    });
    HandBack();
}
