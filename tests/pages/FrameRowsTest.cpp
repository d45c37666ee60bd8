// The position, size and margin rows of the frame operation page through the real main window:
// large positions keep their ten-thousands apart, margin keypads and spins, the copy buttons and
// "一括変更" as one undo step, capped by the smallest side's limit.
#include "PropertyPageWindow.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DocumentFixture.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "pages/Page3.h"
#include "paper/Placement.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FrameRows : public PropertyPageWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSheetPage(2));
        page = pane->m_pSheet->Page3();
        doc->m_rcFrame = RECT{960, 960, 4800, 2880};
        doc->m_strText = J("あいうえお");
        ASSERT_EQ(doc->CreateFrame(100), 0);
        text = doc->m_paFrames.GetSize() - 1;
        Select();
        Click(1022);   // fill on: the margin rows are in use
        Select();
    }
    void Select()
    {
        doc->m_iCurFrame = text;
        doc->LoadFrameToBuffer(text);
        view->RefreshPropertyPage();
        QApplication::processEvents();
    }
    void Click(int id)
    {
        ASSERT_TRUE(MakeActive(frame));
        user::Click(page->Control(id), QPoint(4, 4));
        QApplication::processEvents();
    }
    CHText* Text() const { return static_cast<CHText*>(doc->m_paFrames[text]); }
    // A margin of the stored frame in 0.1 mm (side 0 left, 1 top, 2 right, 3 bottom).
    int Margin(int nSide) const
    {
        return placement::Mm10(geometry::MarginGroup(Text()->m_strMargins, nSide), view->m_iScreenDpi);
    }
    QString Dump() const { return DumpFrame(static_cast<const CHBase*>(doc->m_paFrames[text])); }

    CPage3* page = nullptr;
    int text = -1;
};

TEST_F(FrameRows, RowsNameWhatTheyMeasureForAFrameAndForAMultiSelection)
{
    auto labels = [&] {
        QStringList out;
        for (int id : {1052, 1047, 1048, 1045})
            out << qobject_cast<QLabel*>(page->Control(id))->text();
        return out.join(",");
    };
    EXPECT_EQ(labels(), QString::fromUtf8("枠の左端まで,枠の上端まで,枠の幅,枠の高さ"));
    // Two frames chosen together: the rows give the range they span.
    doc->m_rcFrame = RECT{5000, 5000, 6000, 6000};
    ASSERT_EQ(doc->CreateFrame(100), 0);
    doc->m_iCurFrame = -1;
    view->m_saSelection.RemoveAll();
    view->m_saSelection.Add("0");
    view->m_saSelection.Add("1");
    view->m_rcSelection = RECT{960, 960, 6000, 6000};
    view->RefreshPropertyPage();
    QApplication::processEvents();
    EXPECT_EQ(labels(), QString::fromUtf8("範囲左端まで,範囲上端まで,範囲の幅,範囲の高さ"));
    // And back to one frame.
    view->m_saSelection.RemoveAll();
    Select();
    EXPECT_EQ(labels(), QString::fromUtf8("枠の左端まで,枠の上端まで,枠の幅,枠の高さ"));
}

TEST_F(FrameRows, LargePositionsKeepTheirTenThousandsInTheSlot)
{
    const int dpi = view->m_iScreenDpi;
    for (int tenths : {12345, 25000}) {
        SCOPED_TRACE(tenths);
        // The row shows the drawn box's left edge: put that at the value.
        Text()->m_rcFrame = RECT{view->MmToDots(1, tenths), 960, view->MmToDots(1, tenths) + 3000, 2880};
        Select();
        RECT b{};
        POINT pts[4];
        int angle = 0, kind = 0;
        BOOL rotated = FALSE;
        doc->GetFrameBounds(&b, FALSE, text, pts, &angle, &kind, &rotated, 0, 0);
        const int shift = Text()->m_rcFrame.left - b.left;
        Text()->m_rcFrame.left += shift;
        Text()->m_rcFrame.right += shift;
        Select();
        doc->GetFrameBounds(&b, FALSE, text, pts, &angle, &kind, &rotated, 0, 0);
        const int shown = placement::Mm10(b.left, dpi);
        ASSERT_EQ(shown, tenths);
        EXPECT_EQ(page->Field(1013)->Readout()->text(), ToQString(FormatTenths(shown)));
        const int slot = GetDigits(1, 2, pane->m_pSheet->m_iSpinOverflow);
        EXPECT_EQ(page->SplitSpinValue(1, shown), page->Field(1013)->Position());
        EXPECT_EQ(slot * 10000 + page->Field(1013)->Position(), shown);
        EXPECT_LE(page->Field(1013)->Position(), 20000);
    }
    EXPECT_EQ(GetDigits(1, 2, pane->m_pSheet->m_iSpinOverflow), 1) << "2500.0 mm: 15000 in the spin, 1 kept";
    EXPECT_EQ(page->Field(1013)->Position(), 15000);
}

