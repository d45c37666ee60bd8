// File dialogs (open and save) as a replaceable service. The model asks through the functions
// below; the window layer installs the real Qt dialogs and tests install a scripted service, so no
// test ever blocks on a modal dialog.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

// What the caller asks of one open or save dialog, in the terms of the Windows common dialog.
struct FileDialogRequest {
    bool bSave = false;             // save dialog; otherwise open dialog
    CString strDefExt;              // default extension without the dot ("zlw"), "" = none
    CString strFileName;            // initial file name shown in the name field
    CString strFilter;              // "説明|*.a;*.b|説明|*.*||" (MFC filter string)
    CString strFolder;              // start folder ("/" separators), "" = the dialog's choice
    CString strTitle;               // caption, "" = the standard one
    bool bHideReadOnly = true;      // the read-only check box is not shown
    bool bOverwritePrompt = false;  // save: ask before replacing an existing file
    bool bFolder = false;           // a folder is chosen instead of a file (the path without "/")
    CStringArray saPlaces;          // folders offered beside the standard places, "" = none
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // Shows the dialog; TRUE with the chosen full path in *pPath on OK, FALSE on cancel.
    virtual BOOL Show(const FileDialogRequest& request, CString* pPath) = 0;
};

// The service in use; nullptr restores the fallback, which cancels every dialog.
void SetFileDialogs(IFileDialogs* dialogs);
IFileDialogs* GetFileDialogs();

// Shortcuts: the chosen path, or "" when cancelled.
CString AskOpenFileName(const CString& strFolder, const CString& strDefExt,
                        const CString& strFilter, const CString& strFileName = CString());
// The same, offering the folders saPlaces beside the standard places of the dialog.
CString AskOpenFileName(const CString& strFolder, const CString& strDefExt,
                        const CString& strFilter, const CStringArray& saPlaces);
CString AskSaveFileName(const CString& strFolder, const CString& strDefExt,
                        const CString& strFilter, const CString& strFileName,
                        bool bOverwritePrompt = true);
