/*
 * Runs a small modal dialog in one of two modes; m_iMode must be set before DoModal. Mode 1 writes
 * each change of the second outline into the document's edit buffer and the frame at once, while
 * m_iSavedCode and m_crSaved hold the starting state for the undo step on OK and for going back on
 * Cancel. Mode 2 changes nothing until OK, which hands the ratio over as text and starts the
 * arrangement. m_bInitializing silences the spin handler until initialisation, and m_bRefreshing
 * keeps a refill of the controls from being written back as an edit.
 */
#include "pages/dialogs/Syousai.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/PaperValues.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

using C = ControlClass;

// Template 139: every control starts below the visible area; the mode places what it uses.
const std::vector<ControlSpec>& Template139()
{
    static const std::vector<ControlSpec> table = {
        {1, C::DefPushButton, "OK", 0, 500, 75, 23},
        {2, C::PushButton, "キャンセル", 90, 500, 75, 23},
        {1021, C::CheckBox, "文字優先（一重目の輪郭線が小さい場合は非推奨）", 0, 530, 282, 15},
        {1022, C::CheckBox, "輪郭線を二重にする", 0, 550, 119, 21},
        {1001, C::Swatch, "", 0, 580, 27, 20},
        {1000, C::PushButton, "▼", 30, 580, 20, 20},
        {1059, C::Static, "", 60, 580, 50, 13},
        {1009, C::Edit, "", 120, 580, 56, 20, kReadOnly},
        {1012, C::Edit, "", 180, 580, 14, 20, kHidden},
        {1024, C::Spin, "", 200, 580, 18, 20},
        {1003, C::ComboBox, "", 0, 610, 156, 20},
        {1128, C::Static, "倍率", 0, 640, 26, 13},
        {1129, C::Static, "％ 　( 5.00 ～ 400.00 )", 30, 640, 123, 13},
    };
    return table;
}

// Ratios are in hundredths of a percent, so 7070 means 70.70 %. The 0 of the first entry is no
// ratio: OnCbnSelchangePreset treats index 0 as a wish to type the number.
struct Preset { const char* text; int ratio; };
const Preset kPresets[] = {
    {"　数値で指定", 0},
    {" Ａ３→Ａ４　(A4→A5)", 7070},  {" Ｂ３→Ｂ４　(B4→B5)", 7080},  {" Ｂ４→Ａ４　(B5→A5)", 8160},
    {" Ａ３→Ｂ４　(A4→B5)", 8660},  {" Ａ３→Ａ５　(B3→B5)", 5000},  {" Ａ４→Ａ３　(A5→A4)", 14140},
    {" Ｂ４→Ｂ３　(B5→B4)", 14120}, {" Ａ４→Ｂ４　(A5→B5)", 12250}, {" Ｂ４→Ａ３　(B5→A4)", 11550},
    {" Ａ５→Ａ３　(B5→B3)", 20000},
};

// The magnification the dialog accepts, in hundredths of a percent.
constexpr int kMinRatio = 500;
// 400.00 %. This lies above the 30000 the up-down itself is given, so larger values depend on the
// overflow word and must be read joined.
constexpr int kMaxRatio = 40000;

// False also for a null pointer or a control that is not a button.
bool Checked(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    return b && b->isChecked();
}

void SetChecked(QWidget* w, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

} // namespace

