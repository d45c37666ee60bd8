// The frame operation page's rows of position, size and text margins: the fill, the spin steps,
// the keypads with their chains, the margin limits and the copy buttons. Values show as 0.1 mm
// with one decimal; positions beyond the up-down's range keep their ten-thousands in the
// sheet's overflow word.
#include "pages/Page3.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/Placement.h"
#include "paper/PaperValues.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Plain digits with no separator: 125 gives "125", the text in tenths of a millimetre that
// SetTextMargin is handed.
CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// Margin rows in their order (top, bottom, left, right) and the side each edits.
const int kSides[4] = {1, 3, 0, 2};
// Indexed by row like kSides, so both tables must keep the same order.
const char* const kMarginCaptions[4] = {"上余白", "下余白", "左余白", "右余白"};

// Inverse of kSides: side 1 gives row 0 and side 0 gives row 2. A side that is not in the table
// falls back to row 0, so the result stays a valid row index.
int RowOfSide(int nSide)
{
    for (int i = 0; i < 4; ++i)
        if (kSides[i] == nSide)
            return i;
    return 0;
}

// Turns a readout or keypad text into whole tenths. Separators go first and the full-width point
// and minus become ASCII, since the scaling and atoi work on plain text: "1,234．5" becomes
// "1234.5" and then 12345.
int ReadTenths(CString s)
{
    s.Remove(',');
    s.Replace(J("．"), ".");
    s.Replace(J("－"), "-");
    DecimalToScaledText(1, &s);
    return crt::atoi(s);
}

} // namespace

// Without a shared overflow word the carried part lands in a local that is dropped, and just the
// returned up-down part is left.
int CPage3::SplitSpinValue(int nSlot, int nValue)
{
    int scratch = 0;
    return SplitOverflowValue(nSlot, nValue, m_ctx.pSpinOverflow ? m_ctx.pSpinOverflow : &scratch);
}

