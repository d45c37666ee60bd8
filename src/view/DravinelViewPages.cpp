// The page view's side of the property pages: the whole-paper layout switch and the
// magnification dialog.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Prompt.h"
#include "pages/dialogs/Syousai.h"
#include "resources/CommandIds.h"


// Switches the layout range between the whole paper and the set range, keeping digit 1 of
// m_iLayoutFlags and the document's m_bNoLayoutRange in step. Each change is committed with a text
// record holding a code and the value from before it. The magnification command only fills a
// context and runs its dialog.
void CDravinelView::SetWholePaperLayout(int, BOOL bWhole)
{
    const int old = m_iLayoutFlags;
    m_iLayoutFlags = SetDigits(m_iLayoutFlags, bWhole ? 1 : 0, 1, 1);
    m_pDoc->m_bNoLayoutRange = bWhole ? 1 : 0;
    CString record;
    record.Format("%1d%04d%d", 0, 1801, old);
    m_pDoc->CommitChange(TRUE, FALSE, FALSE, record);
    // Splitting by layout range (digit 8) has no meaning once the whole paper is the range, so it
    // is cleared, with a second record joined to the first.
    if (bWhole && GetDigits(8, 8, m_iSplitLines) == 1) {
        const int oldSplit = m_iSplitLines;
        m_iSplitLines = SetDigits(m_iSplitLines, 0, 8, 8);
        record.Format("%1d%04d%d", 0, 1811, oldSplit);
        m_pDoc->CommitChange(TRUE, FALSE, FALSE, record);
        m_pDoc->JoinLastUndoSteps(TRUE);
        AfxMessageBox(J("用紙全体がレイアウト範囲になったので\n「分割線表示」で設定されていた\n「レイアウト範囲で分割」を解除しました。"));
    }
    InvalidatePicture();
}

void CDravinelView::OnScaleByRatio()
{
    SyousaiContext ctx;
    ctx.pDoc = m_pDoc;
    ctx.pState = this;
    ctx.pPageView = this;
    ctx.beginArrangement = [this](int nCode) { BeginArrangement(nCode); };
    CSyousai dlg(ctx, window());
    dlg.m_iMode = 2;
    dlg.DoModal();
}

void CDravinelView::RegisterPageCommands()
{
    OnCommand(ID_SCALE_BY_RATIO, [this] { OnScaleByRatio(); });
}
