// Joined sheets in either orientation print one sheet of their own size per tile: two Ａ４ sheets
// across, a poster of 2 x 2 and two sheets of a user size, set up under 縦置き and under 横置き,
// then turned. The page on
// the screen is the whole of the joined sheets.
#include "PaperOrientationPrint.h"

namespace paperorient {
namespace {

const PaperCase kJoinedSheets[] = {
    {"Joined", kJoined, -1, Sheets<2, 1>, 2100, 2970, Screen::Tiles, 2, 1},
    {"Poster", kJoined, -1, Sheets<2, 2>, 2100, 2970, Screen::Tiles, 2, 2},
    {"JoinedUserSize", kJoined, -1, UserSizeSheets, 1500, 1500, Screen::Tiles, 2, 1},
};

PAPER_ORIENTATION_TEST(PaperOrientationJoined, Joined, kJoinedSheets);

} // namespace
} // namespace paperorient
