// The size and layout dialog's fields per mode: values, ranges, captions, and the small modes
// (user size, roll, split lines, drop size, blackboard).
#include "paper/dialogs/Saizu.h"

#include "document/DravinelDoc.h"
#include "document/FrameAccess.h"
#include "document/PackedDigits.h"
#include "paper/PaperValues.h"
#include "paper/SheetCodes.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QAbstractButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

// Converts a length at the given dpi with 25.4 and rounds halves away from zero, for negative
// values too. 3000 at 300 dpi gives 254, which Mm shows as 25.4. dpi must not be zero.
int Mm10(int nView, int dpi) { const double v = double(nView) / dpi * 25.4; return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// Writes tenths as a decimal number, 1234 as "123.4". abs keeps the remainder's minus sign out of
// the decimal place, so -123 becomes "-12.3".
CString Mm(int tenths)
{
    CString s;
    s.Format("%d.%d", tenths / 10, std::abs(tenths % 10));
    return s;
}

} // namespace

// Tells which of the ten numbered fields the current mode shows. The numbers mean different things
// per mode, so FieldDecimals, FieldCaption, FieldValue, FieldRange and StoreField must agree with
// this choice.
bool CSaizu::FieldUsed(int nField) const
{
    if (m_nMode == 3)
        return nField >= 1 && nField <= 10;
    if (m_nMode == 21)
        return false;
    if (m_nMode == 6 || m_nMode == 31)
        return nField >= 1 && nField <= 4;
    if (m_nMode == 35)
        return nField == 3 || nField == 4;
    // The remaining modes, 34 among them, have just the first two fields.
    return nField == 1 || nField == 2;
}

// Values are whole numbers scaled by these decimals: in mode 9 the upper limit 5000 with one
// decimal is shown as 500.0. Changing a count here means rescaling the ranges in FieldRange as
// well.
int CSaizu::FieldDecimals(int nField) const
{
    switch (m_nMode) {
    case 3: return nField <= 2 ? 0 : 1;
    case 2: case 9: case 10: return 1;
    case 6: return nField >= 3 ? 2 : 0;
    case 31: case 34: case 35: return 2;
    default: return 0;
    }
}

CString CSaizu::FieldCaption(int nField) const
{
    static const char* const kCard[] = {"", "横枚数", "縦枚数", "幅", "高さ", "列間隔", "行間隔", "上余白", "下余白", "左余白", "右余白"};
    switch (m_nMode) {
    case 3: return J(kCard[CardLine(nField)]);   // the caption of the line that shows it
    case 1: return J(nField == 1 ? "垂直分割" : "水平分割");
    case 6: return J(nField == 1 ? "横枚数" : nField == 2 ? "縦枚数" : nField == 3 ? "横方向" : "縦方向");
    case 2: return J(nField == 1 ? "横最大値" : "縦最大値");
    case 7: return J(nField == 1 ? "ロール紙幅" : "長さ");
    case 9: return J(nField == 1 ? "幅" : "長さ");
    case 10: return J(nField == 1 ? "テープ幅" : "長さ");
    case 31: case 34: case 35: {
        static const char* const kAdjust[] = {"", "①横位置", "②たて位置", "③　幅", "④　長さ"};
        // The check keeps a field number above 4 from reading past the table; such a field gets an
        // empty caption.
        return nField >= 1 && nField <= 4 ? J(kAdjust[nField]) : CString();
    }
    case 41: return J(nField == 1 ? "横(Cm)" : "縦(Cm)");
    default: return CString();
    }
}

