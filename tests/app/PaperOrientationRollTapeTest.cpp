// Papers given by their size print at that size in either orientation: a label tape, rolls at
// three display divisors and a user size, set up under 縦置き and under 横置き (the sizes typed as
// the paper lies), then turned.
#include "PaperOrientationPrint.h"

namespace paperorient {
namespace {

const PaperCase kSized[] = {
    // The stored default tape: カシオ １２ ミリ, 100.0 mm long.
    {"LabelTape", kTape, -1, AcceptAsOpened, 120, 1000},
    {"RollDivisor5", kRoll, -1, Roll<210, 3000>, 2100, 30000},
    {"RollDivisor30", kRoll, -1, Roll<210, 15000>, 2100, 150000},
    // 211 mm at 20: 10.55 mm on the screen, which 0.1 mm would not hold.
    {"RollDivisor20", kRoll, -1, Roll<211, 10000>, 2110, 100000},
    {"UserSize", kUserSize, -1, UserSize, 1000, 1500},
};

PAPER_ORIENTATION_TEST(PaperOrientationRollTape, RollTape, kSized);

} // namespace
} // namespace paperorient
