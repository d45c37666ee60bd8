// Opening a file or a web address with the desktop's own program: xdg-open, started so that an
// opener that is missing, or that fails at once, is told to the caller instead of passing for
// success (Qt's desktop services report success as soon as xdg-open has been started).
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// How long a started opener is watched: a failure told within this time is a failure to open;
// a later exit is that of the viewer the opener waited for (generic desktops run it in the
// foreground), not of opening the page.
constexpr int kOpenerWatchMs = 3000;

// Starts xdg-open (looked up on PATH) for the URL in a session of its own, so that the viewer
// outlives the program. FALSE when no opener could be started: no xdg-open, and Qt's desktop
// services could not open the URL either. TRUE when it runs; an opener that ends in failure
// within nWatchMs then calls onFailure from the event loop (once; never after TRUE is returned
// for an opener that succeeds or is still running at the end of the watch).
bool OpenWithDesktop(const QUrl& url, std::function<void()> onFailure, int nWatchMs = kOpenerWatchMs);

// The opener OpenWithDesktop runs: xdg-open's full path, "" when PATH holds none.
QString DesktopOpenerPath();

// Whether the desktop has a program registered for a file type.
enum class DesktopViewer {
    Registered,  // a program is named for the type
    None,        // the desktop answered that no program is
    Unknown,     // no answer: no xdg-mime, or it failed or did not answer in time
};

// How long the desktop is given to name a program for a type.
constexpr int kViewerQueryMs = 3000;

// Asks the desktop for the program registered for the MIME type (xdg-mime query default, looked
// up on PATH, run without a shell). None only for a query that ended well and named no program;
// anything else is Unknown, and the opener is left to find a program by its own means.
DesktopViewer DesktopViewerFor(const QString& mimeType, int nDeadlineMs = kViewerQueryMs);
