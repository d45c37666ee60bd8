// What the main window says when it cannot do what was asked: a file it could not write is named
// with the reason, and a close refused during a pick names the pick the user is in.
#include "view/MainWindowFixture.h"

#include "document/FolderPaths.h"
#include "document/ScriptedFileDialogs.h"
#include "resources/CommandIds.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class RefusalMessages : public MainWindowFixture {};

// A folder standing at the copy file's path makes each write of it fail. The cases share one
// document and run in order, the first two meeting the same obstacle.
TEST_F(RefusalMessages, AFileThatCannotBeWrittenIsNamedWithTheReason)
{
    const QString copyPath = ToQString(GetFolderPath(3) + "TempCopy.zlt");
    const QString copyFailed = U("枠のコピーファイル「") + copyPath +
                               U("」を書き込めませんでした。\n同じ名前のフォルダがあります。");
    QTemporaryDir dir;
    // The parent folders are never created, so the last case fails for a different reason than the
    // first two.
    const QString missing = dir.filePath("no/such/list.zxt");
    ScriptedFileDialogs files;
    struct Case {
        const char* name;
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"編集/コピー with a folder at the copy file",
         [&] {
             AddText(RECT{100, 100, 900, 500});
             Select(0);
             ASSERT_TRUE(Run(ID_EDIT_COPY));
         },
         copyFailed},
        {"新規作成 resets the copy file",
         [&] { ASSERT_TRUE(Run(ID_FILE_NEW)); },
         copyFailed},
        {"差込データを保存 into a folder that is not there",
         [&] {
             MergeRecords(2);
             files.Answer(FromQString(missing));
             ASSERT_TRUE(Run(32892));
         },
         U("差込データファイル「") + missing + U("」を書き込めませんでした。\n書き込む先のフォルダがありません。")},
    };
    // A leftover copy file would keep mkpath from making a folder of that name.
    QFile::remove(copyPath);
    ASSERT_TRUE(QDir().mkpath(copyPath));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases expect the same text; without clearing, the second could pass on the
        // first one's message.
        prompt.Clear();
        // A failed ASSERT inside act leaves only the lambda, so the message check below still
        // runs.
        c.act();
        EXPECT_TRUE(prompt.Messages().contains(c.message)) << prompt.Messages().join(" | ").toStdString();
    }
    // The obstacle has to go, or later copies in this folder would fail too.
    QDir().rmdir(copyPath);
}

TEST_F(RefusalMessages, ClosingDuringAPickNamesThePick)
{
    ScriptedNumberPad pad;
    struct Case {
        const char* name;
        unsigned command;
        bool selected;        // the pick starts from a selected frame
        const char* amount;   // asked by the amount picks
        const char* pick;
    };
    // Several commands share a pick name, so the message is checked against the pick, not the
    // command's own title.
    const Case cases[] = {
        {"左端を揃える", 32936, true, nullptr, "今の枠に揃える"},
        {"幅と高さを揃える", 32944, true, nullptr, "今の枠に揃える"},
        {"中心点を揃える", 33016, true, nullptr, "今の枠に揃える"},
        {"下側へ均等に", 33020, true, nullptr, "今の枠に並べる"},
        {"右隣に 上端を揃えて", 32945, true, nullptr, "今の枠に並べる"},
        {"文字飾り・書式コピー（置換）", 33133, true, nullptr, "文字飾り・書式コピー（置換）"},
        {"幅を増減", 32953, false, "5.0", "指定量だけ変更"},
    };
    AddText(RECT{100, 100, 900, 500});
    AddText(RECT{1500, 1500, 2300, 2000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selected) {
            Select(0);
        } else {
            // The rows before leave a frame current; -1 clears it for a pick that starts without
            // one.
            doc().m_iCurFrame = -1;
        }
        // The answer is queued first because the keypad asks while the command runs.
        if (c.amount)
            pad.Answer(c.amount);
        ASSERT_TRUE(Run(c.command));
        // This has to stop the test: with no pick pending, the close below could go through and
        // take away the window the other rows need.
        ASSERT_EQ(pane->m_iMode, 5) << "the pick waits for a frame";
        prompt.Clear();
        EXPECT_FALSE(frame->close());
        EXPECT_TRUE(frame->isVisible());
        const QString pick = U(c.pick);
        // Comparing the whole list also proves that the refused close showed exactly one box.
        EXPECT_EQ(prompt.Messages(), QStringList{U("「") + pick + U("」の枠の指定中なので実行できません。\n"
                                                              "Escキーを押すと「") + pick + U("」を中断します。")});
        view->setFocus();
        user::Key(Qt::Key_Escape);
        // Back in mode 0, the next row can start its own pick in the same window.
        EXPECT_EQ(pane->m_iMode, 0) << "Esc ends the pick, as the message says";
    }
}

} // namespace
