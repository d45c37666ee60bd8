/*
 * Routes colour requests to the installed dialog, or to a fallback that cancels; the pointer is
 * not owned, so it must be reset before that dialog is destroyed.
 */
#include "platform/core/ColorDialog.h"

namespace {

class CancellingColorDialog : public IColorDialog {
public:
    BOOL ChooseColor(COLORREF, COLORREF*) override { return FALSE; }
};

CancellingColorDialog g_fallback;
IColorDialog* g_dialog = nullptr;

} // namespace

void SetColorDialog(IColorDialog* dialog)
{
    g_dialog = dialog;
}

IColorDialog* GetColorDialog()
{
    return g_dialog ? g_dialog : &g_fallback;
}

BOOL AskColor(COLORREF crInitial, COLORREF* pResult)
{
    return GetColorDialog()->ChooseColor(crInitial, pResult);
}
