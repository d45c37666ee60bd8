// Merge data through the real main window: a table pasted from the clipboard into the table
// paste dialog, saved as a merge data file, loaded, reloaded and released through the menu.
#include "MainWindowFixture.h"

#include "../document/ScriptedFileDialogs.h"
#include "document/DravinelDoc.h"
#include "document/StoredPath.h"
#include "merge/MergeDataFile.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "platform/gui/Commands.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/UserInput.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Runs the table paste dialog and the merge data commands through the main window's command
// router, then checks what they leave in the document, the view and the pane. The dialogs are
// modal, so a test puts its text on the clipboard, hands over what to do in the dialog, and only
// then executes the command. Questions and messages go through the shared `prompt`, whose answers
// have to be set before the step that asks. A paste first fills only the dialog's own table; OK
// carries the cells into the document, where `DocCells` reads them back.
class TablePaste : public MainWindowFixture {
protected:
    // Events pending from the window's start are handled first and the recorded messages dropped
    // after them, so whatever `prompt` holds later comes from the test itself.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QApplication::processEvents();
        prompt.Clear();
    }
    void TearDown() override
    {
        // A test may end with merge cells still loaded, as SelectedPrintAndOwnTextCommands does,
        // so they are emptied before the base fixture takes the window down.
        app.m_doc.m_saMergeCells.RemoveAll();
        MainWindowFixture::TearDown();
    }
    // Opens the dialog by its menu command; `answer` runs on it once it shows.
    void Run(UINT command, std::function<void(CLupoSasiDlg&)> answer)
    {
        bool ran = false;
        // Registered before the command runs, because Execute does not return until the modal
        // dialog has closed. `ran` and `answer` are captured by reference, which holds only as
        // long as the dialog is answered within this call.
        user::WhenModal<CLupoSasiDlg>([&](CLupoSasiDlg& dlg) {
            ran = true;
            answer(dlg);
            // An ASSERT that fails inside `answer` returns from that lambda only and skips its
            // closing click. Closing the dialog here lets Execute return, so the test fails
            // instead of hanging.
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the table paste dialog is still open";
                dlg.done(0);
            }
        });
        app.m_router.Execute(command);
        EXPECT_TRUE(ran) << "no table paste dialog";
    }
    static void Click(CLupoSasiDlg& d, int id) { user::Click(d.Control(id)); }
    static QAbstractItemModel* Table(CLupoSasiDlg& d)
    {
        return qobject_cast<QTableView*>(d.Control(CLupoSasiDlg::kTable))->model();
    }
    bool Enabled(UINT id)
    {
        // UpdateAction works the state out anew from the current document; without it isEnabled
        // would give the state of the last update.
        QAction* a = app.m_router.Action(id);
        app.m_router.UpdateAction(id);
        return a->isEnabled();
    }
    // The cells are given row by row, two to a row, so their number must be even: {"x", "y", "5",
    // "6"} is a row of headings and one record.
    static bool WriteFile(const QString& path, std::initializer_list<const char*> cells)
    {
        CStringArray a;
        for (const char* c : cells)
            a.Add(CString(c));
        return MergeDataFile::Write(FromQString(path), FALSE, 2, a);
    }
    // The document keeps the table as one flat list, row after row: the cell at row r, column c of
    // an n-column table is at r * n + c.
    QStringList DocCells()
    {
        QStringList out;
        for (const CString& c : app.m_doc.m_saMergeCells)
            out << ToQString(c);
        return out;
    }
};

} // namespace

