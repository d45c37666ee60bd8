// What a property page or the details dialog needs of the windows around it: the document, the
// page view's state and its link, and the input pane's keypad chaining word, pending-move flag
// and focus sink. The input pane fills it in; the pages never see the pane or the view itself.
#pragma once

#include "platform/core/Types.h"

#include <functional>

class CDravinelDoc;
class CDravinelViewState;
class IPageViewLink;

struct PageContext {
    CDravinelDoc* pDoc = nullptr;
    CDravinelViewState* pView = nullptr;
    IPageViewLink* pLink = nullptr;
    int* pKeypadStep = nullptr;     // CInputView::m_iKeypadStep
    BYTE* pPendingMove = nullptr;   // CInputView::m_bPendingMove
    // Gives the keyboard focus back to the input pane's focus sink and clears the pending move.
    std::function<void()> focusHandBack;
    // Opens the input pane's font list for the selected text frame.
    std::function<void()> openFontList;
    // The shared overflow word of the position and size fields.
    int* pSpinOverflow = nullptr;

    // ---- Page 文字飾り ----
    // Opens the size and layout dialog in the given mode (21: the underline position), modal.
    std::function<void(int)> openSizeDialog;

    // ---- Page 枠操作 ----
    // The selected image frame takes its image's natural size (with Shift also the top-left).
    std::function<void(int nFrame)> sizeImageToActual;
    // Completes a pending keyboard or spin move of the input pane; FALSE when there was none.
    std::function<bool()> finishPendingMove;
};
