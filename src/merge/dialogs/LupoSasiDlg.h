// CLupoSasiDlg: the table paste dialog. The user copies a block of cells in a spreadsheet,
// presses the paste button, sees the cells as a table and takes them over as the document's
// merge data with OK. Newly pasted data live in a temporary merge file until saved; data
// pasted over a loaded file stay in memory.
#pragma once

#include "merge/TablePaste.h"
#include "merge/dialogs/PastedCellsModel.h"
#include "platform/core/Arrays.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>

#include <functional>

class CDravinelDoc;
class CDravinelViewState;
class QTableView;

class CLupoSasiDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { kTable = 1131, kPaste = 1000, kOpenSetup = 1023 };

    CLupoSasiDlg(CDravinelViewState* pView, QWidget* parent = nullptr);
    // IDOK or IDCANCEL.
    int DoModal();
    BOOL OnInitDialog();
    QWidget* Control(int id) const;

    // The paste button: reads the clipboard's text and parses it.
    void OnBnClickedPaste();
    // Parses text (code page 932) into the dialog's cells; a message on bad data.
    void OnEnChangePasteEdit(const CString& strText);
    void OnBnClickedOk();
    void FillList();

    // Called after OK when 差込設定画面を開く is checked.
    std::function<void()> m_fnOpenMergeSetup;

    CStringArray m_saCells;
    int m_nItems = 1;
    BYTE m_bPasted = 0;

protected:
    // The title bar's close box: after a paste it reminds the user and stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    CDravinelViewState* m_pView;
    CDravinelDoc* m_pDoc;
    DialogBuilder m_builder;
    QTableView* m_pTable = nullptr;
    PastedCellsModel m_model;
};

// Code page 932 text of the clipboard; the characters it cannot hold are reported (and become "?").
CString ClipboardTextCp932();
// The same for a given text.
CString TextCp932(const QString& text);