CSyousai::CSyousai(const SyousaiContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_builder(this, 96)
{
    setModal(true);
    // Comes first, as the field, the swatch and the connections below find their controls by id.
    m_builder.Build(Template139());
    m_pValue = new NumericField(m_builder, 1009, 1012, 1024, 1, true);
    // The dialog has its own overflow word, separate from the property sheet's, so the two cannot
    // disturb each other.
    m_pValue->SetOverflow(&m_iSpinOverflow, 1, SplitOverflowValue, JoinOverflowValue);
    m_pValue->m_onStep = [this] { OnEnChangeSpinValue(); };
    m_pValue->m_onKeypad = [this] { OnEnSetfocusValue(); };
    m_wndSwatch = new ColorSwatch(m_builder, 1001, 0);
    auto click = [this](int id, void (CSyousai::*fn)()) {
        QObject::connect(qobject_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this,
                         [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    click(1022, &CSyousai::OnBnClickedDoubleOutline);
    click(1021, &CSyousai::OnBnClickedTextPriority);
    click(1, &CSyousai::OnBnClickedOk);
    click(2, &CSyousai::OnBnClickedCancel);
    click(1000, &CSyousai::OnBnClickedOutlineColor);
    // activated fires for the user's choice only, even of the same entry again; setting the index
    // in code does not trigger it.
    QObject::connect(m_builder.Get<QComboBox>(1003), qOverload<int>(&QComboBox::activated), this,
                     [this] { Guarded([&] { OnCbnSelchangePreset(); }); });
}

CSyousai::~CSyousai() = default;

int CSyousai::Dpi() const
{
    return m_ctx.pState && m_ctx.pState->m_iScreenDpi > 0 ? m_ctx.pState->m_iScreenDpi : 96;
}

// Initialises before exec, so that size, place and values are settled when the window appears.
int CSyousai::DoModal()
{
    OnInitDialog();
    return exec();
}

void CSyousai::OnInitDialog()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    // From here on OnEnChangeSpinValue acts. The fill for mode 1 is then held back by
    // m_bRefreshing instead.
    m_bInitializing = 0;
    if (m_iMode == 1) {
        m_iSavedCode = doc->m_iOutlineCode;
        // The frame's own colour is saved before the default below can replace it in the buffer.
        // m_crCurrent keeps equal to m_crSaved until the user really takes a colour, and
        // ApplyOutlineDetails relies on that.
        m_crSaved = m_crCurrent = doc->m_crOutline2;
        m_pValue->SetRange(1, 50);
        // A new double outline starts in the text colour.
        if (GetDigits(4, 6, doc->m_iOutlineCode) == 0 && doc->m_crOutline2 == doc->m_crOutline)
            doc->m_crOutline2 = doc->m_crText;
        // Holds the text colour if the default was just applied, otherwise the frame's own second
        // colour.
        m_crStart = doc->m_crOutline2;
    } else if (m_iMode == 2) {
        m_pValue->SetRange(500, 30000);
        auto* combo = m_builder.Get<QComboBox>(1003);
        const QSignalBlocker block(combo);
        combo->clear();
        for (const Preset& p : kPresets)
            combo->addItem(QString::fromUtf8(p.text));
        combo->setCurrentIndex(0);
    }
    // The order matters: the fill sets the check box, and UpdateControlStates reads that box to
    // enable the thickness controls.
    LayoutForMode();
    RefreshFromFrame();
    UpdateControlStates();
    Control(1)->setFocus();
}

// Places the controls of the current mode, sizes the window and moves it beside the page view.
// Controls the mode does not place stay at 500 or lower, out of a window about 200 high.
// Coordinates are for 96 dpi: a width of 320 becomes 480 at 144 dpi.
void CSyousai::LayoutForMode()
{
    const int dpi = Dpi();
    m_builder.SetDpi(dpi);
    auto* label = m_builder.Get<QLabel>(1059);
    int w = 0, h = 0;
    if (m_iMode == 1) {
        setWindowTitle(QString::fromUtf8("輪郭線の詳細設定"));
        w = 335;
        h = 205;
        label->setText(QString::fromUtf8("太さ"));
        m_builder.Place(1021, 24, 31, 282, 15);
        m_builder.Place(1022, 24, 63, 128, 21);
        m_builder.Place(1001, 155, 65, 26, 20);
        m_builder.Place(1000, 182, 65, 20, 20);
        m_builder.Place(1059, 222, 65, 27, 21);
        m_builder.Place(1009, 254, 65, 30, 20);
        m_builder.Place(1012, 272, 65, 14, 20);
        m_builder.Place(1024, 284, 65, 18, 20);
        m_builder.Place(1, 138, 122, 75, 23);
        m_builder.Place(2, 225, 122, 75, 23);
    } else {
        setWindowTitle(QString::fromUtf8("倍率設定"));
        w = 320;
        h = 200;
        label->setText(QString::fromUtf8("定形倍率"));
        m_builder.Place(1059, 24, 36, 50, 13);
        m_builder.Place(1003, 84, 33, 156, 20);
        m_builder.Place(1128, 68, 76, 26, 13);
        m_builder.Place(1009, 99, 73, 56, 20);
        m_builder.Place(1012, 143, 73, 14, 20);
        m_builder.Place(1024, 155, 73, 18, 20);
        m_builder.Place(1129, 177, 76, 130, 13);
        m_builder.Place(1, 116, 120, 75, 23);
        m_builder.Place(2, 203, 120, 75, 23);
    }
    // The size has to be set before the position, which is limited using width() and height().
    resize(ScaleForDpi(w, dpi), ScaleForDpi(h, dpi));
    if (QWidget* v = m_ctx.pPageView) {
        const QPoint origin = v->mapToGlobal(QPoint(0, 0));
        int x = origin.x() + v->width() + ScaleForDpi(20, dpi);
        int y = origin.y() + v->height() / 4;
        // Over the input pane, but never off the screen.
        if (QScreen* screen = v->screen()) {
            const QRect avail = screen->availableGeometry();
            // QRect's right() is the last pixel inside, hence the + 1: with pixels 0 to 1919 and a
            // width of 480, x is at most 1440. The left edge is applied last and wins if the
            // dialog is wider than the screen.
            x = std::max(avail.left(), std::min(x, avail.right() + 1 - width()));
            y = std::max(avail.top(), std::min(y, avail.bottom() + 1 - height()));
        }
        move(x, y);
    }
    // Starts at 100.00 %, which OK refuses until it is changed.
    if (m_iMode == 2)
        SetMagnification(10000);
}

// Loads the controls from the outline code: digit 7 is the text priority flag, digits 4 to 6 the
// thickness of the second outline, where 0 means there is none.
void CSyousai::RefreshFromFrame()
{
    if (m_iMode != 1)
        return;
    const int code = m_ctx.pDoc->m_iOutlineCode;
    // A thickness of 0 lies outside the field's 1 to 50. With the flag up, whatever the field
    // makes of it is not written back, so merely showing a frame cannot switch its second outline
    // on.
    m_bRefreshing = 1;
    SetChecked(Control(1021), GetDigits(7, 7, code) == 1);
    SetChecked(Control(1022), GetDigits(4, 6, code) > 0);
    m_pValue->SetRange(1, 50);
    m_pValue->SetPosition(GetDigits(4, 6, code));
    OnCtlColor();
    m_bRefreshing = 0;
}

// Follows the check box and not the code, so it has to run after RefreshFromFrame.
void CSyousai::UpdateControlStates()
{
    if (m_iMode != 1)
        return;
    const bool on = Checked(Control(1022));
    for (int id : {1009, 1012, 1024, 1059})
        Control(id)->setEnabled(on);
}

// Writes the edit buffer back to its frame; with no current frame, as with index -1, it does
// nothing.
void CSyousai::StoreFrame()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize())
        doc->StoreBufferToFrame(doc->m_iCurFrame);
}

// Brings the controls in line first, then invalidates the frame's area in scrolled view
// coordinates. The controls are updated even when there is no frame to repaint.
void CSyousai::RedrawFrame()
{
    RefreshFromFrame();
    UpdateControlStates();
    CDravinelDoc* doc = m_ctx.pDoc;
    if (doc->m_iCurFrame < 0 || !m_ctx.pState)
        return;
    RECT rc{};
    POINT pts[4];
    int angle = 0, kind = 0;
    BOOL rotated = FALSE;
    doc->GetFrameBounds(&rc, TRUE, doc->m_iCurFrame, pts, &angle, &kind, &rotated,
                        m_ctx.pState->m_ptScrollOrg.x, m_ctx.pState->m_ptScrollOrg.y);
    // The area grows by 15 on each side, so that what is drawn just outside the bounds is
    // repainted too: 100 to 200 becomes 85 to 215.
    rc.left -= 15;
    rc.top -= 15;
    rc.right += 15;
    rc.bottom += 15;
    doc->GetHost()->InvalidateRect(rc, TRUE);
}

void CSyousai::SetOutlineDigits(int, int nValue)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    // SetDigits takes the higher digit position first and GetDigits the lower one; both calls mean
    // digits 4 to 6. A value of 25 written here is read back by GetDigits(4, 6, ...) as 25.
    doc->m_iOutlineCode = SetDigits(doc->m_iOutlineCode, nValue, 6, 4);
    RedrawFrame();
    StoreFrame();
}

