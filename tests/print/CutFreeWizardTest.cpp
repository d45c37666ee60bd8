// The borderless registration's window-free steps: the poster code and the measurement sheet's
// job of each paper, the names, the test of the printer's offsets and the texts around them.
#include "print/CutFreeWizard.h"

#include "paper/CutFreeRecord.h"
#include "platform/core/TextCodec.h"

#include <QString>
#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the borderless-printing helpers through plain calls, with no window, document or printer
// set up. Most of the name data is one tab-separated string of four fields: printer, overflow
// amount, paper name and quality. That string is split, reported on, renamed and stored in a
// record by the functions under test. Q turns their results into QString so that they compare with
// UTF-8 literals. The tests share no state and can run in any order.
QString Q(const CString& s) { return ToQString(s); }

TEST(CutFreeWizard, PosterSheetAndJobOfEachPaper)
{
    struct Case {
        int paperCode, paperIndex, posterCode, pages;
        // The sizes are rounded to whole units: 210 mm is 210 / 25.4 * 600 = 4960.6, hence 4961
        // for Ａ４.
        int width, length;   // 1/600 inch, portrait
    };
    // A poster code is the paper index * 100000 + 10202: index 4 gives 410202, and index 20 gives
    // 2010202, one digit longer.
    const Case cases[] = {
        {9, 4, 410202, 1, 4961, 7016},        // Ａ４: paper index in digits 6-7, not 7-8
        {8, 3, 310202, 1, 7016, 9921},        // Ａ３
        {43, 20, 2010202, 1, 2362, 3496},     // ハガキ
        {291, 21, 2110202, 2, 2102, 3000},    // Ｌ版: two pages
        {1000, 31, 3110202, 2, 1299, 2149},   // 名刺単票: two pages
        {258, 13, 1310202, 1, 7772, 11410},   // Ａ３ノビ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperCode);
        // The later calls take this index, so a mismatch ends the test here instead of failing on
        // every line after it.
        ASSERT_EQ(GetCutFreePaperInfo(c.paperCode, 0), c.paperIndex);
        EXPECT_EQ(cutfree::PosterCodeOf(c.paperIndex), c.posterCode);
        EXPECT_EQ(cutfree::SheetPagesOf(c.paperIndex), c.pages);
        EXPECT_EQ(Q(cutfree::JobTextOf(c.paperCode, "Photo")),
                  QString::fromUtf8("KattoFuyou@%1@Photo@はみ出し量@用紙名").arg(c.pages));
        int w = 0, l = 0;
        cutfree::SheetSizeOf(c.paperCode, 1, &w, &l);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(l, c.length);
        cutfree::SheetSizeOf(c.paperCode, 2, &w, &l);
        EXPECT_EQ(w, c.length) << "landscape exchanges the two";
        EXPECT_EQ(l, c.width);
    }
}

TEST(CutFreeWizard, NamesPartNeedsFourFields)
{
    CString names[4];
    // Two tabs make only three fields, which is refused just like an empty string.
    EXPECT_FALSE(cutfree::SplitNames(CString("Photo\t") + J("標準") + "\t" + J("光沢"), names));
    EXPECT_FALSE(cutfree::SplitNames(CString(), names));
    ASSERT_TRUE(cutfree::SplitNames(CString("Photo\t") + J("右端") + "\t" + J("光沢") + "\t" + J("きれい"), names));
    EXPECT_EQ(names[0], CString("Photo"));
    EXPECT_EQ(Q(names[1]), QString::fromUtf8("右端"));
    EXPECT_EQ(Q(names[2]), QString::fromUtf8("光沢"));
    EXPECT_EQ(Q(names[3]), QString::fromUtf8("きれい"));
    // The report names the paper, the quality and the overflow, in that order.
    EXPECT_EQ(Q(cutfree::RegisteredReport(CString("Photo\t") + J("右端") + "\t" + J("光沢") + "\t" + J("きれい"))),
              QString::fromUtf8("次のように登録しました。\r\n\r\n用紙識別名；　光沢\r\n印刷品質　：　きれい\r\n"
                                "はみ出し量：　右端\n\nメニュー「ポスター印刷」「ポスター印刷設定」の画面で\n"
                                "「カット不要印刷に設定する」にチェック\n「設定データ変更」で呼び出せます。"));
}

TEST(CutFreeWizard, ProvisionalFixTakesTheFirstFreeNumber)
{
    const CString names = CString("Photo\t") + J("標準") + "\t" + J("△取りあえずの新規登録") + "\t" + J("標準");
    std::set<QString> taken;
    // The predicate is handed the whole four-field string, not just the paper name, so the entries
    // in taken must be complete too. It captures by reference and therefore sees names inserted
    // later.
    auto isTaken = [&taken](const CString& candidate) { return taken.count(ToQString(candidate)) > 0; };
    EXPECT_EQ(Q(cutfree::ProvisionalFixName(names, isTaken)), QString::fromUtf8("取りあえずの新規登録を修正_(1)"));
    taken.insert(QString::fromUtf8("Photo\t標準\t取りあえずの新規登録を修正_(1)\t標準"));
    taken.insert(QString::fromUtf8("Photo\t標準\t取りあえずの新規登録を修正_(2)\t標準"));
    EXPECT_EQ(Q(cutfree::ProvisionalFixName(names, isTaken)), QString::fromUtf8("取りあえずの新規登録を修正_(3)"));
    EXPECT_EQ(Q(cutfree::WithPaperName("a\tb", "x")), QStringLiteral("a\tb\tx\t")) << "a short part is padded";
}

TEST(CutFreeWizard, OffsetsThatStayAsAtNormalPrinting)
{
    // Normal offsets 71 and -3 (stored "-0003").
    const CString record = ComposeCutFreeRecord("113", 4, 600, 0, 0, 0, 0, 0, 71, -3, nullptr, "P\ta\tb\tc", CString());
    struct Case {
        int x, y;
        BOOL normal;
    };
    // One matching axis is enough: (71, 0) counts as normal through x alone, (0, -3) through y
    // alone. The sign matters, so (-71, 3) matches neither.
    const Case cases[] = {{71, -3, TRUE}, {71, 0, TRUE}, {0, -3, TRUE}, {0, 0, FALSE}, {-71, 3, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(cutfree::OffsetsLookNormal(record, c.x, c.y), c.normal) << c.x << ", " << c.y;
}

TEST(CutFreeWizard, PrinterInstructions)
{
    EXPECT_TRUE(Q(cutfree::BorderlessPrintingText(J("標準"), J("きれい"))).contains(QString::fromUtf8("「標準」（変更しない）")));
    const QString other = Q(cutfree::BorderlessPrintingText(J("右端"), J("きれい")));
    EXPECT_TRUE(other.contains(QString::fromUtf8("はみ出し量を「右端」\n")));
    EXPECT_TRUE(other.contains(QString::fromUtf8("印刷品質を「きれい」（先ほどと同じ）")));
    EXPECT_TRUE(Q(cutfree::NormalPrintingText(J("精細"))).contains(QString::fromUtf8("２，印刷品質を「精細」\n\n")));
    // The pair pins both sides of the switch: the recommendation is absent at 34 and present at
    // 35.
    EXPECT_FALSE(Q(cutfree::ProvisionalRenamedReport(J("x"), 34)).contains(QString::fromUtf8("お薦め")));
    EXPECT_TRUE(Q(cutfree::ProvisionalRenamedReport(J("x"), 35)).contains(QString::fromUtf8("お薦め")));
}

} // namespace
