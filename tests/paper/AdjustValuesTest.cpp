// The borderless adjustment values held to whole document units, as typed and as stepped.
#include "paper/PaperValues.h"

#include "document/DravinelViewState.h"

#include <gtest/gtest.h>

namespace {

CDravinelViewState At(int dpi)
{
    CDravinelViewState s;
    s.m_iScreenDpi = dpi;
    return s;
}

} // namespace

TEST(AdjustValues, TypedValuesLandOnWholeDocumentUnits)
{
    // One document unit is 0.0423 mm; the sign is kept and halves go away from zero.
    struct Case { int dpi, typed, held; } cases[] = {
        {96, 5, 4}, {120, 5, 4}, {96, 7, 8}, {120, 7, 8}, {96, -5, -4}, {96, -7, -8},
        {96, 0, 0}, {96, 999, 999}, {96, -500, -500}, {144, 100, 102},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapAdjustValue(At(c.dpi), c.typed), c.held) << c.dpi << " dpi, " << c.typed;
}

TEST(AdjustValues, EverySpinStepChangesTheValue)
{
    for (int dpi : {96, 120}) {
        const CDravinelViewState s = At(dpi);
        for (int v = -20; v <= 20; v = SnapAdjustValue(s, v + 5)) {
            const int up = StepAdjustValue(s, v, v + 1);
            const int down = StepAdjustValue(s, v, v - 1);
            EXPECT_GT(up, v) << dpi << " dpi from " << v;
            EXPECT_LT(down, v) << dpi << " dpi from " << v;
            EXPECT_EQ(SnapAdjustValue(s, up), up) << "a step lands on a whole unit";
        }
        EXPECT_EQ(StepAdjustValue(s, 0, 1), 4);
        EXPECT_EQ(StepAdjustValue(s, 0, -1), -4);
    }
}