// Reads the value a field shows from the dialog's members; StoreField is the way back.
int CSaizu::FieldValue(int nField) const
{
    const CardGrid& g = m_grid;
    switch (m_nMode) {
    case 3: {
        // Ordered by field number, with an unused entry at 0. The index is not checked, so nField
        // must lie between 0 and 10.
        const int v[] = {0, g.nColumns, g.nRows, g.iCardWidth, g.iCardHeight, g.iColumnGap, g.iRowGap,
                         g.iMarginTop, g.iMarginBottom, g.iMarginLeft, g.iMarginRight};
        return v[nField];
    }
    case 1:
        // The split code holds the columns in digits 2 to 4 and the rows in digits 5 to 7, counted
        // from the units. A count of 0 reads as 1, meaning no split.
        return std::max(1, nField == 1 ? GetDigits(2, 4, m_iSplitCode) : GetDigits(5, 7, m_iSplitCode));
    case 6:
        // Fields 3 and 4 are the two halves of the overlap code, numbered 1 and 2, hence nField -
        // 2.
        return nField == 1 ? m_iHorz : nField == 2 ? m_iVert : OverlapHalf(m_iOverlapCode, nField - 2);
    case 9:
        return nField == 1 ? m_iPaperWidth : m_iPaperLength;
    case 10:
        // Only the shown width passes through ShownTapeWidth; StoreField writes the field's value
        // straight to m_iPaperWidth.
        return nField == 1 ? ShownTapeWidth(m_iPaperWidth) : m_iPaperLength;
    case 31: case 34: case 35: {
        const int v[] = {0, m_iHorz, m_iVert, m_iPaperWidth, m_iPaperLength};
        return nField >= 1 && nField <= 4 ? v[nField] : 0;
    }
    default:
        return nField == 1 ? m_iHorz : m_iVert;
    }
}

// Gives the limits in the same scaled units as FieldValue. Either pointer may be null if the
// caller needs just one limit. A mode without a case gets 0 to 0.
void CSaizu::FieldRange(int nField, int* pMin, int* pMax) const
{
    int lo = 0, hi = 0;
    switch (m_nMode) {
    case 3: CardFieldRange(m_grid, nField, m_links, m_iPaperWidth, m_iPaperLength, &lo, &hi); break;
    case 1: lo = 1; hi = 99; break;
    case 6: {
        // Without a limit in the document, 99 sheets apply.
        const int limit = m_pDoc->m_nJoinLimit > 0 ? m_pDoc->m_nJoinLimit : 99;
        lo = nField <= 2 ? 1 : 0;
        // Each count is limited by the other so that their product stays within the limit: with a
        // limit of 20 and 3 rows, 20 / 3 allows 6 columns. The inner max avoids a division by zero
        // and the outer one keeps at least one sheet possible. 4999 is 49.99 with two decimals.
        hi = nField == 1 ? std::max(1, limit / std::max(1, m_iVert))
             : nField == 2 ? std::max(1, limit / std::max(1, m_iHorz)) : 4999;
        break;
    }
    case 2: lo = 30; hi = 60000; break;
    case 7: lo = 100; hi = nField == 1 ? 1118 : 15000; break;
    case 9: lo = 500; hi = nField == 1 ? 5000 : 12000; break;
    case 10: lo = nField == 1 ? 30 : 50; hi = nField == 1 ? 500 : 12000; break;
    // With two decimals these are -5.00 to 9.99 for the positions and -5.00 to 5.00 for width and
    // length.
    case 31: case 34: case 35: lo = -500; hi = nField <= 2 ? 999 : 500; break;
    case 41: lo = 30; hi = nField == 1 ? 1000 : 300; break;
    default: break;
    }
    if (pMin)
        *pMin = lo;
    if (pMax)
        *pMax = hi;
}

