// The message shown when a manual or a web page cannot be shown: what failed, the file or
// address that was tried, and why, so that the user can open it by hand or mend the cause.
#pragma once

#include "platform/core/CString.h"

#include <QString>

// Why a page could not be shown.
enum class PageFailure {
    Missing,       // the file is not in the program's folder
    NoOpener,      // no program to open it (xdg-open) could be started
    OpenerFailed,  // the opener ran and failed (no viewer for the file type, a viewer's error)
    NoViewer,      // the desktop has no program registered for the file's type: nothing was tried
    Refused,       // the setting names no web address: nothing was tried
};

struct PageMessage {
    CString strHeader;    // the first line: "説明のファイルを表示できません。", ...
    CString strAdvice;    // the advice for a failed opener: which program to check
    bool bOfferOnline = false;  // the online manual is set: offered for a file that is missing
};

// The header, then (unless refused) the target and the reason on lines of their own, then the
// online manual where it is another road (the file is missing and an online manual is set).
CString PageFailureText(const PageMessage& message, const QString& target, PageFailure why);