void CSyousai::OnBnClickedDoubleOutline()
{
    if (m_iMode != 1 || m_bRefreshing)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    const bool on = Checked(Control(1022));
    // Switching on starts with a thickness of 10; switching off writes 0, so the earlier thickness
    // is not kept.
    doc->m_iOutlineCode = SetDigits(doc->m_iOutlineCode, on ? 10 : 0, 6, 4);
    // Set again from m_crStart, since the buffer may have been reloaded from the frame since the
    // dialog opened.
    doc->m_crOutline2 = m_crStart;
    RedrawFrame();
    StoreFrame();
    // From now on the colour counts as taken, so OK records it if it differs from the saved one.
    if (on)
        m_crCurrent = doc->m_crOutline2;
}

void CSyousai::OnBnClickedTextPriority()
{
    if (m_iMode != 1 || m_bRefreshing)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    // One digit is both the upper and the lower position, so the thickness next to it stays as it
    // is.
    doc->m_iOutlineCode = SetDigits(doc->m_iOutlineCode, Checked(Control(1021)) ? 1 : 0, 7, 7);
    RedrawFrame();
    StoreFrame();
    doc->GetHost()->Invalidate(TRUE);
}

void CSyousai::OnBnClickedOutlineColor()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (doc->m_iCurFrame < 0)
        return;
    COLORREF cr = 0;
    if (!AskColor(doc->m_crOutline2, &cr))
        return;
    // The buffer gets the colour for display, m_crCurrent for the undo comparison on OK, and
    // m_crStart so that it outlasts a reload of the buffer.
    doc->m_crOutline2 = m_crCurrent = m_crStart = cr;
    // Picking a colour while there is no second outline also switches it on with thickness 10; the
    // refill then ticks the box.
    if (GetDigits(4, 6, doc->m_iOutlineCode) == 0) {
        doc->m_iOutlineCode = SetDigits(doc->m_iOutlineCode, 10, 6, 4);
        RefreshFromFrame();
    }
    StoreFrame();
    RedrawFrame();
    OnCtlColor();
}

