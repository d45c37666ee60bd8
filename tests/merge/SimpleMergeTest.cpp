#include "MergeFixture.h"

#include "merge/SimpleMerge.h"

class SimpleMerge : public MergeFixture {
protected:
    QStringList Pieces() const
    {
        QStringList out;
        for (const CString& c : doc.m_saPlacePieces)
            out << ToQString(c);
        return out;
    }
    static CString Lines(int n)
    {
        CString text;
        for (int i = 1; i <= n; ++i)
            text.AppendFormat(i == 1 ? "L%d" : "\r\nL%d", i);
        return text;
    }
};

TEST_F(SimpleMerge, CutsByWidthWithoutSplittingACharacter)
{
    const struct {
        const char* text;
        int width;
        QStringList pieces;
    } cases[] = {
        {"ABあいC", 4, {"ABあ", "いC"}},
        {"あい", 1, {"あ", "い"}},
        {"AあB", 2, {"A", "あ", "B"}},
        {"ABあ", 3, {"AB", "あ"}},
        {"ab\r\ncd", 3, {"abc", "d"}},       // line breaks are removed first
        {"abc", 0, {"a", "b", "c"}},         // a width below 1 counts 1
        {"abc", -5, {"a", "b", "c"}},
        {"ソ表ポァ", 4, {"ソ表", "ポァ"}},     // trail bytes 0x5C, 0x7C, 0x40
        {"", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        doc.m_saPlacePieces.Add("stale");
        EXPECT_EQ(doc.SplitTextByWidth(2, J(c.text), c.width), 0);
        EXPECT_EQ(Pieces(), c.pieces);
    }
}

TEST_F(SimpleMerge, CutsByLinesAndReportsTooManyOrLongLines)
{
    doc.m_nFrameLimit = 4;
    EXPECT_EQ(doc.SplitTextByLines(1, 2, Lines(5)), 0);
    EXPECT_EQ(Cells(), (QStringList{"L1\r\nL2", "L3\r\nL4", "L5"}));
    EXPECT_EQ(doc.SplitTextByLines(1, 0, Lines(3)), 0);    // below 1 counts 1
    EXPECT_EQ(Cells(), (QStringList{"L1", "L2", "L3"}));

    // One line per record: more than 100 records are reported, but all are built.
    EXPECT_EQ(doc.SplitTextByLines(1, 1, Lines(100)), 0);
    EXPECT_EQ(doc.SplitTextByLines(1, 1, Lines(101)), 101000);
    EXPECT_EQ(doc.m_saMergeCells.GetSize(), 101);
    // Other splits are measured against the frame limit, then against lines over 150 bytes.
    EXPECT_EQ(doc.SplitTextByLines(1, 2, Lines(9)), 5000);
    const CString longLine(CString('x', 151));
    EXPECT_EQ(doc.SplitTextByLines(1, 2, "a\r\n" + longLine), 2);
    EXPECT_EQ(doc.SplitTextByLines(1, 2, "a\r\n" + CString('x', 150)), 0);

    // Placement pieces: empty lines become a full-width space.
    EXPECT_EQ(doc.SplitTextByLines(2, 1, "a\r\n\r\nb"), 0);
    EXPECT_EQ(Pieces(), (QStringList{"a", QString::fromUtf8("　"), "b"}));
    EXPECT_EQ(doc.SplitTextByLines(2, 1, Lines(5)), 5000);
    EXPECT_EQ(doc.SplitTextByLines(2, 1, "a\r\n" + longLine), 2);
    EXPECT_EQ(doc.SplitTextByLines(1, 1, ""), 0);
    EXPECT_TRUE(doc.m_saMergeCells.IsEmpty());
}

TEST_F(SimpleMerge, SplitSettingsMoveBetweenModes)
{
    // Never set up: 2 characters, 1 line, by lines for a text of several lines.
    EXPECT_EQ(SimpleMergeCode::Chosen(12345, 3), 170029);
    EXPECT_EQ(SimpleMergeCode::Chosen(-40, 1), 120029);
    // A code already set up keeps its split settings.
    EXPECT_EQ(SimpleMergeCode::Chosen(380050, 1), 380059);

    // 行ごとに分割 → 文字数で分割 → 行ごとに分割 with the linked line length returns to mode 8.
    int code = 180059;                          // mode 8
    code = SimpleMergeCode::SplitByChars(code);
    EXPECT_EQ(GetDigits(5, 5, code), 3);
    code = SimpleMergeCode::SplitByLines(code);
    EXPECT_EQ(GetDigits(5, 5, code), 8);
    EXPECT_EQ(GetDigits(5, 5, SimpleMergeCode::SplitByLines(20059)), 7);
    EXPECT_EQ(GetDigits(6, 8, SimpleMergeCode::SplitByLines(20059)), 1);
    EXPECT_EQ(SimpleMergeCode::SplitByChars(30059), 30059);

    EXPECT_EQ(GetDigits(2, 4, SimpleMergeCode::WithSplitValue(20009, FALSE, 1500)), 999);
    EXPECT_EQ(GetDigits(6, 8, SimpleMergeCode::WithSplitValue(20009, TRUE, 0)), 1);
    EXPECT_EQ(SimpleMergeCode::MinLinesPerRecord(270009, 101), 3);
    EXPECT_EQ(SimpleMergeCode::MinLinesPerRecord(170009, 0), 1);
}

TEST_F(SimpleMerge, BuildsRecordsFromTheFramesOwnText)
{
    // Eight full-width characters chosen as simple merge frame: 2 half-width units per piece.
    AddText(0, J("一二三四五六七八"));
    Select(0);
    doc.m_iMergeCode = SimpleMergeCode::Chosen(0, 1);
    doc.m_strMergeFile = "/elsewhere/data.zxt";
    view.m_nMergeSource = 0;
    EXPECT_EQ(doc.BuildSimpleMergeData(-1), 0);
    EXPECT_EQ(doc.m_saMergeCells.GetSize(), 8);
    EXPECT_EQ(Cells().first(), QString::fromUtf8("一"));
    EXPECT_EQ(view.m_nMergeItems, 1);
    EXPECT_EQ(view.m_nMergeRecord, 1);
    EXPECT_EQ(view.m_bMergeLoaded, 1);
    EXPECT_TRUE(doc.m_strMergeFile.IsEmpty());          // the merge file was released
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "000000000");

    // Rebuilding the same frame with other settings keeps the marks of remaining records.
    view.SetRecordSelection("011000001");
    doc.m_iMergeCode = SimpleMergeCode::WithSplitValue(doc.m_iMergeCode, FALSE, 4);
    doc.BuildSimpleMergeData(-1);
    EXPECT_EQ(Cells(), (QStringList{QString::fromUtf8("一二"), QString::fromUtf8("三四"),
                                    QString::fromUtf8("五六"), QString::fromUtf8("七八")}));
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "01100");

    // By lines, from a frame of the list.
    CHText* text = AddText(9 + 10 * 2 + 70000 + 100000 * 2, Lines(5));
    (void)text;
    doc.BuildSimpleMergeData(1);
    EXPECT_EQ(Cells(), (QStringList{"L1\r\nL2", "L3\r\nL4", "L5"}));
}

