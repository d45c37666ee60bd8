/*
 * Shows the file history in a modal-style dialog and leaves the chosen entry in m_strSelected. The
 * constructor builds the controls, connects them and fills the list, so the dialog is ready when
 * it returns. A click on an entry accepts the dialog and the close button rejects it; the caller
 * reads the choice afterwards.
 */
#include "view/Rireki.h"

#include "document/FileHistory.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Dialog units of the template to 96-dpi pixels (the dialog font's base units 6 × 13).
int DluX(int v) { return v * 6 / 4; }
int DluY(int v) { return v * 13 / 8; }

} // namespace

CRireki::CRireki(QWidget* parent, int nDpi) : QDialog(parent), m_builder(this, nDpi)
{
    setWindowTitle(QString::fromUtf8("ファイル履歴一覧"));
    setFixedSize(ScaleForDpi(DluX(461), nDpi), ScaleForDpi(DluY(238), nDpi));
    m_builder.Build({
        {1066, ControlClass::ListBox, "", DluX(7), DluY(7), DluX(447), DluY(201)},
        {1000, ControlClass::PushButton, "全削除", DluX(7), DluY(217), DluX(46), DluY(14)},
        {2, ControlClass::PushButton, "閉じる", DluX(404), DluY(217), DluX(50), DluY(14)},
    });
    // Has to be set before OnInitDialog runs below, which uses the list without a null check.
    m_lbHistory = m_builder.Get<QListWidget>(1066);
    connect(m_lbHistory, &QListWidget::itemClicked, this, [this] { Guarded([this] { OnSelchangeHistoryList(); }); });
    connect(m_builder.Get<QPushButton>(1000), &QPushButton::clicked, this, [this] { Guarded([this] { OnDeleteAll(); }); });
    connect(m_builder.Get<QPushButton>(2), &QPushButton::clicked, this, [this] { OnCancel(); });
    OnInitDialog();
}

void CRireki::OnInitDialog()
{
    m_lbHistory->clear();
    CStringArray entries;
    // A result other than 0 leaves the list empty and shows no message here.
    if (UpdateFileHistory(1, CString(), &entries) != 0)
        return;
    for (const CString& e : entries)
        m_lbHistory->addItem(ToQString(e));
}

void CRireki::OnSelchangeHistoryList()
{
    QListWidgetItem* item = m_lbHistory->currentItem();
    if (!item)
        return;
    // The text is copied before accept, so the caller finds it once the dialog has ended.
    m_strSelected = FromQString(item->text());
    accept();
}

void CRireki::OnDeleteAll()
{
    if (ConfirmClearFileHistory())
        m_lbHistory->clear();
}

void CRireki::OnCancel()
{
    // Emptied first, so that a rejected dialog cannot hand back an earlier choice.
    m_strSelected.Empty();
    reject();
}
