// The text decoration page's handlers: colours, switches, extents, thickness and distance. Each
// change goes through the document's setters as one undo step (spin steps as continuous steps,
// which coalesce) and the page is refilled from the buffer afterwards.
#include "pages/Page2.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "links/PageViewLink.h"
#include "pages/dialogs/Syousai.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"

#include <QAbstractButton>

namespace {

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// Takes the text by value, so stripping the commas and turning the full-width minus into an ASCII
// one leaves the caller's string alone. "－1,200" becomes "-1200" before atoi, which would
// otherwise stop at the comma or fail on the wide sign.
int ReadNumber(CString s)
{
    s.Remove(',');
    s.Replace(J("－"), "-");
    return crt::atoi(s);
}

// Thickness fields by kind: 0 underline, 1 strikeout, 2 enclosure, 3 outline.
struct Thickness { int readout; int code; int max; };
// code is the undo code of a keypad entry, and a spin step adds 50 to it. max is the upper limit
// offered and checked by the keypad.
const Thickness kThickness[4] = {{1038, 1401, 30}, {1039, 1402, 30}, {1051, 1403, 30}, {1066, 1408, 50}};
// Distance read-outs by kind: 0 background, 1 underline, 2 strikeout, 3 enclosure.
const int kDistance[4] = {1063, 1044, 1047, 1060};

} // namespace

void CPage2::ConnectHandlers()
{
    auto click = [this](int id, std::function<void()> fn) {
        auto* b = qobject_cast<QAbstractButton*>(Control(id));
        QObject::connect(b, &QAbstractButton::clicked, this, [fn] { Guarded(fn); });
    };
    for (auto& [slot, swatch] : m_swatches) {
        // A structured binding can't be captured portably by a C++17 lambda, hence the plain copy.
        // These slots are colour numbers: 22 is the background colour here, while extent group 22
        // is the underline.
        const int nSlot = slot;
        swatch->m_canChoose = [this] { return HasTextFrame(); };
        // Read from the document when the swatch asks, so the starting colour is the one of the
        // frame selected at that moment.
        swatch->m_initial = [this, nSlot] {
            const CDravinelDoc* doc = m_ctx.pDoc;
            switch (nSlot) {
            case 21: return doc->m_crText;
            case 22: return doc->m_crBack;
            case 23: return doc->m_crUnderline;
            case 24: return doc->m_crStrikeout;
            case 26: return doc->m_crBox;
            default: return doc->m_crOutline;
            }
        };
        swatch->m_onChosen = [this, nSlot](COLORREF cr) { OnColor(nSlot, cr); };
    }
    click(1022, [this] {
        if (HasTextFrame())
            m_ctx.pDoc->SetFontField(5, IsOn(1022), 0);
    });
    click(1023, [this] {
        if (HasTextFrame())
            m_ctx.pDoc->SetFontField(6, IsOn(1023), 0);
    });
    // Pairs of check box id and the document's flag number. The lambda copies its pair, because
    // this array is gone once the function returns.
    const std::pair<int, int> checks[] = {{1027, 28}, {1025, 25}, {1024, 24}, {1045, 26}, {1021, 21}};
    for (const auto& c : checks)
        click(c.first, [this, c] { OnDecorationCheck(c.second, c.first); });
    struct Radios { int group; int ids[3]; } radios[] = {
        {21, {1033, 1034, 1035}}, {22, {1007, 1008, 1009}}, {23, {1017, 1018, 1019}}, {26, {1040, 1041, 1043}},
    };
    // The position of a radio in its row, 0 to 2, is the extent value that gets stored.
    for (const Radios& r : radios)
        for (int i = 0; i < 3; ++i)
            click(r.ids[i], [this, g = r.group, i, id = r.ids[i]] { OnExtentRadio(g, i, id); });
    click(1067, [this] { OnExtentRadio(24, 0, 1067); });
    click(1068, [this] { OnExtentRadio(24, 1, 1068); });
    // One kind number indexes two tables in different orders: kind 0 is the underline for
    // thickness but the background for distance.
    for (int kind = 0; kind < 4; ++kind) {
        NumericField* t = Field(kThickness[kind].readout);
        t->m_onStep = [this, kind] { OnThicknessStep(kind); };
        t->m_onKeypad = [this, kind] { OnThicknessKeypad(kind); };
        NumericField* d = Field(kDistance[kind]);
        d->m_onStep = [this, kind] { OnDistance(kind, false); };
        d->m_onKeypad = [this, kind] { OnDistance(kind, true); };
    }
    click(1000, [this] { OnUnderlinePosition(); });
    click(1006, [this] { OnOutlineDetails(); });
}

void CPage2::OnColor(int nSlot, COLORREF cr)
{
    if (!HasTextFrame())
        return;
    m_ctx.pDoc->SetFrameColor(nSlot, cr);
    RepaintSwatches();
    UpdateControlStates();
}

void CPage2::OnDecorationCheck(int nFlag, int nCheck)
{
    if (!HasTextFrame())
        return;
    m_ctx.pDoc->SetFrameFlag(nFlag, IsOn(nCheck));
    UpdateControlStates();
}

// The group is not looked at: the background extent is written under undo code 921. An unchanged
// value returns before the push, so clicking the active radio adds no undo step.
void CPage2::SetDecorationExtent(int, int nExtent)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (doc->m_iCurFrame < 0 || doc->m_iBackExtent == nExtent)
        return;
    const int old = doc->m_iBackExtent;
    doc->m_iBackExtent = nExtent;
    doc->PushPropertyUndo(921, Num(old));
}

