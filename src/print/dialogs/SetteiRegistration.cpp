// The settings dialog's registration modes: the paper, printer and names of a new borderless
// registration (31 with the quality and overflow lists, 32 without, 33 provisional), and the
// renaming of one name of a registration (36 quality, 37 overflow, 38 paper identification).
#include "print/dialogs/Settei.h"

#include "document/DravinelDoc.h"
#include "document/ShiftJisText.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The first entry, 標準, is also the fallback: list index 0 is selected at opening and after a
// cancelled free name, and OkRegistration uses the same text when a list's box is unchecked.
const char* const kOverflowNames[] = {"標準", "右端", "右から２番目", "右から３番目", "右から４番目"};
const char* const kQualityNames[] = {"標準", "きれい", "精細", "高画質", "最高画質"};
// Compared by its text in FreeNameChosen, so the list item and this constant must stay identical.
const char* const kFreeEntry = "○自由記述";
// Reserved name: ArrangeRegistrationControls puts it into edit 1001 for mode 33, and
// OkRegistration refuses it in the other modes.
const char* const kProvisional = "△取りあえずの新規登録";

// Field n (from 1) of a TAB-separated names part; "" with a message past the last field.
CString NameField(const CString& strNames, int n)
{
    CStringArray parts;
    SplitString(&parts, strNames, "\t");
    if (n < 1 || n > parts.GetSize()) {
        AfxMessageBox(J("指定した項目の番号が大きすぎます"), MB_OK);
        return CString();
    }
    return parts[n - 1];
}

// A text missing from the list selects the first entry; an empty list gets -1, no selection.
void SelectText(QComboBox* box, const CString& text)
{
    const int i = box->findText(ToQString(text));
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

} // namespace

// Fills every list whatever the mode, because OkRegistration also reads controls that the current
// mode does not place. The arrangement comes last, as mode 33 replaces the window title and the
// name set here.
void CSettei::InitRegistration()
{
    setWindowTitle(QString::fromUtf8("カット不要印刷設定の登録"));
    SetText(1122, J("用紙サイズ"));
    SetText(1121, J("プリンター"));
    SetText(1120, J("用紙を特定できる名前を入力　（全角１６文字以内）"));
    SetText(1128, J("用紙識別名"));
    SetText(1022, J("「標準」以外のはみ出し量に設定する　（通常は標準で）"));
    SetText(1023, J("印刷品質を高く設定　（結合精度を上げる場合）"));
    Control(1001)->setAttribute(Qt::WA_InputMethodEnabled, true);
    const bool renaming = m_nMode >= 36;
    CDravinelDoc* doc = m_context.pDoc;

    // Printers, last enumerated first.
    auto* printers = m_builder.Get<QComboBox>(1058);
    printers->clear();
    const CStringArray names = ThePrinter().PrinterNames();
    for (int i = names.GetSize() - 1; i >= 0; --i)
        printers->addItem(ToQString(names[i]));
    // A printer that is not in the list gives -1 and leaves the list without a selection. Renaming
    // still works then, since OkRegistration takes the printer from the document's item 20.
    const CString wantedPrinter = renaming && doc ? doc->GetCutFreeItem(20) : ThePrinter().Settings().printerName;
    printers->setCurrentIndex(printers->findText(ToQString(wantedPrinter)));

    // Papers in list order.
    auto* papers = m_builder.Get<QComboBox>(1065);
    papers->clear();
    // The first argument picks the conversion: 0 gives the number of papers, 1 turns a paper index
    // into a list position, 2 turns a position into a paper index.
    const int count = MapCutFreePaperIndex(0, 0);
    int wantedPos = 2;
    if (renaming && doc)
        wantedPos = MapCutFreePaperIndex(1, atoi(doc->GetCutFreeItem(1)));
    for (int pos = 1; pos <= count; ++pos)
        papers->addItem(ToQString(GetCutFreePaperListName(PaperCodeFromCutFreeIndex(MapCutFreePaperIndex(2, pos), ""))));
    // Positions count from 1 and combo box indexes from 0, so the default position 2 selects index
    // 1. A position outside 1 to count selects nothing.
    papers->setCurrentIndex(wantedPos >= 1 && wantedPos <= count ? wantedPos - 1 : -1);

    // Overflow and quality names: the fixed ones, those of the file, then the free entry.
    auto* overflow = m_builder.Get<QComboBox>(1059);
    auto* quality = m_builder.Get<QComboBox>(1060);
    overflow->clear();
    quality->clear();
    for (const char* n : kOverflowNames)
        overflow->addItem(QString::fromUtf8(n));
    for (const char* n : kQualityNames)
        quality->addItem(QString::fromUtf8(n));
    CStringArray records;
    // Many records can share a name, so each is added after a search of the list, which also keeps
    // the fixed names from appearing twice.
    if (doc && doc->QueryCutFreeFile(1, 0, CString(), CString(), CString(), &records) > 0) {
        for (const CString& r : records) {
            const QString o = ToQString(CutFreeItemOf(21, r)), q = ToQString(CutFreeItemOf(23, r));
            if (overflow->findText(o) < 0)
                overflow->addItem(o);
            if (quality->findText(q) < 0)
                quality->addItem(q);
        }
    }
    // Added after the names of the file so that it stays last; FreeNameChosen inserts new names
    // just before it.
    overflow->addItem(QString::fromUtf8(kFreeEntry));
    quality->addItem(QString::fromUtf8(kFreeEntry));
    overflow->setCurrentIndex(0);
    quality->setCurrentIndex(0);
    overflow->setEnabled(false);
    quality->setEnabled(false);

    if (renaming) {
        SelectText(quality, NameField(m_strData1, 4));
        SelectText(overflow, NameField(m_strData1, 2));
        overflow->setEnabled(true);
        quality->setEnabled(true);
        // With these boxes unchecked OkRegistration would take 標準 instead of the list's text, and
        // renaming one name would reset the others.
        m_builder.Get<QCheckBox>(1022)->setChecked(true);
        m_builder.Get<QCheckBox>(1023)->setChecked(true);
        SetText(1001, NameField(m_strData1, 3));
        const char* titles[] = {"印刷品質の名称の変更", "はみ出し量の名称の変更", "用紙識別名の変更"};
        // Valid for modes 36 to 38, which give indexes 0 to 2; a further renaming mode needs its
        // own title here.
        setWindowTitle(QString::fromUtf8(titles[m_nMode - 36]));
    }
    ArrangeRegistrationControls();
    if (m_nMode == 32) {
        Control(1001)->setFocus();
        m_builder.Get<QLineEdit>(1001)->selectAll();
    }
}

