/*
 * Checks how a merge file becomes cells, item count and record selection, and what remains when
 * reading fails. Each read test stores a path in m_strMergeFile, calls ReadMergeFile and compares
 * its result, the cells, the view state and the prompts. Result 0 is a completed read, 1 no file
 * set, 2 a missing file, 3 one that cannot be opened and 5 refused content. The last test covers
 * ClearMergeData, which empties the same state.
 */
#include "MergeFixture.h"

namespace {

// Compared as a whole, line breaks included, so a change to the wording of the notice must be made
// here too.
const char kNotice[] = "このファイルで指定の差込ファイルは\nルポカ形式ではないので\n差込項目数の情報がありません。"
                       "\n\n差込枠の必要最小値で設定したので\n「差込設定画面」で正しい項目数を指定してください。";

} // namespace

class ReadMergeFile : public MergeFixture {
protected:
    // Merge data that a failed read must leave exactly as they are.
    void LoadPrevious()
    {
        // One record of three items. In the selection "01" character 0 is the selected-only
        // switch, here off, and character 1 marks record 1.
        SetCells({"old1", "old2", "old3"}, 3);
        doc.m_bMergeCountFixed = 1;
        view.m_bFirstRecordNames = 1;
        view.SetRecordSelection("01");
        view.m_nMergeRecord = 1;
    }
    void ExpectPrevious()
    {
        EXPECT_EQ(Cells(), (QStringList{"old1", "old2", "old3"}));
        EXPECT_EQ(view.m_nMergeItems, 3);
        EXPECT_EQ(doc.m_bMergeCountFixed, 1);
        EXPECT_EQ(view.m_bFirstRecordNames, 1);
        EXPECT_EQ(view.m_bMergeLoaded, 1);
        EXPECT_STREQ(view.m_strRecordSelection.GetString(), "01");
    }
};

TEST_F(ReadMergeFile, OwnFileWithItemNames)
{
    // The header's last four digits give the item count and the 1 after the second @ says that the
    // first record holds item names. Four cells at 2 items make 2 records, as the names row counts
    // too, so the selection is "000": the switch and two marks.
    const QByteArray cp932 = QByteArray(J("Lupo@Sasikomi@1@@@@@@0002\r\n名前\r\n住所\r\n山田\r\n東京\r\n").GetString());
    doc.m_strMergeFile = WriteFile("names.zxt", cp932);

    EXPECT_EQ(doc.ReadMergeFile(FALSE), 0);
    EXPECT_EQ(Cells(), (QStringList{"名前", "住所", "山田", "東京"}));
    EXPECT_EQ(view.m_nMergeItems, 2);
    EXPECT_EQ(view.GetMergeRecordCount(), 2);
    EXPECT_EQ(view.m_bFirstRecordNames, 1);
    EXPECT_EQ(doc.m_bMergeCountFixed, 1);
    EXPECT_EQ(view.m_bMergeLoaded, 1);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "000");
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(ReadMergeFile, Utf8FileFromAnotherProgramReadsAsItsText)
{
    // As a spreadsheet saves it: a BOM, the own header, names with characters of both planes.
    const QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromUtf8("Lupo@Sasikomi@1@@@@@@0002\r\n名前\r\n住所\r\n"
                                                            "髙橋①\r\n～東京\r\n").toUtf8();
    // The characters 髙, ① and the full-width ～ exist in code page 932, so this text is accepted,
    // unlike 鷗 in the damaged files below. The BOM must not hide the header, or the item count
    // would be lost.
    doc.m_strMergeFile = WriteFile("utf8.zxt", utf8);
    EXPECT_EQ(doc.ReadMergeFile(FALSE), 0);
    EXPECT_EQ(Cells(), (QStringList{"名前", "住所", "髙橋①", "～東京"}));
    EXPECT_EQ(view.m_nMergeItems, 2);
    EXPECT_EQ(view.m_bFirstRecordNames, 1);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(ReadMergeFile, ForeignFileTakesItsCountFromTheFrames)
{
    // Without a header the count is the smallest that serves the frames, here 2 for the image's
    // item. Three cells then make 2 records, the last one short, and the count is not marked as
    // fixed.
    AddText(1 + 10 * 1);     // item 1
    AddImage(10 + 20000);    // merge image of item 2
    doc.m_strMergeFile = WriteFile("plain.txt", "a\r\nb\r\nc");

    EXPECT_EQ(doc.ReadMergeFile(FALSE), 0);
    EXPECT_EQ(Cells(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(view.m_nMergeItems, 2);
    EXPECT_EQ(view.GetMergeRecordCount(), 2);
    EXPECT_EQ(doc.m_bMergeCountFixed, 0);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "000");
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8(kNotice)});

    // Quiet: no notice. In the merge setup screen the user is asked for the count instead.
    prompt.Clear();
    EXPECT_EQ(doc.ReadMergeFile(TRUE), 0);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    host.m_iMode = 11;
    EXPECT_EQ(doc.ReadMergeFile(FALSE), 0);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_TRUE(host.Has("ApplyMergeItemCount(1)"));
}

