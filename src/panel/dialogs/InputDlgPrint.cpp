// The text-entry dialog in its print mode (印刷): printer and paper, copies or cards, the merge
// record range, the start position on a card sheet and the print options; OK writes the print
// settings record of the page view, Cancel keeps only the printer choice.
#include "panel/dialogs/InputDlg.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "links/InputPaneLink.h"
#include "links/PrintView.h"
#include "paper/CardGrid.h"
#include "paper/CutFreeRecord.h"
#include "paper/PaperTables.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/PrinterBackend.h"
#include "print/PrinterSelection.h"
#include "print/dialogs/InsatuSettei.h"
#include "print/dialogs/PrinterProperties.h"
#include "print/dialogs/Settei.h"
#include "platform/core/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

using C = ControlClass;

// First entry of the paper list, in place of a paper name. OnCbnSelchangePaper ignores index 0,
// and UpdatePaperFitStatus goes back to it when an exact-size paper does not match.
const char* const kCheckOnProperties = "　　【 プロパティで確認 】";

// The print mode's own controls (the frame's shared ones are re-captioned).
const std::vector<ControlSpec>& PrintControls()
{
    // Rows give id, class, caption, x, y, width, height and an optional style. A read-out and its
    // hidden buddy share one rectangle, but LayoutPrintMode leaves the buddy unplaced, so the user
    // sees one box beside the spin. The dialog finds controls by these numbers, so an id changed
    // here must be changed wherever it is used.
    static const std::vector<ControlSpec> table = {
        {1099, C::GroupBox, "プリンタ", 10, 5, 500, 105},
        {1110, C::Static, "用紙サイズ", 20, 78, 70, 20},
        {1109, C::Static, "", 380, 78, 120, 20},
        {1097, C::GroupBox, "差込印刷", 10, 115, 500, 110},
        {1047, C::Static, "開始レコード", 20, 160, 80, 20},
        {1012, C::Edit, "", 100, 158, 52, 24, kReadOnly},
        {1006, C::Edit, "", 100, 158, 52, 24, kHidden},
        {1030, C::Spin, "", 152, 158, 18, 24},
        {1100, C::Static, "", 175, 160, 90, 20},
        {1044, C::Static, "終了レコード", 20, 190, 80, 20},
        {1033, C::Edit, "", 100, 188, 52, 24, kReadOnly},
        {1016, C::Edit, "", 100, 188, 52, 24, kHidden},
        {1031, C::Spin, "", 152, 188, 18, 24},
        {1103, C::Static, "", 175, 190, 90, 20},
        {1101, C::Static, "０ 番は項目名", 270, 160, 100, 20},
        {1098, C::GroupBox, "カード印刷　（名刺、タックシール等）", 10, 230, 500, 55},
        {1034, C::Edit, "", 110, 253, 52, 24, kReadOnly},
        {1014, C::Edit, "", 110, 253, 52, 24, kHidden},
        {1028, C::Spin, "", 162, 253, 18, 24},
        {1095, C::Static, "", 185, 255, 100, 20},
        {1053, C::Static, "印刷部数", 20, 298, 90, 20},
        {1009, C::Edit, "", 110, 296, 52, 24, kReadOnly},
        {1015, C::Edit, "", 110, 296, 52, 24, kHidden},
        {1039, C::Spin, "", 162, 296, 18, 24},
        {1096, C::Static, "( 1 ～ 999 )", 185, 298, 100, 20},
        {1048, C::PushButton, "詳細設定", 390, 296, 110, 26},
    };
    return table;
}

// The number fields of print mode: read-out, hidden buddy and spin.
struct PrintNumber { int readout, buddy, spin; };
// The order is start record, end record, start position, copies. The spin id is the key under
// which the other methods look up a field.
const PrintNumber kPrintNumbers[] = {{1012, 1006, 1030}, {1033, 1016, 1031}, {1034, 1014, 1028}, {1009, 1015, 1039}};

// Negative counts are taken as 0 and an empty grid answers 1, so callers can use the result as an
// upper bound or a factor. A 2 by 5 sheet gives 10, a 0 by 5 sheet gives 1. The view pointer must
// not be null.
int CardsPerSheet(const CDravinelViewState* v)
{
    const int n = std::max(v->m_nCardCols, 0) * std::max(v->m_nCardRows, 0);
    return n > 0 ? n : 1;
}

} // namespace

QSpinBox* CInputDlg::Spin(int id) const { return m_builder.Get<QSpinBox>(id); }

// Answers null until ConnectPrintFields has filled the map, which happens during the first print
// layout; the accessors below test for that. The map keeps ownership, so the pointer must not be
// deleted.
NumericField* CInputDlg::PrintField(int nSpin) const
{
    const auto it = m_printFields.find(nSpin);
    return it == m_printFields.end() ? nullptr : it->second.get();
}

// A field that does not exist yet reads as 0, which lies below the range of copies and start
// position.
int CInputDlg::FieldPos(int nSpin) const
{
    const NumericField* f = PrintField(nSpin);
    return f ? f->Position() : 0;
}

void CInputDlg::SetFieldPos(int nSpin, int nPos)
{
    if (NumericField* f = PrintField(nSpin))
        f->SetPosition(nPos);
}

// The range is set first and the position is then set again, so that the old position passes
// through the field under the new limits.
void CInputDlg::SetFieldRange(int nSpin, int nLow, int nHigh)
{
    if (NumericField* f = PrintField(nSpin)) {
        f->SetRange(nLow, nHigh);
        f->SetPosition(f->Position());
    }
}

