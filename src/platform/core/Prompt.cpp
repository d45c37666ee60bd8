/*
 * Sends message boxes to the installed prompt, or to a fallback that prints the text to standard
 * error and answers without waiting.
 */
#include "platform/core/Prompt.h"

#include "platform/core/TextCodec.h"

#include <cstdio>

namespace {

class FallbackPrompt : public IPrompt {
public:
    int Show(const CString& text, UINT nType, const CString&) override
    {
        std::fprintf(stderr, "%s\n", ToQString(text).toUtf8().constData());
        return DefaultAnswer(nType);
    }
};

FallbackPrompt g_fallback;
IPrompt* g_prompt = nullptr;

} // namespace

void SetPrompt(IPrompt* prompt)
{
    g_prompt = prompt;
}

IPrompt* GetPrompt()
{
    return g_prompt ? g_prompt : &g_fallback;
}

int DefaultAnswer(UINT nType)
{
    // The masks drop the icon bits: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, which
    // leaves 0x4 and 0x100 and so answers IDNO.
    const UINT buttons = nType & MB_TYPEMASK;
    const UINT def = nType & MB_DEFMASK;
    switch (buttons) {
    case MB_OKCANCEL:
        return def == MB_DEFBUTTON2 ? IDCANCEL : IDOK;
    case MB_YESNO:
        return def == MB_DEFBUTTON2 ? IDNO : IDYES;
    case MB_YESNOCANCEL:
        return def == MB_DEFBUTTON3 ? IDCANCEL : (def == MB_DEFBUTTON2 ? IDNO : IDYES);
    default:
        return IDOK;
    }
}

int AfxMessageBox(const CString& text, UINT nType)
{
    return GetPrompt()->Show(text, nType, J("ルポカ"));
}

int AfxMessageBox(const char* text, UINT nType)
{
    // The explicit CString picks the other overload; passing text as it is would call this
    // function again without end.
    return AfxMessageBox(CString(text), nType);
}