// Parks the controls first and then places those of the mode, so it can run again when the mode
// switches. Parked controls keep their contents: a quality chosen in mode 31 still counts after
// switching to 32.
void CSettei::ArrangeRegistrationControls()
{
    ParkAll();
    const int m = m_nMode;
    int w = 400, h = 170;
    if (m >= 31 && m <= 33) {
        Place(1122, 20, 15, 360, 20);
        Place(1065, 20, 37, 360, 26);
        Place(1121, 20, 75, 360, 20);
        Place(1058, 20, 97, 360, 26);
        if (m == 33) {
            setWindowTitle(QString::fromUtf8("カット不要印刷設定の取りあえずの新規登録"));
            SetText(1001, J(kProvisional));
            h = 240;
        } else {
            Place(1120, 20, 135, 360, 20);
            Place(1128, 20, 160, 90, 24);
            Place(1001, 110, 158, 270, 26);
            Place(1008, 20, 195, 360, 28);
            SetText(1008, m == 31 ? J("印刷品質・はみ出し量の変更　▲") : J("印刷品質・はみ出し量の変更　▼"));
            h = 320;
            if (m == 31) {
                Place(1023, 20, 235, 360, 22);
                Place(1060, 45, 260, 335, 26);
                Place(1022, 20, 300, 360, 22);
                Place(1059, 45, 325, 335, 26);
                h = 470;
            }
        }
    } else if (m == 36) {
        Place(1060, 20, 30, 225, 26);
        w = 265;
    } else if (m == 37) {
        Place(1059, 20, 30, 225, 26);
        w = 265;
    } else if (m == 38) {
        Place(1128, 20, 30, 80, 24);
        Place(1001, 100, 28, 180, 26);
        w = 300;
    }
    Resize96(w, h);
    if (m == 31) {
        Control(1023)->setToolTip(QString::fromUtf8("通常は「標準」でいいが、他の設定を使う場合にチェックを入れる"));
        Control(1065)->setToolTip(QString::fromUtf8("設定を登録する用紙サイズを選択"));
        Control(1058)->setToolTip(QString::fromUtf8("設定を登録するプリンタを選択"));
    }
}