// Takes a field's value into the members and keeps the packed codes in step with it.
void CSaizu::StoreField(int nField, int nValue)
{
    switch (m_nMode) {
    case 3:
        // A plain paper edited as a card sheet becomes a card-sheet code with its counts.
        if (m_iPaperCode < 10000) {
            // Kind 4 gives 42, kind 5 gives 44 and other kinds 40 as the leading digits. Kind 4
            // with 2 columns and 5 rows makes 420205.
            const int k = m_nPaperKind == 4 ? 2 : m_nPaperKind == 5 ? 4 : 0;
            m_iPaperCode = ((k + 40) * 100 + m_grid.nColumns) * 100 + m_grid.nRows;
        }
        EditCardField(&m_grid, nField, nValue, m_links, m_iPaperWidth, m_iPaperLength);
        break;
    case 6:
        if (nField <= 2) {
            (nField == 1 ? m_iHorz : m_iVert) = std::max(1, nValue);
            // The paper code carries both counts, so it is rebuilt from the sheet's own paper in
            // digits 6 and 7 and the two members.
            m_iPaperCode = JoinedSheetCode(GetDigits(6, 7, m_iPaperCode), m_iHorz, m_iVert);
        } else {
            m_iOverlapCode = SetOverlapHalf(m_iOverlapCode, nField - 2, nValue);
        }
        break;
    case 1:
        // Sets just this count's digits, so the other count and the flags in the code survive: 3
        // columns put 30 into digits 2 to 4.
        m_iSplitCode = nField == 1 ? SetDigits(m_iSplitCode, std::clamp(nValue, 1, 99), 4, 2)
                                   : SetDigits(m_iSplitCode, std::clamp(nValue, 1, 99), 7, 5);
        break;
    case 9:
    case 10:
        (nField == 1 ? m_iPaperWidth : m_iPaperLength) = nValue;
        break;
    case 31: case 34: case 35:
        (nField == 1 ? m_iHorz : nField == 2 ? m_iVert : nField == 3 ? m_iPaperWidth : m_iPaperLength) = nValue;
        break;
    // Modes such as 2, 7 and 41 store the value as given, without clamping it here.
    default:
        (nField == 1 ? m_iHorz : m_iVert) = nValue;
        break;
    }
}

