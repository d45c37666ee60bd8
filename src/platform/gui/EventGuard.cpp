/*
 * Turns an exception caught around Qt's event delivery into a message box, or into a stderr line
 * while such a box is already open.
 */
#include "platform/gui/EventGuard.h"

#include "platform/core/CString.h"
#include "platform/core/InvalidArgument.h"
#include "platform/core/Prompt.h"

#include <cstdio>

void ReportException(const std::exception* e)
{
    static bool reporting = false;
    // A failure inside the message box itself must not recurse.
    if (reporting) {
        std::fprintf(stderr, "%s\n", e ? e->what() : "unknown exception");
        return;
    }
    reporting = true;
    CString text = J("処理を続けられないため操作を取り消しました。");
    if (e) {
        text += "\n";
        text += e->what();
    }
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    reporting = false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler threw, so Qt takes the event as not handled.
    bool result = false;
    Guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
