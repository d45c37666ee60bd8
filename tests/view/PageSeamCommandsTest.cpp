// 文字方向で処理 / 行方向で処理 through their menu commands on the real main window, with
// a page of joined sheets (2 across, 3 down): the frame moves so that the first seam cuts none
// of its characters or lines, each one undo step that Undo takes back exactly.
#include "JoinedA4Sheets.h"
#include "MainWindowFixture.h"

#include "document/DocumentFixture.h"

#include <QAction>

#include <cstdlib>

namespace {

constexpr int kSeamX = 7938;    // one A4 width, 4961 document units, in layout units
constexpr int kSeamY = 11226;   // one A4 length, 7016 document units

class PageSeam : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        QApplication::processEvents();
        UseJoinedA4Sheets(app.m_doc);
    }
    QString State()
    {
        QStringList out;
        for (void* p : doc().m_paFrames)
            out << DumpFrame(static_cast<const CHBase*>(p));
        return out.join('\n');
    }
    static bool Crosses(int a, int b, int seam) { return a < seam && b > seam; }
};

TEST_F(PageSeam, EnabledOnlyForASelectedTextFrame)
{
    EXPECT_FALSE(Update(33011)->isEnabled());
    EXPECT_FALSE(Update(33012)->isEnabled());
    AddText(RECT{1000, 1000, 3000, 1500});
    Select(0);
    EXPECT_TRUE(Update(33011)->isEnabled());
    EXPECT_TRUE(Update(33012)->isEnabled());
}

TEST_F(PageSeam, ShiftsTheFrameOnceAndUndoRestoresIt)
{
    struct Case {
        const char* name;
        unsigned id;
        int padding;       // frames before the one shifted (its index)
        RECT rc;
        int layout;        // writing direction digit
        const char* text;
        bool acrossX;      // the frame moves along x (else y)
    } cases[] = {
        {"by character, horizontal", 33011, 0, {kSeamX - 3950, 1000, kSeamX + 5500, 1600}, 1,
         "あいうえおかきくけこ", true},
        {"by character, vertical", 33011, 0, {1000, kSeamY - 3950, 1600, kSeamY + 5500}, 2,
         "あいうえおかきくけこ", false},
        {"by line, horizontal, frame 150", 33012, 150, {1000, kSeamY - 1150, 4000, kSeamY + 1250}, 1,
         "あいう\r\nえおか\r\nきくけ\r\nこさし\r\nすせそ", false},
        {"by line, vertical", 33012, 0, {kSeamX - 1150, 1000, kSeamX + 1250, 4000}, 2,
         "あいう\r\nえおか\r\nきくけ\r\nこさし\r\nすせそ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (void* p : doc().m_paFrames)
            delete static_cast<CHBase*>(p);
        doc().m_paFrames.RemoveAll();
        doc().m_iCurFrame = -1;
        doc().m_saUndo.RemoveAll();
        for (int i = 0; i < c.padding; ++i)
            AddText(RECT{100, 100, 600, 400}, "x");
        CHText* f = AddText(c.rc, c.text);
        f->m_iTextLayout = c.layout;
        Select(c.padding);
        const QString before = State();
        const int steps = doc().m_saUndo.GetSize();

        ASSERT_TRUE(Run(c.id));
        const RECT moved = Text(c.padding)->m_rcFrame;
        ASSERT_EQ(doc().m_saUndo.GetSize(), steps + 1) << "the seam cut nothing";
        if (c.acrossX) {
            EXPECT_NE(moved.left, c.rc.left);
            EXPECT_EQ(moved.right - moved.left, c.rc.right - c.rc.left);
            EXPECT_EQ(moved.top, c.rc.top);
            EXPECT_EQ(moved.bottom, c.rc.bottom);
        } else {
            EXPECT_NE(moved.top, c.rc.top);
            EXPECT_EQ(moved.bottom - moved.top, c.rc.bottom - c.rc.top);
            EXPECT_EQ(moved.left, c.rc.left);
            EXPECT_EQ(moved.right, c.rc.right);
        }
        // One step, and Undo takes the page back exactly.
        doc().Undo();
        EXPECT_EQ(State(), before);
        EXPECT_EQ(doc().m_saUndo.GetSize(), steps);

        // Moved, nothing is cut any more: the command again keeps the frame where it is (by
        // line within one screen pixel, as the line positions are whole pixels).
        ASSERT_TRUE(Run(c.id));
        ASSERT_EQ(Text(c.padding)->m_rcFrame, moved);
        Run(c.id);
        const RECT again = Text(c.padding)->m_rcFrame;
        EXPECT_LE(std::abs(again.left - moved.left) + std::abs(again.top - moved.top), c.id == 33011 ? 0 : 10);
        while (doc().m_saUndo.GetSize() > steps)
            doc().Undo();
        EXPECT_EQ(State(), before);
    }
}

TEST_F(PageSeam, ShiftOffThePageIsRefused)
{
    // At 200 % one sheet reaches half as far: the seam lies within the first characters of a
    // frame that fills the page's width, so either way the frame would leave the page.
    doc().m_iPrintScale = 20000;
    AddText(RECT{0, 1000, 2 * kSeamX, 1800}, "ああああああああああああああああ");
    Select(0);
    const QString before = State();
    ASSERT_TRUE(Run(33011));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Messages()[0].contains(QString::fromUtf8("はみ出すので")));
}

} // namespace