// Prepares captions, start values, buttons and height for the simple modes and parks the controls
// they don't use. For a mode without a case *pHeight is left untouched.
void CSaizu::SetupSmallMode(int* pHeight)
{
    auto park = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            m_builder.Park(id);
    };
    switch (m_nMode) {
    case 1: {
        setWindowTitle(QString::fromUtf8("分割線表示設定"));
        SetText(1106, CString());
        SetText(1108, J("列の分割数"));
        SetText(1107, J("行の分割数"));
        // Digit 9 holds the chosen radio button, 1 to 3. With 0 none would be checked, so the
        // second becomes the default.
        if (GetDigits(9, 9, m_iSplitCode) == 0)
            m_iSplitCode = SetDigits(m_iSplitCode, 2, 9, 9);
        SetText(1021, J("レイアウト範囲で分割"));
        SetText(1000, J("分割表示解除"));
        // Splitting within the layout range can be chosen only when the document has such a range.
        if (QWidget* w = Control(1021))
            w->setEnabled(!m_pDoc->m_bNoLayoutRange);
        park({kNoteId(), 1070, 1071, 1072, 1139});
        if (auto* b = m_builder.Get<QAbstractButton>(1000))
            connect(b, &QAbstractButton::clicked, this, [this] { OnBnClickedClearSplitLines(); });
        if (auto* b = m_builder.Get<QAbstractButton>(1021))
            connect(b, &QAbstractButton::clicked, this, [this] { m_iSplitCode = SetDigits(m_iSplitCode, IsChecked(1021) ? 1 : 0, 8, 8); RefreshFields(TRUE); });
        const int radios[] = {1028, 1039, 1040};
        for (int i = 0; i < 3; ++i)
            if (auto* b = m_builder.Get<QAbstractButton>(radios[i]))
                connect(b, &QAbstractButton::clicked, this, [this, i] { OnRadioChoice(2, i + 1); });
        *pHeight = 260;
        break;
    }
    case 2: {
        setWindowTitle(QString::fromUtf8("画像サイズ設定"));
        SetText(1106, J("ドロップ時の画像サイズ"));
        SetText(1108, J("横の最大値"));
        SetText(1107, J("縦の最大値"));
        // The fields start from the view's current maximum sizes, converted to the unit they show.
        m_iHorz = Mm10(m_pView->m_iMaxWidth, Dpi());
        m_iVert = Mm10(m_pView->m_iMaxHeight, Dpi());
        // Both fields share m_iOverflowDigits and are told apart by the 1 and 2 passed here, so
        // these numbers must stay distinct.
        m_fields[1]->SetOverflow(&m_iOverflowDigits, 1, SplitOverflowValue, JoinOverflowValue);
        m_fields[2]->SetOverflow(&m_iOverflowDigits, 2, SplitOverflowValue, JoinOverflowValue);
        park({kNoteId(), 1021, 1000, 1130, 1028, 1039, 1040});
        for (int id : {1070, 1071, 1072, 1139})
            if (auto* b = m_builder.Get<QAbstractButton>(id))
                connect(b, &QAbstractButton::clicked, this, [this, id] { OnBnClickedBlockSize(id); });
        if (auto* b = m_builder.Get<QAbstractButton>(1048))
            connect(b, &QAbstractButton::clicked, this, [this] { OnBnClickedKeepDropSize(); });
        *pHeight = 290;
        break;
    }
    case 7:
        setWindowTitle(QString::fromUtf8("長尺設定"));
        SetText(1106, J("長尺ロール紙のサイズ設定"));
        SetText(1108, J("ロール紙の幅"));
        SetText(1107, J("長さ"));
        SetText(1105, J("（100 ～ 1118）"));
        SetText(1104, J("（100 ～ 15000）"));
        SetText(kNoteId(), J("※　ミリ単位で指定、長さの最大値は　15000㎜"));
        park({1021, 1000, 1130, 1028, 1039, 1040, 1070, 1071, 1072, 1139});
        *pHeight = 200;
        break;
    case 9:
        setWindowTitle(QString::fromUtf8("自由設定サイズ"));
        SetText(1106, J("自由設定サイズ（ユーザー定義用紙）"));
        SetText(1108, J("幅"));
        SetText(1107, J("長さ"));
        SetText(1105, J("㎜　（ 50．0～ 500．0）"));
        SetText(1104, J("㎜　（ 50．0～1200．0）"));
        SetText(kNoteId(), J("※　０．１ミリ単位で指定"));
        park({1021, 1000, 1130, 1028, 1039, 1040, 1070, 1071, 1072, 1139});
        *pHeight = 200;
        break;
    case 21: {
        setWindowTitle(QString::fromUtf8("下線の詳細設定"));
        ShowField(1, false);
        ShowField(2, false);
        m_builder.Park(1106);
        park({kNoteId(), 1021, 1000, 1070, 1071, 1072, 1139});
        SetText(1130, J("下線の位置"));
        m_builder.Place(1130, 10, 10, 400, 44);
        const int radios[] = {1028, 1039, 1040};
        const char* captions[] = {"下（右）", "上（左）", "上下（左右）"};
        // Keeps the code as it was on opening, since OnRadioChoice writes each choice to the
        // document at once.
        m_iUnderlineAtStart = m_pDoc->m_iUnderlineCode;
        for (int i = 0; i < 3; ++i) {
            SetText(radios[i], J(captions[i]));
            m_builder.Place(radios[i], 20 + i * 130, 28, 120, 20);
            // Digit 7 counts from 0 while the radio choices count from 1; OnRadioChoice subtracts
            // the 1 again.
            SetChecked(radios[i], GetDigits(7, 7, m_iUnderlineAtStart) == i);
            if (auto* b = m_builder.Get<QAbstractButton>(radios[i]))
                connect(b, &QAbstractButton::clicked, this, [this, i] { OnRadioChoice(2, i + 1); });
        }
        *pHeight = 110;
        break;
    }
    case 41:
        setWindowTitle(QString::fromUtf8("黒板サイズ"));
        SetText(1106, J("黒板サイズ設定"));
        SetText(1108, J("横の長さ（Cm）"));
        SetText(1107, J("縦の長さ（Cm）"));
        SetText(1105, J("（ 30 ～ 1000）"));
        SetText(1104, J("（ 30 ～  300）"));
        SetText(kNoteId(), J("黒板の縦横比を求めるためなので\n大まかな数値でかまわない"));
        // Starts from 500 by 100 on each opening, within the limits FieldRange gives for this
        // mode.
        m_iHorz = 500;
        m_iVert = 100;
        park({1021, 1000, 1130, 1028, 1039, 1040, 1070, 1071, 1072, 1139});
        *pHeight = 200;
        break;
    default:
        break;
    }
}

