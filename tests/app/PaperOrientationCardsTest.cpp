// Card sheets in either orientation print on a sheet of their own size: a sheet split into a grid
// of two cards across, the Ａ４名刺シート① preset and a tack-seal sheet, set up under 縦置き and
// under 横置き, then turned. The page on the screen is one card, lying as the sheet does.
#include "PaperOrientationPrint.h"

namespace paperorient {
namespace {

// Two cards across the page as it lies, one down: the counts typed on the lines the user sees.
void TwoAcross(PaperOrientationTask& t, QWidget* dlg, int)
{
    t.AnswerTwoLines(dlg, "横枚数", "2", "縦枚数", "1");
}

// A sheet of a user size, 150 x 150 mm, through the card page's own user-size dialog, split into
// 2 x 2 cards (the same typed however the page lies).
void UserSizeQuarters(PaperOrientationTask& t, QWidget* dlg, int)
{
    bool sized = false;
    user::WhenModal([](QWidget* w) { return IsSizeDialog(w) && w->windowTitle() == QString::fromUtf8("自由設定サイズ"); },
                    [&t, &sized](QWidget* d) {
                        t.AnswerTwoLines(d, "幅", "150.0", "長さ", "150.0");
                        sized = true;
                    });
    EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(dlg, 1003)), QString::fromUtf8("　自由設定サイズ")));
    ASSERT_TRUE(testwait::WaitUntil([&sized] { return sized; }, 30000)) << "no user-size dialog";
    t.AnswerTwoLines(dlg, "横枚数", "2", "縦枚数", "2");
}

const PaperCase kCards[] = {
    {"Split", kSplit, -1, TwoAcross, 2100, 2970, Screen::Card, 2, 1},
    {"CardSheet", kCardSheet, 1, nullptr, 2100, 2970, Screen::Card, 2, 5, 910, 550},
    {"TackSeal", kTackSeal, -1, AcceptAsOpened, 2100, 2970, Screen::Card},
    {"SplitUserSize", kSplit, -1, UserSizeQuarters, 1500, 1500, Screen::Card, 2, 2},
    {"TackSealUserSize", kTackSeal, -1, UserSizeQuarters, 1500, 1500, Screen::Card, 2, 2},
};

std::vector<Param> Params()
{
    std::vector<Param> params;
    for (const PaperCase& c : kCards)
        for (int start : {1, 2})
            params.push_back({&c, start});
    return params;
}

using PaperOrientationCards = PaperOrientationTask;

TEST_P(PaperOrientationCards, PrintsAtItsOwnSizeAsItLies)
{
    RunCase();
}

INSTANTIATE_TEST_SUITE_P(Cards, PaperOrientationCards, ::testing::ValuesIn(Params()), ParamName);

} // namespace
} // namespace paperorient
