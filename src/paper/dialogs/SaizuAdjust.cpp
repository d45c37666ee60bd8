// The adjustment-value pages of the size and layout dialog: the print position (① ②) and the
// paper size corrections (③ ④) read off the borderless measurement sheet, in 0.01 mm held to
// whole document units; all four (31), the position only (34) or the corrections only (35).
#include "paper/dialogs/Saizu.h"

#include "paper/PaperValues.h"
#include "platform/core/TextCodec.h"
#include "document/DravinelViewState.h"

namespace {

// Where the value lines of a page stand (96-dpi pixels).
void PlaceLine(DialogBuilder& b, const int ids[5], int y)
{
    b.Place(ids[0], 20, y + 2, 110, 18);
    b.Place(ids[1], 132, y, 60, 20);
    b.Place(ids[2], 194, y, 16, 20);
    b.Place(ids[4], 214, y + 2, 190, 18);
}

} // namespace

bool CSaizu::IsAdjustMode() const
{
    return m_nMode == 31 || m_nMode == 34 || m_nMode == 35;
}

void CSaizu::SetupAdjustValues(int* pHeight)
{
    setWindowTitle(QString::fromUtf8("調整値と補正値の入力"));
    for (int id : {1021, 1000, 1130, 1028, 1039, 1040, 1070, 1071, 1072, 1139})
        m_builder.Park(id);
    const bool position = m_nMode != 35, size = m_nMode != 34;
    int y = 6;
    if (position) {
        SetText(1106, J("印刷位置の調整値"));
        SetText(1108, J("① 横位置"));
        SetText(1107, J("② たて位置"));
        SetText(1105, J("㎜　（ -5．00～ 9．99）"));
        SetText(1104, J("㎜　（ -5．00～ 9．99）"));
        m_builder.Place(1106, 10, y, 400, 74);
        const int first[5] = {1108, 1007, 1030, 1015, 1105}, second[5] = {1107, 1006, 1029, 1014, 1104};
        PlaceLine(m_builder, first, y + 18);
        PlaceLine(m_builder, second, y + 42);
        y += 80;
    } else {
        m_builder.Park(1106);
        ShowField(1, false);
        ShowField(2, false);
    }
    if (size) {
        SetText(1125, J("用紙サイズの補正値"));
        SetText(1109, J("③ 幅"));
        SetText(1110, J("④ 長さ"));
        SetText(1111, J("㎜　（ -5．00～ 5．00）"));
        SetText(1112, J("㎜　（ -5．00～ 5．00）"));
        m_builder.Place(1125, 10, y, 400, 74);
        const int third[5] = {1109, 1008, 1031, 1016, 1111}, fourth[5] = {1110, 1009, 1032, 1017, 1112};
        PlaceLine(m_builder, third, y + 18);
        PlaceLine(m_builder, fourth, y + 42);
        y += 80;
    }
    SetText(kNoteId(), J("※ 解像度の関係で入力より　０．０数㎜　増減することがあります"));
    m_builder.Place(kNoteId(), 10, y + 4, 400, 36);
    *pHeight = y + 90;
}

int CSaizu::HeldAdjustValue(int nField, int nValue) const
{
    const int old = FieldValue(nField);
    int lo = 0, hi = 0;
    FieldRange(nField, &lo, &hi);
    const int held = nValue == old ? old : StepAdjustValue(*m_pView, old, nValue);
    // A step past the end of the range keeps the value where it was.
    return held < lo || held > hi ? old : held;
}
