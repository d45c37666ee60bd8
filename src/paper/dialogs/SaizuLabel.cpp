// The label-tape page of the size and layout dialog: the maker, its tapes, the tape's width and
// length, the label printer to use, and the two buttons that store the tape and the printer as
// the defaults.
#include "paper/dialogs/Saizu.h"

#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "paper/SheetCodes.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/PrinterBackend.h"
#include "print/PrinterSelection.h"
#include "document/DravinelViewState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

namespace {

// The position here is the maker number minus one: the maker list shows these in order, and
// TapeNames keeps its three tables in the same order. Moving an entry would pair a maker with
// another maker's tapes.
const char* const kMakers[] = {"カシオ　（ネームランド）", "キングジム　（テプラ）", "ブラザー　（ピータッチ）"};

// nMaker counts from 1, as LabelTapeMaker returns it. Other numbers give an empty list, so the
// tape box is then simply left without entries.
const std::vector<const char*>& TapeNames(int nMaker)
{
    // The position of a name is what MapLabelTapeIndex turns into a tape code and back, so
    // inserting or reordering names changes which tape a choice stands for.
    static const std::vector<const char*> kTapes[3] = {
        {"３．５ ミリ", "６ ミリ", "９ ミリ", "１２ ミリ", "１８ ミリ", "２４ ミリ", "ファンシーテープ",
         "クラフトシール　１２×５０", "クラフトシール　１８×５０", "クラフトシール　１８×１００",
         "クラフトシール VHS用", "クラフトシール ８mmビデオ用", "クラフトシール ミニDV",
         "クラフトシール 音楽カセット", "クラフトシールＭＤ用"},
        {"４ ミリ", "６ ミリ", "９ ミリ", "１２ ミリ", "１８ ミリ", "２４ ミリ", "24(ケーブル）", "24(インデックス）",
         "VHS", "VHS-C", "８ ミリ", "DV", "MD", "3.5FD", "MO", "Zip", "DVD=RAM"},
        {" 6 mm", " 9 mm", " 12 mm", " 18 mm", " 12 mm x 2", " 18 mm x 2", " 12 mm x 3", " 18 mm x 3",
         " 12 mm x 4", " 18 mm x 4", " ユーザ定義サイズ", " 3.5 FD", " CD-R ｹｰｽ - 背", " MO - 上面",
         " MO ｹｰｽ - 背", " VHS ﾋﾞﾃﾞｵ ｶｾｯﾄ - 背", " Mini DV ｶｾｯﾄ - 背", " Mini DV ｶｾｯﾄ - 上面",
         " Mini DV ｶｾｯﾄ ｹｰｽ - 背", " 8 mm ﾋﾞﾃﾞｵ ｶｾｯﾄ", " 8 mm ﾋﾞﾃﾞｵ ｶｾｯﾄ ｹｰｽ - 背",
         " 8 mm ﾋﾞﾃﾞｵ ｶｾｯﾄ ｹｰｽ - 上面", " ｵｰﾃﾞｨｵ ｶｾｯﾄ - 上面", " ｵｰﾃﾞｨｵ ｶｾｯﾄ ｹｰｽ - 背",
         " MD ｶｾｯﾄ - 上面", " MD ｶｾｯﾄ ｹｰｽ - 背", " MD ｶｾｯﾄ ｹｰｽ - 上面", " DAT ｶｾｯﾄ - 背",
         " ｵｰｶﾞﾅｲｻﾞｰ - 大", " ｵｰｶﾞﾅｲｻﾞｰ - 小"},
    };
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<const char*> kNone;
    return nMaker >= 1 && nMaker <= 3 ? kTapes[nMaker - 1] : kNone;
}

// The tape sits in the lowest four digits of the paper code, the same digits that
// OnCbnSelchangeTapeSize overwrites.
int TapeCode(int nPaperCode) { return GetDigits(1, 4, nPaperCode); }

} // namespace

