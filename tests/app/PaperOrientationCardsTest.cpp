// Card sheets in either orientation print on a sheet of their own size: a sheet split into a grid
// of two cards across, the Ａ４名刺シート① preset and a tack-seal sheet, set up under 縦置き and
// under 横置き, then turned. The page on the screen is one card, lying as the sheet does.
#include "PaperOrientationPrint.h"

namespace paperorient {
namespace {

const PaperCase kCards[] = {
    {"Split", kSplit, -1, TwoAcross, 2100, 2970, Screen::Card, 2, 1},
    {"CardSheet", kCardSheet, 1, nullptr, 2100, 2970, Screen::Card, 2, 5, 910, 550},
    {"TackSeal", kTackSeal, -1, AcceptAsOpened, 2100, 2970, Screen::Card},
    {"SplitUserSize", kSplit, -1, UserSizeQuarters, 1500, 1500, Screen::Card, 2, 2},
    {"TackSealUserSize", kTackSeal, -1, UserSizeQuarters, 1500, 1500, Screen::Card, 2, 2},
};

PAPER_ORIENTATION_TEST(PaperOrientationCards, Cards, kCards);

} // namespace
} // namespace paperorient