TEST_F(ReadMergeFile, StoredFormsAreDecodedAgainstTheDocumentFolder)
{
    WriteFile("rel.zxt", "Lupo@Sasikomi@0@@@@@@0001\r\nx\r\n");
    for (const char* stored : {">rel.zxt", "?>rel.zxt"}) {
        // Both stored forms must lead to the same file in the document folder.
        doc.m_strMergeFile = stored;
        EXPECT_EQ(doc.ReadMergeFile(FALSE), 0) << stored;
        EXPECT_EQ(Cells(), QStringList{"x"});
    }
    doc.m_strMergeFile.Empty();
    EXPECT_EQ(doc.ReadMergeFile(FALSE), 1);
}

TEST_F(ReadMergeFile, DamagedFilesLeaveTheMergeDataAsTheyWere)
{
    QDir(dir.path()).mkdir("folder.zxt");
    // Each file fails for its own reason: "short" has two cells where one record needs 3,
    // "badcount" has a letter among the count digits, "toomany" exceeds 999 items, and "lacks"
    // holds U+9DD7, which code page 932 cannot express.
    const struct {
        const char* name;
        QByteArray bytes;      // null: no file is written
        int result;
        const char* message;
    } cases[] = {
        {"folder.zxt", QByteArray(), 3, "ファイルを開くことができません。"},
        {"empty.zxt", QByteArray(""), 5, "差し込むデータがありません。"},
        {"header.zxt", "Lupo@Sasikomi@0@@@@@@0002\r\n", 5, "このファイルはデータがありません。"},
        {"short.zxt", "Lupo@Sasikomi@0@@@@@@0003\r\na\r\nb\r\n", 5, "差込ファイルが不正です"},
        {"badcount.zxt", "Lupo@Sasikomi@0@@@@@@0a03\r\na\r\n", 5, "差込ファイルが不正です"},
        {"toomany.zxt", "Lupo@Sasikomi@0@@@@@@1200\r\na\r\n", 5,
         "差込項目数が多すぎます。\n差込項目数は999までです。"},
        {"lacks.txt", QString::fromUtf8("鷗外\r\nb\r\n").toUtf8(), 5,
         "この差込ファイルには、コードページ932（Shift_JIS）で表せない文字があるので\n読み込みませんでした。\n"
         "次の文字を直してから、もう一度読み込んで下さい。\n\n1 行目：<U+9DD7>\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so that damage done by one case does not show up in the next.
        LoadPrevious();
        prompt.Clear();
        // Tests for null, not for empty: QByteArray("") is empty but not null, so empty.zxt is
        // written, while folder.zxt stays the directory made above.
        doc.m_strMergeFile = c.bytes.isNull() ? Cp(dir.path() + "/" + c.name)
                                              : WriteFile(c.name, c.bytes);
        EXPECT_EQ(doc.ReadMergeFile(FALSE), c.result);
        // Must stop the test on failure, because the checks below read the last message.
        ASSERT_EQ(prompt.Messages().size(), 1);
        // The refused file is named by its path after the message.
        EXPECT_TRUE(prompt.Last() == QString::fromUtf8(c.message)
                    || prompt.Last() == QString::fromUtf8(c.message) + ToQString(doc.m_strMergeFile))
            << prompt.Last().toStdString();
        ExpectPrevious();
    }
}

TEST_F(ReadMergeFile, MissingFileKeepsDataAndSettingAndTellsWhereItLooked)
{
    LoadPrevious();
    doc.m_strMergeFile = ">gone.zxt";
    // The quiet flag holds back the item count notice but not this message. It shows the resolved
    // path, while the setting keeps its stored form.
    EXPECT_EQ(doc.ReadMergeFile(TRUE), 2);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("差込印刷に設定されている次のファイルがありません。")));
    EXPECT_TRUE(prompt.Last().endsWith(dir.path() + "/gone.zxt"));
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), ">gone.zxt");
    ExpectPrevious();

    // Pasted-over data and the merge setup screen are told nothing.
    prompt.Clear();
    view.m_nMergeSource = 2;
    EXPECT_EQ(doc.ReadMergeFile(FALSE), 2);
    // Set back first, so that the next read is silent because of the input mode alone.
    view.m_nMergeSource = 0;
    host.m_iMode = 11;
    EXPECT_EQ(doc.ReadMergeFile(FALSE), 2);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    ExpectPrevious();
}

TEST_F(ReadMergeFile, ClearKeepsOrResetsTheSource)
{
    AddText(1 + 10 * 4);
    SetCells({"a"}, 1);
    view.m_nMergeSource = 1;
    doc.m_bMergeDirty = 1;
    view.m_nMergeRecord = 3;
    view.SetRecordSelection("0101");
    // TRUE keeps the source and the unsaved mark. The item count comes from the frames again, 4
    // for the frame of item 4, and the selection shrinks to its switch.
    doc.ClearMergeData(TRUE);
    EXPECT_TRUE(doc.m_saMergeCells.IsEmpty());
    EXPECT_EQ(view.m_nMergeItems, 4);
    EXPECT_EQ(view.m_nMergeRecord, 1);
    EXPECT_EQ(view.m_bMergeLoaded, 0);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "0");
    EXPECT_EQ(view.m_nMergeSource, 1);
    EXPECT_EQ(doc.m_bMergeDirty, 1);
    EXPECT_TRUE(host.Has("ResetMergeListPages()"));
    // The data are already gone, so this call shows only what FALSE adds: the source and the
    // unsaved mark are reset.
    doc.ClearMergeData(FALSE);
    EXPECT_EQ(view.m_nMergeSource, 0);
    EXPECT_EQ(doc.m_bMergeDirty, 0);
}
