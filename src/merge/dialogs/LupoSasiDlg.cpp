/*
 * Runs a paste from the clipboard to the document. The clipboard text is converted to code page
 * 932, parsed into the dialog's own m_saCells and m_nItems, and shown through a model that reads
 * that array in place. The document and the view state change only in OnBnClickedOk, so cancelling
 * leaves them as they were. FillList has to follow each change of the cells, since it is what
 * makes the table view read them again.
 */
#include "merge/dialogs/LupoSasiDlg.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTableView>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 330;

} // namespace

CString ClipboardTextCp932()
{
    return TextCp932(QGuiApplication::clipboard()->text());
}

CString TextCp932(const QString& text)
{
    bool lossless = true;
    CString out = FromQString(text, &lossless);
    if (!lossless) {
        // Name each character that does not convert, once.
        QString lost;
        // The first conversion only tells that something was lost, so each distinct character is
        // converted again by itself to find out which. Going by code points keeps a surrogate pair
        // together.
        QSet<uint> seen;
        for (uint c : text.toUcs4()) {
            if (c < 0x80 || seen.contains(c))
                continue;
            seen.insert(c);
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            bool ok = true;
            FromQString(one, &ok);
            if (!ok)
                lost += one;
        }
        AfxMessageBox(J("次の文字はシフトJISで表せないため「?」になります。\n\n") + FormatUnconvertibleList(lost),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return out;
}

CLupoSasiDlg::CLupoSasiDlg(CDravinelViewState* pView, QWidget* parent)
    : QDialog(parent), m_pView(pView), m_pDoc(pView ? pView->GetDocument() : nullptr),
      m_builder(this, 96)
{
    OnInitDialog();
}

int CLupoSasiDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QWidget* CLupoSasiDlg::Control(int id) const
{
    // The table is created outside the builder, so its id is answered here.
    if (id == kTable)
        return m_pTable;
    return m_builder.Control(id);
}

// Called by the constructor, so the controls exist before DoModal. Positions are given for 96 dpi
// and scaled to the widget's dpi.
BOOL CLupoSasiDlg::OnInitDialog()
{
    const bool hasCells = m_pDoc && !m_pDoc->m_saMergeCells.IsEmpty();
    const char* caption = hasCells ? "上書貼り付け" : "新規貼り付け";
    setWindowTitle(QString::fromUtf8(caption));
    using C = ControlClass;
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    m_builder.SetDpi(dpi);
    m_builder.Build({
        {kPaste, C::PushButton, caption, kWidth - 420, kHeight - 34, 110, 26},
        {kOpenSetup, C::CheckBox, "差込設定画面を開く", kWidth - 300, kHeight - 32, 130, 22},
        {IDOK, C::DefPushButton, "ＯＫ", kWidth - 164, kHeight - 34, 74, 26},
        {IDCANCEL, C::PushButton, "キャンセル", kWidth - 84, kHeight - 34, 74, 26},
    });
    m_pTable = new QTableView(this);
    m_pTable->setProperty("controlId", int(kTable));
    m_pTable->setModel(&m_model);
    m_pTable->setShowGrid(true);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setWordWrap(false);
    m_pTable->horizontalHeader()->setDefaultSectionSize(ScaleForDpi(100, dpi));
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pTable->setGeometry(ScaleForDpi(10, dpi), ScaleForDpi(10, dpi), ScaleForDpi(kWidth - 20, dpi),
                          ScaleForDpi(kHeight - 54, dpi));
    resize(ScaleForDpi(kWidth, dpi), ScaleForDpi(kHeight, dpi));

    m_builder.Get<QCheckBox>(kOpenSetup)->setChecked(true);
    connect(m_builder.Get<QPushButton>(kPaste), &QPushButton::clicked, this, [this] { OnBnClickedPaste(); });
    connect(m_builder.Get<QPushButton>(IDOK), &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(m_builder.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this, [this] { reject(); });

    if (m_pDoc && m_pView) {
        // The dialog works on its own array from here on; pasting does not touch the document's
        // cells.
        m_saCells.Copy(m_pDoc->m_saMergeCells);
        m_nItems = m_pView->m_nMergeItems > 0 ? m_pView->m_nMergeItems : 1;
    }
    if (!m_saCells.IsEmpty())
        FillList();
    return TRUE;
}

void CLupoSasiDlg::OnBnClickedPaste()
{
    const QString text = QGuiApplication::clipboard()->text();
    // A paste too large to take at once is refused before any work, the table as it was.
    if (text.size() > kMaxPastedChars) {
        // Returning before m_bPasted is set means a refused paste does not cause the reminder in
        // closeEvent.
        AfxMessageBox(PasteTooLargeMessage(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Set before parsing, so the close box reminds the user even when the pasted data turn out to
    // be bad.
    m_bPasted = 1;
    OnEnChangePasteEdit(TextCp932(text));
}

void CLupoSasiDlg::OnEnChangePasteEdit(const CString& strText)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const PasteResult result = ParsePastedTable(strText, &m_saCells, &m_nItems);
    // Override cursors stack, so this must match the call above; it comes before the message box
    // so that the wait cursor does not stay over it.
    QGuiApplication::restoreOverrideCursor();
    // Empty keeps the table shown so far. Ragged clears the cells, after which OK acts like
    // Cancel. TooManyItems shows the former cells again, because the parser left them unchanged.
    if (result != PasteResult::Ok) {
        AfxMessageBox(PasteResultMessage(result));
        if (result == PasteResult::Ragged)
            m_saCells.RemoveAll();
        if (result == PasteResult::Empty)
            return;
    }
    FillList();
}

void CLupoSasiDlg::FillList()
{
    if (m_nItems < 1)
        m_nItems = 1;
    // The model gets the array's address, not a copy; m_saCells must stay in place while the view
    // is in use.
    m_model.SetCells(&m_saCells, m_nItems);
}

void CLupoSasiDlg::OnBnClickedOk()
{
    if (m_saCells.IsEmpty() || !m_pDoc || !m_pView) {
        reject();
        return;
    }
    CDravinelViewState& view = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    // Must precede the copy below, after which the two arrays would no longer differ.
    if (!(m_saCells == doc.m_saMergeCells))
        doc.m_bMergeDirty = 1;
    doc.m_saMergeCells.Copy(m_saCells);
    view.m_nMergeItems = m_nItems;
    // With a merge file named and a source other than 1, the cells stay in memory as source 2.
    // Otherwise they go to a temporary file as source 1, and the data count as changed even if the
    // cells are the same.
    if (!doc.m_strMergeFile.IsEmpty() && view.m_nMergeSource != 1) {
        view.m_nMergeSource = 2;
    } else {
        view.m_nMergeSource = 1;
        // SaveMergeFile replaces an earlier temporary file of this window and shows the label.
        view.SaveMergeFile(TRUE, FALSE);
        doc.m_bMergeDirty = 1;
    }
    doc.GetMergeSourceText(nullptr, TRUE, 0, FALSE, CString());
    // A current record other than 0 returns to the first data record, which is 2 when record 1
    // holds the item names; 0 is kept.
    if (view.m_nMergeRecord != 0)
        view.m_nMergeRecord = view.m_bFirstRecordNames ? 2 : 1;
    view.m_bMergeLoaded = 1;
    view.FitRecordSelection();
    accept();
    // The check box can still be read because accept() only hides the dialog. The callback runs
    // before DoModal returns, as exec() ends only after this handler does.
    if (m_builder.Get<QCheckBox>(kOpenSetup)->isChecked() && m_fnOpenMergeSetup)
        m_fnOpenMergeSetup();
}

void CLupoSasiDlg::closeEvent(QCloseEvent* event)
{
    // The event is always refused; when nothing was pasted, reject() closes the dialog and sets
    // the result instead.
    event->ignore();
    if (m_bPasted) {
        // The message quotes the button's own caption, so it fits both the new and the overwriting
        // paste.
        const QString caption = m_builder.Get<QPushButton>(kPaste)->text();
        AfxMessageBox(FromQString(caption) +
                      J(" の画面に戻ります。\n\n貼り付けられたデータで更新するには「ＯＫ」を\n"
                        "破棄する場合は「キャンセル」を押して下さい。"));
        return;
    }
    reject();
}
