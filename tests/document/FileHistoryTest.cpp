// The file history: order, length, removal, clearing, a file that cannot be read, and the
// history list command.
#include "document/FileHistory.h"
#include "FileFixture.h"
#include "platform/core/Profile.h"


class FileHistory : public FileFixture {
protected:
    void SetUp() override
    {
        QFile::remove(ToQString(path));
        profile::WriteInt("op_2", 11111050);
    }
    QStringList Entries()
    {
        CStringArray list;
        UpdateFileHistory(1, CString(), &list);
        QStringList out;
        for (const CString& s : list)
            out << ToQString(s);
        return out;
    }
    const CString path = GetFolderPath(4) + "luporieki.lrf";
};

TEST_F(FileHistory, NewestFirstEachOnceCaseSensitive)
{
    CStringArray list;
    EXPECT_EQ(UpdateFileHistory(1, CString(), &list), 1);
    for (const char* p : {"/d/a.zlw", "/d/b.zlw", "/d/A.zlw", "/d/a.zlw"})
        EXPECT_EQ(UpdateFileHistory(2, p, nullptr), 0);
    EXPECT_EQ(Entries(), (QStringList{"/d/a.zlw", "/d/A.zlw", "/d/b.zlw"}));
    EXPECT_EQ(ReadBytes(path), "/d/a.zlw\r\n/d/A.zlw\r\n/d/b.zlw\r\n");

    EXPECT_EQ(UpdateFileHistory(3, "/d/A.zlw", nullptr), 0);
    EXPECT_EQ(Entries(), (QStringList{"/d/a.zlw", "/d/b.zlw"}));
    EXPECT_EQ(UpdateFileHistory(4, CString(), nullptr), 0);
    EXPECT_EQ(Entries(), QStringList{});
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(UpdateFileHistory(0, "/x", nullptr), 0);
}

TEST_F(FileHistory, TheLengthComesFromTheOptionWord)
{
    profile::WriteInt("op_2", 11111003);
    for (const char* p : {"/1", "/2", "/3", "/4"})
        UpdateFileHistory(2, p, nullptr);
    EXPECT_EQ(Entries(), (QStringList{"/4", "/3", "/2"}));
    EXPECT_EQ(FileHistoryLength(11111050), 50);
}

TEST_F(FileHistory, AHistoryThatCannotBeReadIsLeftAsItIs)
{
    // Something that exists under the history's name but cannot be read as a file.
    QDir().mkpath(ToQString(path));
    WriteBytes(path + "/inside", "keep");
    CStringArray list;
    EXPECT_EQ(UpdateFileHistory(1, CString(), &list), 1);
    EXPECT_EQ(UpdateFileHistory(2, "/d/new.zlw", nullptr), 2);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイル履歴を更新できませんでした。\n"));
    EXPECT_EQ(UpdateFileHistory(3, "/d/new.zlw", nullptr), 2);
    EXPECT_EQ(ReadBytes(path + "/inside"), "keep");
    QDir(ToQString(path)).removeRecursively();
}

TEST_F(FileHistory, ClearingAsksFirst)
{
    UpdateFileHistory(2, "/d/a.zlw", nullptr);
    prompt.Answer(IDNO);
    EXPECT_FALSE(ConfirmClearFileHistory());
    EXPECT_EQ(Entries().size(), 1);
    prompt.Answer(IDYES);
    EXPECT_TRUE(ConfirmClearFileHistory());
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイル履歴の一覧を全て削除しますか。"));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(FileHistory, TheListOpensADocumentOrOffersToForgetIt)
{
    NewText({0, 0, 100, 100}, "a");
    dialogs.Answer(docs + "listed.zlw");
    ASSERT_TRUE(view.SaveDocument(TRUE));
    UpdateFileHistory(2, docs + "gone.zlw", nullptr);
    EXPECT_EQ(Entries(), (QStringList{ToQString(docs + "gone.zlw"), ToQString(docs + "listed.zlw")}));

    host.historyChoice = docs + "listed.zlw";
    view.OnFileHistoryList();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(Entries().front(), ToQString(docs + "listed.zlw"));

    host.historyChoice = docs + "gone.zlw";
    prompt.Answer(IDYES);
    view.OnFileHistoryList();
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("指定のフォルダには該当するファイルがないか")));
    EXPECT_EQ(Entries(), QStringList{ToQString(docs + "listed.zlw")});
}

// The history is one path a line: a document whose name holds a line break opens and saves, and
// the history neither takes it nor breaks it into other paths.
TEST_F(FileHistory, APathWithALineBreakIsNotRecorded)
{
    UpdateFileHistory(2, docs + "kept.zlw", nullptr);
    const QByteArray before = ReadBytes(path);
    for (const char* name : {"a\nb.zlw", "a\rb.zlw", "a\r\nb.zlw"}) {
        const CString file = docs + name;
        NewText({0, 0, 100, 100}, "line");
        dialogs.Answer(file);
        ASSERT_TRUE(view.SaveDocument(TRUE)) << name;
        EXPECT_TRUE(FileExists(file)) << name;
        EXPECT_EQ(view.OpenDocument(file), 0) << name;
        view.AddToFileHistory(file);
        EXPECT_EQ(UpdateFileHistory(2, file, nullptr), 0) << name;
        EXPECT_EQ(ReadBytes(path), before) << name;
        EXPECT_EQ(UpdateFileHistory(3, file, nullptr), 0) << name;
        EXPECT_EQ(ReadBytes(path), before) << name;
        QFile::remove(ToQString(file));
    }
    EXPECT_EQ(Entries(), QStringList{ToQString(docs + "kept.zlw")});
}
