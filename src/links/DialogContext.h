// What a dialog needs of the windows around it, handed in by whoever opens it: the document,
// the page view's state, the page view as far as printing and the paper go, the input pane's
// link and its keypad chaining word. A dialog that opens another hands its context on. Any
// link may be absent (a dialog opened before the main frame wired the pane has no pane link).
#pragma once

class CDravinelDoc;
class CDravinelViewState;
class IInputPaneLink;
class IPrintView;

struct DialogContext {
    CDravinelDoc* pDoc = nullptr;
    CDravinelViewState* pView = nullptr;
    IPrintView* pPrintView = nullptr;
    IInputPaneLink* pPane = nullptr;
    int* piKeypadStep = nullptr;    // CInputView::m_iKeypadStep
};
