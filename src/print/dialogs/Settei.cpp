// The settings dialog: its control table, placement, the default-printer mode and the merge
// file mode. The registration modes are in SetteiRegistration.cpp.
#include "print/dialogs/Settei.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/StoredPath.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

using C = ControlClass;

// Template 138: every control of every mode; each mode places what it uses.
std::vector<ControlSpec> Template138()
{
    // Positions and sizes are zero here because each mode sets them through Place. The captions
    // left empty are filled by SetText, so only the texts that are the same in every mode stand in
    // the table.
    return {
        {1120, C::Static, "", 0, 0, 0, 0},
        {1121, C::Static, "", 0, 0, 0, 0},
        {1122, C::Static, "", 0, 0, 0, 0},
        {1128, C::Static, "", 0, 0, 0, 0},
        {1065, C::ComboBox, "", 0, 0, 0, 0},
        {1058, C::ComboBox, "", 0, 0, 0, 0},
        {1001, C::Edit, "", 0, 0, 0, 0},
        {1002, C::Edit, "", 0, 0, 0, 0, kReadOnly},
        {1008, C::PushButton, "", 0, 0, 0, 0},
        {1023, C::CheckBox, "", 0, 0, 0, 0},
        {1060, C::ComboBox, "", 0, 0, 0, 0},
        {1022, C::CheckBox, "", 0, 0, 0, 0},
        {1059, C::ComboBox, "", 0, 0, 0, 0},
        {1024, C::CheckBox, "パスを詳細表示", 0, 0, 0, 0},
        {1009, C::Edit, "", 0, 0, 0, 0, kReadOnly},
        {1123, C::GroupBox, "", 0, 0, 0, 0},
        {1125, C::Static, "", 0, 0, 0, 0},
        {1010, C::MultiLineEdit, "", 0, 0, 0, 0, kReadOnly},
        {1021, C::CheckBox, "", 0, 0, 0, 0},
        {1005, C::Edit, "", 0, 0, 0, 0, kReadOnly},
        {1000, C::PushButton, "", 0, 0, 0, 0},
        {1124, C::GroupBox, "", 0, 0, 0, 0},
        {1126, C::Static, "", 0, 0, 0, 0},
        {1011, C::MultiLineEdit, "", 0, 0, 0, 0, kReadOnly},
        {1003, C::PushButton, "", 0, 0, 0, 0},
        {1004, C::PushButton, "", 0, 0, 0, 0},
        {1, C::DefPushButton, "OK", 0, 0, 0, 0},
        {2, C::PushButton, "キャンセル", 0, 0, 0, 0},
    };
}

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Strips line breaks so that two displays of one path compare equal whether they are split over
// two lines or joined in one. OkMode2 relies on this: switching the detailed display alone must
// not count as a changed path.
CString WithoutBreaks(CString s)
{
    s.Replace("\r", "");
    s.Replace("\n", "");
    return s;
}

} // namespace