// Refills the four position rows, and the margin rows for kind 1, from the document. The values
// and their limits are collected in lo, hi and values first, in the order x, y, width, height (for
// kind 3 the anchor, then arrow width and length), and go into the fields in one loop at the end.
void CPage3::FillRows()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const int dpi = m_ctx.pView ? m_ctx.pView->m_iScreenDpi : 96;
    // The wide range comes before anything else, so it also holds when there is neither a
    // selection nor a frame and the function returns early.
    for (NumericField* f : m_positionFields)
        f->SetRange(-30001, 30001);
    const bool multi = m_ctx.pView && !m_ctx.pView->m_saSelection.IsEmpty();
    const int kind = multi ? 0 : Kind();
    int values[4] = {0, 0, 0, 0};
    int lo[4] = {-30001, -30001, -30001, -30001}, hi[4] = {30001, 30001, 30001, 30001};
    // A multi-selection goes before the current frame: the rows show its enclosing rectangle and
    // keep the wide limits.
    if (multi) {
        const RECT& rc = m_ctx.pView->m_rcSelection;
        const int v[4] = {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
        for (int i = 0; i < 4; ++i)
            values[i] = placement::Mm10(v[i], dpi);
    } else if (kind == 1 || kind == 2) {
        RECT b{};
        POINT pts[4];
        int angle = 0, k = 0;
        BOOL rotated = FALSE;
        // The position comes from the outer bounds b, but the size from the unrotated m_rcFrame
        // plus the effect extents. For a rotated frame the two differ, which is why the unit
        // labels below then also give the extent of b.
        doc->GetFrameBounds(&b, FALSE, doc->m_iCurFrame, pts, &angle, &k, &rotated, 0, 0);
        int l = 0, r = 0, t = 0, bo = 0;
        doc->GetEffectExtents(doc->m_iCurFrame, &l, &r, &t, &bo, 0);
        const RECT& rc = doc->m_rcFrame;
        values[0] = placement::Mm10(b.left, dpi);
        values[1] = placement::Mm10(b.top, dpi);
        values[2] = placement::Mm10(rc.right - rc.left + l + r, dpi);
        values[3] = placement::Mm10(rc.bottom - rc.top + t + bo, dpi);
        for (int slot = 1; slot <= 4; ++slot) {
            RECT bounds{};
            CString caption, value;
            int mn = 0, mx = 0;
            doc->GetHost()->GetGeometryText(&bounds, &caption, &value, &mn, &mx, slot, 0, FALSE);
            // Limits from the host are cut to the same 30001 on both sides that the wide range
            // uses.
            lo[slot - 1] = std::max(mn, -30001);
            hi[slot - 1] = std::min(mx, 30001);
        }
        // The shown size includes the effect extents, so its upper limit has to grow by the same
        // amount: a limit of 1900 with extents of 20 becomes 1920.
        hi[2] += placement::Mm10(l + r, dpi);
        hi[3] += placement::Mm10(t + bo, dpi);
        auto unit = [&](int id, const char* fmt, int len) {
            CString s = J("㎜");
            if (rotated) {
                // A length of 1234 tenths is split into 123 and 4 for the two number places of the
                // format. An unrotated frame gets the bare unit, which also clears an older text.
                const int mm = placement::Mm10(len, dpi);
                s.Format(J(fmt).GetString(), mm / 10, std::abs(mm % 10));
            }
            m_builder.Get<QLabel>(id)->setText(ToQString(s));
        };
        unit(1051, "㎜　 (左右間距離 %3d．%d㎜)", b.right - b.left);
        unit(1049, "㎜　 (上下間距離 %3d．%d㎜)", b.bottom - b.top);
    } else if (kind == 3) {
        const int v[4] = {doc->m_ptAnchor.x, doc->m_ptAnchor.y, doc->m_iArrowWidth, doc->m_iArrowLength};
        for (int i = 0; i < 4; ++i)
            values[i] = placement::Mm10(v[i], dpi);
        // Geometry codes in the order of v above; the width's code 12 therefore stands before the
        // length's 11.
        const int what[4] = {2, 3, 12, 11};
        for (int i = 0; i < 4; ++i) {
            RECT box{};
            CString label;
            int mn = 0, mx = 0;
            GetArrowGeometryText(&box, what[i], &mn, &mx, &label, 0, FALSE, FALSE);
            lo[i] = std::max(mn, -30001);
            hi[i] = std::min(mx, 30001);
        }
        m_builder.Get<QLabel>(1051)->setText(QString::fromUtf8("㎜"));
        m_builder.Get<QLabel>(1049)->setText(QString::fromUtf8("㎜"));
    } else {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The split is tried on a copy of the overflow word, so finding the up-down part does not
        // disturb what the other rows keep in the shared word.
        int word = m_ctx.pSpinOverflow ? *m_ctx.pSpinOverflow : 0;
        const int part = SplitOverflowValue(i + 1, values[i], &word);
        // The range is widened to take in the current part. A frame already past its limit, say
        // 350 with a limit of 300, is then shown as it is and not pulled back by being displayed.
        m_positionFields[i]->SetRange(std::min(lo[i], part), std::max(hi[i], part));
        m_positionFields[i]->SetValue(values[i]);
        m_positionFields[i]->SetReadoutText(placement::FieldText(values[i]));
    }
    if (kind == 1) {
        for (int i = 0; i < 4; ++i) {
            NumericField* f = m_marginFields[i];
            // ComputeMarginMax can go below zero when there is no room left; the range then closes
            // to 0..0 instead of turning over.
            f->SetRange(0, std::max(0, ComputeMarginMax(kSides[i])));
            f->SetPosition(placement::Mm10(geometry::MarginGroup(doc->m_strMargins, kSides[i]), dpi));
        }
    }
}

// Handles a step of a position or size arrow: updates the readout, then writes the value to the
// document. The last digit of nCode picks the row and must be 1 to 4, as row - 1 indexes the
// fields; the full code is passed on to the document.
void CPage3::ApplyPositionSpin(int nCode)
{
    if (m_bNotFilled)
        return;
    const int row = nCode % 10;
    NumericField* f = m_positionFields[row - 1];
    // Taken before the readout is overwritten, because the document is given both the old and the
    // new text.
    const CString previous = f->ReadoutText();
    int scratch = 0;
    int* word = m_ctx.pSpinOverflow ? m_ctx.pSpinOverflow : &scratch;
    *word = SetDigits(*word, 1, 9, 9);
    // Digit 9 of the word is set just for this join and cleared right after, so that later uses of
    // the shared word do not see it.
    const CString joined = JoinSpinValue(row, f->BuddyText(), word);
    *word = SetDigits(*word, 0, 9, 9);
    const CString shown = placement::FieldText(crt::atoi(joined));
    f->SetReadoutText(shown);
    const bool multi = m_ctx.pView && !m_ctx.pView->m_saSelection.IsEmpty();
    // During a fill, or with nothing to change, the readout follows the arrows but the document
    // stays untouched.
    if (m_bUpdating || (Kind() == 0 && !multi))
        return;
    m_ctx.pDoc->SetFrameGeometryValue(nCode, previous, shown);
    if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
    ++m_ctx.pDoc->m_nRepeatCount;
}