void CSyousai::OnCtlColor()
{
    // In mode 1 the kept colour is shown, because the buffer's may have been replaced by a reload.
    m_wndSwatch->SetColor(m_iMode == 1 ? m_crStart : m_ctx.pDoc->m_crOutline2);
}

void CSyousai::SetMagnification(int nValue)
{
    // Out-of-range values move to the nearest end: 100 becomes 500 and 45000 becomes 40000.
    m_pValue->SetValue(std::clamp(nValue, kMinRatio, kMaxRatio));
}

void CSyousai::OnEnSetfocusValue()
{
    int value = 0;
    if (m_iMode == 1) {
        value = crt::atoi(AskNumber(1, J("二重輪郭線の太さ"), CString(), 1, 50, FALSE));
    } else if (m_iMode == 2) {
        CString text = AskNumber(2, J("倍率指定"), CString(), kMinRatio, kMaxRatio, TRUE);
        // The full-width point must be plain before scaling; "70.7" then becomes 7070.
        text.Replace(J("．"), ".");
        DecimalToScaledText(2, &text);
        value = crt::atoi(text);
    }
    if (value < 1)
        return;   // cancelled: the empty initial text came back
    if (m_iMode == 2)
        SetMagnification(value);
    else
        m_pValue->SetValue(value);
}

// Answers a step of the value field. In mode 1 the thickness goes to the frame at once, except
// during a refill, when just the readout follows. In mode 2 the joined value is shown with two
// decimals, 7070 as 70.70.
void CSyousai::OnEnChangeSpinValue()
{
    if (m_bInitializing)
        return;
    if (m_iMode == 1) {
        const CString text = m_pValue->BuddyText();
        m_pValue->SetReadoutText(text);
        if (!m_bRefreshing)
            SetOutlineDigits(1, crt::atoi(text));
    } else if (m_iMode == 2) {
        const int joined = crt::atoi(m_pValue->JoinedText());
        // The arrows may carry the joined value past the range: it is held at its ends.
        if (joined < kMinRatio || joined > kMaxRatio) {
            SetMagnification(joined);
            return;
        }
        m_pValue->SetReadoutText(ScaledToDecimalText(2, m_pValue->JoinedText()));
    }
}

