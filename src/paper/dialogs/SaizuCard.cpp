// The card page of the size and layout dialog: the grid in 0.1 mm, its ranges and remainder, the
// paper list, orientation and the questions at OK.
#include "paper/dialogs/Saizu.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "paper/CutFreeRecord.h"
#include "paper/SheetCodes.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "document/DravinelViewState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <cstdlib>

namespace {

// The paper list: borderless paper indices in list order, then the user size (index 9).
const int kPaperIndices[] = {3, 4, 5, 6, 7, 13, 20, 21, 22, 23, 31, 9};

// Counts print as they are. Lengths come in 0.1 mm and are split into millimetres and one decimal,
// so 5 to 913 reads 0．5 to 91．3.
CString Range(bool bCount, int lo, int hi)
{
    CString s;
    if (bCount)
        s.Format(J("（%7d ～ %7d）"), lo, hi);
    else
        s.Format(J("（%4d．%d ～ %4d．%d）"), lo / 10, lo % 10, hi / 10, hi % 10);
    return s;
}

} // namespace

// Prepares the card page. The gaps are derived from the sheet first, because the remainder test
// below works on the finished grid, and the controls are placed last, once the orientation buttons
// are set.
void CSaizu::CardFieldsFromViewUnits()
{
    DeriveCardGaps(&m_grid, m_iPaperWidth, m_iPaperLength);
    if (m_bFromSetupButton) {
        const int a = CardRemainder(2, 1), b = CardRemainder(2, 2);
        // Each leftover must be smaller than its count, that is under 0.1 mm per column or row,
        // and at least one must be above zero. With 4 columns and 5 rows, leftovers of 3 and 0
        // tick the fine adjustment, while 4 and 0 do not.
        if ((a > 0 || b > 0) && a < m_grid.nColumns && b < m_grid.nRows) {
            SetChecked(1090, true);
            m_bFineAdjustPreset = TRUE;
        }
    }
    m_links = CardLinks{};
    SetChecked(1068, true);
    SetChecked(1073, false);
    FillPaperList();
    SetChecked(1005, m_iOrientation != 2);
    SetChecked(1027, m_iOrientation == 2);
    // The handlers hang on clicked, which Qt emits for the user's click but not for setChecked, so
    // ticks set by code do not run them again.
    auto click = [this](int id, std::function<void()> fn) {
        if (auto* b = m_builder.Get<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, std::move(fn));
    };
    click(1005, [this] { OnBnClickedPortrait(); });
    click(1027, [this] { OnBnClickedLandscape(); });
    click(1090, [this] { OnBnClickedFineAdjustGaps(); });
    click(1044, [this] { OnBnClickedClearGapsMargins(); });
    for (int id : {1068, 1073, 1074, 1075})
        click(id, [this, id] { OnLinkChecked(id); });
    click(1002, [this] {
        // 寸法変更: the user size of the sheet through the nested user-size page.
        QComboBox* papers = m_builder.Get<QComboBox>(1003);
        // The user size is the last entry. Moving the list by code does not emit activated, so the
        // handler is called directly.
        papers->setCurrentIndex(int(std::size(kPaperIndices)) - 1);
        OnCbnSelchangePaperSize();
    });
    ArrangeControls();
}

// Swaps the sides for orientation 2 only: 2100 by 2970 comes out as 2970 by 2100. This suits the
// card page, whose members stay in portrait terms; in mode 6 they are already turned, and a second
// swap would undo that.
void CSaizu::SheetAsItLies(int* pWidth, int* pLength) const
{
    const bool turned = m_iOrientation == 2;
    *pWidth = turned ? m_iPaperLength : m_iPaperWidth;
    *pLength = turned ? m_iPaperWidth : m_iPaperLength;
}

void CSaizu::FillPaperList()
{
    QComboBox* list = m_builder.Get<QComboBox>(1003);
    // The entries must follow the order of kPaperIndices, since ApplyPaperChoice turns a list
    // position back into a paper index through the same array.
    for (int index : kPaperIndices) {
        if (index == 9) {
            list->addItem(QString::fromUtf8("　自由設定サイズ"));
            continue;
        }
        list->addItem(ToQString(GetCutFreePaperListName(PaperCodeFromCutFreeIndex(index, CString()))));
    }
    int select = 1;   // the single business-card codes and plain papers: A4
    if (m_iPaperCode >= 100001) {
        // Digits 6 and 7, counted from the right, hold the paper index: 1321005 gives 13. Smaller
        // codes are not read this way and keep the preselection.
        const int index = GetDigits(6, 7, m_iPaperCode);
        for (int i = 0; i < int(std::size(kPaperIndices)); ++i)
            if (kPaperIndices[i] == index)
                select = i;
    }
    list->setCurrentIndex(select);
    // Queued, so that the handler, which can open a message box or the nested size dialog and move
    // the selection again, runs after the list has finished its own event.
    connect(list, QOverload<int>::of(&QComboBox::activated), this, [this] { OnCbnSelchangePaperSize(); },
            Qt::QueuedConnection);
}

