// CRireki: the file history list (ファイル履歴一覧). One click on an entry chooses it; 全削除
// clears the history after a question; 閉じる ends without a choice.
#pragma once

#include "platform/core/CString.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>

class QListWidget;

class CRireki : public QDialog {
    Q_OBJECT
public:
    explicit CRireki(QWidget* parent = nullptr, int nDpi = 96);

    // Fills the list from the history file, in file order.
    void OnInitDialog();
    // A click on an entry: its text becomes the choice and the dialog ends with OK.
    void OnSelchangeHistoryList();
    // 全削除: the question, then the history and the list emptied on Yes.
    void OnDeleteAll();
    // 閉じる: ends with no choice.
    void OnCancel();

    QListWidget* m_lbHistory = nullptr;
    CString m_strSelected;

private:
    DialogBuilder m_builder;
};
