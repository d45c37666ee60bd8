// The settings dialog driven through its own controls: the default printer, the merge file and
// image folder with their stored forms, and the choices and checks of a borderless registration.
#include "print/dialogs/Settei.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/ScriptedFileDialogs.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives one settings dialog the way a user does, in the modes 1, 2, 32 and 33 that the tests
// open. Each test opens the dialog on a fresh document and view, may preset its members, and then
// starts it, clicks and types by control id and checks the result. Answers to message boxes, file
// choosers and the name question are prepared before the click that raises them. Control 1 accepts
// the dialog and control 2 cancels it.
class SetteiDialog : public ::testing::Test {
protected:
    // Both printers differ only in name, so a test that switches between them sees the effect of
    // the name alone. The previous backend is kept because the printer backend is shared by the
    // whole test program.
    void SetUp() override
    {
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 0, 600},
            {"Photo", FakePrinterBackend::StandardPapers(), 0, 600}}));
        ThePrinter().SelectPrinter("Office");
        doc = std::make_unique<CDravinelDoc>();
        view = std::make_unique<CDravinelViewState>();
        doc->SetView(view.get());
        // The folder ends in a slash, so tests can append "data/list.zxt" directly to get a full
        // path.
        docFolder = FromQString(dir.filePath(QStringLiteral("docs")) + QLatin1Char('/'));
        QDir().mkpath(dir.filePath(QStringLiteral("docs/data")));
        view->m_strDocFolder = docFolder;
        view->m_strDocName = "letter";
    }
    // The dialog goes first, because its context was given plain pointers to the document and the
    // view. The backend that was there before the test comes back last.
    void TearDown() override
    {
        dlg.reset();
        doc.reset();
        view.reset();
        SetPrinterBackend(std::move(previous));
    }
    // Replaces the dialog of an earlier call, so a reference returned by that call must not be
    // used afterwards. The mode is set here, before Start runs OnInitDialog, and the caller can
    // still preset other members in between.
    CSettei& Open(int nMode)
    {
        SetteiContext ctx;
        ctx.pDoc = doc.get();
        ctx.pView = view.get();
        // Stands in for the question for a name: it records the caption and returns whatever
        // freeName holds at that moment, so a test can change the reply between two picks.
        ctx.askName = [this](const CString& caption) {
            asked << ToQString(caption);
            return freeName;
        };
        dlg = std::make_unique<CSettei>(ctx);
        dlg->m_nMode = nMode;
        return *dlg;
    }
    // Kept apart from Open so that members set by the test are in place when OnInitDialog runs.
    void Start()
    {
        dlg->OnInitDialog();
        dlg->show();
    }
    // Gives null when the control with this id is not a T, so the type a test asks for must match
    // the dialog's control.
    template <typename T>
    T* Get(int id) { return dynamic_cast<T*>(dlg->Control(id)); }
    void Click(int id) { user::Click(dlg->Control(id)); }
    void Type(int id, const QString& text)
    {
        // Japanese text arrives committed by the input method, as a whole.
        user::Retype(Get<QLineEdit>(id), text);
    }
    // Picks an entry of a drop-down list as the user would (the activation the handlers hear).
    void Pick(int id, const QString& text)
    {
        auto* box = Get<QComboBox>(id);
        const int i = box->findText(text);
        // A failed ASSERT leaves only this helper, and the calling test goes on with the old
        // selection.
        ASSERT_GE(i, 0) << text.toStdString();
        user::Choose(box, i);
    }

    std::unique_ptr<PrinterBackend> previous;
    QTemporaryDir dir;
    CString docFolder;
    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelViewState> view;
    std::unique_ptr<CSettei> dlg;
    ScriptedPrompt prompt;
    ScriptedFileDialogs files;
    QStringList asked;
    // Empty stands for a cancelled question.
    CString freeName;
};

