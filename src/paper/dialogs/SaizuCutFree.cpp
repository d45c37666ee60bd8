// Borderless printing on the joined-sheet page of the size and layout dialog: switching it on
// with a registration of the sheet's paper (the only one, the preferred one or the chooser's),
// switching it off (the record kept behind "@"), the registration shown and the sheet's size
// with the registration's corrections.
#include "paper/dialogs/Saizu.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "panel/dialogs/Suuti.h"
#include "paper/CardGrid.h"
#include "paper/CutFreeRecord.h"
#include "paper/SheetCodes.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <utility>

namespace {

constexpr int kActualSizeLabel = 3150;

// The registration display takes no focus of its own: it hands it to OK.
class FocusToOk : public QObject {
public:
    // The parent owns the filter, so it is deleted together with the display it watches.
    FocusToOk(QObject* parent, QWidget* ok) : QObject(parent), m_ok(ok) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is still passed on after the focus has moved, so the display finishes its own
        // focus handling.
        if (event->type() == QEvent::FocusIn && m_ok)
            m_ok->setFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_ok;   // OK may go before the display
};

// Hundredths of a millimetre with the full-width point.
CString Hundredths(int nValue)
{
    // The value is a whole number of 0.01 mm: 21050 stands for 210.50 mm.
    CString s;
    s.Format("%d", nValue);
    return ScaledToDecimalText(2, s);
}

} // namespace

BOOL CSaizu::IsCutFreeOn() const
{
    // The first character is the switch: "1" is on, "@" marks a record that is kept but switched
    // off, and an empty setting has no record. Code that needs to know whether a record exists
    // must test for empty instead.
    return m_strPrintSetting.Left(1) == "1";
}

int CSaizu::JoinedSheetSize(int nPaperIndex, int nTenths, bool bWidth) const
{
    // The user size returns here and so never receives a registration's corrections.
    if (nPaperIndex == 9)
        return TenthsMmToDocUnits(nTenths);
    const int code = PaperCodeFromCutFreeIndex(nPaperIndex, CString());
    int v = GetCutFreePaperInfo(code, bWidth ? 1 : 2);
    // A paper without a table size falls back to the size the caller gave, also uncorrected.
    if (v <= 0)
        return TenthsMmToDocUnits(nTenths);
    // Items 7 and 8 are the width and length corrections in 0.01 mm. With 2540 of these to the
    // inch and 600 document units to the inch, a correction of 50 (0.50 mm) is 11.8 and adds 12
    // units.
    if (IsCutFreeOn())
        v += MulDivRound(crt::atoi(CutFreeItemOf(bWidth ? 7 : 8, m_strPrintSetting).GetString()), 600, 2540);
    return v;
}

void CSaizu::SetupCutFree()
{
    m_builder.Create({1045, ControlClass::CheckBox, "カット不要印刷に設定する", 20, 256, 240, 20});
    m_builder.Create({1053, ControlClass::MultiLineEdit, "", 20, 282, 390, 116, kReadOnly});
    m_builder.Create({kActualSizeLabel, ControlClass::Static, "実際のサイズ", 220, 524, 190, 18});
    SetText(1048, J("設定データ変更"));
    m_builder.Place(1048, 270, 254, 140, 24);
    // The text stays readable, but focus goes on to control 1, the OK button.
    if (QWidget* display = Control(1053))
        display->installEventFilter(new FocusToOk(display, Control(1)));
    auto click = [this](int id, std::function<void()> fn) {
        if (auto* b = m_builder.Get<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, std::move(fn));
    };
    click(1045, [this] { OnBnClickedCutFreePrint(); });
    click(1048, [this] {
        PickCutFreeSetting(FALSE);
        // Picking can close the dialog when a new registration is asked for; the fields are then
        // left alone.
        if (isVisible())
            RefreshFields(TRUE);
    });
    click(1002, [this] {
        // サイズ変更: the user size of the sheet through the nested user-size page.
        QComboBox* papers = m_builder.Get<QComboBox>(1003);
        // The map counts list positions from 1 and the combo box from 0, hence the step down.
        papers->setCurrentIndex(MapCutFreePaperIndex(1, 9) - 1);
        OnCbnSelchangePaperSize();
    });
}