TEST_F(TablePaste, NewPasteBecomesTemporaryMergeFileAndOpensSetup)
{
    AddText({100, 100, 900, 400});   // the setup screen needs a text or image frame
    // Without merge data only the new paste is offered; overwriting and clearing need something to
    // work on. The checks after OK expect the reverse.
    EXPECT_TRUE(Enabled(33127));
    EXPECT_FALSE(Enabled(33129));
    EXPECT_FALSE(Enabled(33131));
    // The quoted cell contains a line end, which belongs to the cell and starts no new row. With
    // the closing line end adding no row either, the text makes three rows of three, and the bare
    // \n comes out as \r\n.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("氏名\t住所\t番号\r\n山田\t\"東京\n港区\"\t1\r\n佐藤\t大阪\t2\r\n"));
    Run(33127, [&](CLupoSasiDlg& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("新規貼り付け"));
        EXPECT_EQ(qobject_cast<QPushButton*>(d.Control(CLupoSasiDlg::kPaste))->text(), QString::fromUtf8("新規貼り付け"));
        EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control(CLupoSasiDlg::kOpenSetup))->isChecked());
        Click(d, CLupoSasiDlg::kPaste);
        QAbstractItemModel* m = Table(d);
        ASSERT_EQ(m->rowCount(), 3);
        ASSERT_EQ(m->columnCount(), 3);
        // The first pasted row supplies the column headings and also stays in the table as row 0,
        // so 山田's address is at row 1, column 1.
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("住所"));
        EXPECT_EQ(m->index(1, 1).data().toString(), QString::fromUtf8("東京\r\n港区"));
        Click(d, IDOK);
    });
    // Three rows of three, the heading row included. Index 4 is 1 * 3 + 1, the address with the
    // line end.
    EXPECT_EQ(DocCells().size(), 9);
    EXPECT_EQ(DocCells()[4], QString::fromUtf8("東京\r\n港区"));
    EXPECT_EQ(view->m_nMergeItems, 3);
    // The source is 1 for cells pasted anew, 2 for a paste over a loaded file, and 0 with a plain
    // file or no data.
    EXPECT_EQ(view->m_nMergeSource, 1);
    EXPECT_EQ(app.m_doc.m_bMergeDirty, 1);
    EXPECT_EQ(view->m_bMergeLoaded, 1);
    EXPECT_EQ(pane->m_iMode, 11);
    // The cells are in a complete temporary merge data file of this window.
    EXPECT_TRUE(app.m_doc.IsTempMergeFile());
    const QString temp = ToQString(app.m_doc.m_strMergeFile);
    ASSERT_TRUE(QFileInfo::exists(temp)) << temp.toStdString();
    EXPECT_TRUE(Enabled(33129));
    EXPECT_FALSE(Enabled(33127));
    EXPECT_TRUE(Enabled(33131));

    // 貼り付けたデータをクリア, answered yes: no merge data any more.
    prompt.Answer(IDYES);
    app.m_router.Execute(33131);
    EXPECT_TRUE(prompt.Messages().join("|").contains(QString::fromUtf8("貼り付けたデータを破棄しますか")));
    EXPECT_TRUE(app.m_doc.m_saMergeCells.IsEmpty());
    EXPECT_TRUE(app.m_doc.m_strMergeFile.IsEmpty());
    EXPECT_EQ(app.m_doc.m_bMergeDirty, 0);
    EXPECT_EQ(view->m_nMergeSource, 0);
}

TEST_F(TablePaste, BadPastesAndTheCloseBox)
{
    struct Bad { const char* text; const char* message; };
    // The first text has line ends but no cell; the second has rows of two, one and two cells,
    // which form no table.
    const Bad bad[] = {
        {"\r\n\r\n", "有効なデータをコピーしてから"},
        {"a\tb\r\nc\r\nd\te", "データが不正です。"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        // Cleared for each case so that a message left by the previous one cannot satisfy the
        // check.
        prompt.Clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(b.text));
        Run(33127, [&](CLupoSasiDlg& d) {
            Click(d, CLupoSasiDlg::kPaste);
            EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8(b.message))) << prompt.Last().toStdString();
            EXPECT_EQ(Table(d)->rowCount(), 0);
            // The close box after a paste reminds and keeps the dialog open.
            d.close();
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("新規貼り付け の画面に戻ります。")));
            // OK without cells closes as キャンセル would.
            Click(d, IDOK);
        });
        EXPECT_TRUE(app.m_doc.m_saMergeCells.IsEmpty());
        EXPECT_EQ(app.m_doc.m_bMergeDirty, 0);
    }

    // A character code page 932 cannot hold is named, and the paste still goes through.
    prompt.Clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("caf\u00e9\tx"));
    Run(33127, [&](CLupoSasiDlg& d) {
        Click(d, CLupoSasiDlg::kPaste);
        EXPECT_TRUE(prompt.Last().contains("<U+00E9>")) << prompt.Last().toStdString();
        // The character that cannot be held becomes a single question mark; the rest of the cell
        // is kept.
        EXPECT_EQ(Table(d)->index(0, 0).data().toString(), QString("caf?"));
        Click(d, IDCANCEL);
    });
    // Cancel drops cells that were pasted successfully, since only OK hands them to the document.
    EXPECT_TRUE(app.m_doc.m_saMergeCells.IsEmpty());
}