// Brings texts, check marks and enabled states in line with the members for modes 1 and 2; other
// modes have nothing to update here.
void CSaizu::RefreshSmall()
{
    if (m_nMode == 1) {
        // One line fewer than parts: 4 columns are separated by 3 lines, and a single part has
        // none.
        const int cols = FieldValue(1), rows = FieldValue(2);
        CString a, b;
        if (cols > 1)
            a.Format(J("分割線は 縦に %d 本"), cols - 1);
        else
            a = J("分割なし");
        if (rows > 1)
            b.Format(J("分割線は 横に %d 本"), rows - 1);
        else
            b = J("分割なし");
        SetText(1105, a);
        SetText(1104, b);
        SetChecked(1021, GetDigits(8, 8, m_iSplitCode) == 1);
        const int order = GetDigits(9, 9, m_iSplitCode);
        const int radios[] = {1028, 1039, 1040};
        for (int i = 0; i < 3; ++i)
            SetChecked(radios[i], order == i + 1);
        // Digit 1 tells whether split lines are on; with them off there is nothing to clear.
        if (QWidget* w = Control(1000))
            w->setEnabled(GetDigits(1, 1, m_iSplitCode) == 1);
    } else if (m_nMode == 2) {
        SetText(1105, J("mm"));
        SetText(1104, J("mm"));
        const char* names[] = {"レイアウト範囲", "用紙サイズ", "分割線表示のブロック", "選択している枠"};
        const int ids[] = {1070, 1071, 1072, 1139};
        for (int i = 0; i < 4; ++i) {
            int w = 0, h = 0;
            // When a block isn't available BlockSize leaves zeros, so its disabled button reads
            // 0.0 × 0.0.
            const bool have = BlockSize(ids[i], &w, &h);
            if (QWidget* b = Control(ids[i]))
                b->setEnabled(have);
            SetText(ids[i], J(names[i]) + J("　（幅 ") + Mm(w) + J(" × 高さ ") + Mm(h) + J("）"));
        }
    }
}

// Handles the radio buttons shared by two modes. In mode 1 a choice changes only the dialog's
// split code, in mode 21 it goes into the document immediately.
void CSaizu::OnRadioChoice(int nKind, int nChoice)
{
    if (nKind == 2 && m_nMode == 1) {
        m_iSplitCode = SetDigits(m_iSplitCode, nChoice, 9, 9);
        RefreshFields(TRUE);
    } else if (nKind == 2 && m_nMode == 21) {
        const int old = m_pDoc->m_iUnderlineCode;
        const int code = SetDigits(old, nChoice - 1, 7, 7);
        // Clicking the button already chosen must not add an undo step.
        if (code == old)
            return;
        m_pDoc->m_iUnderlineCode = code;
        if (!m_bUnderlineChanged) {
            // Measured before the push, so that a push which adds no step can be recognised by the
            // unchanged size.
            const int before = m_pDoc->m_saUndo.GetSize();
            CString text;
            text.Format("%d", old);
            m_pDoc->PushPropertyUndo(1401, text);
            // Only a step that was really added may be taken back by Cancel: a push that joined
            // an earlier step of the same kind must not undo that one.
            m_bUnderlineChanged = m_pDoc->m_saUndo.GetSize() > before;
        } else {
            // After the first recorded change the later ones only commit. The undo step thus keeps
            // the value from before the first change, and one undo returns to it.
            m_pDoc->CommitChange(FALSE, TRUE, TRUE, CString());
        }
    }
}

