// The property pages as a user works them from the main window: a frame picked with a click on
// the page (or several with the 複数枠選択 band), one setting changed on its page with the mouse,
// then Ctrl+Z and Ctrl+Y typed on the keyboard take the change back and bring it again. The keys
// a user has on the pages: Tab walks the frames and the page follows the frame picked.
#include "pages/PropertyPageWindow.h"

#include "KeyboardWalk.h"

#include "document/DocumentFixture.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "pages/Page1.h"
#include "pages/Page2.h"
#include "pages/Page3.h"
#include "platform/core/ColorDialog.h"
#include "platform/gui/NumericField.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/WaitUntil.h"
#include "support/ScriptedColors.h"
#include "support/TenUpCardSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

class PropertyPagesTask : public PropertyPageWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSheetPage(0));
        ASSERT_TRUE(pictures.isValid());
        QImage img(300, 150, QImage::Format_RGB32);   // 300 x 150 pixels at 96 dpi
        img.fill(Qt::darkGreen);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        const QString path = QDir(pictures.path()).filePath(QStringLiteral("green.png"));
        ASSERT_TRUE(img.save(path));
        doc->m_rcFrame = RECT{600, 600, 3000, 1400};
        doc->m_strText = J("あいう");
        ASSERT_EQ(doc->CreateFrame(100), 0);
        text = doc->m_paFrames.GetSize() - 1;
        doc->m_rcFrame = RECT{600, 2000, 2000, 3400};
        view->m_strNewImagePath = FromQString(path);
        ASSERT_EQ(doc->CreateFrame(200), 0);
        image = doc->m_paFrames.GetSize() - 1;
        auto* a = new CHArrowBox;
        a->m_ptAnchor = POINT{3600, 2000};
        a->m_iLength = 1400;
        a->m_iWidth = 800;
        a->m_iShaftRatio = 50;
        a->m_iHeadAngle = 900;
        a->m_iBarbAngle = 450;
        a->m_rcFrame = RECT{3200, 2000, 4000, 3400};
        arrow = doc->m_paFrames.Add(a);
        SelectFrame(-1);
        doc->m_saUndo.RemoveAll();
        view->InvalidatePicture();
        QApplication::processEvents();
    }
    // The view's point of a page position.
    QPoint PagePoint(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, doc->m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, doc->m_iScale) - view->m_ptScrollOrg.y);
    }
    RECT Rect(int i) const
    {
        const auto* f = static_cast<const CHBase*>(doc->m_paFrames[i]);
        if (const auto* t = dynamic_cast<const CHText*>(f))
            return t->m_rcFrame;
        if (const auto* m = dynamic_cast<const CHImage*>(f))
            return m->m_rcFrame;
        return static_cast<const CHArrowBox*>(f)->m_rcFrame;
    }
    QPoint Centre(int i) const
    {
        const RECT r = Rect(i);
        return PagePoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A click on the frame on the page, as a user picks it.
    void Pick(int i)
    {
        ASSERT_TRUE(MakeActive(frame));
        ASSERT_TRUE(user::Click(view->viewport(), Centre(i)));
        QApplication::processEvents();
        ASSERT_EQ(doc->m_iCurFrame, i);
    }
    QString All() const
    {
        QString s;
        for (int i = 0; i < doc->m_paFrames.GetSize(); ++i)
            s += DumpFrame(static_cast<const CHBase*>(doc->m_paFrames[i])) + QLatin1Char('\n');
        return s;
    }
    QWidget* On(int tab, int id) const
    {
        switch (tab) {
        case 0: return pane->m_pSheet->Page1()->Control(id);
        case 1: return pane->m_pSheet->Page2()->Control(id);
        default: return pane->m_pSheet->Page3()->Control(id);
        }
    }
    void Keys(Qt::Key key)
    {
        ASSERT_TRUE(MakeActive(frame));
        view->setFocus();
        user::Key(key, Qt::ControlModifier);
        QApplication::processEvents();
    }

    QTemporaryDir pictures;
    ScriptedColors colors;
    int text = -1, image = -1, arrow = -1;
};