void CSaizu::RefreshCutFree()
{
    const bool on = IsCutFreeOn();
    const int index = GetDigits(6, 7, m_iPaperCode);
    SetChecked(1045, on);
    auto* display = m_builder.Get<QPlainTextEdit>(1053);
    if (on) {
        const CString& r = m_strPrintSetting;
        const CString text = J("  プリンタ：　\t") + CutFreeItemOf(20, r) + "\r\n" + J("  印刷品質：\t") + CutFreeItemOf(23, r)
                             + "\r\n" + J("  はみ出し量：\t") + CutFreeItemOf(21, r) + "\r\n" + J("  補正サイズ：\t")
                             + CutFreeItemOf(22, r) + "\r\n" + "            " + FormatCutFreePaperSize(0, r, false);
        if (display)
            display->setPlainText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_builder.Place(1053, 20, 282, 390, 116);
    } else {
        if (display)
            display->clear();
        m_builder.Park(1053);
    }
    if (QWidget* change = Control(1048)) {
        CStringArray records;
        // The button needs a registration in use and at least one on file for this paper, as the
        // chooser would otherwise have nothing to offer.
        change->setEnabled(on && m_pDoc->QueryCutFreeFile(1, index, CString(), CString(), CString(), &records) > 0);
    }
    // サイズ変更 stands for the user size only; with a registration the size is its own.
    if (on) {
        SetText(1002, J("サイズ補正"));
        m_builder.Park(1002);
    } else {
        SetText(1002, J("サイズ変更"));
        m_builder.Place(1002, 306, 496, 104, 24);
        if (QWidget* w = Control(1002))
            w->setEnabled(index == 9);
    }
    if (on) {
        // The registered paper's size with its corrections, as laid out.
        const int code = PaperCodeFromCutFreeIndex(index, CString());
        // Whole millimetres times 100 plus the correction in 0.01 mm: 210 and 50 give 21050, shown
        // as 210.50. The table is in portrait terms, so a landscape sheet swaps the results below.
        int w = GetCutFreePaperInfo(code, 3) * 100 + crt::atoi(CutFreeItemOf(7, m_strPrintSetting).GetString());
        int l = GetCutFreePaperInfo(code, 4) * 100 + crt::atoi(CutFreeItemOf(8, m_strPrintSetting).GetString());
        if (m_iOrientation == 2)
            std::swap(w, l);
        SetText(1057, J("　") + Hundredths(w) + J("　×　") + Hundredths(l));
        m_builder.Place(kActualSizeLabel, 220, 524, 190, 18);
        m_builder.Place(1057, 220, 542, 190, 20);
    } else if (index == 9) {
        // These members already lie as laid out, so no swap is needed. They are rounded to 0.1 mm
        // first, which leaves the second decimal at 0.
        SetText(1057, Hundredths(DocUnitsToTenthsMmRounded(m_iPaperWidth) * 10) + J("　×　")
                          + Hundredths(DocUnitsToTenthsMmRounded(m_iPaperLength) * 10));
        m_builder.Park(kActualSizeLabel);
        m_builder.Place(1057, 220, 542, 190, 20);
    } else {
        m_builder.Park(kActualSizeLabel);
        m_builder.Park(1057);
    }
}

void CSaizu::OnBnClickedCutFreePrint()
{
    // Keeps the handler from running inside itself while it changes check boxes and opens dialogs.
    // Each way out after this point must clear the flag, or the box would stop responding.
    if (m_bUpdating)
        return;
    m_bUpdating = TRUE;
    const int index = GetDigits(6, 7, m_iPaperCode);
    if (index == 9) {
        AfxMessageBox(J("自由設定サイズのときは\nカット不要印刷に設定できません。\n手動で設定してください。"));
        SetChecked(1045, false);
    } else if (IsChecked(1045)) {
        if (m_strPrintSetting.Left(1) == "@") {
            // A kept record comes back without asking: "@104" and what follows becomes "104" and
            // so on. The mark goes first, so that ApplyPaperChoice finds the registration on and
            // adds its corrections.
            m_strPrintSetting = m_strPrintSetting.Mid(1);
            ApplyPaperChoice();
        } else if (!PickCutFreeSetting(TRUE)) {
            if (!isVisible()) {
                // The dialog was cancelled for a new registration.
                m_bUpdating = FALSE;
                return;
            }
            SetChecked(1045, false);
        }
        SetChecked(1067, false);
        if (IsCutFreeOn()) {
            // Borderless and overlap printing exclude each other, so the box and the overlap code
            // are cleared together.
            SetChecked(1021, false);
            m_iOverlapCode = SetOverlapPrinting(m_iOverlapCode, false);
        }
    } else {
        if (IsCutFreeOn()) {
            // Marking the record off before the paper is applied makes the size come out without
            // corrections, while the record stays available for the next tick.
            m_strPrintSetting = "@" + m_strPrintSetting;
            ApplyPaperChoice();
        }
        SetChecked(1067, true);
    }
    RefreshFields(TRUE);
    m_bUpdating = FALSE;
}