void CSaizu::OnBnClickedClearSplitLines()
{
    CString record;
    // The record holds the split code as it was, so it must be built and committed before digit 1
    // is cleared below. For a code of 21 it reads "0181121".
    record.Format("%1d%04d%d", 0, 1811, m_pView->m_iSplitLines);
    m_pDoc->CommitChange(TRUE, FALSE, TRUE, record);
    // Clears only the on flag; the counts, the range flag and the order stay in the code.
    m_pView->m_iSplitLines = SetDigits(m_pView->m_iSplitLines, 0, 1, 1);
    if (m_pView->m_iTempRange >= 10000) {
        m_pDoc->SetTempLayoutRange(true, true, false, false, 0);
        m_pDoc->JoinLastUndoSteps(1);
        AfxMessageBox(J("分割線表示が変更されたので\r\n一時レイアウト範囲を解除しました"));
    }
    if (m_pPrintView)
        m_pPrintView->RepaintPage();
    // Closes through accept() directly, without going through OnBnClickedOk.
    accept();
}

// Finds the size of the block behind one of the four buttons. Returns false with both sizes 0 when
// there is no such block; both pointers must be valid.
bool CSaizu::BlockSize(int nId, int* pWidth, int* pHeight) const
{
    int w = 0, h = 0;
    m_pDoc->GetPageExtent(&w, &h);
    const int dpi = Dpi();
    auto out = [&](int vw, int vh) {
        *pWidth = Mm10(vw, dpi);
        *pHeight = Mm10(vh, dpi);
        return true;
    };
    // Takes the layout margins off the page size, after converting them with ConvertDocUnits to
    // match the extent.
    auto marginsOff = [this](int* pw, int* ph) {
        *pw -= m_pView->ConvertDocUnits(FALSE, m_pDoc->m_iLayoutLeft) + m_pView->ConvertDocUnits(FALSE, m_pDoc->m_iLayoutRight);
        *ph -= m_pView->ConvertDocUnits(FALSE, m_pDoc->m_iLayoutTop) + m_pView->ConvertDocUnits(FALSE, m_pDoc->m_iLayoutBottom);
    };
    *pWidth = *pHeight = 0;
    switch (nId) {
    case 1071: return out(w, h);
    case 1070: marginsOff(&w, &h); return out(w, h);
    case 1072: {
        const int code = m_pView->m_iSplitLines;
        if (GetDigits(1, 1, code) != 1)
            return false;
        // With digit 8 set, the split divides the layout range rather than the whole page, so the
        // margins go off before the division.
        if (GetDigits(8, 8, code) == 1)
            marginsOff(&w, &h);
        // An extent of 2400 with 3 columns gives blocks of 800. A count of 0 is treated as 1,
        // which also avoids dividing by zero.
        return out(w / std::max(1, GetDigits(2, 4, code)), h / std::max(1, GetDigits(5, 7, code)));
    }
    case 1139: {
        const int i = m_pDoc->m_iCurFrame;
        // The current frame index can be negative or past the end, which means no frame to
        // measure.
        if (i < 0 || i >= m_pDoc->m_paFrames.GetSize())
            return false;
        // The frame as drawn: its rectangle with its effect extents on all four sides.
        const RECT rc = geometry::StoredRect(*m_pDoc, i);
        int l = 0, r = 0, t = 0, b = 0;
        m_pDoc->GetEffectExtents(i, &l, &r, &t, &b, 0);
        return out(std::abs(rc.right - rc.left) + l + r, std::abs(rc.bottom - rc.top) + t + b);
    }
    default: return false;
    }
}

void CSaizu::OnBnClickedBlockSize(int nId)
{
    int w = 0, h = 0;
    // Leaves the entered values alone when the block can't be measured.
    if (!BlockSize(nId, &w, &h))
        return;
    m_iHorz = w;
    m_iVert = h;
    RefreshFields();
}

void CSaizu::OnBnClickedKeepDropSize()
{
    // Replaces whatever was entered or taken from a block with the view's present maximum sizes,
    // and must do so before OnBnClickedOk runs.
    m_iHorz = Mm10(m_pView->m_iMaxWidth, Dpi());
    m_iVert = Mm10(m_pView->m_iMaxHeight, Dpi());
    OnBnClickedOk();
}