// Spin step of a margin. The field's raw text is in tenths: "1,250" loses its comma, shows as
// 125.0 and goes to the document as "1250". During a fill just the readout changes.
void CPage3::SetMargins(int nSide)
{
    if (m_bNotFilled || Kind() != 1)
        return;
    NumericField* f = m_marginFields[RowOfSide(nSide)];
    CString text = f->BuddyText();
    text.Remove(',');
    f->SetReadoutText(ScaledToDecimalText(1, text));
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!m_bUpdating) {
        doc->m_bNoPageRefresh = 1;
        ++doc->m_nRepeatCount;
        // A spin step passes the side plus 50, while the keypad and the copy buttons pass the bare
        // side. m_bNoPageRefresh is up around this call and must come down again afterwards.
        doc->SetTextMargin(50 + nSide, text);
        if (m_ctx.pPendingMove)
            *m_ctx.pPendingMove = 1;
    }
    doc->m_bNoPageRefresh = 0;
}

// Largest margin a side may take, in tenths of a millimetre. It takes the limit of the whole width
// or height and subtracts what the frame uses without this margin. With a limit of 2000, a
// remainder of 1500 and a layout offset of 100, the left margin may reach 400. The result can be
// negative; FillRows and EditMarginKeypad raise it to 0.
int CPage3::ComputeMarginMax(int nSide)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const int dpi = m_ctx.pView ? m_ctx.pView->m_iScreenDpi : 96;
    const RECT& rc = doc->m_rcFrame;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int margin = geometry::MarginGroup(doc->m_strMargins, nSide);
    const bool across = nSide == 0 || nSide == 2;
    // While growth is pending the host's limit is not asked: the margin may take the present size
    // except for 100 units, subtracted before the conversion to tenths.
    if (doc->m_bGrowPending)
        return placement::Mm10(margin + (across ? w : h) - 100, dpi);
    RECT bounds{};
    CString caption, value;
    int mn = 0, mx = 0;
    const int angle = nSide <= 1 ? 1800 : 0;
    doc->GetHost()->GetGeometryText(&bounds, &caption, &value, &mn, &mx, across ? 3 : 4, angle, FALSE);
    int L = 0, T = 0, R = 0, B = 0;
    doc->GetLayoutRect(&R, &B, &L, &T);
    // Without a layout range the offsets must not count; they matter for sides 0 and 1 only.
    if (doc->m_bNoLayoutRange)
        L = T = 0;
    switch (nSide) {
    case 0: return mx - placement::Mm10(w - margin, dpi) - placement::Mm10(L, dpi);
    case 1: return mx - placement::Mm10(h - margin, dpi) - placement::Mm10(T, dpi);
    case 2: return mx - placement::Mm10(w - margin, dpi);
    default: return mx - placement::Mm10(h - margin, dpi);
    }
}

// Asks for one margin, or with nSide 4 for a value meant for all sides. In that case only side 1,
// the top, is written here, and OnCopyMargin carries it to the others.
void CPage3::EditMarginKeypad(int nSide)
{
    if (m_bUpdating || Kind() != 1)
        return;
    const bool all = nSide == 4;
    const int side = all ? 1 : nSide;
    NumericField* f = m_marginFields[RowOfSide(side)];
    // All four sides take the value: it may be no larger than the smallest side allows.
    int max = ComputeMarginMax(side);
    if (all) {
        // 999 is 99.9 mm, the ceiling for the common value.
        max = std::min(max, 999);
        for (int s : kSides)
            max = std::min(max, ComputeMarginMax(s));
    }
    max = std::max(max, 0);
    const CString caption = J(all ? "余白全て" : kMarginCaptions[RowOfSide(side)]);
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(1, caption, f->ReadoutText(), 0, max, TRUE, &cancelled);
    CString now = f->ReadoutText();
    now.Replace(J("．"), ".");
    // The numeric comparison keeps a mere change of spelling, such as "5" for "5.0", from being
    // written as a new value.
    if (!cancelled && answer != now && ReadTenths(answer) != ReadTenths(now)) {
        m_ctx.pDoc->SetTextMargin(side, Num(ReadTenths(answer)));
        return;
    }
    const CString msg = GetLimitMessage(0, max, FormatTenthsAscii(ReadTenths(now)), FormatTenthsAscii(ReadTenths(answer)));
    if (!msg.IsEmpty() && !cancelled)
        AfxMessageBox(msg);
    HandBack();
}