// The step pointer for the two record fields comes from the context if it has one, otherwise from
// the pane. It is null when there is neither, and RunKeypadChain is handed that null.
int* CInputDlg::KeypadStep() const
{
    if (m_context.piKeypadStep)
        return m_context.piKeypadStep;
    return m_pPane ? m_pPane->KeypadStep() : nullptr;
}

// Builds the fields and stores them by spin id. The callbacks capture this and live in
// m_printFields, so they must not outlast the dialog. Step callbacks refresh the read-out, keypad
// callbacks ask for a number.
void CInputDlg::ConnectPrintFields()
{
    for (const PrintNumber& n : kPrintNumbers) {
        auto field = std::make_unique<NumericField>(m_builder, n.readout, n.buddy, n.spin, 1);
        switch (n.spin) {
        case 1030:
            field->m_onStep = [this] { OnEnUpdateStartRecordSpin(); };
            field->m_onKeypad = [this] { OnEnSetfocusStartRecord(); };
            break;
        case 1031:
            field->m_onStep = [this] { OnEnUpdateEndRecordSpin(); };
            field->m_onKeypad = [this] { OnEnSetfocusEndRecord(); };
            break;
        case 1028:
            field->m_onStep = [this] { OnEnUpdateStartPositionSpin(); };
            field->m_onKeypad = [this] { OnEnSetfocusStartPosition(); };
            break;
        // Default stands for 1039, the copies field, since the other three spins have their own
        // case. A row added to kPrintNumbers without a case would land here and act as copies.
        default:
            field->m_onStep = [this] { OnEnUpdateCopiesSpin(); };
            field->m_onKeypad = [this] { OnEnSetfocusCopies(); };
            break;
        }
        m_printFields[n.spin] = std::move(field);
    }
}

// The read-out follows its spin's position.
void CInputDlg::ShowPrintNumber(int nSpin)
{
    if (NumericField* f = PrintField(nSpin))
        f->SetReadoutText(f->BuddyText());
}

void CInputDlg::OnEnUpdateStartRecordSpin() { ShowPrintNumber(1030); }
void CInputDlg::OnEnUpdateEndRecordSpin() { ShowPrintNumber(1031); }
void CInputDlg::OnEnUpdateStartPositionSpin() { ShowPrintNumber(1028); }

void CInputDlg::OnEnUpdateCopiesSpin()
{
    // The number is shown even while the dialog is being filled. The states wait, because
    // InitPrintMode updates them itself once its fields, checks and lists are set.
    ShowPrintNumber(1039);
    // More than one copy offers collation.
    if (!m_bInitializing)
        UpdatePrintModeStates();
}

void CInputDlg::OnEnSetfocusStartRecord() { OnEnSetfocusPrintNumber(1030); }
void CInputDlg::OnEnSetfocusEndRecord() { OnEnSetfocusPrintNumber(1031); }
void CInputDlg::OnEnSetfocusStartPosition() { OnEnSetfocusPrintNumber(1028); }
void CInputDlg::OnEnSetfocusCopies() { OnEnSetfocusPrintNumber(1039); }

void CInputDlg::OnEnSetfocusPrintNumber(int nSpin)
{
    // Focus also moves while the dialog is set up or works in another mode; without this test a
    // keypad would open then.
    if (m_bInitializing || m_iMode != 10)
        return;
    // OK takes the focus before the keypad opens and again afterwards. A number field that still
    // held it could ask for its number again when the dialog becomes active.
    if (QWidget* ok = Control(1))
        ok->setFocus(Qt::OtherFocusReason);
    if (nSpin == 1039) {
        AskPrintNumber(1039, "印刷部数", 1, 999);
    } else if (nSpin == 1028) {
        AskPrintNumber(1028, "開始位置", 1, CardsPerSheet(m_pView));
    } else {
        StepRecordFocus(nSpin == 1030 ? 0 : 1);
    }
    if (QWidget* ok = Control(1))
        ok->setFocus(Qt::OtherFocusReason);
}

// nField is 0 for the start record and 1 for the end record, matching the order of the vector. The
// lambda turns the index back into spin and caption, and both fields use the limits that
// InitPrintMode worked out.
void CInputDlg::StepRecordFocus(int nField)
{
    const std::vector<NumericField*> records = {PrintField(1030), PrintField(1031)};
    RunKeypadChain(KeypadStep(), records, nField, [&](int i) {
        AskPrintNumber(i == 0 ? 1030 : 1031, i == 0 ? "開始番号" : "終了番号", m_nRecordMin, m_nRecordMax);
    });
}

void CInputDlg::AskPrintNumber(int nSpin, const char* pszCaption, int nMin, int nMax)
{
    NumericField* f = PrintField(nSpin);
    if (!f)
        return;
    BOOL cancelled = FALSE;
    // The answer is clamped although the keypad was given the limits, since text without digits
    // converts to 0. std::clamp needs nMin not above nMax: InitPrintMode ensures it for the
    // records, CardsPerSheet for the start position. Cancel leaves the field as it was.
    const CString answer = AskNumber(0, J(pszCaption), f->ReadoutText(), nMin, nMax, FALSE, &cancelled);
    if (!cancelled)
        f->SetPosition(std::clamp(crt::atoi(answer), nMin, nMax));
}