int CSaizu::CardRemainder(int nType, int nAxis) const
{
    return ::CardRemainder(m_grid, nType, nAxis, m_iPaperWidth, m_iPaperLength);
}

void CSaizu::OnLinkChecked(int nId)
{
    // Ticking one of the two boxes clears the other, so the two link directions are not active
    // together; both may be off.
    if (nId == 1068 && IsChecked(1068))
        SetChecked(1073, false);
    if (nId == 1073 && IsChecked(1073))
        SetChecked(1068, false);
    m_links.bCountsResizeCards = IsChecked(1068);
    m_links.bCardsSetCounts = IsChecked(1073);
    m_links.bGapsResizeCards = IsChecked(1074);
    m_links.bMarginsResizeCards = IsChecked(1075);
    RefreshFields(TRUE);
}

void CSaizu::RefreshCard()
{
    for (int f = 1; f <= 10; ++f) {
        int lo = 0, hi = 0;
        FieldRange(f, &lo, &hi);
        SetText(std::array<int, 11>{0, 1105, 1104, 1111, 1112, 1115, 1116, 1119, 1120, 1123, 1124}[f], Range(f <= 2, lo, hi));
    }
    const CardRemainderDisplay d = DescribeCardRemainder(m_grid, m_iOrientation == 2, m_iPaperWidth, m_iPaperLength);
    SetText(1084, d.strLabel);
    SetText(1090, d.strFineCaption);
    if (QWidget* w = Control(1090))
        w->setEnabled(d.bFineEnabled);
    // A box that cannot be used is also unticked, so that OK does not see an old tick. Otherwise
    // the preset ticks it again at each refresh until the user unticks it, which clears the
    // preset.
    if (!d.bFineEnabled)
        SetChecked(1090, false);
    else if (m_bFineAdjustPreset && !m_bFineAdjustOff)
        SetChecked(1090, true);
    // The sheet's size is shown as the sheet lies, across by down.
    int across = 0, down = 0;
    SheetAsItLies(&across, &down);
    CString size = J("寸法変更");
    if (GetDigits(6, 7, m_iPaperCode) == 9 && m_iPaperCode >= 100001)
        size.Format(J("寸法変更　　（横 %d．%d × 縦 %d．%d）"), across / 10, across % 10, down / 10, down % 10);
    SetText(1002, size);
    CString actual;
    actual.Format(J("%d．%d × %d．%d mm"), across / 10, across % 10, down / 10, down % 10);
    SetText(1057, actual);
    if (QWidget* w = Control(1002))
        w->setEnabled(true);
}

void CSaizu::OnCbnSelchangePaperSize()
{
    // The registration goes before the new paper is applied: on joined sheets JoinedSheetSize
    // would otherwise add the old paper's corrections to the new size. A record kept behind "@" is
    // dropped as well.
    if (!m_strPrintSetting.IsEmpty()) {
        m_strPrintSetting.Empty();
        AfxMessageBox(J("用紙サイズが変更になったので\n「カット不要印刷」の設定を解除しました。\n必要なら改めて設定してください。"));
    }
    ApplyPaperChoice();
    RefreshFields();
}