// Copies margins between the sides from the texts in the fields. At the end the page is refilled
// from the frame, so the fields show what the document really took.
void CPage3::OnCopyMargin(int nButton)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (Kind() != 1)
        return;
    auto text = [this](int row) {
        CString s = m_marginFields[row]->BuddyText();
        s.Remove(',');
        return s;
    };
    switch (nButton) {
    case 1017: doc->SetTextMargin(3, text(0)); break;   // bottom := top
    case 1030: doc->SetTextMargin(0, text(1)); break;   // left := bottom
    case 1031: doc->SetTextMargin(2, text(2)); break;   // right := left
    case 1072:
    case 1139: {
        int steps = doc->m_saUndo.GetSize();
        if (nButton == 1139) {
            EditMarginKeypad(4);
            // The top field has to show the keypad's value before it is read as the source of the
            // copies.
            RefreshFromFrame(doc->m_iCurFrame);
        }
        // A grown undo list is the sign that the keypad wrote something; its step is then joined
        // to the copies below.
        const bool keypadChanged = doc->m_saUndo.GetSize() > steps;
        steps = doc->m_saUndo.GetSize();
        // Read once before the first write, so that the three sides get the same text whatever the
        // writes do to the fields.
        const CString top = text(0);
        doc->SetTextMargin(3, top);
        doc->SetTextMargin(0, top);
        doc->JoinLastUndoSteps(FALSE);
        doc->SetTextMargin(2, top);
        doc->JoinLastUndoSteps(FALSE);
        // The two joins above leave the copies as one step; this one adds the keypad's. Starting
        // at 7 steps with one per write, the keypad makes 8, the joined copies 9, and this join
        // brings it back to 8.
        if (keypadChanged && doc->m_saUndo.GetSize() > steps)
            doc->JoinLastUndoSteps(FALSE);
        break;
    }
    default: break;
    }
    RefreshFromFrame(doc->m_iCurFrame);
}

// Starts a run of keypads at the field that was entered: 1 to 4 are position and size, 5 to 7 the
// arrow fields, 9 to 12 the margin rows. Other numbers open nothing and just hand back.
void CPage3::KeypadChain(BOOL bBefore, int nField)
{
    if (!bBefore || m_bUpdating || Kind() == 0)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    if (nField >= 1 && nField <= 4) {
        RunKeypadChain(m_ctx.pKeypadStep, m_positionFields, nField - 1, [this, doc](int i) {
            // The kind is asked again for each field, since the state may have changed while an
            // earlier keypad was open.
            if (Kind() != 0)
                doc->SetFrameGeometryValue(i + 1, m_positionFields[i]->JoinedText(), "suuti");
        });
    } else if (nField >= 5 && nField <= 7) {
        std::vector<NumericField*> arrows = {Field(1032), Field(1033), Field(1034)};
        RunKeypadChain(m_ctx.pKeypadStep, arrows, nField - 5, [this](int i) {
            OnArrowKeypad(i);
            RefreshFromFrame(m_ctx.pDoc->m_iCurFrame);
        });
    } else if (nField >= 9 && nField <= 12) {
        RunKeypadChain(m_ctx.pKeypadStep, m_marginFields, nField - 9, [this](int i) {
            // The chain counts rows, the keypad wants sides, so the index goes through kSides. The
            // refill after each one gives the next keypad current readouts.
            EditMarginKeypad(kSides[i]);
            RefreshFromFrame(m_ctx.pDoc->m_iCurFrame);
        });
    }
    HandBack();
}

// On FALSE *pPos is left as it was, so the caller must test the result first.
BOOL CPage3::GetSpinPos(int nId, int* pPos) const
{
    // A multi-selection is nudged as a whole by the pane, in one step.
    if (nId < 1025 || nId > 1028 || m_bNotFilled || (m_ctx.pView && !m_ctx.pView->m_saSelection.IsEmpty()))
        return FALSE;
    *pPos = m_positionFields[nId - 1025]->Position();
    return TRUE;
}

void CPage3::SetSpinPos(int nId, int nPos)
{
    if (nId < 1025 || nId > 1028)
        return;
    m_positionFields[nId - 1025]->SetPosition(nPos);
}
