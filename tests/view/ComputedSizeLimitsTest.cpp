// Sizes the pick commands compute (指定量だけ変更, 指定倍率に拡大・縮小, 今の枠に揃える's sizes) on a
// text, an image and an arrow frame, with amounts that cross the page's limits: no frame ends with
// its right edge left of its left or below the smallest size the page allows, and the saved file
// opens as it was.
#include "PageCommandFixture.h"

#include "document/Frames.h"
#include "pages/dialogs/Syousai.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QTemporaryDir>

#include <functional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The page's smallest width and height of a frame, in layout units (ten screen pixels).
constexpr int kMinimum = 100;

class ComputedSizeLimits : public PageCommandFixture {
protected:
    QPoint ClientOf(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.y);
    }
    void ClickFrame(int i)
    {
        const RECT rc = doc().GetFrameRect(i);
        user::Click(view->viewport(), ClientOf((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        QApplication::processEvents();
    }
    void Deselect()
    {
        doc().m_iCurFrame = -1;
        view->m_saSelection.RemoveAll();
        view->m_rcSelection = RECT{};
    }
    // The three kinds, each small enough that 100 mm less crosses its minimum.
    void AddFrames()
    {
        AddText(RECT{1000, 1000, 1400, 1300});
        auto* image = new CHImage;
        image->m_rcFrame = RECT{2500, 1000, 2900, 1300};
        image->m_strImagePath = "missing.png";
        doc().m_paFrames.Add(image);
        AddArrow(POINT{4000, 1000}, 400, 300);
    }
    // Every frame of the document sound: a text or image rectangle and an arrow's width and
    // length at least the minimum, its box the right way round.
    void ExpectSound(const char* where)
    {
        for (int i = 0; i < doc().m_paFrames.GetSize(); ++i) {
            auto* f = static_cast<CHBase*>(doc().m_paFrames[i]);
            const RECT rc = doc().GetFrameRect(i);
            EXPECT_GT(rc.right, rc.left) << where << " frame " << i;
            EXPECT_GT(rc.bottom, rc.top) << where << " frame " << i;
            if (auto* a = dynamic_cast<CHArrowBox*>(f)) {
                EXPECT_GE(a->m_iWidth, kMinimum) << where << " arrow " << i;
                EXPECT_GE(a->m_iLength, kMinimum) << where << " arrow " << i;
            } else {
                EXPECT_GE(rc.right - rc.left, kMinimum) << where << " frame " << i;
                EXPECT_GE(rc.bottom - rc.top, kMinimum) << where << " frame " << i;
            }
        }
    }
    QTemporaryDir dir;
};

TEST_F(ComputedSizeLimits, AmountsAndRatiosNeverTakeAFrameBelowTheMinimum)
{
    ScriptedNumberPad pad;
    struct Case {
        const char* name;
        std::function<void()> start;   // starts the pick as a user does
        bool refusedWithMessage;       // a step beyond the limits is refused and told
    };
    auto amount = [&](unsigned id, const char* value) {
        return [&, id, value] {
            Deselect();
            pad.Answer(value);
            ASSERT_TRUE(Run(id));
        };
    };
    auto ratio = [&](const char* value) {
        return [&, value] {
            Deselect();
            user::WhenModal([&, value](QWidget* w) {
                auto* dlg = dynamic_cast<CSyousai*>(w);
                ASSERT_NE(dlg, nullptr);
                MakeActive(dlg);
                pad.Answer(value);
                user::Click(dlg->Control(1009), QPoint(3, 3));
                user::Click(dlg->Control(1), QPoint(3, 3));
            });
            ASSERT_TRUE(Run(33044));   // 指定倍率に拡大・縮小
        };
    };
    const Case cases[] = {
        {"幅と高さを増減 -100", amount(32955, "-100.0"), true},
        {"幅を増減 -100", amount(32953, "-100.0"), true},
        {"高さを増減 -100", amount(32954, "-100.0"), true},
        {"幅を増減 -9.9", amount(32953, "-9.9"), true},
        {"指定倍率 5%", ratio("5.0"), false},
    };
    for (const Case& c : cases) {
        for (int target = 0; target < 3; ++target) {
            SCOPED_TRACE(std::string(c.name) + (target == 0 ? " text" : target == 1 ? " image" : " arrow"));
            doc().ClearAllFrames(TRUE);
            AddFrames();
            c.start();
            prompt.Clear();
            ClickFrame(target);
            ExpectSound("after the pick");
            if (c.refusedWithMessage) {
                EXPECT_EQ(prompt.Messages().value(0), U("すでに最小値になっています。"));
            }

            view->m_strDocFolder = FromQString(dir.path() + "/");
            view->m_strDocName = "limits";
            ASSERT_TRUE(view->SaveDocument(FALSE));
            doc().ClearAllFrames(TRUE);
            ASSERT_EQ(view->OpenDocument(FromQString(dir.filePath("limits.zlw"))), 0);
            ASSERT_EQ(doc().m_paFrames.GetSize(), 3);
            ExpectSound("saved and opened");
        }
    }
}

// 幅と高さを揃える to the smallest frame: a target whose margins are wider than the reference's
// whole box keeps at least the smallest size.
TEST_F(ComputedSizeLimits, SizesTakenFromAReferenceKeepTheMinimum)
{
    AddText(RECT{1000, 1000, 1000 + kMinimum, 1000 + kMinimum});   // the reference
    CHText* target = AddText(RECT{2000, 2000, 2600, 2400});
    target->m_bWithMargins = 1;
    target->m_strMargins = "00030000300003000030";
    for (unsigned id : {32942u, 32943u, 32944u}) {   // 幅を揃える, 高さを揃える, 幅と高さを揃える
        SCOPED_TRACE(id);
        Select(0);
        ASSERT_TRUE(Run(id));
        ClickFrame(1);
        ExpectSound("after the pick");
    }
}

} // namespace