TEST_F(TablePaste, SaveLoadReloadReleaseThroughTheMenu)
{
    QTemporaryDir dir;
    // Answers the file dialogs from a queue for the rest of the test and records each request, so
    // a test can also tell that no dialog was opened.
    ScriptedFileDialogs files;
    QGuiApplication::clipboard()->setText("a\tb\r\nc\td\r\n");
    Run(33127, [&](CLupoSasiDlg& d) {
        // A click toggles the box, so it is clicked only when checked. This page has no frame,
        // which the setup screen would need.
        if (qobject_cast<QCheckBox*>(d.Control(CLupoSasiDlg::kOpenSetup))->isChecked())
            user::Click(d.Control(CLupoSasiDlg::kOpenSetup));
        Click(d, CLupoSasiDlg::kPaste);
        Click(d, IDOK);
    });
    ASSERT_EQ(view->m_nMergeSource, 1);

    // 差込ファイル指定 opens the merge-file settings; choosing a file there while the pasted data
    // are unsaved asks first; キャンセル keeps them, and so does the settings' Cancel.
    prompt.Answer(IDCANCEL);
    // Control 1000 is the button that chooses a file, and it raises the question answered with
    // IDCANCEL above; control 2 is the settings' own Cancel.
    user::WhenModal([](QWidget* settings) {
        EXPECT_EQ(settings->windowTitle(), QString::fromUtf8("差込ファイル詳細設定"));
        user::Click(ControlById(settings, 1000));
        user::Click(ControlById(settings, 2));
    });
    app.m_router.Execute(32889);
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("差し込みデータを保存しますか")));
    // Cancelling the question stops the command before it reaches the open dialog.
    EXPECT_TRUE(files.requests.empty());
    EXPECT_EQ(DocCells(), QStringList({"a", "b", "c", "d"}));

    // Saved under a name the user gives (the untitled document itself not first).
    const QString saved = dir.filePath("list.zxt");
    files.Answer(FromQString(saved));
    prompt.Answer(IDNO);
    app.m_router.Execute(32892);
    ASSERT_TRUE(QFileInfo::exists(saved));
    // Once saved, the pasted cells count as an ordinary merge file: nothing is unsaved and the
    // source is back to 0.
    EXPECT_EQ(app.m_doc.m_bMergeDirty, 0);
    EXPECT_EQ(view->m_nMergeSource, 0);

    // Another file through the open dialog.
    const QString other = dir.filePath("other.txt");
    ASSERT_TRUE(WriteFile(other, {"x", "y", "1", "2", "3", "4"}));
    files.Answer(FromQString(other));
    // With the data saved, the button goes on to the open dialog, which takes the queued path;
    // control 1 accepts the settings.
    user::WhenModal([](QWidget* settings) {
        user::Click(ControlById(settings, 1000));
        user::Click(ControlById(settings, 1));
    });
    app.m_router.Execute(32889);
    ASSERT_FALSE(files.requests.empty());
    EXPECT_EQ(DocCells().first(), QString("x"));
    EXPECT_EQ(DocCells().size(), 6);
    EXPECT_EQ(view->m_nMergeItems, 2);

    // 上書貼り付け over the file with the same cells: not dirty, the source becomes 2.
    QStringList same = DocCells();
    QGuiApplication::clipboard()->setText("x\ty\r\n1\t2\r\n3\t4\r\n");
    Run(33129, [&](CLupoSasiDlg& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("上書貼り付け"));
        // Before anything is pasted, the overwrite dialog already shows the three rows of the
        // loaded file.
        EXPECT_EQ(Table(d)->rowCount(), 3);
        if (qobject_cast<QCheckBox*>(d.Control(CLupoSasiDlg::kOpenSetup))->isChecked())
            user::Click(d.Control(CLupoSasiDlg::kOpenSetup));
        Click(d, CLupoSasiDlg::kPaste);
        Click(d, IDOK);
    });
    EXPECT_EQ(view->m_nMergeSource, 2);
    EXPECT_EQ(app.m_doc.m_bMergeDirty, 0);
    EXPECT_EQ(DocCells(), same);

    // The file changes on disk; 再読み込み reads it again.
    ASSERT_TRUE(WriteFile(other, {"x", "y", "5", "6"}));
    app.m_router.Execute(32890);
    // The new value present and an old one gone shows that the cells were replaced, not added to.
    EXPECT_TRUE(DocCells().contains("5"));
    EXPECT_FALSE(DocCells().contains("3"));

    // 差込ファイル解除, answered yes.
    prompt.Answer(IDYES);
    app.m_router.Execute(32891);
    EXPECT_TRUE(app.m_doc.m_strMergeFile.IsEmpty());
    EXPECT_TRUE(app.m_doc.m_saMergeCells.IsEmpty());
    EXPECT_EQ(view->m_bMergeLoaded, 0);
}