// Fills the boxes from the paper code and connects the handlers last. The height the page needs
// goes back through pHeight, which must not be null.
void CSaizu::SetupLabelTape(int* pHeight)
{
    setWindowTitle(QString::fromUtf8("ラベルテープ"));
    SetText(1106, J("ラベルテープのサイズ設定"));
    SetText(1108, J("テープの幅"));
    SetText(1107, J("テープの長さ"));
    SetText(1105, J("㎜"));
    SetText(1104, J("㎜　（ 5．0～1200．0）"));
    SetText(kNoteId(), J("※　長さは０．１ミリ単位で指定"));
    m_builder.Place(kNoteId(), 20, 74, 380, 18);
    SetText(1000, J("メーカーとサイズ設定を初期値としてシステムに登録"));
    SetText(1001, J("ラベルテープ既定のプリンタとしてシステムに登録"));
    m_builder.Place(kMakerCaptionId(), 10, 110, 96, 18);
    m_builder.Place(1041, 110, 106, 300, 24);
    m_builder.Place(1004, 110, 134, 300, 24);
    m_builder.Place(1000, 10, 166, 400, 24);
    m_builder.Place(kPrinterCaptionId(), 10, 206, 96, 18);
    m_builder.Place(1042, 110, 202, 300, 24);
    m_builder.Place(1001, 10, 232, 400, 24);
    for (int id : {1021, 1130, 1028, 1039, 1040, 1070, 1071, 1072, 1139})
        m_builder.Park(id);
    *pHeight = 310;

    // Has to come before the lists are filled: both the selected maker and FillTapeList read the
    // maker and tape out of this code.
    m_iPaperCode = LabelTapeCodeOf(m_iPaperCode);
    auto* makers = m_builder.Get<QComboBox>(1041);
    {
        const QSignalBlocker block(makers);
        makers->clear();
        for (const char* m : kMakers)
            makers->addItem(QString::fromUtf8(m));
        makers->setCurrentIndex(LabelTapeMaker(m_iPaperCode) - 1);
    }
    FillTapeList();

    // The label printer offered first: from the setup button the printer the document names
    // (else the current one), otherwise the one stored as the label printer.
    const CString current = ThePrinter().Settings().printerName;
    CString wanted;
    if (m_bFromSetupButton) {
        const CString choice = m_pView->m_strPrinterChoice;
        const CString kind = choice.Left(1);
        // The choice is one leading character followed by the printer name: "8Tape" yields "Tape".
        // A choice with another leading character, or an empty one, falls back to the current
        // printer.
        wanted = kind == "7" || kind == "8" || kind == "9" ? choice.Mid(1) : current;
    } else {
        wanted = profile::GetString("LabelP");
    }
    CStringArray names;
    EnumPrinterNames(&names);
    bool installed = false;
    for (int i = 0; i < names.GetSize(); ++i)
        installed = installed || names[i] == wanted;
    // A wanted printer that isn't installed is reported before the current one takes its place; an
    // empty name, meaning none was stored or known, is replaced silently.
    if (!wanted.IsEmpty() && !installed) {
        AfxMessageBox(J("システムに登楼されているプリンタ\n　　") + wanted +
                      J("\nは見つかりません。\n\nプリンタを確認して登録し直してください。"));
        wanted = current;
    } else if (wanted.IsEmpty()) {
        wanted = current;
    }
    auto* printers = m_builder.Get<QComboBox>(1042);
    {
        const QSignalBlocker block(printers);
        printers->clear();
        // Adds the names in the reverse of the order in which they were enumerated.
        for (int i = names.GetSize() - 1; i >= 0; --i)
            printers->addItem(ToQString(names[i]));
        // findText returns -1 for a name not in the list, which leaves the box with no selection.
        printers->setCurrentIndex(printers->findText(ToQString(wanted)));
    }

    // activated fires only when the user picks an entry, not when code sets the index, so the
    // maker handler has to call the tape handler itself.
    connect(makers, QOverload<int>::of(&QComboBox::activated), this, [this] { OnCbnSelchangeTapeMaker(); });
    connect(m_builder.Get<QComboBox>(1004), QOverload<int>::of(&QComboBox::activated), this,
            [this] { OnCbnSelchangeTapeSize(); });
    if (auto* b = m_builder.Get<QAbstractButton>(1000))
        connect(b, &QAbstractButton::clicked, this, [this] { OnBnClickedStoreTapeDefault(); });
    if (auto* b = m_builder.Get<QAbstractButton>(1001))
        connect(b, &QAbstractButton::clicked, this, [this] { OnBnClickedStoreLabelPrinter(); });
}