void CPage2::OnExtentRadio(int nGroup, int nExtent, int nRadio)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!IsOn(nRadio) || !HasTextFrame())
        return;
    // Stores the new value first and then pushes the old one as text; equal values leave the undo
    // list alone.
    auto store = [doc](int* member, int value, int code) {
        if (*member == value)
            return;
        const int old = *member;
        *member = value;
        doc->PushPropertyUndo(code, Num(old));
    };
    switch (nGroup) {
    case 21: SetDecorationExtent(21, nExtent); break;
    case 22: store(&doc->m_iUnderlineExtent, nExtent, 922); break;
    case 26: store(&doc->m_iBoxExtent, nExtent, 926); break;
    // Groups 23 and 24 share one packed number, and SetDigits replaces one digit while keeping the
    // other. With style 10, extent 2 in group 23 gives 12; group 24 with 0 then gives 2.
    case 23: store(&doc->m_iStrikeoutStyle, SetDigits(doc->m_iStrikeoutStyle, nExtent, 1, 1), 923); break;
    case 24: store(&doc->m_iStrikeoutStyle, SetDigits(doc->m_iStrikeoutStyle, nExtent, 2, 2), 924); break;
    default: break;
    }
    HandBack();
}

// Points straight into the edit buffer, so a write through it changes the document. A kind outside
// 0 to 2 gets the outline's code.
int* CPage2::ThicknessCode(int nKind) const
{
    CDravinelDoc* doc = m_ctx.pDoc;
    switch (nKind) {
    case 0: return &doc->m_iUnderlineCode;
    case 1: return &doc->m_iStrikeoutCode;
    case 2: return &doc->m_iBoxCode;
    default: return &doc->m_iOutlineCode;
    }
}

void CPage2::OnThicknessStep(int nKind)
{
    if (m_bNotFilled)
        return;
    NumericField* f = Field(kThickness[nKind].readout);
    const CString text = f->BuddyText();
    // The read-out follows the spin control before the m_bUpdating test, so a position set by the
    // program also shows its number without creating an undo step.
    f->SetReadoutText(text);
    if (m_bUpdating || !HasTextFrame())
        return;
    const int n = ReadNumber(text);
    if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
    int* code = ThicknessCode(nKind);
    // The thickness fills the lowest three digits; digits above them hold other settings and must
    // survive. Code 2005 reads as 5, and storing 6 gives 2006.
    if (n == GetDigits(1, 3, *code)) {
        HandBack();
        return;
    }
    const int old = *code;
    *code = SetDigits(old, n, 3, 1);
    // For the underline this is 1401 + 50 = 1451, which marks a continuous step, where the keypad
    // pushes plain 1401.
    m_ctx.pDoc->PushPropertyUndo(kThickness[nKind].code + 50, Num(old));
}

void CPage2::OnThicknessKeypad(int nKind)
{
    if (m_bUpdating || !HasTextFrame())
        return;
    int* code = ThicknessCode(nKind);
    const int current = GetDigits(1, 3, *code);
    const Thickness& t = kThickness[nKind];
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(0, J("線の太さ指定"), Num(current), 1, t.max, FALSE, &cancelled);
    const int n = ReadNumber(answer);
    // A cancelled, unchanged or out-of-range answer leaves the document untouched and goes through
    // HandBack. An underline thickness of 31 is refused, since its limit is 30.
    if (cancelled || n == current || n < 1 || n > t.max) {
        HandBack();
        return;
    }
    const int old = *code;
    *code = SetDigits(old, n, 3, 1);
    m_ctx.pDoc->PushPropertyUndo(t.code, Num(old));
    NumericField* f = Field(t.readout);
    f->SetReadoutText(Num(n));
    // Moving the spin control can call OnThicknessStep, which sees m_bUpdating and stops before
    // pushing a second undo step for the same change.
    m_bUpdating = 1;
    f->SetPosition(n);
    m_bUpdating = 0;
}

void CPage2::OnDistance(int nKind, bool bKeypad)
{
    if (m_bNotFilled || m_bUpdating || !HasTextFrame())
        return;
    NumericField* f = Field(kDistance[nKind]);
    // Focus moves off the field before the value is read or the keypad opens.
    Control(1005)->setFocus();
    int value = 0;
    if (bKeypad) {
        BOOL cancelled = FALSE;
        const CString answer = AskNumber(0, J("文字との間隔"), f->ReadoutText(), 0, 100, FALSE, &cancelled);
        value = ReadNumber(answer);
        // Zero is a valid distance, unlike thickness, which starts at 1.
        if (cancelled || value < 0 || value > 100 || value == ReadNumber(f->ReadoutText())) {
            HandBack();
            return;
        }
    } else {
        value = ReadNumber(f->BuddyText());
        if (m_ctx.pPendingMove)
            *m_ctx.pPendingMove = 1;
    }
    f->SetReadoutText(Num(value));
    m_bUpdating = 1;
    f->SetPosition(value);
    m_bUpdating = 0;
    // The offset 50 marks a spin step as continuous and 0 a keypad entry as a step of its own. The
    // setter is called after m_bUpdating is cleared.
    m_ctx.pDoc->SetDecorationGap(nKind, bKeypad ? 0 : 50, value);
}

void CPage2::OnUnderlinePosition()
{
    if (m_ctx.openSizeDialog)
        m_ctx.openSizeDialog(21);
}

// The page window is optional: without a link the dialog gets a null pPageView. m_iMode has to be
// set before DoModal runs the dialog.
void CPage2::OnOutlineDetails()
{
    if (!HasTextFrame())
        return;
    SyousaiContext ctx;
    ctx.pDoc = m_ctx.pDoc;
    ctx.pState = m_ctx.pView;
    ctx.pPageView = m_ctx.pLink ? m_ctx.pLink->PageWindow() : nullptr;
    CSyousai dlg(ctx, window());
    dlg.m_iMode = 1;
    dlg.DoModal();
}