// Parks the controls the builder knows, creates the missing ones on the first pass, then places
// and captions what print mode shows. A control that is not placed below stays parked, which is
// how those of the other modes disappear.
void CInputDlg::LayoutPrintMode()
{
    for (int id : m_builder.Ids())
        Park(id);
    // The text edit and the sample strip of the text modes are not the builder's.
    Park(1001);
    Park(1060);
    // Group box 1099 is the mark that the print controls exist. Creation and connections run once
    // under it; connecting again on a later pass would make one click run its handler twice.
    if (!Control(1099)) {
        // The print mode's own controls answer tool-tip requests as the frame's do.
        for (const ControlSpec& row : PrintControls())
            if (!Control(row.id))
                m_builder.Create(row)->installEventFilter(this);
        ConnectPrintFields();
        connect(m_builder.Get<QComboBox>(1065), QOverload<int>::of(&QComboBox::activated), this,
                [this] { Guarded([this] { OnCbnSelchangePrinter(); }); });
        connect(m_builder.Get<QComboBox>(1066), QOverload<int>::of(&QComboBox::activated), this,
                [this] { Guarded([this] { OnCbnSelchangePaper(); }); });
        connect(m_builder.Get<QCheckBox>(1021), &QCheckBox::clicked, this,
                [this] { Guarded([this] { OnBnClickedNoMergePrint(); }); });
        connect(m_builder.Get<QCheckBox>(1027), &QCheckBox::clicked, this,
                [this] { Guarded([this] { OnBnClickedSelectedDataOnly(); }); });
        connect(m_builder.Get<QPushButton>(1048), &QPushButton::clicked, this,
                [this] { Guarded([this] { OnBnClickedPrintDetails(); }); });
    }
    for (const ControlSpec& row : PrintControls())
        if (!(row.style & kHidden))
            Place(row.id, row.x, row.y, row.w, row.h);
    SetCaption(1049, "プリンタ名");
    Place(1049, 20, 27, 70, 20);
    // The printer list gives up the room its two buttons' captions need.
    Place(1065, 95, 25, 222, 24);
    SetCaption(1000, "プロパティ");
    Place(1000, 322, 24, 65, 26);
    SetCaption(1005, "既定プリンタの設定");
    Place(1005, 392, 24, 113, 26);
    SetCaption(1067, "この文書の印刷は上記プリンタを使用　（文書保存で有効）");
    Place(1067, 20, 52, 480, 20);
    Place(1066, 95, 76, 280, 24);
    SetCaption(1021, "差込印刷をしない");
    Place(1021, 20, 135, 150, 20);
    SetCaption(1027, "選択データのみ印刷");
    Place(1027, 270, 135, 230, 20);
    SetCaption(1022, "逆順印刷");
    Place(1022, 270, 190, 100, 20);
    SetCaption(1018, "ページ指定");
    Place(1018, 390, 185, 100, 26);
    Control(1018)->setEnabled(false);
    SetCaption(1059, "印刷開始位置");
    Place(1059, 20, 255, 90, 20);
    SetCaption(1023, "部単位で印刷");
    Place(1023, 290, 298, 100, 20);
    SetCaption(1004, "前回の設定を呼び出し");
    Place(1004, 20, 345, 150, 28);
    Place(1, 300, 345, 100, 28);
    Place(2, 410, 345, 100, 28);
    // Tab visits the controls top to bottom, as they stand in the dialog's table; the number
    // fields by their arrows.
    static const int kTabOrder[] = {1065, 1000, 1005, 1067, 1066, 1021, 1030, 1031, 1027, 1022,
                                    1018, 1028, 1039, 1023, 1004, 1048, 1, 2};
    for (size_t i = 1; i < sizeof(kTabOrder) / sizeof(kTabOrder[0]); ++i)
        QWidget::setTabOrder(Control(kTabOrder[i - 1]), Control(kTabOrder[i]));
}

// bCards means that the number counts cards instead of copies. The long caption then stands at y
// 288 and ends at 305, so the numbers move down from 296 to 308, and the collation box and the
// details button move with them.
void CInputDlg::PlaceCopiesRow(bool bCards)
{
    SetCaption(1053, bCards ? "カード印刷枚数（名刺やタックシール等）" : "印刷部数");
    // The cards' caption is too long for the row: it takes a line of its own above the numbers.
    const int y = bCards ? 308 : 296;
    Place(1053, 20, bCards ? 288 : 298, bCards ? 360 : 90, bCards ? 17 : 20);
    Place(1009, 110, y, 52, 24);
    Place(1039, 162, y, 18, 24);
    Place(1096, 185, y + 2, 100, 20);
    Place(1023, 290, y + 2, 100, 20);
    Place(1048, 390, y, 110, 26);
}