void CSaizu::ApplyPaperChoice()
{
    QComboBox* list = m_builder.Get<QComboBox>(1003);
    const int pos = list->currentIndex();
    if (pos < 0 || pos >= int(std::size(kPaperIndices)))
        return;
    const int index = kPaperIndices[pos];
    int w = 0, l = 0;
    const bool turned = m_iOrientation == 2;
    if (index == 9) {
        // The user size is asked and given as the sheet lies: on a landscape sheet its width is
        // the sheet's long side.
        CSaizu user(m_context, this);
        user.m_nMode = 9;
        if (m_nMode == 6) {
            // Joined sheets keep the sheet in document units, as laid out.
            user.m_iPaperWidth = DocUnitsToTenthsMmRounded(m_iPaperWidth);
            user.m_iPaperLength = DocUnitsToTenthsMmRounded(m_iPaperLength);
        } else {
            SheetAsItLies(&user.m_iPaperWidth, &user.m_iPaperLength);
        }
        // On cancel the list goes back to the paper of the current code; code, sizes and grid have
        // not been touched yet.
        if (user.DoModal() != IDOK) {
            const int current = GetDigits(6, 7, m_iPaperCode);
            for (int i = 0; i < int(std::size(kPaperIndices)); ++i)
                if (kPaperIndices[i] == current)
                    list->setCurrentIndex(i);
            return;
        }
        // Back to the paper's own (portrait) terms, as the named papers come.
        w = turned ? user.m_iPaperLength : user.m_iPaperWidth;
        l = turned ? user.m_iPaperWidth : user.m_iPaperLength;
    } else {
        const int code = PaperCodeFromCutFreeIndex(index, CString());
        // The table gives these sides in whole millimetres, so 210 becomes 2100.
        w = GetCutFreePaperInfo(code, 3) * 10;
        l = GetCutFreePaperInfo(code, 4) * 10;
    }
    if (m_nMode == 6) {
        m_iPaperCode = JoinedSheetCode(index, m_iHorz, m_iVert);
        m_iPaperWidth = JoinedSheetSize(index, w, true);
        m_iPaperLength = JoinedSheetSize(index, l, false);
        // Both sides were worked out in portrait terms, so each correction went to its own side of
        // the paper. Only the finished sizes are turned.
        if (turned)
            std::swap(m_iPaperWidth, m_iPaperLength);
        return;
    }
    const int k = m_nPaperKind == 4 ? 2 : m_nPaperKind == 5 ? 4 : 0;
    // Packs paper index, kind digit, columns and rows. Index 4, kind 4, 2 columns and 5 rows give
    // 400000 + 20000 + 200 + 5 = 420205. The counts are held to 99 because a third digit would run
    // into the neighbouring field.
    m_iPaperCode = index * 100000 + k * 10000 + std::min(99, m_grid.nColumns) * 100 + std::min(99, m_grid.nRows);
    m_iPaperWidth = w;
    m_iPaperLength = l;
    RefitCardsToPaper(&m_grid, m_iPaperWidth, m_iPaperLength);
}

void CSaizu::OnBnClickedFineAdjustGaps()
{
    if (!IsChecked(1090)) {
        // Without clearing the preset, RefreshCard would tick the box again at once. The off flag
        // holds for this one refresh only.
        m_bFineAdjustPreset = FALSE;
        m_bFineAdjustOff = TRUE;
        RefreshFields(TRUE);
        m_bFineAdjustOff = FALSE;
        return;
    }
    RefreshFields(TRUE);
}

void CSaizu::OnBnClickedClearGapsMargins()
{
    if (AfxMessageBox(J("列間・行間と余白をすべて ０ にします。\n"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    ClearCardGapsAndMargins(&m_grid);
    RefreshFields();
}

void CSaizu::OnBnClickedPortrait()
{
    // Mode 6 keeps the sides as laid out, so they turn with the sheet. The old orientation is
    // tested before it is overwritten, so a second click on the same button does not swap them
    // back.
    if (m_nMode == 6 && m_iOrientation == 2)
        std::swap(m_iPaperWidth, m_iPaperLength);
    m_iOrientation = 1;
    ArrangeControls();
    RefreshFields();
}

void CSaizu::OnBnClickedLandscape()
{
    if (m_nMode == 6 && m_iOrientation != 2)
        std::swap(m_iPaperWidth, m_iPaperLength);
    m_iOrientation = 2;
    ArrangeControls();
    RefreshFields();
}

BOOL CSaizu::CheckCardRemainder()
{
    // PlanCardOk decides and this method only asks and carries out. After a yes, AskMargins moves
    // the remainder into the margins, while AskGaps leaves the grid as it is. FALSE means a
    // refusal or a no, with the grid unchanged.
    const CardOkPlan plan = PlanCardOk(m_grid, IsChecked(1090), m_bFineAdjustPreset, m_iPaperWidth, m_iPaperLength,
                                        m_iOrientation == 2);
    switch (plan.action) {
    case CardOkAction::Refuse:
        AfxMessageBox(plan.strText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    case CardOkAction::AskMargins:
        if (AfxMessageBox(plan.strText, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return FALSE;
        RemainderToMargins(&m_grid, m_iPaperWidth, m_iPaperLength);
        break;
    case CardOkAction::AskGaps:
        if (AfxMessageBox(plan.strText, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return FALSE;
        break;
    case CardOkAction::Accept:
        break;
    }
    RefreshFields();
    return TRUE;
}

void CSaizu::CardFieldsToViewUnits()
{
    // The grid leaves in 0.1 mm: its opener converts it once into document units.
    m_grid.nColumns = std::max(1, m_grid.nColumns);
    // A count of 0 leaves as 1, as for the columns, so the opener receives at least one card.
    m_grid.nRows = std::max(1, m_grid.nRows);
}