TEST_F(TablePaste, SelectedPrintAndOwnTextCommands)
{
    QGuiApplication::clipboard()->setText("a\r\nb\r\nc\r\n");
    Run(33127, [&](CLupoSasiDlg& d) {
        if (qobject_cast<QCheckBox*>(d.Control(CLupoSasiDlg::kOpenSetup))->isChecked())
            user::Click(d.Control(CLupoSasiDlg::kOpenSetup));
        Click(d, CLupoSasiDlg::kPaste);
        Click(d, IDOK);
    });
    // Every pasted row counts as a record here, the first one too.
    ASSERT_EQ(view->GetMergeRecordCount(), 3);
    EXPECT_FALSE(Enabled(32888));
    view->SelectRecord(TRUE, 2);
    EXPECT_TRUE(Enabled(32888));
    // The print command sees only the selected records; the switch is off again afterwards.
    bool selectedOnly = false;
    // Takes the place of the print handler, so nothing is printed and the selection is looked at
    // while the command runs. Record numbers start at 1; asking for 0 tells whether the
    // selected-only switch is on.
    view->OnCommand(ID_FILE_PRINT, [&] { selectedOnly = view->IsRecordSelected(0) && view->CountSelectedRecords() == 1; });
    app.m_router.Execute(32888);
    EXPECT_TRUE(selectedOnly);
    EXPECT_FALSE(view->IsRecordSelected(0));

    // The command toggles: showing the frames' own text moves to record 0, and the second call
    // returns to record 1.
    app.m_router.Execute(33124);
    EXPECT_EQ(app.m_doc.m_bShowMergeSource, 1);
    EXPECT_EQ(view->m_nMergeRecord, 0);
    app.m_router.Execute(33124);
    EXPECT_EQ(app.m_doc.m_bShowMergeSource, 0);
    EXPECT_EQ(view->m_nMergeRecord, 1);
}

TEST_F(TablePaste, APasteAboveTheLimitIsRefusedBeforeAnyWorkAndOneAtTheLimitIsTaken)
{
    // Rows of "ab\tcde\r\n": eight characters each.
    const QString row = QStringLiteral("ab\tcde\r\n");
    // The division drops a remainder, so the ASSERT below holds only while the limit is a multiple
    // of the eight characters in a row.
    const qsizetype rows = kMaxPastedChars / row.size();
    const QString atLimit = row.repeated(rows);
    ASSERT_EQ(atLimit.size(), kMaxPastedChars);

    // One character more than the limit is enough to be refused.
    QGuiApplication::clipboard()->setText(atLimit + QStringLiteral("y"));
    Run(33127, [&](CLupoSasiDlg& d) {
        QElapsedTimer timer;
        timer.start();
        Click(d, CLupoSasiDlg::kPaste);
        EXPECT_LT(timer.elapsed(), 2000) << "refused without parsing";
        EXPECT_EQ(prompt.Last(), ToQString(PasteTooLargeMessage()));
        EXPECT_EQ(Table(d)->rowCount(), 0);
        Click(d, IDCANCEL);   // nothing was pasted: no question on the way out
    });
    EXPECT_TRUE(app.m_doc.m_saMergeCells.IsEmpty());
    EXPECT_FALSE(app.m_doc.m_bMergeDirty);

    QGuiApplication::clipboard()->setText(atLimit);
    // The refusal above is still recorded and would fail the check for no messages.
    prompt.Clear();
    Run(33127, [&](CLupoSasiDlg& d) {
        Click(d, CLupoSasiDlg::kPaste);
        EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
        EXPECT_EQ(Table(d)->rowCount(), rows);
        Click(d, IDCANCEL);
    });
}

TEST_F(TablePaste, CharactersCodePage932CannotHoldAreListedOnShortLines)
{
    // 150 different Hangul syllables, none of which code page 932 holds.
    QString cells = QStringLiteral("name\t");
    for (int i = 0; i < 150; ++i)
        cells += QChar(0xAC00 + i);
    cells += QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(cells);
    Run(33127, [&](CLupoSasiDlg& d) {
        Click(d, CLupoSasiDlg::kPaste);
        // value(0) gives an empty string when there was no message; its split has one line, so the
        // ASSERT stops before the lines are indexed.
        const QStringList lines = prompt.Messages().value(0).split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], QString::fromUtf8("次の文字はシフトJISで表せないため「?」になります。"));
        const QStringList list = lines.mid(2);
        // Twelve lines of ten name 120 of the 150 characters, and the thirteenth counts the other
        // 30.
        EXPECT_EQ(list.size(), 13) << "twelve lines of ten and the count of the rest";
        EXPECT_TRUE(list[0].startsWith(QStringLiteral("<U+AC00> <U+AC01>")));
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(list[i].split(' ').size(), 10) << i;
        EXPECT_EQ(list.last(), QString::fromUtf8("ほか30文字"));
        EXPECT_EQ(Table(d)->rowCount(), 1);
        Click(d, IDCANCEL);
    });
}