// The order matters: the layout creates the fields, the printer is settled next, ranges come
// before positions, and the recall button, paper and states come last because they read what was
// set before. Without view, document or print view the controls are laid out but not filled.
void CInputDlg::InitPrintMode()
{
    CDravinelViewState* v = m_pView;
    CDravinelDoc* doc = m_pDoc;
    setWindowTitle(QString::fromUtf8("印刷"));
    LayoutPrintMode();
    if (!v || !doc || !m_context.pPrintView)
        return;
    // The printers as the print system has them now: a spooler may have started since.
    ThePrinter().Rescan();
    // The name follows the first character of the choice string. It must be used before
    // ChoiceReadyForPaper replaces the string.
    if (IsPendingPrinterChoice(v->m_strPrinterChoice)) {
        // A choice that names no printer keeps the current one.
        if (v->m_strPrinterChoice.GetLength() > 1)
            m_context.pPrintView->SelectPrinterByName(v->m_strPrinterChoice.Mid(1), false);
        v->m_strPrinterChoice = ChoiceReadyForPaper(v->m_strPrinterChoice);
    }
    const int cards = CardsPerSheet(v);
    const bool cardSheet = GetPaperClass(doc->m_iPaperCode) == 11;
    const bool joined = IsPosterCode(doc->m_iPaperCode) && doc->m_iPaperCode < 100000000;
    // On a sheet of several cards without merge frames the number begins with one full sheet, so 2
    // by 5 cards give 10. With a merge frame or a single card it begins with 1.
    const int copies = cards > 1 && doc->CountMergeFrames(0) < 1 ? cards : 1;
    PlaceCopiesRow(cardSheet && !v->m_bMergeLoaded);
    SetCheck(1067, !GetSavedPrinterName(v->m_strPrinterChoice).IsEmpty());
    SetCheck(1027, v->m_strRecordSelection.Left(1) == "1");
    // Record range.
    const int records = v->GetMergeRecordCount();
    // A first record that holds the item names is number 0, so 51 records give 0 to 50. Without
    // names they give 1 to 51.
    m_nRecordMin = v->m_bFirstRecordNames ? 0 : 1;
    m_nRecordMax = v->m_bFirstRecordNames ? records - 1 : records;
    // A joined poster without merge data uses the record fields for its pieces: 3 columns by 2
    // rows give 1 to 6.
    if (joined && !v->m_bMergeLoaded) {
        m_nRecordMin = 1;
        m_nRecordMax = GetPosterColumns(doc->m_iPaperCode) * GetPosterRows(doc->m_iPaperCode);
    }
    // With no records the maximum would be -1 or 0 and fall below the minimum. Raising it keeps
    // the range valid for the fields and for std::clamp.
    m_nRecordMax = std::max(m_nRecordMax, m_nRecordMin);
    CString range;
    if (v->m_bMergeLoaded) {
        range.Format(J("( %d ～ %d )").GetString(), m_nRecordMin, m_nRecordMax);
        m_builder.Get<QLabel>(1100)->setText(ToQString(range));
        m_builder.Get<QLabel>(1103)->setText(ToQString(range));
    }
    range.Format(J("( 1 ～ %d )").GetString(), cards);
    m_builder.Get<QLabel>(1095)->setText(ToQString(range));
    for (int id : {1030, 1031})
        SetFieldRange(id, m_nRecordMin, m_nRecordMax);
    SetFieldRange(1028, 1, cards);
    SetFieldRange(1039, 1, 999);
    // The start is 1 even where 0 is allowed, so the record of item names stays out unless the
    // user asks for it.
    SetFieldPos(1030, 1);
    SetFieldPos(1031, m_nRecordMax);
    // With this print setting the end becomes 3, or the single digit at index 11 when the job
    // string begins with KattoFuyou.
    if (doc->m_strPrintSetting.Left(1) == "3") {
        SetFieldPos(1031, 3);
        if (v->m_strCutFreeJob.Left(10) == "KattoFuyou")
            SetFieldPos(1031, crt::atoi(v->m_strCutFreeJob.Mid(11, 1)));
    }
    SetFieldPos(1028, 1);
    SetFieldPos(1039, copies);
    SetCheck(1023, TRUE);
    FillPrinterList();
    // This comes after the numbers and checks are set, because FormatPrintRecall(3) compares the
    // stored code with one built from the controls and answers empty when they agree.
    Control(1004)->setEnabled(v->m_strPrinterChoice.Left(1) == "1" && !FormatPrintRecall(3).IsEmpty());
    // The document's paper on the printer.
    if (v->m_strPrinterChoice.Left(1) != "0") {
        v->m_strPrinterChoice = "0" + v->m_strPrinterChoice.Mid(1);
        if (m_context.pPrintView->ApplyPaperToPrinter(ThePrinter().Settings().paper, 0, 0, CString(), true) == -1)
            m_builder.Get<QLabel>(1109)->setText(QString::fromUtf8("プリンタのプロパティ"));
    } else {
        ApplyDocumentPaper();
    }
    FillPaperList();
    // A message left by the paper step must stay readable, so the fit is judged only when the
    // label is empty.
    if (m_builder.Get<QLabel>(1109)->text().isEmpty())
        UpdatePaperFitStatus(true, false);
    UpdatePrintModeStates();
    // The dialog opens with the focus on OK, never on a number field (that opens the keypad).
    Control(1)->setFocus(Qt::OtherFocusReason);
}

// Sends the document's paper as a code and a size in tenths of a millimetre. Code 257 goes out as
// 256. When the ninth digit of the code is 2 the size goes out as 0 by 0, and the code alone tells
// the paper.
void CInputDlg::ApplyDocumentPaper()
{
    CDravinelDoc* doc = m_pDoc;
    int code = doc->m_iPaperCode == 257 ? 256 : doc->m_iPaperCode;
    int w = DocUnitsToTenthsMm(doc->m_iPaperWidth), l = DocUnitsToTenthsMm(doc->m_iPaperLength);
    if (GetDigits(9, 9, doc->m_iPaperCode) == 2)
        w = l = 0;
    if (m_context.pPrintView->ApplyPaperToPrinter(code, w, l, CString(), true) == -1)
        m_builder.Get<QLabel>(1109)->setText(QString::fromUtf8("指定用紙に設定できません"));
}

void CInputDlg::FillPrinterList()
{
    auto* box = m_builder.Get<QComboBox>(1065);
    const QSignalBlocker block(box);
    box->clear();
    CStringArray names;
    EnumPrinterNames(&names);
    // Names go in from last to first, the reverse of what EnumPrinterNames returns. If the current
    // printer is not among them the first entry is selected, and -1 stands for an empty list.
    for (int i = names.GetSize() - 1; i >= 0; --i)
        box->addItem(ToQString(names[i]));
    const int at = box->findText(ToQString(ThePrinter().Settings().printerName));
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

void CInputDlg::FillPaperList()
{
    auto* box = m_builder.Get<QComboBox>(1066);
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString::fromUtf8(kCheckOnProperties));
    // With this digit at 0 the list offers nothing but the properties entry.
    if (GetDigits(3, 3, m_pView->m_iOptions1) == 0)
        return;
    const std::vector<PrinterPaper> papers = ThePrinter().Papers();
    // Entry 0 is the properties line, so paper i stands at i + 1. The first paper with the
    // printer's current number wins, and 0 remains when none matches.
    int select = 0;
    for (size_t i = 0; i < papers.size(); ++i) {
        box->addItem(ToQString(papers[i].name));
        if (papers[i].number == ThePrinter().Settings().paper && select == 0)
            select = int(i) + 1;
    }
    box->setCurrentIndex(select);
}