TEST_F(SimpleMerge, UnsavedPastedDataGoOnlyAfterTheQuestion)
{
    AddText(SimpleMergeCode::Chosen(0, 3), Lines(3));
    Select(0);
    SetCells({"pasted", "cells"}, 2);
    doc.m_bMergeDirty = 1;
    view.m_nMergeSource = 1;
    prompt.Answer(IDCANCEL);
    EXPECT_EQ(doc.BuildSimpleMergeData(-1), 1);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("差し込みデータが新規に作成されています。")));
    EXPECT_EQ(Cells(), (QStringList{"pasted", "cells"}));
    EXPECT_EQ(view.m_nMergeItems, 2);
    EXPECT_EQ(doc.m_bMergeDirty, 1);

    prompt.Answer(IDNO);
    EXPECT_EQ(doc.BuildSimpleMergeData(-1), 0);
    EXPECT_EQ(Cells(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(doc.m_bMergeDirty, 0);
}

TEST_F(SimpleMerge, ChoosingTheSimpleMergeFrame)
{
    AddText(0, Lines(3));
    AddText(1 + 10 * 1);
    Select(0);
    view.CheckSimpleMergeFrame();
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("通常の差込枠との混在はできません")});
    EXPECT_EQ(doc.m_iMergeCode, 0);
    EXPECT_TRUE(doc.m_saMergeCells.IsEmpty());
}

TEST_F(SimpleMerge, OnlyOneSimpleMergeFrameAndTurningItOff)
{
    AddText(0, Lines(3));
    AddText(0, "other");
    Select(0);
    view.CheckSimpleMergeFrame();
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(doc.m_iMergeCode, 170029);
    EXPECT_EQ(static_cast<CHText*>(doc.m_paFrames[0])->m_iMergeCode, 170029);
    EXPECT_EQ(Cells(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(view.m_nMergeRecord, 1);

    Select(1);
    view.CheckSimpleMergeFrame();
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("簡易差込枠は１つしか設定できません")});
    EXPECT_EQ(doc.m_iMergeCode, 0);
    EXPECT_EQ(doc.m_saMergeCells.GetSize(), 3);

    // Off again: the split settings stay in the code, the records go.
    Select(0);
    view.CheckSimpleMergeFrame();
    EXPECT_EQ(doc.m_iMergeCode, 170020);
    EXPECT_TRUE(doc.m_saMergeCells.IsEmpty());
    EXPECT_EQ(view.m_nMergeRecord, 0);
}
