// The keypad dialog as the registration chooser over a registration file: papers in file order,
// the lists narrowed step by step, the preferred mark, deletion, a new registration asked for,
// and the record handed back.
#include "panel/dialogs/Suuti.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/ActiveWindow.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the registration chooser over a registration file that SetUp removes and writes again for
// each test. Open fills in the inputs of the dialog, runs its init by hand and shows it without a
// modal loop, so a test goes on working it line by line. Items, Pick and Click then reach the
// controls of that dialog by id and need Open to have run. Results are read back from the dialog,
// from the document, or from the file through the document's queries.
class CutFreeChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetView(&view);
        // The file outlives a fixture, so records left by an earlier test would otherwise add to
        // the counts.
        QFile::remove(ToQString(CutFreeFilePath()));
        // Ｌ版 first, then three Ａ４ registrations on two printers.
        Add(21, "Office", "標準", "写真用紙", "標準", 0, 0);
        // The only record with a size correction: 120 and -80 are hundredths of a millimetre and
        // show up below as +1.20 and -0.80.
        Add(4, "Office", "標準", "普通紙", "標準", 120, -80);
        Add(4, "Office", "右端", "光沢紙", "きれい", 0, 0);
        Add(4, "Photo", "標準", "厚紙", "標準", 0, 0);
    }
    CString Add(int paper, const char* printer, const char* overflow, const char* name, const char* quality,
                int w, int l)
    {
        // Four names joined by tabs in the order printer, overflow, paper name, quality. In the
        // finished record the printer is read back as item 20 and the paper name as item 22.
        const CString names = CString(printer) + "\t" + J(overflow) + "\t" + J(name) + "\t" + J(quality);
        const CString r = doc.BuildCutFreeRecord("113", paper, 600, 600, 0, 0, w, l, 0, 0, TRUE, names, CString());
        // False is the result of a write that went through. The new record joins lines only
        // afterwards, so each call gets the earlier records and the new one apart.
        EXPECT_FALSE(WriteCutFreeFile(&lines, r, CString()));
        lines.Add(r);
        return r;
    }
    // nPaper travels in m_nMin: 21 opens on Ｌ版, while 0 names no paper and the first test then
    // finds Ａ４ chosen. The caption and the other inputs must be in place before OnInitDialog.
    CSuuti& Open(const char* caption, int nPaper = 0)
    {
        KeypadContext ctx;
        ctx.pDoc = &doc;
        dlg = std::make_unique<CSuuti>(ctx);
        dlg->m_strCaption = J(caption);
        dlg->m_nMin = nPaper;
        // Three tabs make four empty fields, the layout Add uses for its names, so no combination
        // is asked for.
        dlg->m_strListKey = "\t\t\t";
        dlg->OnInitDialog();
        dlg->show();
        MakeActive(dlg.get());
        return *dlg;
    }
    // Null for an id that is no list. The lists are 1066 printers, 1131 qualities, 1132 overflow
    // names and 1067 paper names with their size.
    QListWidget* List(int id) { return dynamic_cast<QListWidget*>(dlg->Control(id)); }
    QStringList Items(int id)
    {
        QStringList out;
        for (int i = 0; i < List(id)->count(); ++i)
            out << List(id)->item(i)->text();
        return out;
    }
    // Setting the row raises the list's change signal, which is what narrows the lists after it;
    // picking the row already current would raise nothing.
    void Pick(int id, int row) { List(id)->setCurrentRow(row); }
    void Click(int id) { user::Click(dlg->Control(id)); }

    // Members are destroyed in reverse order, so the dialog goes before the document its context
    // points to, and the document before its view.
    CDravinelViewState view;
    CDravinelDoc doc;
    ScriptedPrompt prompt;
    std::unique_ptr<CSuuti> dlg;
    CStringArray lines;
};

QString U(const char* s) { return QString::fromUtf8(s); }