// Compares the printer's sheet with the document's and writes the result into label 1109, empty
// when they agree. With bShow false nothing on screen changes. bKeepCombo spares the paper list
// for the caller that has just taken the user's choice from it.
void CInputDlg::UpdatePaperFitStatus(bool bShow, bool bKeepCombo)
{
    CDravinelDoc* doc = m_pDoc;
    auto* status = m_builder.Get<QLabel>(1109);
    // Without a printer there is nothing to compare (and no resolution to divide by).
    if (!doc || !status || !ThePrinter().HasPrinter()) {
        if (status && bShow)
            status->clear();
        return;
    }
    int paper = 0, orient = 0, pw = 0, pl = 0, dpi = 0, dpiY = 0;
    m_context.pPrintView->GetPrinterMetrics(0, &paper, &orient, nullptr);
    m_context.pPrintView->GetPrinterMetrics(1, &pw, &pl, nullptr);
    m_context.pPrintView->GetPrinterMetrics(4, &dpi, &dpiY, nullptr);
    if (dpi <= 0) {
        if (bShow)
            status->clear();
        return;
    }
    // Printer dots become document units of 1/600 inch: 2480 dots at 300 dpi give 4960. The
    // tolerance of 5 units used below is about 0.2 mm and absorbs rounding.
    const int w = int(pw * (600.0 / dpi)), l = int(pl * (600.0 / dpi));
    const int W = doc->m_iPaperWidth, L = doc->m_iPaperLength;
    const char* text = "";
    bool sizeCase = false;
    // Paper 256 and rolls must match in size, and so must a document with a scale preset. In the
    // remaining case the print may be scaled, so the proportions are compared first.
    if (paper == 256 || GetDigits(9, 9, doc->m_iPaperCode) == 1) {
        int ww = W, ll = L;
        if (GetDigits(9, 9, doc->m_iPaperCode) == 1) {
            // The roll's own size, as the printer is given it.
            const int divisor = std::max(1, GetDigits(1, 3, doc->m_iPaperCode));
            ww = TenthsMmToDocUnits(RollRealLengthMm(W, divisor) * 10);
            ll = TenthsMmToDocUnits(RollRealLengthMm(L, divisor) * 10);
        }
        sizeCase = true;
        if (std::abs(w - ww) > 5 || std::abs(l - ll) > 5)
            text = "■ 用紙サイズ不一致";
    } else if (doc->m_iScalePreset > 0) {
        if (std::abs(w - W) > 5 || std::abs(l - L) > 5)
            text = "■ 用紙サイズ不一致";
    } else if (w > 0 && W > 0) {
        // Proportions may differ by 1 percent. A document of 4960 by 7015 has 1.414 and a sheet of
        // 3496 by 4960 has 1.419, so they agree; the sizes differ and 4960 is below 7015, so the
        // label reports a reduced print.
        const double a = double(l) / w, b = double(L) / W;
        if (std::max(a, b) / std::min(a, b) > 1.01)
            text = "■ 用紙縦横比不一致";
        else if (!(std::abs(w - W) < 5 && std::abs(l - L) < 5))
            text = l > L ? "■ 拡大して印刷" : "■ 縮小して印刷";
    }
    if (!bShow)
        return;
    status->setText(QString::fromUtf8(text));
    // A mismatch of an exact size sends the list back to its properties entry instead of leaving a
    // paper name selected that does not fit.
    if (sizeCase && *text && !bKeepCombo)
        m_builder.Get<QComboBox>(1066)->setCurrentIndex(0);
}

// The printer must be selected first, because the paper, the paper list and the fit are then
// worked out against the current printer. The list is filled after the document's paper is
// applied, so that it can select that paper.
void CInputDlg::OnCbnSelchangePrinter()
{
    CDravinelViewState* v = m_pView;
    const CString name = FromQString(m_builder.Get<QComboBox>(1065)->currentText());
    m_context.pPrintView->SelectPrinterByName(name, false);
    // A printer gone since the list was made keeps the current one (the selection said so):
    // the list is made again so that it shows, and OK records, the printer that prints.
    if (ThePrinter().Settings().printerName != name)
        FillPrinterList();
    v->m_strPrinterChoice = "0" + v->m_strPrinterChoice.Mid(1);
    m_context.pPrintView->UpdateOverlapTotal();
    ApplyDocumentPaper();
    FillPaperList();
    UpdatePaperFitStatus(true, false);
}

void CInputDlg::OnCbnSelchangePaper()
{
    CDravinelViewState* v = m_pView;
    auto* box = m_builder.Get<QComboBox>(1066);
    // Entry 0 is the properties line and -1 means no entry; neither names a paper.
    if (box->currentIndex() <= 0)
        return;
    v->m_strPrinterChoice = "0" + v->m_strPrinterChoice.Mid(1);
    // The paper is asked for by name, with code and size 0. A positive answer is its number and
    // goes into the settings, where FillPaperList looks for it; another answer leaves that number
    // alone.
    const int number = m_context.pPrintView->ApplyPaperToPrinter(0, 0, 0, FromQString(box->currentText()), true);
    if (number > 0)
        ThePrinter().Settings().paper = number;
    UpdatePaperFitStatus(true, true);
}