TEST_F(SetteiDialog, DefaultPrinterButtons)
{
    CSettei& d = Open(1);
    d.m_strDefaultPrinter = J("設定しない");
    d.m_strCurrentPrinter = "Office";
    Start();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("既定のプリンタ設定"));
    // The field already says that no printer is set and nothing has changed yet, so 1003 and 1004
    // have nothing to do; only taking the current printer is possible.
    EXPECT_FALSE(Get<QPushButton>(1003)->isEnabled());
    EXPECT_FALSE(Get<QPushButton>(1004)->isEnabled());
    EXPECT_TRUE(Get<QPushButton>(1000)->isEnabled());
    Click(1000);
    EXPECT_EQ(Get<QLineEdit>(1001)->text(), QStringLiteral("Office"));
    EXPECT_FALSE(Get<QPushButton>(1000)->isEnabled());
    EXPECT_TRUE(Get<QPushButton>(1004)->isEnabled());
    // Brings back the text the dialog opened with, not the current printer.
    Click(1004);
    EXPECT_EQ(Get<QLineEdit>(1001)->text(), QString::fromUtf8("設定しない"));
    // Takes the printer again, so that OK has a value different from the starting one to store.
    Click(1000);
    Click(1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_strDefaultPrinter, CString("Office"));
}

TEST_F(SetteiDialog, DefaultPrinterNoneAndCancel)
{
    CSettei& d = Open(1);
    d.m_strDefaultPrinter = "Photo";
    d.m_strCurrentPrinter = "Office";
    Start();
    // Changes only the field; the cancel that follows must leave the member at "Photo".
    Click(1003);
    EXPECT_EQ(Get<QLineEdit>(1001)->text(), QString::fromUtf8("設定しない"));
    Click(2);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.m_strDefaultPrinter, CString("Photo"));
}

TEST_F(SetteiDialog, MergeFileStoredRelativeOrAbsolute)
{
    const CString inside = docFolder + "data/list.zxt";
    // A stored path is ">" plus the part below the document's folder, or "<>" plus the whole path.
    // With the folder ".../docs/", the file ".../docs/data/list.zxt" becomes ">data/list.zxt".
    struct Case {
        bool absolute;
        CString chosen;
        CString stored;
    } cases[] = {
        {false, inside, ">data/list.zxt"},
        {true, inside, "<>" + inside},
        // No folder in common with the document: always the whole path.
        {false, "/nowhere-else/list.zxt", "<>/nowhere-else/list.zxt"},
    };
    for (const Case& c : cases) {
        // Each case starts without a merge file, so the result of one case cannot pass for that of
        // the next.
        doc->m_strMergeFile.Empty();
        CSettei& d = Open(2);
        Start();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("差込ファイル詳細設定"));
        Click(1024);   // パスを詳細表示: the absolute check shows once a file is set
        files.Answer(c.chosen);
        Click(1000);
        if (c.absolute) {
            Click(1021);   // turns the stored path whole, and a file chosen again stays so
            EXPECT_EQ(d.m_strData1, c.stored) << c.stored.GetString();
            files.Answer(c.chosen);
            Click(1000);
        }
        EXPECT_EQ(d.m_strData1, c.stored) << c.stored.GetString();
        Click(2);
        EXPECT_TRUE(doc->m_strMergeFile.IsEmpty()) << "Cancel changes nothing";
    }
    ASSERT_FALSE(files.requests.empty());
    // With no file set yet, the first chooser opens in the document's own folder.
    EXPECT_EQ(files.requests.front().strFolder, docFolder);
}

