// Single sheets in either orientation print at their own size: Ａ４, Ｂ５, ハガキ and the Ｌ版
// photo paper, set up under 縦置き and under 横置き, then turned. They go on the printer as the
// driver's papers: ハガキ and Ｌ版 through the queue whose driver has a photo printer's papers.
#include "PaperOrientationPrint.h"

namespace paperorient {
namespace {

const PaperCase kSheets[] = {
    {"A4", kStandard, 1, nullptr, 2100, 2970, Screen::Sheet, 1, 1, 0, 0, true},
    {"B5", kStandard, 4, nullptr, 1820, 2570, Screen::Sheet, 1, 1, 0, 0, true},
    {"Postcard", kPostcard, 0, nullptr, 1000, 1480, Screen::Sheet, 1, 1, 0, 0, true, spooler::kPhotoQueue},
    {"PhotoL", kPhoto, 0, nullptr, 890, 1270, Screen::Sheet, 1, 1, 0, 0, true, spooler::kPhotoQueue},
};

PAPER_ORIENTATION_TEST(PaperOrientationSheets, Sheets, kSheets);

} // namespace
} // namespace paperorient
