// Commands reachable only by key: the hidden setting commands (Shift+F, M, R, W), the
// diagnostic commands of F4, and the selection and handle grab that the Tab key makes.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"
#include "view/PageKeys.h"

#include <QGuiApplication>

namespace {

const char kNotAMenu[] = "これは正式なメニューではありません。\n実行しますか。";

} // namespace

void CDravinelView::RunHiddenSetting(int vk)
{
    const HiddenSetting* setting = FindHiddenSetting(vk);
    if (!setting)
        return;
    CDravinelDoc& doc = *m_pDoc;
    if (AfxMessageBox(J(kNotAMenu), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    AfxMessageBox(J(setting->pszExplanation), MB_OK);
    int* pLimit = nullptr;
    switch (vk) {
    case 'M': pLimit = &doc.m_nCharLimit; break;
    case 'R': pLimit = &doc.m_nJoinLimit; break;
    case 'W': pLimit = &doc.m_nFrameLimit; break;
    default: break;
    }
    const int current = pLimit ? *pLimit : GetDigits(1, 3, m_iOptions2);
    CString initial;
    initial.Format("%d", current);
    BOOL cancelled = FALSE;
    const CString typed = doc.GetHost()->AskNumber(1, J(setting->pszCaption), initial, setting->nMin,
                                                   setting->nMax, FALSE, &cancelled);
    if (cancelled)
        return;   // nothing written, not even the value as it was
    const int value = crt::atoi(typed);
    if (value < setting->nMin || value > setting->nMax)
        return;
    if (pLimit) {
        *pLimit = value;
        profile::WriteInt(setting->pszProfileKey, value);
    } else {
        m_iOptions2 = SetDigits(m_iOptions2, value, 3, 1);
        profile::WriteInt(setting->pszProfileKey, m_iOptions2);
    }
}

void CDravinelView::RunDiagnosticCommand(CString)
{
    CDravinelDoc& doc = *m_pDoc;
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    const bool shift = keystate::IsDown(VK_SHIFT) || (m & Qt::ShiftModifier);
    const bool ctrl = keystate::IsDown(VK_CONTROL) || (m & Qt::ControlModifier);
    const bool alt = keystate::IsDown(VK_MENU) || (m & Qt::AltModifier);
    if (ctrl && shift && !alt) {
        const int digit = GetDigits(4, 4, m_iCropMarkCode);
        m_iCropMarkCode = SetDigits(m_iCropMarkCode, 1 - digit, 4, 4);
        InvalidatePicture();
    } else if (shift && alt && !ctrl) {
        CString text;
        text.Format("%d\n\n", doc.m_iPaperCode);
        for (int i = 1; i <= 10; ++i)
            text += doc.GetCutFreeItem(i) + "\n";
        text += doc.m_strPrintSetting.Left(10);
        AfxMessageBox(text, MB_OK);
    } else if (shift && !ctrl && !alt) {
        if (!HasSelectedFrame())
            return;
        const int old = doc.m_iLineCode;
        const int digits = (GetDigits(5, 6, old) + 1) % 10;
        doc.m_iLineCode = SetDigits(old, digits, 6, 5);
        // Recorded and stored like any other change of the frame line: left in the buffer alone
        // it would be lost at the next repaint, which reloads the buffer from the frame.
        if (doc.m_iCurKind == 1 || doc.m_iCurKind == 2) {
            CString was;
            was.Format("%d", old);
            doc.PushPropertyUndo(doc.m_iCurKind == 1 ? 1404 : 1406, was);
        }
        InvalidatePicture();
    } else if (ctrl && !shift && !alt) {
        CString text;
        text.Format("%d\n\n%d\n%d", doc.m_iPaperCode, doc.m_iPaperWidth, doc.m_iPaperLength);
        AfxMessageBox(text, MB_OK);
    } else if (alt && !shift && !ctrl) {
        EditCutFreeSetting(35);
    } else if (!shift && !ctrl && !alt) {
        if (doc.m_paFrames.GetSize() < 13)
            return;
        doc.m_iCurFrame = 12;
        doc.LoadFrameToBuffer(12);
        InvalidatePicture();
        BeginArrangement(3456);
    }
}

// Tab selects like a click on the frame, without starting a drag, at the last drag point.
void CDravinelView::SelectFrameByKey(int nFrame)
{
    if (nFrame < 0 || nFrame >= m_pDoc->m_paFrames.GetSize())
        return;
    m_iHitFrame = nFrame;
    SelectFrameAtPoint(FALSE, FALSE, m_ptDragCur.x, m_ptDragCur.y);
}

// Tab with the left button or Ctrl turns the pointer into a grab of the handle under it: the
// pointer test at that point first names the frame whose handles answer.
void CDravinelView::GrabHandleByKey(POINT pt)
{
    if (!m_bDragging) {
        m_ptDragCur = pt;
        OnSetCursor();
    }
    GrabHandleAt(pt.x, pt.y);
}