TEST_F(SetteiDialog, ChoosingADataFileAsksBeforeUnsavedPastedDataGo)
{
    // One cell, the dirty flag and source 1 together make up the state of pasted data that has not
    // been saved.
    doc->m_saMergeCells.Add("a");
    doc->m_bMergeDirty = 1;
    view->m_nMergeSource = 1;
    const CString chosen = docFolder + "data/list.zxt";
    Open(2);
    Start();
    // Cancel at the question: no file dialog, nothing changes, even after OK.
    prompt.Answer(IDCANCEL);
    Click(1000);
    // Stops the test here if no question came, since the next line reads the last message.
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("差し込みデータが新規に作成されています。")));
    EXPECT_TRUE(files.requests.empty());
    Click(1);
    EXPECT_EQ(doc->m_bMergeDirty, 1);
    EXPECT_EQ(view->m_nMergeSource, 1);
    EXPECT_EQ(doc->m_saMergeCells.GetSize(), 1);

    // Not saved: the chosen file takes the pasted data's place.
    CSettei& again = Open(2);
    Start();
    prompt.Answer(IDNO);
    files.Answer(chosen);
    Click(1000);
    // The count covers both rounds, so one request also confirms that the cancelled round opened
    // no chooser.
    EXPECT_EQ(files.requests.size(), 1u);
    // The dialog holds the new path by itself; the document gets it, and the pasted state is
    // cleared, only with the OK below.
    EXPECT_EQ(again.m_strData1, CString(">data/list.zxt"));
    Click(1);
    EXPECT_EQ(doc->m_bMergeDirty, 0);
    EXPECT_EQ(view->m_nMergeSource, 0);
    EXPECT_EQ(doc->m_strMergeFile, CString(">data/list.zxt"));
}

TEST_F(SetteiDialog, ImageFolderThroughTheFolderChooser)
{
    CSettei& d = Open(2);
    Start();
    files.Answer(docFolder + "data");
    Click(1003);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(files.requests[0].bFolder);
    // The chooser answered without a final slash, and the stored form has one: ".../docs/data"
    // becomes ">data/".
    EXPECT_EQ(d.m_strData2, CString(">data/"));
    Click(1);
    EXPECT_EQ(doc->m_strMergeImageFolder, CString(">data/"));
    EXPECT_TRUE(doc->m_strMergeFile.IsEmpty());
}

TEST_F(SetteiDialog, DetailedPathsOnAndOffChangeNothing)
{
    doc->m_strMergeFile = ">data/list.zxt";
    doc->m_strMergeImageFolder = ">data/";
    CSettei& d = Open(2);
    Start();
    // The absolute check counts as hidden either way, invisible or squeezed to no width.
    EXPECT_TRUE(Get<QCheckBox>(1021)->isVisible() == false || Get<QCheckBox>(1021)->width() == 0);
    // Two clicks show the detailed paths and hide them again, which must not rewrite the stored
    // forms when OK copies them back.
    Click(1024);
    Click(1024);
    Click(1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(doc->m_strMergeFile, CString(">data/list.zxt"));
    EXPECT_EQ(doc->m_strMergeImageFolder, CString(">data/"));
    EXPECT_EQ(doc->m_saMergeCells.GetSize(), 0);
}

TEST_F(SetteiDialog, RegistrationNameChecks)
{
    // Exactly sixteen full-width characters, the longest name accepted; the case with one more
    // makes seventeen and is refused.
    const QString sixteen = QString::fromUtf8("あいうえおかきくけこさしすせそた");
    struct Case {
        QString name;
        const char* refusal;   // nullptr: accepted
    } cases[] = {
        {QString(), "用紙識別名が入力されていません。"},
        {QString::fromUtf8("△取りあえずの新規登録"), "この名前は使用できません"},
        {sixteen + QString::fromUtf8("ち"), "文字数が多すぎます。\n全角１６文字以内にして下さい。"},
        {sixteen, nullptr},
    };
    for (const Case& c : cases) {
        CSettei& d = Open(32);
        Start();
        EXPECT_EQ(Get<QComboBox>(1065)->currentText(), QString::fromUtf8("　Ａ４　(210×297)"));
        EXPECT_EQ(Get<QComboBox>(1058)->currentText(), QStringLiteral("Office"));
        Type(1001, c.name);
        // Drops the messages of the earlier case, so that the last one read below belongs to this
        // click.
        prompt.Clear();
        prompt.Answer(IDYES);
        Click(1);
        if (c.refusal) {
            EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.refusal));
            EXPECT_NE(d.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("次の設定で登録作業を行います。")));
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // Four fields joined by tabs: the printer, the overflow setting, the paper's name and
            // a last setting, here at its standard value.
            EXPECT_EQ(d.m_strData1, "Office\t" + J("標準") + "\t" + FromQString(sixteen) + "\t" + J("標準"));
            EXPECT_EQ(d.m_strData2, J("Ａ４"));
            EXPECT_EQ(d.m_nPaperIndex, 4);
        }
    }
}