void CSyousai::OnCbnSelchangePreset()
{
    if (m_iMode != 2)
        return;
    const int i = m_builder.Get<QComboBox>(1003)->currentIndex();
    if (i == 0) {
        Control(1009)->setFocus();
        return;
    }
    // The lower bound also drops -1, Qt's index for no selection.
    if (i > 0 && i < int(std::size(kPresets)))
        SetMagnification(kPresets[i].ratio);
}

// Mode 1 closes after recording its changes. Mode 2 reads the readout back into hundredths, so
// "70.70" gives 7070; 100 % shows a message and keeps the dialog open, and a readout that gives 0
// closes it without starting anything.
void CSyousai::OnBnClickedOk()
{
    if (m_iMode == 1) {
        ApplyOutlineDetails();
        accept();
        return;
    }
    if (m_iMode == 2) {
        CString text = m_pValue->ReadoutText();
        DecimalToScaledText(2, &text);
        int ratio = crt::atoi(text);
        if (ratio == 10000) {
            AfxMessageBox(J("100% では変化がありません。\n有効な倍率を指定して下さい。"), MB_OK);
            return;
        }
        if (ratio > 0) {
            ratio = std::clamp(ratio, kMinRatio, kMaxRatio);
            CString job;
            job.Format("%d", ratio);
            // The ratio text is stored before beginArrangement is called, so it is already there
            // when the arrangement starts.
            if (m_ctx.pState)
                m_ctx.pState->m_strCutFreeJob = job;
            if (m_ctx.beginArrangement)
                m_ctx.beginArrangement(5);
        }
    }
    accept();
}

void CSyousai::OnBnClickedCancel()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (m_iMode == 1) {
        // The colour counts only while there is a second outline, since OnInitDialog may have put
        // the text colour into the buffer without the user doing anything.
        const bool changed = doc->m_iOutlineCode != m_iSavedCode
                             || (GetDigits(4, 6, doc->m_iOutlineCode) > 0 && doc->m_crOutline2 != m_crSaved);
        if (changed && AfxMessageBox(J("設定が変更されています。変更を反映しますか。"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Yes records the changes as OK does, though the dialog still ends as rejected.
            ApplyOutlineDetails();
        } else {
            // The buffer is restored even if nothing counts as changed, which also takes back the
            // starting colour from OnInitDialog. Storing and repainting are needed only after a
            // real change.
            doc->m_iOutlineCode = m_iSavedCode;
            doc->m_crOutline2 = m_crSaved;
            if (changed) {
                StoreFrame();
                RedrawFrame();
            }
        }
    }
    // The base class is called by name, because this class's own reject leads back into this
    // handler and would recurse.
    QDialog::reject();
}

void CSyousai::reject()
{
    // Esc and the close box are the Cancel button.
    Guarded([&] { OnBnClickedCancel(); });
}

// Records the old values for undo, then stores the buffer in the frame. If neither the code nor
// the colour differs from the saved state, no undo step is made and the frame is not stored.
void CSyousai::ApplyOutlineDetails()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    // The colour a new double outline would have started with was never taken: the frame keeps
    // its own, so that the recorded step restores everything the frame shows.
    if (m_crCurrent == m_crSaved)
        doc->m_crOutline2 = m_crSaved;
    bool recorded = false;
    CString old;
    if (doc->m_iOutlineCode != m_iSavedCode) {
        old.Format("%d", m_iSavedCode);
        doc->PushPropertyUndo(1408, old);
        recorded = true;
    }
    if (m_crCurrent != m_crSaved) {
        old.Format("%d", int(m_crSaved));
        // When the code already opened a step, the colour is appended to it, so that one undo
        // takes back both. The old colour is kept as a decimal COLORREF, pure red for instance as
        // "255".
        if (recorded)
            doc->AppendPropertyUndo(729, old, "\t");
        else
            doc->PushPropertyUndo(729, old);
        recorded = true;
    }
    if (recorded) {
        StoreFrame();
        RedrawFrame();
    }
}