// Each task: pick, change on its page with the mouse, one undo step; Ctrl+Z gives every frame
// back as it was, Ctrl+Y the change again.
TEST_F(PropertyPagesTask, EachChangeIsUndoneAndRedoneByKeys)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    int selectionLeft = 0;
    struct Task {
        const char* name;
        std::function<int()> frameOf;   // the frame picked (-1: the 複数枠選択 band)
        int tab;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Task tasks[] = {
        {"text alignment 右寄せ from the list", [&] { return text; }, 0,
         [&] { ASSERT_TRUE(user::Choose(qobject_cast<QComboBox*>(On(0, 1004)), 2)); },
         [&] { EXPECT_EQ(qobject_cast<QComboBox*>(On(0, 1004))->currentIndex(), 2); }},
        {"text size: the frame's height on the keypad", [&] { return text; }, 0,
         [&] {
             pad.Answer("30");
             ASSERT_TRUE(user::Click(On(0, 1066)));
         },
         [&] { EXPECT_EQ(qobject_cast<QLineEdit*>(On(0, 1066))->text(), QString::fromUtf8("30．0")); }},
        {"text colour from the colour dialog", [&] { return text; }, 1,
         [&] {
             colors.answer = RGB(200, 0, 0);
             ASSERT_TRUE(user::Click(On(1, 1004)));
         },
         [&] { EXPECT_EQ(static_cast<CHText*>(doc->m_paFrames[text])->m_crText, RGB(200, 0, 0)); }},
        {"image shown at its own size", [&] { return image; }, 2,
         [&] { ASSERT_TRUE(user::Click(On(2, 1114))); },
         [&] {
             const RECT r = Rect(image);
             EXPECT_EQ(r.right - r.left, 2 * (r.bottom - r.top)) << "the picture's 2 : 1";
         }},
        {"arrow angle by three clicks on the angle's up arrow", [&] { return arrow; }, 2,
         [&] { ASSERT_TRUE(user::ClickSpinArrow(qobject_cast<QSpinBox*>(On(2, 1029)), true, 3)); },
         [&] { EXPECT_NE(static_cast<CHArrowBox*>(doc->m_paFrames[arrow])->m_iAngle, 0); }},
        {"the left edge of a multi-selection by a click on its up arrow", [] { return -1; }, 2,
         [&] {
             selectionLeft = view->m_rcSelection.left;
             ASSERT_TRUE(user::ClickSpinArrow(qobject_cast<QSpinBox*>(On(2, 1025)), true));
             // The pane's 10 ms timer finishes the move.
             EXPECT_TRUE(testwait::Ticks(testwait::TimerOf(pane, 10), 3));
         },
         [&] {
             EXPECT_EQ(view->m_saSelection.GetSize(), 3);
             EXPECT_GT(view->m_rcSelection.left, selectionLeft) << "the whole selection moved right";
         }},
    };
    for (const Task& t : tasks) {
        SCOPED_TRACE(t.name);
        const int pick = t.frameOf();
        if (pick >= 0) {
            Pick(pick);
        } else {
            // 編集/複数枠選択 from the keyboard, then a band dragged over all the frames.
            view->setFocus();
            ASSERT_TRUE(keys::RunMenuByKeys({QString::fromUtf8("編集(E)"), QString::fromUtf8("複数枠選択")}));
            ASSERT_TRUE(user::Drag(view->viewport(), PagePoint(300, 300), PagePoint(4400, 3700)));
            QApplication::processEvents();
            ASSERT_EQ(view->m_saSelection.GetSize(), 3);
        }
        if (pane->m_pSheet->currentIndex() != t.tab) {
            ASSERT_TRUE(user::ClickTab(pane->m_pSheet, t.tab));
        }
        const QString before = All();
        const int steps = doc->m_saUndo.GetSize();
        t.act();
        QApplication::processEvents();
        EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1) << "one undo step";
        t.check();
        const QString changed = All();
        EXPECT_NE(changed, before);
        Keys(Qt::Key_Z);
        EXPECT_EQ(All(), before) << "Ctrl+Z";
        Keys(Qt::Key_Y);
        EXPECT_EQ(All(), changed) << "Ctrl+Y";
        colors.answer.reset();
        view->m_saSelection.RemoveAll();
        SelectFrame(-1);
    }
}

// With a frame picked, Tab and Shift+Tab walk the frames and the page in front follows the frame.
TEST_F(PropertyPagesTask, TabWalksTheFramesAndThePageFollows)
{
    Pick(text);
    auto* leftEdge = qobject_cast<QLineEdit*>(On(0, 1058));
    const QString textLeft = leftEdge->text();
    view->setFocus();
    user::Tab();
    QApplication::processEvents();
    EXPECT_EQ(doc->m_iCurFrame, image);
    user::Tab();
    QApplication::processEvents();
    EXPECT_EQ(doc->m_iCurFrame, arrow);
    user::Tab();
    EXPECT_EQ(doc->m_iCurFrame, arrow) << "Tab stops at the last frame";
    user::BackTab();
    user::BackTab();
    QApplication::processEvents();
    EXPECT_EQ(doc->m_iCurFrame, text);
    EXPECT_EQ(leftEdge->text(), textLeft) << "the page shows the text frame again";
}