void CInputDlg::OnBnClickedNoMergePrint()
{
    // On a card sheet this check switches the number between copies of a merge print and cards to
    // print. The old value would mean something else, so it starts again at 1.
    if (m_pDoc && GetPaperClass(m_pDoc->m_iPaperCode) == 11) {
        // The cards' caption takes its own line above the numbers, as when the dialog opens with it.
        PlaceCopiesRow(IsChecked(1021));
        SetFieldPos(1039, 1);
    }
    UpdatePrintModeStates();
}

// Works out from checks, merge data and paper which controls apply. It changes no print value, so
// it can run after any change. The test on 1099 keeps it from controls that LayoutPrintMode has
// not created yet.
void CInputDlg::UpdatePrintModeStates()
{
    CDravinelViewState* v = m_pView;
    CDravinelDoc* doc = m_pDoc;
    if (m_iMode != 10 || !v || !doc || !Control(1099))
        return;
    const bool M = v->m_bMergeLoaded, N = IsChecked(1021), S = IsChecked(1027);
    const bool joined = IsPosterCode(doc->m_iPaperCode) && doc->m_iPaperCode < 100000000;
    const int V = FieldPos(1039), K = v->CountSelectedRecords();
    // The record fields apply to a joined poster or an active merge, but not when the merge prints
    // selected records, because OnOkPrint then takes the range from the selection.
    const bool records = (joined || (M && !N)) && !(S && M && !N);
    for (int id : {1047, 1044, 1100, 1103})
        if (Control(id))
            Control(id)->setEnabled(records);
    for (int id : {1030, 1031})
        if (NumericField* f = PrintField(id))
            f->SetEnabled(records);
    Control(1022)->setEnabled(joined || (M && !N));
    // The two checks lock each other: with 1027 ticked 1021 cannot be ticked, and with 1021 ticked
    // 1027 is disabled. A ticked 1021 stays enabled while merge data is loaded, so that it can be
    // undone.
    Control(1021)->setEnabled(M && !(S && !N));
    Control(1027)->setEnabled(M && !N && K > 0);
    if (S) {
        CString caption;
        caption.Format(J("選択データのみ印刷　（ %d 件選択）").GetString(), K);
        m_builder.Get<QCheckBox>(1027)->setText(ToQString(caption));
    } else {
        SetCaption(1027, "選択データのみ印刷");
    }
    Control(1101)->setEnabled(M && !N && !S && v->m_bFirstRecordNames);
    // Collation needs at least two copies, and a job of several differing pages: a joined poster
    // or an active merge.
    Control(1023)->setEnabled(V > 1 && (joined || (M && !N)));
    Control(1097)->setEnabled(M && !N);
    const int stack = GetDigits(4, 4, v->m_iSheetOptions);
    // A start position applies to a sheet of several cards. Stack digits 1 and 2 rule it out, and
    // the details and recall handlers set it back to 1 for them.
    const bool start = GetPaperClass(doc->m_iPaperCode) == 11 && CardsPerSheet(v) > 1 && stack != 1 && stack != 2;
    for (int id : {1059, 1095, 1098})
        Control(id)->setEnabled(start);
    if (NumericField* f = PrintField(1028))
        f->SetEnabled(start);
}

// Mode 1 builds the code from the controls, mode 3 tells whether the stored code differs from
// them, another mode writes the stored code back. Records 1 to 50, position 1, 2 copies and only
// collation ticked give 1,50,1,2,0001. Outside mode 1 the answer is empty when the choice does not
// start with 1 or has no TAB.
CString CInputDlg::FormatPrintRecall(int nMode)
{
    CDravinelViewState* v = m_pView;
    if (nMode == 1) {
        // The numbers keep all their digits, so a record past 999 comes back whole; four flags end it.
        CString s;
        s.Format("%d,%d,%d,%d,", FieldPos(1030), FieldPos(1031), FieldPos(1028), FieldPos(1039));
        for (int id : {1027, 1021, 1022, 1023})
            s += IsChecked(id) ? "1" : "0";
        return s;
    }
    if (!v || v->m_strPrinterChoice.Left(1) != "1")
        return CString();
    // The recall code is the part after the last TAB of the choice string.
    const int tab = v->m_strPrinterChoice.ReverseFind('\t');
    if (tab < 0)
        return CString();
    const CString code = v->m_strPrinterChoice.Mid(tab + 1);
    if (nMode == 3)
        return code != FormatPrintRecall(1) ? J("変更") : CString();
    CStringArray parts;
    CString rest = code;
    // The four numbers are cut off before a field is touched, so a code with too few commas
    // changes nothing. What is left in rest are the flags.
    for (int i = 0; i < 4; ++i) {
        const int comma = rest.Find(',');
        if (comma < 0)
            return CString();
        parts.Add(rest.Left(comma));
        rest = rest.Mid(comma + 1);
    }
    const int spins[4] = {1030, 1031, 1028, 1039};
    // Each number is clamped to its field's range as it comes back.
    for (int i = 0; i < 4; ++i)
        if (NumericField* f = PrintField(spins[i]))
            f->SetPosition(std::clamp(crt::atoi(parts[i]), f->Low(), f->High()));
    // This is the order in which mode 1 writes the flags. Changing one list without the other
    // would tick the wrong boxes.
    const int checks[4] = {1027, 1021, 1022, 1023};
    for (int i = 0; i < 4; ++i)
        SetCheck(checks[i], rest.Mid(i, 1) == "1");
    UpdatePrintModeStates();
    return code;
}

