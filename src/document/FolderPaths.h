// The program's folders (program, documents, settings, work folder), their creation, path
// length limits and name checks for work files (the work folder's records of its processes are
// in WorkProcessRecord.h). Paths are code page 932 text with "/" separators; folders end with "/".
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// ---- Folder kinds ----
// 0 the program's data folder (see ProgramDataFolder); 1 and 5 (and any other positive kind) the documents folder; 2 and 4
// the settings folder (profile "lfs", or the documents folder, + "/lupoka_Settei"); 3 the work
// folder (always documents folder + "/lupoka_Settei/Temp"); negative: "". A missing folder of a
// positive kind is created first (quietly: its result is not checked). "" too for a kind whose
// folder has a name code page 932 cannot hold (see FindUnusableFolder).
CString GetFolderPath(int nKind);
// The work folder, the documents folder + "/lupoka_Settei/Temp/", not created here; "" when the
// documents folder cannot be used.
CString WorkFolderPath();
// The data folder (sample documents, manuals) of a program whose executable lies in
// strProgramFolder: "lfs/" beside it where that exists (the build tree), else "../share/lupoka/"
// where that exists (an installed program: bin/ and share/ under one prefix), else "lfs/" beside
// it. "" for an empty program folder.
CString ProgramDataFolder(const CString& strProgramFolder);
// The sample documents' folder 「サンプルデータ」 in the program's data folder, with its "/";
// "" when it is not there.
CString SampleFolderPath();
// "" when the documents folder and the settings folder can be used; otherwise the message that
// names the first that cannot (its name holds a character code page 932 cannot hold) and why.
// The program then ends: it never puts its folders anywhere it was not given.
CString FindUnusableFolder();
// Creates every missing folder of the path: 0 all exist, 2 one could not be created, 3 the path
// is too long (256 characters or more); each failure after its message.
int CreateFolderPath(CString strPath);
// FALSE when the settings folder and the work folder exist (after asking to create them); TRUE
// when the work cannot go on.
BOOL EnsureWorkFolder();

// ---- Paths and names ----
// TRUE after "ファイル名が長すぎます" when a limit is exceeded: kind 0 whole path over 220
// characters, kind 1 file name over 100, kind 3 whole path over 230; other kinds never.
BOOL CheckPathLength(CString strPath, int nKind);
// Length in bytes, or -1 after a message (cannot be opened, empty path).
int GetFileLengthChecked(const char* pszPath);
// Extension of 4 characters (".jpg") or 5 (".jpeg"); returns 4 or 5. With a suffix, or nCase
// above 0, the path becomes base + suffix + extension, the extension lower-cased (nCase 1) or
// upper-cased (2).
int InsertNameSuffix(CString* pPath, CString strSuffix, int nCase);
// A work-file name that may be joined to a work prefix: not empty, no "/" or "\", not "." or
// "..", no control byte.
BOOL IsPlainWorkName(const CString& strName);
// Names compare byte for byte except the extension, which compares in lower case.
BOOL IsSameWorkName(const CString& a, const CString& b);
// The last path part ("/" or "\" separated) / the part up to and including the last separator.
CString FileNamePart(const CString& strPath);
CString FolderPart(const CString& strPath);

// ---- Files ----
BOOL FileExists(const CString& strPath);
BOOL IsDirectory(const CString& strPath);
// Deletes the file only when it is strPrefix + a plain work name; TRUE when it was removed.
BOOL RemoveWorkFile(const CString& strPrefix, const CString& strName);
// ---- Folder commands ----
// Asks for a new documents (nKind 1) or settings (2) folder through a save dialog and returns
// it without a trailing "/", or strCurrent when nothing changes.
CString ChooseFolderDialog(int nKind, CString strCurrent);