// A card sheet with a frame on the front and one on the other side: the back layer of the front
// (the 背面 button 1049) or the second side (the 両面 button 1047).
class PagesAfterSideSwitch : public PropertyPageWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSheetPage(0));
        UseTenUpCardSheet(*doc, *view);
    }
    void Lay(int nSheetOptions, int nGroupCounts)
    {
        for (RECT rc : {RECT{300, 300, 2000, 900}, RECT{300, 1000, 2000, 1600}}) {
            auto* f = new CHText;
            f->m_rcFrame = rc;
            f->m_strText = J("カード");
            f->m_strFontName = J("ＭＳ 明朝");
            f->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
            doc->m_paFrames.Add(f);
        }
        view->m_iSheetOptions = nSheetOptions;
        view->m_iGroupCounts = nGroupCounts;
        doc->m_bNoLayoutRange = 0;
        doc->FillFrameListBox();
        view->RefitView();
        pane->LayoutControls();
        view->InvalidatePicture();
        QApplication::processEvents();
    }
    void ClickPane(int id)
    {
        ASSERT_TRUE(user::Click(pane->Control(id)));
        QApplication::processEvents();
    }
    QPoint Centre(int i) const
    {
        const RECT r = doc->GetFrameRect(i);
        return QPoint(MulDivRound((r.left + r.right) / 2, 100, doc->m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound((r.top + r.bottom) / 2, 100, doc->m_iScale) - view->m_ptScrollOrg.y);
    }
    bool Enabled(int tab, int id) const
    {
        QWidget* w = tab == 0 ? pane->m_pSheet->Page1()->Control(id)
                   : tab == 1 ? pane->m_pSheet->Page2()->Control(id) : pane->m_pSheet->Page3()->Control(id);
        return w && w->isEnabled();
    }
    bool Checked(int tab, int id) const
    {
        QWidget* w = tab == 0 ? pane->m_pSheet->Page1()->Control(id) : pane->m_pSheet->Page3()->Control(id);
        auto* b = qobject_cast<QAbstractButton*>(w);
        return b && b->isChecked();
    }
};

// Whichever page is showing when the side changes, it shows no frame: its frame controls are
// disabled and the whole-paper check follows the document.
TEST_F(PagesAfterSideSwitch, TheShowingPageHasNoFrameAfterTheSideChanges)
{
    struct Case { const char* name; int button, options, groups; };
    const Case cases[] = {
        {"背面 of the front and back to the card", 1049, 11, 10},
        {"the second side and back to the front", 1047, 12, 10000},
    };
    // A frame control of each page that a selected text frame enables.
    const int frameControl[3] = {1005, 1004, 1023};
    for (const Case& c : cases) {
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(std::string(c.name) + ", tab " + std::to_string(tab));
            doc->ClearAllFrames(TRUE);
            doc->m_iCurFrame = -1;
            Lay(c.options, c.groups);
            if (pane->m_pSheet->currentIndex() != tab) {
                ASSERT_TRUE(user::ClickTab(pane->m_pSheet, tab));
            }
            ClickPane(c.button);   // to the other side
            ASSERT_NE(GetDigits(2, 2, view->m_iSheetOptions), 1);
            ASSERT_TRUE(MakeActive(frame));
            ASSERT_TRUE(user::Click(view->viewport(), Centre(1)));
            QApplication::processEvents();
            ASSERT_EQ(doc->m_iCurFrame, 1) << "the frame of the other side picked";
            ASSERT_TRUE(Enabled(tab, frameControl[tab]));
            ClickPane(c.button);   // back to the front
            ASSERT_EQ(GetDigits(2, 2, view->m_iSheetOptions), 1);
            EXPECT_EQ(doc->m_iCurFrame, -1);
            EXPECT_FALSE(Enabled(tab, frameControl[tab])) << "the page shows no frame";
            if (tab != 1) {
                EXPECT_EQ(Checked(tab, tab == 0 ? 1068 : 1021), doc->m_bNoLayoutRange != 0)
                    << "the whole-paper check follows the document";
            }
        }
    }
}

} // namespace