BOOL CSaizu::PickCutFreeSetting(BOOL bAuto)
{
    const int index = GetDigits(6, 7, m_iPaperCode);
    CStringArray records;
    const int found = m_pDoc->QueryCutFreeFile(1, index, CString(), CString(), CString(), &records);
    if (found <= 0) {
        if (AfxMessageBox(J("フチなし印刷用の設定情報がありません\n設定情報を作成しますか"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
            // The request is left on the document, where it outlives this dialog. The qualified
            // call goes straight to the base class and passes by this class's own reject.
            m_pDoc->m_bCutFreeRequest = 1;
            QDialog::reject();
        }
        return FALSE;
    }
    // A record behind "@" does not count as current.
    const CString current = IsCutFreeOn() ? m_strPrintSetting : CString();
    CString chosen;
    // A lone registration is taken without asking only when none is in use. With one in use the
    // chooser opens even for a single record, so that it can be changed.
    if (current.IsEmpty() && found == 1) {
        chosen = records[0];
    } else {
        m_pView->m_saListItems.Copy(records);
        if (bAuto)
            for (int i = 0; i < records.GetSize() && chosen.IsEmpty(); ++i)
                if (records[i].Mid(4, 1) == "5")
                    chosen = records[i];
        // With bAuto the first record whose fifth character is "5" has been taken by now. The
        // chooser opens only when there was no such record or the user asked for a change.
        if (chosen.IsEmpty()) {
            KeypadContext context;
            context.pParent = this;
            context.pDoc = m_pDoc;
            context.nDpi = Dpi();
            context.piKeypadStep = m_context.piKeypadStep;
            if (m_pPrintView && m_pPrintView->IsPageVisible())
                context.rcPageView = m_pPrintView->PageScreenRect();
            const CString answer = ChooseCutFreeSetting(context, index, J("フチなし設定選択"), current);
            if (answer.IsEmpty()) {
                // Cancelled, or the registrations were changed in the chooser.
                if (m_pDoc->m_bCutFreeRequest) {
                    QDialog::reject();
                    return FALSE;
                }
                CStringArray left;
                // The file is asked again because the chooser may have removed registrations. If
                // none is left for this paper, the one in use is dropped and the sheet returns to
                // its uncorrected size; otherwise a cancel changes nothing.
                if (m_pDoc->QueryCutFreeFile(1, index, CString(), CString(), CString(), &left) <= 0 && IsCutFreeOn()) {
                    m_strPrintSetting.Empty();
                    SetChecked(1045, false);
                    ApplyPaperChoice();
                    RefreshFields(TRUE);
                }
                return IsCutFreeOn();
            }
            // The same record chosen again leaves paper and size as they are.
            if (answer == current)
                return IsCutFreeOn();
            chosen = answer;
        }
    }
    UseCutFreeRecord(chosen);
    return TRUE;
}

void CSaizu::UseCutFreeRecord(const CString& strRecord)
{
    // Characters 2 and 3 of the record hold the paper index: "104" gives 4 and "113" gives 13.
    const int index = crt::atoi(strRecord.Mid(1, 2).GetString());
    if (index <= 0 || index == 9 || MapCutFreePaperIndex(1, index) <= 0)
        return;   // not a paper that can be registered
    // The order matters: ApplyPaperChoice reads the corrections from this setting and the paper
    // from the list position, so both must be in place before it runs.
    m_strPrintSetting = strRecord;
    m_iPaperCode = JoinedSheetCode(index, m_iHorz, m_iVert);
    if (auto* papers = m_builder.Get<QComboBox>(1003)) {
        // Keeps the list silent while it moves, since its selection handler would drop the record
        // just stored.
        const QSignalBlocker block(papers);
        papers->setCurrentIndex(MapCutFreePaperIndex(1, index) - 1);
    }
    ApplyPaperChoice();
}