// Starts the string afresh with mark 1, which drops an older recall code; OnOkPrint and
// OnCancelPrint append the new one. The printer name goes in only if box 1067 ties the document to
// it.
void CInputDlg::StorePrinterChoice()
{
    CString choice = "1";
    if (IsChecked(1067))
        choice += FromQString(m_builder.Get<QComboBox>(1065)->currentText());
    m_pView->m_strPrinterChoice = choice;
}

// Direction 1 hands copies and collation to the printer settings, another value takes them back.
// On a card sheet without merge the field counts cards, so the driver gets 1 copy whatever the
// field shows.
void CInputDlg::SyncCopiesWithDriver(int nDirection)
{
    CDravinelViewState* v = m_pView;
    const bool cardSheet = GetPaperClass(m_pDoc->m_iPaperCode) == 11;
    const bool mergePrint = v->m_bMergeLoaded && !IsChecked(1021);
    const int copies = cardSheet && !mergePrint ? 1 : FieldPos(1039);
    PrinterSettings& s = ThePrinter().Settings();
    if (nDirection == 1) {
        s.collate = false;
        s.copies = copies;
        if (copies > 1)
            s.collate = IsChecked(1023) != 0;
        return;
    }
    const int d = s.copies;
    int value = FieldPos(1039);
    if (cardSheet && mergePrint) {
        value = d;
    } else if (cardSheet) {
        // The driver was given 1, so another number was set in its dialog. 2 copies of a 10-card
        // sheet turn the field into 20 cards and the user is told; an unchanged 1 leaves the card
        // number alone.
        if (d != copies) {
            value = d * CardsPerSheet(v);
            CString msg;
            msg.Format(J("%d 部印刷に変更されたので、\nカードは %d 枚印刷されます。").GetString(), d, value);
            AfxMessageBox(msg, MB_OK);
        }
    } else {
        value = d;
    }
    if (value != FieldPos(1039))
        SetFieldPos(1039, value);
    SetCheck(1023, s.collate);
}

void CInputDlg::OnBnClickedPrinterProperties()
{
    // The copies go to the settings before the dialog and come back after it. The paper list is
    // filled again in between, since the paper may have changed there too.
    SyncCopiesWithDriver(1);
    Control(1)->setFocus();
    ShowPrinterProperties(this);
    FillPaperList();
    SyncCopiesWithDriver(0);
}

void CInputDlg::OnBnClickedPrintDetails()
{
    Control(1)->setFocus();
    CInsatuSettei dlg(m_context, this);
    dlg.m_iPaperCode = m_pDoc->m_iPaperCode;
    dlg.m_bNoMerge = BYTE(IsChecked(1021));
    if (dlg.DoModal() == IDOK)
        m_pDoc->m_bJoinNextUndo = 0;
    // Read after the dialog, which may have changed it. The start position goes back to 1 before
    // the states are updated, because the field is disabled with these digits and the user could
    // not correct it.
    const int stack = GetDigits(4, 4, m_pView->m_iSheetOptions);
    if (stack == 1 || stack == 2)
        SetFieldPos(1028, 1);
    UpdatePrintModeStates();
    Control(1)->setFocus();
}

void CInputDlg::OnBnClickedRecall()
{
    FormatPrintRecall(2);
    // Stacked cutting lays the run out from the sheet's first card, as after 詳細設定: a start
    // position kept from a print without it would leave the cards before it, and their
    // records, unprinted.
    const int stack = GetDigits(4, 4, m_pView->m_iSheetOptions);
    if (stack == 1 || stack == 2) {
        SetFieldPos(1028, 1);
        UpdatePrintModeStates();
    }
}

void CInputDlg::OnBnClickedDefaultPrinter()
{
    CString stored = profile::GetString("KiteiP");
    // An empty stored name is shown as 設定しない, and that text is turned back into an empty string
    // when saved. The profile is written only after OK with a changed choice.
    const CString shown = stored.IsEmpty() ? J("設定しない") : stored;
    SetteiContext ctx;
    ctx.pParent = this;
    ctx.nDpi = Dpi();
    ctx.pDoc = m_pDoc;
    ctx.pView = m_pView;
    CSettei dlg(ctx);
    dlg.m_nMode = 1;
    dlg.m_strDefaultPrinter = shown;
    dlg.m_strCurrentPrinter = FromQString(m_builder.Get<QComboBox>(1065)->currentText());
    if (dlg.DoModal() == IDOK && dlg.m_strDefaultPrinter != shown)
        profile::WriteString("KiteiP", dlg.m_strDefaultPrinter == J("設定しない") ? CString() : dlg.m_strDefaultPrinter);
}

