/*
 * Packs the arguments of the Ask helpers into a FileDialogRequest and passes it through Ask to the
 * installed dialogs, or to a fallback that cancels when none are set. Callers see an empty path on
 * cancel. The installed object is kept as a plain pointer and not deleted here, so it must outlive
 * its use.
 */
#include "platform/core/FileDialogs.h"

namespace {

class CancellingDialogs : public IFileDialogs {
public:
    BOOL Show(const FileDialogRequest&, CString* pPath) override
    {
        // Clears any old path in the caller's string, and accepts null.
        if (pPath)
            pPath->Empty();
        return FALSE;
    }
};

CancellingDialogs g_fallback;
IFileDialogs* g_dialogs = nullptr;

CString Ask(const FileDialogRequest& request)
{
    CString path;
    // Drops whatever Show left in path on cancel, so an empty text is the one sign callers need to
    // test.
    if (!GetFileDialogs()->Show(request, &path))
        return CString();
    return path;
}

} // namespace

void SetFileDialogs(IFileDialogs* dialogs)
{
    g_dialogs = dialogs;
}

IFileDialogs* GetFileDialogs()
{
    return g_dialogs ? g_dialogs : &g_fallback;
}

CString AskOpenFileName(const CString& strFolder, const CString& strDefExt,
                        const CString& strFilter, const CString& strFileName)
{
    FileDialogRequest r;
    r.bSave = false;
    r.strFolder = strFolder;
    r.strDefExt = strDefExt;
    r.strFilter = strFilter;
    r.strFileName = strFileName;
    return Ask(r);
}

CString AskOpenFileName(const CString& strFolder, const CString& strDefExt,
                        const CString& strFilter, const CStringArray& saPlaces)
{
    FileDialogRequest r;
    r.strFolder = strFolder;
    r.strDefExt = strDefExt;
    r.strFilter = strFilter;
    r.saPlaces = saPlaces;
    return Ask(r);
}

CString AskSaveFileName(const CString& strFolder, const CString& strDefExt,
                        const CString& strFilter, const CString& strFileName,
                        bool bOverwritePrompt)
{
    FileDialogRequest r;
    r.bSave = true;
    r.strFolder = strFolder;
    r.strDefExt = strDefExt;
    r.strFilter = strFilter;
    r.strFileName = strFileName;
    r.bOverwritePrompt = bOverwritePrompt;
    return Ask(r);
}