// Rebuilds the tape box for the maker in m_iPaperCode. It runs at setup and after a change of
// maker, so the code must already be up to date.
void CSaizu::FillTapeList()
{
    auto* tapes = m_builder.Get<QComboBox>(1004);
    const QSignalBlocker block(tapes);
    tapes->clear();
    const int maker = LabelTapeMaker(m_iPaperCode);
    for (const char* t : TapeNames(maker))
        tapes->addItem(QString::fromUtf8(t));
    // With 2 as first argument the mapping goes from tape code to list position; with 1, in
    // OnCbnSelchangeTapeSize, it goes the other way.
    const int at = MapLabelTapeIndex(2, TapeCode(m_iPaperCode), maker);
    tapes->setCurrentIndex(at >= 0 && at < tapes->count() ? at : -1);
}

void CSaizu::OnCbnSelchangeTapeSize()
{
    const int maker = LabelTapeMaker(m_iPaperCode);
    const int code = MapLabelTapeIndex(1, m_builder.Get<QComboBox>(1004)->currentIndex(), maker);
    // For makers 1 and 2 an entry without a tape leaves code and width as they were. For maker 3
    // the mapped value is always used.
    if (code == kNoTapeEntry && maker != 3)
        return;
    // Only the tape digits change, so the maker stays. The width follows the tape, while the
    // length the user set is kept.
    m_iPaperCode = SetDigits(m_iPaperCode, code, 4, 1);
    m_iPaperWidth = GetLabelTapeWidth(maker, code);
    RefreshFields();
}

void CSaizu::OnCbnSelchangeTapeMaker()
{
    const int maker = m_builder.Get<QComboBox>(1041)->currentIndex() + 1;
    // Picking the maker already in use must not rebuild the list or show the message.
    if (maker == LabelTapeMaker(m_iPaperCode))
        return;
    // The order matters: the new code decides which tapes are listed, and the tape handler then
    // reads the selected entry to set the tape digits and the width.
    m_iPaperCode = LabelTapeCodeForMaker(m_iPaperCode, maker);
    FillTapeList();
    AfxMessageBox(J("メーカーが変更になったので\nプリンタを確認して下さい"));
    OnCbnSelchangeTapeSize();
}

void CSaizu::OnBnClickedStoreTapeDefault()
{
    if (AfxMessageBox(J("この設定をシステムに記憶しもいいですか。"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    profile::WriteInt("Rbtpps", m_iPaperCode);
    // The length comes from the field itself rather than from m_iPaperLength.
    profile::WriteInt("Rbtppl", m_fields[2]->Position());
    AfxMessageBox(J("システムに登録しました。\n次回からは、現在の値が初期値になります。"));
}

void CSaizu::OnBnClickedStoreLabelPrinter()
{
    // With no printer in the list there is nothing to store: saying it was stored would be false.
    if (m_builder.Get<QComboBox>(1042)->currentText().isEmpty()) {
        AfxMessageBox(J("プリンタが見つかりません。"));
        return;
    }
    if (AfxMessageBox(J("この設定をシステムに記憶しもいいですか。"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // SetupLabelTape reads this entry back when the page is not opened from the setup button.
    profile::WriteString("LabelP", FromQString(m_builder.Get<QComboBox>(1042)->currentText()));
    AfxMessageBox(J("システムに登録しました。\n次回からは、現在のプリンタが初期値になります。"));
}

// Returns the choice in the form SetupLabelTape takes apart, "8" followed by the name, or an empty
// string when no printer is selected.
CString CSaizu::SelectedLabelPrinter() const
{
    const QString name = m_builder.Get<QComboBox>(1042)->currentText();
    return name.isEmpty() ? CString() : "8" + FromQString(name);
}