// Turns the controls into the view's print values: record range first, then copies for the driver,
// reversal, card positions and the choice string. The borderless check comes last and decides the
// answer; FALSE keeps the dialog open.
BOOL CInputDlg::OnOkPrint()
{
    CDravinelViewState* v = m_pView;
    CDravinelDoc* doc = m_pDoc;
    if (!v || !doc)
        return TRUE;
    const bool joined = IsPosterCode(doc->m_iPaperCode) && doc->m_iPaperCode < 100000000;
    const bool cardSheet = GetPaperClass(doc->m_iPaperCode) == 11;
    if (joined && !v->m_bMergeLoaded) {
        v->m_nMergeRecord = FieldPos(1030);
        v->m_nMergeLastRecord = FieldPos(1031);
        // The job string outranks the fields: KattoFuyou with 3 at index 11 gives the range 1 to
        // 3. A digit of 0 leaves what the fields say.
        if (v->m_strCutFreeJob.Left(10) == "KattoFuyou" && crt::atoi(v->m_strCutFreeJob.Mid(11, 1)) > 0) {
            v->m_nMergeRecord = 1;
            v->m_nMergeLastRecord = crt::atoi(v->m_strCutFreeJob.Mid(11, 1));
        }
    } else if (v->m_bMergeLoaded && !IsChecked(1021)) {
        if (IsChecked(1027))
            v->SelectRecord(TRUE, 0);
        // The first character is a mark and character i stands for record i. 10110 selects records
        // 2 and 3, so the range is 2 to 3. A wider range can hold unselected records between its
        // ends.
        if (v->m_strRecordSelection.Left(1) == "1") {
            const CString sel = v->m_strRecordSelection;
            int first = -1, last = -1;
            for (int i = 1; i < sel.GetLength(); ++i)
                if (sel.Mid(i, 1) == "1") {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            // Only selected records, and none is selected: nothing would print.
            if (first < 0) {
                AfxMessageBox(J("選択されているデータがありません。"), MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
            v->m_nMergeRecord = first;
            v->m_nMergeLastRecord = last;
        } else {
            // The fields number the record of item names 0, while the view counts it as 1. With
            // names, 1 to 50 therefore becomes 2 to 51.
            const int add = v->m_bFirstRecordNames ? 1 : 0;
            v->m_nMergeRecord = FieldPos(1030) + add;
            v->m_nMergeLastRecord = FieldPos(1031) + add;
        }
    } else {
        // A range of 0 to 0 stands for a print without merge. On a card sheet the number field
        // holds the count of cards, which is turned into an end position below.
        v->m_nMergeRecord = 0;
        v->m_nMergeLastRecord = 0;
        if (IsChecked(1021))
            v->m_bPrintPending = 1;
        if (cardSheet)
            v->m_nEndPosition = FieldPos(1039);
    }
    SyncCopiesWithDriver(1);
    // Reverse order: the range runs from its last record to its first. Only here, once the
    // range is set; the properties button hands the driver the copies alone.
    if (IsChecked(1022))
        std::swap(v->m_nMergeRecord, v->m_nMergeLastRecord);
    // For cards the count becomes the place of the last one: 10 cards from position 3 end at 12.
    v->m_nStartPosition = FieldPos(1028);
    v->m_nEndPosition += v->m_nStartPosition - 1;
    StorePrinterChoice();
    v->m_strPrinterChoice += "\t" + FormatPrintRecall(1);
    return CheckBorderlessPrinter();
}

// TRUE lets the print go on. The questions come only while the cut-free record is in force, and
// compare the printer's name, offsets and resolution with the items recorded there.
BOOL CInputDlg::CheckBorderlessPrinter()
{
    CDravinelViewState* v = m_pView;
    CDravinelDoc* doc = m_pDoc;
    if (!IsCutFreeRecordInForce(doc->m_strPrintSetting))
        return TRUE;
    // The registration wizard's measurement sheet: the wizard has just checked this printer's
    // offsets and asked about them; asking again would put the same warning twice.
    if (v->m_strCutFreeJob.Left(10) == "KattoFuyou")
        return TRUE;
    CString device;
    int offX = 0, offY = 0, dpiX = 0, dpiY = 0;
    m_context.pPrintView->GetPrinterMetrics(2, &offX, &offY, &device);
    m_context.pPrintView->GetPrinterMetrics(4, &dpiX, &dpiY, nullptr);
    if (doc->GetCutFreeItem(20) != device) {
        // Yes checks the printer; Cancel also stays in the dialog; No prints.
        const int answer = AfxMessageBox(J("印刷するプリンターは\nカット不要印刷で指定のプリンターではありません。\n設定を確認しますか"),
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDNO)
            return FALSE;
    }
    CString text;
    if (offX == crt::atoi(doc->GetCutFreeItem(11)) || offY == crt::atoi(doc->GetCutFreeItem(12)))
        text = J("フチなし印刷になっていない可能性があります。");
    const int item3 = crt::atoi(doc->GetCutFreeItem(3));
    // Item 3 is held against the horizontal resolution. A recorded 600 with 300 now points to a
    // drop from きれい to 標準, and 300 with 600 now to the reverse. Either text replaces the plain one
    // about the offsets.
    if (item3 == 2 * dpiX)
        text = J("フチなし印刷になっていないか") + J("\n印刷品質が設定時の「きれい」から\n「標準」になっている可能性があります。");
    else if (dpiX == 2 * item3)
        text = J("フチなし印刷になっていないか") + J("\n印刷品質が設定時の「標準」から\n「きれい」になっている可能性があります。");
    if (text.IsEmpty())
        return TRUE;
    text += J("\n\n設定を確認する場合は「はい」を\nこのまま印刷する場合は「いいえ」を押して下さい。");
    // Yes opens the properties and stays in the dialog, so the next OK runs these checks on the
    // changed settings.
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        OnBnClickedPrinterProperties();
        return FALSE;
    }
    return TRUE;
}

void CInputDlg::OnCancelPrint()
{
    CDravinelViewState* v = m_pView;
    CDravinelDoc* doc = m_pDoc;
    if (!v || !doc)
        return;
    // A print setting whose first digit is above 1 gets 9 in its place, and the choice string is
    // left alone. Otherwise the choice and recall code are written as on OK, while the record
    // range and card positions stay untouched.
    if (crt::atoi(doc->m_strPrintSetting.Left(1)) > 1) {
        doc->m_strPrintSetting = "9" + doc->m_strPrintSetting.Mid(1);
        return;
    }
    StorePrinterChoice();
    v->m_strPrinterChoice += "\t" + FormatPrintRecall(1);
}
