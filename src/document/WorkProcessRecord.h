// The work folder's records of the processes that use it: "<id>.run", made anew at start with a
// first line of its own, then one line for each work file the process makes (and for each
// temporary file a replacing write makes beside one), written before the file itself. A later
// start removes exactly the files an ended process named, never a file that merely begins with
// the digits of its id or bears a work file's name with something added; the work folder may
// be a link to a folder of the user's own. Each function takes the work folder (with or
// without its "/"); an empty folder does nothing.
#pragma once

#include "platform/core/CString.h"

// Makes this process's record in strFolder anew (the process id + ".run", its first line).
void RegisterWorkProcess(const CString& strFolder);
// Names the work file strPath (this process's id + a plain name, in strFolder) in this
// process's record; called before the file is made. Any other path is not recorded.
void NoteWorkFile(const CString& strFolder, const CString& strPath);
// Removes from strFolder the files that the records of processes no longer running name, and
// those records. A record of an older version names nothing: then, in a work folder that is no
// link, the files of that id with the program's own naming (an image file's name, the temporary
// merge file) go too. A name a running process's record gives, or that a record naming nothing
// could own, stays. Returns the number of files removed.
int RemoveStaleWorkFiles(const CString& strFolder);
// At the end of the program: removes this process's record, unless a work file it names is
// still there (one that could not be deleted), which the record leaves to a later start.
void UnregisterWorkProcess(const CString& strFolder);