TEST_F(CutFreeChooser, PapersInFileOrderA4SelectedAndListsNarrowed)
{
    CSuuti& d = Open("フチなし設定選択");
    EXPECT_EQ(d.windowTitle(), U("カット不要印刷設定"));
    auto* papers = dynamic_cast<QComboBox*>(d.Control(1058));
    // Four records, but only two different papers.
    ASSERT_EQ(papers->count(), 2);
    EXPECT_TRUE(papers->itemText(0).contains(U("Ｌ版")));
    EXPECT_TRUE(papers->currentText().contains(U("Ａ４")));
    EXPECT_EQ(Items(1066), QStringList({"Office", "Photo"}));
    EXPECT_EQ(Items(1131), QStringList({U("標準"), U("きれい")}));
    EXPECT_EQ(Items(1132), QStringList({U("標準")}));
    ASSERT_EQ(Items(1067).size(), 1);
    // The corrected size: 210 mm + 1.20, 297 mm - 0.80.
    EXPECT_EQ(Items(1067)[0], U("普通紙　　211．20 × 296．20"));
    // Only the 光沢紙 record of Office has the quality きれい, so one overflow name and one paper
    // remain.
    Pick(1131, 1);
    EXPECT_EQ(Items(1132), QStringList({U("右端")}));
    EXPECT_TRUE(Items(1067).value(0).startsWith(U("光沢紙")));
    // Photo has no きれい, so the quality picked before cannot stay and the lists start again from
    // Photo's own record.
    Pick(1066, 1);
    EXPECT_EQ(Items(1131), QStringList({U("標準")}));
    EXPECT_TRUE(Items(1067).value(0).startsWith(U("厚紙")));
    Click(1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(CutFreeItemOf(20, d.m_strListChoice), CString("Photo"));
    EXPECT_EQ(CutFreeItemOf(22, d.m_strListChoice), J("厚紙"));
}

TEST_F(CutFreeChooser, PreferredCombinationMovesToTheTop)
{
    Open("フチなし設定選択");
    Pick(1131, 1);   // Office, きれい, 右端, 光沢紙
    EXPECT_EQ(dynamic_cast<QPushButton*>(dlg->Control(1018))->text(), U("優先表示に設定"));
    Click(1018);
    EXPECT_EQ(dynamic_cast<QPushButton*>(dlg->Control(1018))->text(), U("★優先解除"));
    // In file order 標準 came first; the mark lifts きれい above it without the list being opened
    // again.
    EXPECT_EQ(Items(1131), QStringList({U("きれい"), U("標準")}));
    // The mark is in the file at once, and Cancel keeps it.
    Click(2);
    CStringArray recs;
    doc.QueryCutFreeFile(1, 4, CString(), CString(), CString(), &recs);
    int marked = 0;
    // The mark is the fifth character of a record, "5" when preferred. Counting over the Ａ４
    // records shows that one record carries it and not its neighbours.
    for (const CString& r : recs)
        if (r.Mid(4, 1) == "5") {
            ++marked;
            EXPECT_EQ(CutFreeItemOf(22, r), J("光沢紙"));
        }
    EXPECT_EQ(marked, 1);
}

TEST_F(CutFreeChooser, DeleteAsksAndRemovesTheRecordFromTheFile)
{
    Open("フチなし設定選択");
    Pick(1066, 1);   // Photo
    // The reply is queued before the click, since the question comes up while the click is being
    // handled.
    prompt.Answer(IDCANCEL);
    Click(1021);
    EXPECT_EQ(prompt.Last(), U("今の組み合わせを削除しますか。\n\nこの操作は元に戻せません。"));
    EXPECT_EQ(Items(1066), QStringList({"Office", "Photo"}));
    prompt.Answer(IDOK);
    Click(1021);
    EXPECT_EQ(Items(1066), QStringList({"Office"}));
    CStringArray recs;
    // Paper 0 and empty names narrow nothing: the four records less Photo's one give 3, Ｌ版
    // included.
    EXPECT_EQ(doc.QueryCutFreeFile(1, 0, CString(), CString(), CString(), &recs), 3);
}

// The group box names the current combination with its date; once the paper's last
// registration is deleted there is no combination and no date to show.
TEST_F(CutFreeChooser, HeadingShowsTheDateOnlyWhileACombinationIsChosen)
{
    Open("フチなし設定選択", 21);   // Ｌ版: one registration
    auto* group = dynamic_cast<QGroupBox*>(dlg->Control(1138));
    ASSERT_NE(group, nullptr);
    const QString dated = group->title();
    EXPECT_TRUE(dated.startsWith(U("現在の組み合わせ　（20"))) << dated.toStdString();
    EXPECT_TRUE(dated.endsWith(U("分 作成）"))) << dated.toStdString();
    // "20年" would mean that the century is followed by no year digits.
    EXPECT_FALSE(dated.contains(U("20年"))) << dated.toStdString();
    prompt.Answer(IDOK);
    Click(1021);   // 削除
    ASSERT_TRUE(Items(1066).isEmpty());
    EXPECT_EQ(group->title(), U("現在の組み合わせ"));
    // With nothing chosen the button falls back to the wording that sets the mark.
    EXPECT_EQ(dynamic_cast<QPushButton*>(dlg->Control(1018))->text(), U("優先表示に設定"));
}

TEST_F(CutFreeChooser, NewRegistrationIsAskedForAndTabDeletesNothing)
{
    CSuuti& d = Open("フチなし設定選択");
    if (!d.Control(1022)->isVisible())
        FAIL() << "covered: 新規に追加 (1022) of the registration chooser stays hidden";
    // In number entry Tab is a step key and 1021 is the button for the next field; here 1021
    // deletes, so Tab must not lead to its question.
    user::Key(Qt::Key_Tab);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    prompt.Answer(IDNO);
    Click(1022);
    // No leaves the chooser open, which the second click relies on.
    EXPECT_EQ(doc.m_bCutFreeRequest, 0);
    prompt.Answer(IDYES);
    Click(1022);
    EXPECT_EQ(doc.m_bCutFreeRequest, 1);
    // The dialog ends as rejected, so the flag in the document is what tells that a new
    // registration is wanted.
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(CutFreeChooser, CorrectionCaptionsOfferTheChoiceOnly)
{
    CSuuti& d = Open("フチなし印刷位置変更");
    EXPECT_EQ(d.windowTitle(), U("フチなし印刷位置変更"));
    // In this mode the buttons for the mark, deletion and a new registration are shrunk to no
    // width.
    EXPECT_EQ(d.Control(1018)->width(), 0);
    EXPECT_EQ(d.Control(1021)->width(), 0);
    EXPECT_EQ(d.Control(1022)->width(), 0);
    Click(1);
    // OK without a pick hands back the combination selected at opening, the first Ａ４ record.
    EXPECT_EQ(CutFreeItemOf(22, d.m_strListChoice), J("普通紙"));
}

// Stands outside the fixture, whose SetUp would write the file that has to be absent here.
TEST(CutFreeChooserEmpty, NoFileEndsWithItsMessage)
{
    CDravinelViewState view;
    CDravinelDoc doc;
    doc.SetView(&view);
    QFile::remove(ToQString(CutFreeFilePath()));
    ScriptedPrompt prompt;
    KeypadContext ctx;
    ctx.pDoc = &doc;
    CSuuti d(ctx);
    d.m_strCaption = J("フチなし設定選択");
    d.m_strListKey = "\t\t\t";
    d.OnInitDialog();
    d.show();
    user::Click(d.Control(1));
    EXPECT_EQ(prompt.Last(), U("選択肢がなくなった項目があるので\n選択画面を終了します"));
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.m_strListChoice.IsEmpty());
}

} // namespace