// The name becomes one of the tab-separated fields of m_strData1, so a tab inside it would make
// five fields out of four and shift the last one.
TEST_F(SetteiDialog, RegistrationNameWithATabIsRefused)
{
    Open(32);
    Start();
    // A tab cannot be typed into the field, only pasted.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("光沢\t紙"));
    user::Click(Get<QLineEdit>(1001));
    // Selects what the field holds, so that the paste replaces it.
    user::Key(Qt::Key_A, Qt::ControlModifier);
    user::Key(Qt::Key_V, Qt::ControlModifier);
    // Makes sure the tab survived the paste; otherwise the refusal below would say nothing about
    // tabs.
    ASSERT_EQ(Get<QLineEdit>(1001)->text(), QString::fromUtf8("光沢\t紙"));
    Click(1);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(prompt.Messages().isEmpty());
}

TEST_F(SetteiDialog, SecondProvisionalRegistrationIsRefused)
{
    // The same field order as the dialog's own result, with the provisional name in third place.
    const CString names = "Office\t" + J("標準") + "\t" + J("△取りあえずの新規登録") + "\t" + J("標準");
    const CString record = doc->BuildCutFreeRecord("113", 4, 600, 600, 0, 0, 0, 0, 0, 0, TRUE, names, CString());
    ASSERT_FALSE(record.IsEmpty());
    // The record has to be on file before the dialog opens, and false is the result that counts as
    // written here.
    ASSERT_FALSE(WriteCutFreeFile(nullptr, record, CString()));
    Open(33);
    Start();
    // No name is typed in this mode; the printer and paper selected at the start already match the
    // record.
    Click(1);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("指定の用紙サイズとプリンタの組み合わせは\n「取りあえずの新規登録」がすでに"
                                               "行われているので\nこれ以上「取りあえずの新規登録」はできません。"));
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // Another printer may have its own.
    Pick(1058, QStringLiteral("Photo"));
    prompt.Answer(IDYES);
    Click(1);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // "Photo" and the tab make six characters, so this compares the whole first field.
    EXPECT_EQ(dlg->m_strData1.Left(6), CString("Photo\t"));
}

TEST_F(SetteiDialog, FreeOverflowNameEnteredOrCancelled)
{
    Open(32);
    Start();
    Click(1008);   // to mode 31: the quality and overflow lists
    EXPECT_EQ(dlg->m_nMode, 31);
    Click(1022);
    EXPECT_TRUE(Get<QComboBox>(1059)->isEnabled());
    // An empty reply cancels the free entry, and the list must return to its earlier choice
    // instead of staying on the entry that asks.
    freeName.Empty();
    Pick(1059, QString::fromUtf8("○自由記述"));
    EXPECT_EQ(Get<QComboBox>(1059)->currentText(), QString::fromUtf8("標準"));
    freeName = J("左端");
    Pick(1059, QString::fromUtf8("○自由記述"));
    auto* list = Get<QComboBox>(1059);
    EXPECT_EQ(list->currentText(), QString::fromUtf8("左端"));
    // The entered name joins the list ahead of the free entry, which stays last and can be picked
    // again.
    EXPECT_EQ(list->itemText(list->count() - 1), QString::fromUtf8("○自由記述"));
    // Both picks asked, the cancelled one included.
    EXPECT_EQ(asked, QStringList({QString::fromUtf8("はみ出し量の設定名"), QString::fromUtf8("はみ出し量の設定名")}));
    Type(1001, QString::fromUtf8("光沢紙"));
    prompt.Answer(IDYES);
    Click(1);
    // The entered overflow name lands in the second field, and the typed paper name in the third.
    EXPECT_EQ(dlg->m_strData1, "Office\t" + J("左端") + "\t" + J("光沢紙") + "\t" + J("標準"));
}

} // namespace