// The rows show the drawn box: an outline reaches (both thicknesses) × 5 past the text on every
// side, beyond the frame's margins, so rows 1 and 2 move out by that much and rows 3 and 4 grow
// by twice it. A box reaching past the paper's left edge reads with the full-width minus.
TEST_F(FrameRows, RowsGrowByTheOutlinesReach)
{
    const int dpi = view->m_iScreenDpi;
    Text()->m_rcFrame = RECT{300, 960, 4800, 2880};
    Select();
    for (int side = 0; side < 4; ++side)
        ASSERT_LT(geometry::MarginGroup(Text()->m_strMargins, side), 500) << side;
    auto rows = [&] {
        QStringList out;
        for (int id : {1013, 1014, 1015, 1016})
            out << page->Field(id)->Readout()->text();
        return out.join(",");
    };
    auto expected = [&](int l, int t, int w, int h) {
        QStringList out;
        for (int v : {l, t, w, h})
            out << ToQString(placement::FieldText(placement::Mm10(v, dpi)));
        return out.join(",");
    };
    const QString plain = rows();
    Text()->m_bOutline = 1;
    Text()->m_iOutlineCode = 50050;   // 50 and a second outline of 50: 500 on every side
    Select();
    EXPECT_EQ(rows(), expected(300 - 500, 960 - 500, 4500 + 1000, 1920 + 1000));
    EXPECT_EQ(page->Field(1013)->Readout()->text(), QString::fromUtf8("－5．3"));
    Text()->m_iOutlineCode = 20;      // one outline of 20: 100, inside the margins
    Select();
    EXPECT_EQ(rows(), plain);
}

TEST_F(FrameRows, MarginKeypadSpinAndCopyButtons)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    ASSERT_TRUE(page->Control(1059)->isEnabled());
    const QString before = Dump();
    pad.Answer("3.0");
    Click(1059);
    EXPECT_EQ(pad.requests.back().caption, QString::fromUtf8("上余白"));
    EXPECT_EQ(Margin(1), 30);
    Select();
    const int steps = doc->m_saUndo.GetSize();
    Click(1017);   // bottom := top
    EXPECT_EQ(Margin(3), 30);
    Select();
    user::ClickSpinArrow(page->Field(1068)->UpDown(), true);   // bottom one step up
    testwait::WaitUntil([&] { return Margin(3) == 31; });
    EXPECT_EQ(Margin(3), 31);
    Select();
    Click(1030);   // left := bottom
    EXPECT_EQ(Margin(0), 31);
    Select();
    Click(1031);   // right := left
    EXPECT_EQ(Margin(2), 31);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 4);
    while (doc->m_saUndo.GetSize() > steps - 1)
        doc->Undo();
    EXPECT_EQ(Dump(), before);
}

TEST_F(FrameRows, ChangeAllIsOneStepAndCappedByTheSmallestSide)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    const QString before = Dump();
    const int steps = doc->m_saUndo.GetSize();
    pad.Answer("5.0");
    Click(1139);
    ASSERT_FALSE(pad.requests.empty());
    EXPECT_EQ(pad.requests.back().caption, QString::fromUtf8("余白全て"));
    int smallest = 999;
    for (int side = 0; side < 4; ++side)
        smallest = std::min(smallest, page->ComputeMarginMax(side));
    EXPECT_EQ(pad.requests.back().nMax, smallest) << "no side may be given more than it allows";
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(Margin(side), 50) << side;
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    doc->Undo();
    EXPECT_EQ(Dump(), before);
    // "下・左・右へ複写" alone: one step too.
    Select();
    pad.Answer("2.0");
    Click(1059);
    Select();
    const int now = doc->m_saUndo.GetSize();
    Click(1072);
    for (int side : {0, 2, 3})
        EXPECT_EQ(Margin(side), 20) << side;
    EXPECT_EQ(doc->m_saUndo.GetSize(), now + 1);
}

} // namespace