void CSettei::OnBnClickedSwitchMode()
{
    // Moves the focus away before the lists and boxes of mode 31 are parked.
    Control(1)->setFocus();
    if (m_nMode == 31 || m_nMode == 32) {
        m_nMode = m_nMode == 31 ? 32 : 31;
        ArrangeRegistrationControls();
    }
}

void CSettei::FreeNameChosen(int idList, const char* pszCaption)
{
    auto* list = m_builder.Get<QComboBox>(idList);
    // Any ordinary entry ends here, including the one selected below, should that selection bring
    // another call.
    if (list->currentText() != QString::fromUtf8(kFreeEntry))
        return;
    const CString name = m_context.askName ? m_context.askName(J(pszCaption)) : CString();
    if (name.IsEmpty()) {
        list->setCurrentIndex(0);
        return;
    }
    // With just the five fixed names the free entry is at index 5: the new name takes 5, the free
    // entry moves to 6, and index 5 is selected.
    const int at = list->findText(QString::fromUtf8(kFreeEntry));
    list->insertItem(at, ToQString(name));
    list->setCurrentIndex(at);
}

void CSettei::OnCbnSelchangeOverflow() { FreeNameChosen(1059, "はみ出し量の設定名"); }
void CSettei::OnCbnSelchangeQuality() { FreeNameChosen(1060, "印刷品質"); }

// Each refused check returns without accept(), so the dialog stays open for a correction.
void CSettei::OkRegistration()
{
    CDravinelDoc* doc = m_context.pDoc;
    CString name;
    if (!TakeText(1001, &name))
        return;
    auto refuse = [this](const char* text) {
        AfxMessageBox(J(text), MB_OK);
        Control(1001)->setFocus();
    };
    if (name.IsEmpty())
        return refuse("用紙識別名が入力されていません。");
    if (m_nMode != 33) {
        if (name == J(kProvisional))
            return refuse("この名前は使用できません");
        // The length is in code page 932 bytes, two for a full-width character: 16 x 2 = 32.
        if (name.GetLength() > 32)
            return refuse("文字数が多すぎます。\n全角１６文字以内にして下さい。");
    }
    // A TAB, CR or LF would split the record's names part.
    if (!IsCutFreeNameAllowed(name, TRUE)) {
        Control(1001)->setFocus();
        return;
    }
    const bool renaming = m_nMode >= 36;
    const CString printer = renaming && doc ? doc->GetCutFreeItem(20) : Text(1058);
    const CString paperText = Text(1065);
    // The list text starts with the short paper name, followed by a full-width space. That name,
    // passed with index 0, leads to the paper code and from there to the paper index.
    m_strData2 = GetLeadingField(paperText, J("　"), TRUE);
    m_nPaperIndex = GetCutFreePaperInfo(PaperCodeFromCutFreeIndex(0, m_strData2), 0);
    const CString overflow = m_builder.Get<QCheckBox>(1022)->isChecked() ? Text(1059) : J("標準");
    const CString quality = m_builder.Get<QCheckBox>(1023)->isChecked() ? Text(1060) : J("標準");
    // NameField and the renaming modes rely on this field order.
    m_strData1 = printer + "\t" + overflow + "\t" + name + "\t" + quality;
    // Each renaming mode compares just the name it changes with the document's current one.
    if (doc && ((m_nMode == 36 && quality == doc->GetCutFreeItem(23)) ||
                (m_nMode == 37 && overflow == doc->GetCutFreeItem(21)) ||
                (m_nMode == 38 && name == doc->GetCutFreeItem(22))))
        return refuse("設定は変更されていません");
    // In mode 33 the identification is fixed, so a second provisional registration with the same
    // paper, printer, quality and overflow is found here.
    if (doc && doc->QueryCutFreeFile(9, m_nPaperIndex, CString(), CString(), m_strData1, nullptr) > 0) {
        if (m_nMode == 33)
            return refuse("指定の用紙サイズとプリンタの組み合わせは\n「取りあえずの新規登録」がすでに行われているので\nこれ以上「取りあえずの新規登録」はできません。");
        return refuse("この名前は、他の組み合わせで使われています。");
    }
    const CString question = J("次の設定で登録作業を行います。\n設定を変更する場合は「いいえ」を押します。\n") +
                             J("\n用紙サイズ：") + paperText + J("\nプリンター：　") + printer +
                             J("\n用紙識別名：　") + name + J("\n印刷品質：　　") + quality +
                             J("\nはみ出し量：　") + overflow;
    // The result members are already filled at this point, so after a "No" they hold values that
    // were not accepted; callers must read them after IDOK.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    accept();
}