CSettei::CSettei(const SetteiContext& context)
    : QDialog(context.pParent), m_context(context), m_builder(this, context.nDpi)
{
    // The controls must exist before any of the connections below, which look them up by id and
    // use the result directly.
    m_builder.Build(Template138());
    // Connects a button or check box to a member handler, run inside Guarded. The control's real
    // class decides which signal is used, and an id of any other class is left unconnected without
    // a message.
    auto onClick = [this](int id, void (CSettei::*handler)()) {
        QWidget* w = Control(id);
        if (auto* b = qobject_cast<QPushButton*>(w))
            connect(b, &QPushButton::clicked, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::clicked, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    // The connections here use clicked and activated, which Qt emits for the user's action and not
    // for setChecked or setCurrentIndex. The Init methods can therefore preset the controls
    // without running the handlers.
    onClick(1, &CSettei::OnOK);
    connect(m_builder.Get<QPushButton>(2), &QPushButton::clicked, this, &QDialog::reject);
    // The buttons and checks serve the mode the dialog runs in.
    connect(m_builder.Get<QPushButton>(1000), &QPushButton::clicked, this, [this] {
        // The mode is tested when the click comes, not when the connection is made, so m_nMode may
        // still be set after construction and before DoModal.
        Guarded([this] { m_nMode == 1 ? OnBnClickedUseCurrent() : OnBnClickedChooseDataFile(); });
    });
    connect(m_builder.Get<QPushButton>(1003), &QPushButton::clicked, this, [this] {
        Guarded([this] { m_nMode == 1 ? OnBnClickedNoDefault() : OnBnClickedChooseImageFolder(); });
    });
    onClick(1004, &CSettei::OnBnClickedRestore);
    onClick(1021, &CSettei::OnBnClickedDataAbsolute);
    connect(m_builder.Get<QCheckBox>(1022), &QCheckBox::clicked, this, [this] {
        Guarded([this] {
            // In mode 2 this check chooses how the image folder is stored. In the other modes it
            // only switches the combo box 1059 on and off.
            if (m_nMode == 2)
                OnBnClickedImageAbsolute();
            else
                Control(1059)->setEnabled(m_builder.Get<QCheckBox>(1022)->isChecked());
        });
    });
    connect(m_builder.Get<QCheckBox>(1023), &QCheckBox::clicked, this, [this] {
        Guarded([this] { Control(1060)->setEnabled(m_builder.Get<QCheckBox>(1023)->isChecked()); });
    });
    onClick(1024, &CSettei::OnBnClickedDetailedPaths);
    onClick(1008, &CSettei::OnBnClickedSwitchMode);
    connect(m_builder.Get<QComboBox>(1059), QOverload<int>::of(&QComboBox::activated), this,
            [this] { Guarded([this] { OnCbnSelchangeOverflow(); }); });
    connect(m_builder.Get<QComboBox>(1060), QOverload<int>::of(&QComboBox::activated), this,
            [this] { Guarded([this] { OnCbnSelchangeQuality(); }); });
    // textEdited comes from typing only, not from setText. The handlers that fill 1001 by program
    // therefore have to call UpdatePrinterButtons themselves.
    connect(m_builder.Get<QLineEdit>(1001), &QLineEdit::textEdited, this,
            [this] { Guarded([this] { if (m_nMode == 1) UpdatePrinterButtons(); }); });
    // The read-only displays give the focus on to OK.
    for (int id : {1005, 1009, 1010, 1011})
        Control(id)->setFocusPolicy(Qt::NoFocus);
}

// The mode and the printer names must be set before this call, since OnInitDialog reads them once.
// Whatever exec returns other than Accepted, closing the window included, is reported as IDCANCEL.
int CSettei::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSettei::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PlaceOnPageView();
}

void CSettei::OnInitDialog()
{
    // Takes working copies of the merge source and the unsaved flag. Mode 2 changes these copies
    // and OkMode2 writes them back, so Cancel has nothing to undo for them. Without a view or a
    // document the members keep the values they have.
    if (m_context.pView)
        m_nMergeSource = m_context.pView->m_nMergeSource;
    if (m_context.pDoc)
        m_bMergeDirty = m_context.pDoc->m_bMergeDirty;
    // Everything is parked first, then the mode places what it needs. A control that a mode does
    // not place stays out of sight.
    ParkAll();
    Place(1, 0, 0, 0, 0);
    if (m_nMode == 1)
        InitMode1();
    else if (m_nMode == 2)
        InitMode2();
    else
        InitRegistration();
}

void CSettei::ParkAll()
{
    for (int id : m_builder.Ids())
        m_builder.Park(id);
}

// Sets the fixed window size and puts OK and Cancel relative to it. For the 480 by 360 window of
// mode 1, OK stands at x 250 and Cancel at x 360, ending 20 short of the right edge, both at y
// 315. A mode calls this once its height is known.
void CSettei::Resize96(int w, int h)
{
    setFixedSize(Scaled(w), Scaled(h));
    // OK and Cancel stand at the bottom right in every mode.
    Place(1, w - 230, h - 45, 100, 30);
    Place(2, w - 120, h - 45, 100, 30);
}

// Puts the dialog a third of the way across and a quarter of the way down the page view. A view at
// (100, 50) of 900 by 800 gives (400, 250). With an empty rectangle the position is left to Qt and
// the window system.
void CSettei::PlaceOnPageView()
{
    const QRect& pv = m_context.rcPageView;
    if (pv.isEmpty())
        return;
    move(pv.left() + pv.width() / 3, pv.top() + pv.height() / 4);
}

// Reads the text by the control's class. The multi-line edit holds bare line feeds, so they are
// widened to CR LF here, and SetText drops the CR again on the way in. Buttons, checks and group
// boxes give an empty string, although SetText can write them.
CString CSettei::Text(int id) const
{
    QWidget* w = Control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return FromQString(e->text());
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return FromQString(t->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    if (auto* l = qobject_cast<QLabel*>(w))
        return FromQString(l->text());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return FromQString(c->currentText());
    return CString();
}

// Writes a caption or content by the control's class. Combo boxes are not handled, so a call for
// one changes nothing.
void CSettei::SetText(int id, const CString& str)
{
    QWidget* w = Control(id);
    const QString q = ToQString(str);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(q);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(QString(q).remove(QLatin1Char('\r')));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(q);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(q);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(q);
}

// Fetches an edit's text for storing. If it holds a character that cannot be encoded, the user is
// told, the focus goes back to the field and FALSE is returned with *pOut untouched. The caller
// must then keep the dialog open.
BOOL CSettei::TakeText(int id, CString* pOut)
{
    QString q;
    if (auto* e = m_builder.Get<QLineEdit>(id))
        q = e->text();
    const QString bad = FirstUnencodable(q);
    if (!bad.isEmpty()) {
        AfxMessageBox(UnencodableMessage(bad), MB_OK | MB_ICONEXCLAMATION);
        Control(id)->setFocus();
        return FALSE;
    }
    *pOut = FromQString(q);
    return TRUE;
}

// ---- Mode 1: the default printer ----

void CSettei::InitMode1()
{
    setWindowTitle(Q("既定のプリンタ設定"));
    SetText(1120, J("　複数のプリンタを使用している場合に\n\n　「ルポカ」が通常使用するプリンタを指定することができます"));
    SetText(1121, J("既定のプリンタ"));
    SetText(1122, J("使用中のプリンタ"));
    SetText(1000, J("　使用中のプリンタを既定のプリンタにする"));
    SetText(1003, J("　既定のプリンタを設定しない"));
    SetText(1004, J("　元に設定に戻す"));
    for (int id : {1000, 1003, 1004})
        m_builder.Get<QPushButton>(id)->setStyleSheet(QStringLiteral("text-align: left"));
    SetText(1001, m_strDefaultPrinter);
    SetText(1002, m_strCurrentPrinter);
    // Kept apart from the edit so that button 1004 can bring back the name the dialog opened with,
    // however often the field was changed since.
    m_strOpeningDefault = m_strDefaultPrinter;
    Place(1120, 20, 10, 440, 70);
    Place(1121, 20, 95, 120, 22);
    Place(1001, 140, 93, 320, 24);
    Place(1122, 20, 130, 120, 22);
    Place(1002, 140, 128, 320, 24);
    Place(1000, 20, 170, 440, 28);
    Place(1003, 20, 205, 440, 28);
    Place(1004, 20, 240, 440, 28);
    Resize96(480, 360);
    UpdatePrinterButtons();
}

// Each button is enabled only while pressing it would change the name in 1001. The choice of no
// default printer is held as the literal text in that field, so the comparison here and the text
// set by OnBnClickedNoDefault must stay identical.
void CSettei::UpdatePrinterButtons()
{
    const CString now = Text(1001);
    Control(1000)->setEnabled(now != m_strCurrentPrinter);
    Control(1003)->setEnabled(now != J("設定しない"));
    Control(1004)->setEnabled(now != m_strOpeningDefault);
}

void CSettei::OnBnClickedUseCurrent()
{
    SetText(1001, m_strCurrentPrinter);
    UpdatePrinterButtons();
}

void CSettei::OnBnClickedNoDefault()
{
    SetText(1001, J("設定しない"));
    UpdatePrinterButtons();
}

void CSettei::OnBnClickedRestore()
{
    SetText(1001, m_strOpeningDefault);
    UpdatePrinterButtons();
}

// ---- Mode 2: merge data file and merge image folder ----

void CSettei::InitMode2()
{
    CDravinelDoc* doc = m_context.pDoc;
    // Both stored paths are edited as working copies. The handlers change these two strings, and
    // the document's own paths are not assigned before OkMode2.
    m_strData1 = doc ? doc->m_strMergeFile : CString();
    m_strData2 = doc ? doc->m_strMergeImageFolder : CString();
    setWindowTitle(Q("差込ファイル詳細設定"));
    SetText(1120, J("文書パス"));
    SetText(1121, J("　ファイル名"));
    SetText(1122, J("差込画像のファイル名は、差込ファイルの中で指定するので、ここでは指定しない。"));
    m_builder.Get<QLabel>(1122)->setWordWrap(true);
    SetText(1123, J("差込ファイル"));
    SetText(1124, J("差込画像ファイルのパス"));
    SetText(1021, J("絶対パスで指定"));
    SetText(1022, J("絶対パスで指定"));
    ShowMergePath(0);
    ShowMergePath(1);
    ShowMergePath(2);
    // The texts as first shown are what OkMode2 compares with, so they must be taken after the
    // ShowMergePath calls above.
    m_strDataPathShown = Text(1010);
    m_strImagePathShown = Text(1011);
    // A stored path that begins with "<>" is absolute, and the check follows that marker. With no
    // image folder stored, the image check takes over the state of the data file, so a folder
    // chosen next is stored in the same manner.
    m_builder.Get<QCheckBox>(1021)->setChecked(m_strData1.Left(2) == "<>");
    m_builder.Get<QCheckBox>(1022)->setChecked(m_strData2.Left(2) == "<>" ||
                                               (m_strData2.IsEmpty() && m_strData1.Left(2) == "<>"));
    UpdateControls();
}

// Fills the display of one path: 0 is the document's folder, 1 the merge data file with its name
// and folder, 2 the image folder. It only writes texts, and UpdateControls decides which of the
// controls are visible. Without a view nothing is shown, since the document's folder comes from
// there.
void CSettei::ShowMergePath(int nWhich)
{
    CDravinelViewState* view = m_context.pView;
    if (!view)
        return;
    const bool detailed = m_builder.Get<QCheckBox>(1024)->isChecked();
    if (nWhich == 0) {
        SetText(1009, view->m_strDocName.IsEmpty() ? J("◆◆ 文書未保存 ◆◆") : view->m_strDocFolder);
        return;
    }
    const CString stored = nWhich == 1 ? m_strData1 : m_strData2;
    const CString base = view->m_strDocFolder;
    // The stored form may be relative to the document's folder, so it is resolved to a full path
    // before it is split or looked up on disk.
    const CString full = DecodeStoredPath(nWhich, TRUE, base, m_strData1, m_strData2);
    CString folder = nWhich == 1 ? SplitPathPart(full, FALSE) : full;
    // The folder gets its closing slash here so that it is compared and displayed in one form,
    // whether or not it was stored with one.
    if (nWhich == 2 && !folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    CString text;
    const QFileInfo info(ToQString(folder));
    if (!folder.IsEmpty() && info.exists() && info.isDir()) {
        // The folder is split into the part shared with the document's folder and the rest. With a
        // common part of /home/a/, the folder /home/a/data/ shows as "/home/a/" on the first line
        // and "data/" on the second, matching the two lines of the label.
        const CString common = GetCommonFolder(folder, base);
        text = common + "\r\n" + folder.Mid(common.GetLength());
    } else {
        text = J("▼▼▼　　下記のフォルダにアクセスできません　　▼▼▼") + "\r\n" + folder;
    }
    CString label = J("共通部分→\r\nそれ以外→");
    // The short display has one row per path, so the break is taken out and the two-line label
    // gives way to a single word.
    if (!detailed) {
        text.Replace("\r\n", "");
        label = J("パス");
    }
    const CString encoded = stored.IsEmpty() ? CString() : EncodeStoredPath(nWhich, base, m_strData1, m_strData2, *view);
    // The encoded form tells whether the path is absolute: it starts with "<>", or with neither
    // "<" nor ">". Splitting off a common part means nothing then, so the text is joined to one
    // line. An empty path passes this test as well, and the next step clears its text.
    if (encoded.Left(2) == "<>" || (encoded.Left(1) != "<" && encoded.Left(1) != ">")) {
        text.Replace("\r\n", "");
        label = J("絶対パス　");
    }
    if (encoded.IsEmpty())
        text.Empty();
    if (nWhich == 1) {
        CString name = SplitPathPart(full, TRUE);
        // The name is checked separately from the folder: the folder may be reachable while the
        // file in it is gone. The message is wrapped around the name so that the user still sees
        // which file is meant.
        const QFileInfo file(ToQString(full));
        if (!(file.exists() && file.isFile()))
            name = J("※ 次のファイルにアクセスできません　【 ") + name + J(" 】");
        if (encoded.IsEmpty())
            name.Empty();
        SetText(1005, name);
        SetText(1010, text);
        SetText(1125, label);
    } else {
        SetText(1011, text);
        SetText(1126, label);
    }
}

// Lays out mode 2 from top to bottom, with y as the running position, according to the detailed
// check and to which paths are set. It parks the changing controls first, so it can be called
// again after every change. Parked checks keep their state, and the file and folder choosers still
// read it.
void CSettei::UpdateControls()
{
    CDravinelDoc* doc = m_context.pDoc;
    const bool detailed = m_builder.Get<QCheckBox>(1024)->isChecked();
    // Unsaved pasted data count only while both the document and the working copy say so. Once a
    // file is chosen here the copy is cleared, and the row shows that file although the document
    // keeps its data until OK.
    const bool dirty = doc && doc->m_bMergeDirty && m_bMergeDirty;
    const bool dataSet = !m_strData1.IsEmpty() || dirty;
    const bool imageSet = !m_strData2.IsEmpty();
    for (int id : {1120, 1009, 1121, 1005, 1000, 1010, 1125, 1021, 1011, 1126, 1122, 1003, 1022})
        m_builder.Park(id);
    int y = 15;
    Place(1024, 480, y, 150, 22);
    if (detailed) {
        Place(1120, 20, y, 80, 22);
        Place(1009, 100, y, 370, 24);
    }
    y += 40;
    // The data file group.
    const int groupTop = y;
    y += 25;
    if (!dataSet) {
        SetText(1000, J("　　　　　差込ファイルの設定"));
        Place(1000, 40, y, 570, 30);
        y += 40;
    } else {
        SetText(1000, J(" 　　　変更"));
        if (dirty) {
            // Unsaved pasted data: the file name row tells what is in use.
            if (!(m_nMergeSource == 0 && m_context.pView && m_context.pView->m_nMergeSource != 0)) {
                CString source;
                doc->GetMergeSourceText(&source, 0, 0, 0, CString());
                SetText(1005, source);
            }
        }
        Place(1121, 40, y, 90, 22);
        Place(1005, 130, y, 360, 24);
        Place(1000, 500, y, 110, 26);
        y += 35;
        if (detailed) {
            Place(1125, 40, y, 90, 40);
            Place(1010, 130, y, 480, 46);
            y += 55;
            Place(1021, 130, y, 200, 22);
            y += 30;
        }
    }
    // The frame is placed last because its height depends on the rows inside. With no data set,
    // groupTop is 55 and y has reached 120, which gives a height of 65.
    Place(1123, 20, groupTop, 610, y - groupTop);
    y += 15;
    // The image folder group.
    const int imageTop = y;
    y += 25;
    if (!imageSet) {
        SetText(1003, J("　　　　　差込画像ファイルの設定"));
        Place(1003, 40, y, 570, 30);
        y += 40;
    } else {
        SetText(1003, J(" 　　　変更"));
        Place(1126, 40, y, 90, detailed ? 40 : 22);
        Place(1011, 130, y, 360, detailed ? 46 : 26);
        Place(1003, 500, y, 110, 26);
        y += detailed ? 55 : 35;
        Place(1122, 40, y, 570, 36);
        y += 40;
        if (detailed) {
            Place(1022, 130, y, 200, 22);
            y += 30;
        }
    }
    Place(1124, 20, imageTop, 610, y - imageTop);
    y += 20;
    // With nothing set and the short display, y ends at 220 and the window is 280 high. With both
    // paths set and the detailed display, y ends at 385 and the height is 445, which is within the
    // limit of 485.
    Resize96(650, std::min(485, y + 60));
}

void CSettei::OnBnClickedChooseDataFile()
{
    CDravinelViewState* view = m_context.pView;
    if (!view)
        return;
    Control(1)->setFocus();
    // Pasted data not yet saved are given up only after the question; Cancel keeps them.
    CDravinelDoc* doc = m_context.pDoc;
    if (doc && doc->m_bMergeDirty) {
        // A nonzero answer ends the choice here. Otherwise the document's flag tells what
        // happened: cleared means the data were saved to a file, still set means the user goes on
        // without saving.
        if (view->QueryMergeDataSave())
            return;
        if (!doc->m_bMergeDirty) {
            // Saved: the saved file is the merge file now.
            m_strData1 = doc->m_strMergeFile;
            m_nMergeSource = view->m_nMergeSource;
            m_bMergeDirty = 0;
            ShowMergePath(1);
        }
    }
    const CString path = AskOpenFileName(view->m_strDocFolder, "txt",
                                         J("データファイル(*.zxt, *.txt)| *.zxt; *.txt|全てのファイル(*.*)| *.*||"));
    if (path.IsEmpty())
        return;
    // The path is stored as absolute when the check asks for it, and also when it shares no folder
    // with the document, as there is then nothing to be relative to. In the remaining case
    // EncodeStoredPath forms the stored text.
    if (m_builder.Get<QCheckBox>(1021)->isChecked())
        m_strData1 = "<>" + path;
    else if (!GetCommonFolder(view->m_strDocFolder, path).IsEmpty())
        m_strData1 = EncodeStoredPath(1, view->m_strDocFolder, path, m_strData2, *view);
    else
        m_strData1 = "<>" + path;
    // The chosen file replaces pasted data as the source.
    m_nMergeSource = 0;
    m_bMergeDirty = 0;
    ShowMergePath(1);
    UpdateControls();
}

void CSettei::OnBnClickedChooseImageFolder()
{
    CDravinelViewState* view = m_context.pView;
    if (!view)
        return;
    Control(1)->setFocus();
    FileDialogRequest r;
    r.bFolder = true;
    // The folder dialog opens at the folder now in use, resolved to a full path because the stored
    // form may be relative.
    r.strFolder = DecodeStoredPath(2, TRUE, view->m_strDocFolder, m_strData1, m_strData2);
    CString path;
    if (!GetFileDialogs()->Show(r, &path) || path.IsEmpty())
        return;
    // The folder is stored with a closing slash, so one is added if the dialog gave none.
    if (path.Right(1) != "/")
        path += "/";
    m_strData2 = path;
    // Same choice as for the data file: absolute by the check or for want of a common folder,
    // otherwise encoded. The new path goes in the last path argument here, the place that belongs
    // to kind 2.
    if (m_builder.Get<QCheckBox>(1022)->isChecked())
        m_strData2 = "<>" + path;
    else if (!GetCommonFolder(view->m_strDocFolder, path).IsEmpty())
        m_strData2 = EncodeStoredPath(2, view->m_strDocFolder, m_strData1, path, *view);
    else
        m_strData2 = "<>" + path;
    ShowMergePath(2);
    UpdateControls();
}

void CSettei::OnBnClickedDataAbsolute()
{
    CDravinelViewState* view = m_context.pView;
    if (!view || m_strData1.IsEmpty())
        return;
    const CString base = view->m_strDocFolder;
    // Ticking resolves the path and puts the "<>" marker in front. Unticking removes the two
    // marker characters before encoding, so "<>/data/a.txt" is handed on as "/data/a.txt". The
    // check itself keeps its state even if the encoded path comes out absolute.
    if (m_builder.Get<QCheckBox>(1021)->isChecked()) {
        m_strData1 = "<>" + DecodeStoredPath(1, TRUE, base, m_strData1, m_strData2);
    } else {
        if (m_strData1.Left(2) == "<>")
            m_strData1 = m_strData1.Mid(2);
        m_strData1 = EncodeStoredPath(1, base, m_strData1, m_strData2, *view);
    }
    ShowMergePath(1);
}

void CSettei::OnBnClickedImageAbsolute()
{
    CDravinelViewState* view = m_context.pView;
    if (!view || m_strData2.IsEmpty())
        return;
    const CString base = view->m_strDocFolder;
    // The same conversion for the image folder. No new layout is needed, because a path that was
    // set stays set.
    if (m_builder.Get<QCheckBox>(1022)->isChecked()) {
        m_strData2 = "<>" + DecodeStoredPath(2, TRUE, base, m_strData1, m_strData2);
    } else {
        if (m_strData2.Left(2) == "<>")
            m_strData2 = m_strData2.Mid(2);
        m_strData2 = EncodeStoredPath(2, base, m_strData1, m_strData2, *view);
    }
    ShowMergePath(2);
}

void CSettei::OnBnClickedDetailedPaths()
{
    // The texts are rebuilt first, since their line breaks and labels depend on the check. The
    // layout then follows with the row heights that suit them.
    ShowMergePath(0);
    ShowMergePath(1);
    ShowMergePath(2);
    UpdateControls();
}

void CSettei::OkMode2()
{
    CDravinelDoc* doc = m_context.pDoc;
    CDravinelViewState* view = m_context.pView;
    if (!doc || !view) {
        accept();
        return;
    }
    // The file is read again if its stored form or its displayed folder changed. A switch between
    // absolute and relative changes the stored form and therefore counts too.
    const bool dataChanged = m_strData1 != doc->m_strMergeFile ||
                             WithoutBreaks(Text(1010)) != WithoutBreaks(m_strDataPathShown);
    // The old path must be saved before the assignment below, because LoadMergeFile is given both
    // the new path and the previous one.
    const CString previous = doc->m_strMergeFile;
    doc->m_strMergeFile = m_strData1;
    if (WithoutBreaks(Text(1011)) != WithoutBreaks(m_strImagePathShown))
        doc->m_strMergeImageFolder = m_strData2;
    // Without a change nothing is loaded and the result is 0, so the source and the unsaved flag
    // are still written back below. Results 3 and 5 stand for a refused file.
    const int read = dataChanged ? doc->LoadMergeFile(m_strData1, &previous) : 0;
    // A refused file leaves the data, their file and their source as they were.
    if (read != 3 && read != 5) {
        view->m_nMergeSource = m_nMergeSource;
        doc->m_bMergeDirty = m_bMergeDirty;
    }
    CString label;
    doc->GetMergeSourceText(&label, 1, 0, 0, CString());
    // Comes after the load and the write-back, so that the host moves and repaints with the data
    // and source now in force.
    doc->GetHost()->NavigateMergeData(0);
    doc->GetHost()->Invalidate(FALSE);
    accept();
}

// ---- OK ----

void CSettei::OnOK()
{
    if (m_nMode == 1) {
        CString text;
        // On text that cannot be encoded the dialog stays open and m_strDefaultPrinter keeps its
        // value. It is assigned only here, just before accepting, so a cancelled dialog leaves the
        // old name as well.
        if (!TakeText(1001, &text))
            return;
        m_strDefaultPrinter = text;
        accept();
    } else if (m_nMode == 2) {
        OkMode2();
    } else {
        OkRegistration();
    }
}
