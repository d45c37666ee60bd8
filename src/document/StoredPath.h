// Paths as a layout document stores them: relative to the document's folder where possible, so
// that a document and its files can be moved together.
//   "<>" + path   an absolute path that must not move with the document
//   ">" + rest    rest lies inside the document folder
//   "<NNNN" + rest  rest lies below the folder NNNN levels above the document folder
//   anything else an absolute path used as it is
// Folder parts end with "/"; folder names compare byte for byte.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CDravinelViewState;

// The stored form of strPath1 (nMode 1) or strPath2 (nMode 2) relative to the view's document
// folder. A path already in a relative stored form is first decoded against strOldBase (the
// folder it was stored against, e.g. before a save under another folder).
CString EncodeStoredPath(int nMode, CString strOldBase, CString strPath1, CString strPath2,
                         const CDravinelViewState& view);
// The absolute path of strPath1 (nMode 1) or strPath2 (nMode 2) against strBase. In nMode 1
// without bWhole only the folder part of strPath1 is decoded. Another nMode decodes "".
CString DecodeStoredPath(int nMode, BOOL bWhole, CString strBase, CString strPath1,
                         CString strPath2);
// The longest common leading folder of both paths with its "/", or "" (also when they share
// only the root, as paths on different drives share nothing).
CString GetCommonFolder(CString strA, CString strB);
// bName: the part after the last "/"; otherwise the part up to and including it. The folder
// part of a stored form without a folder is its prefix (">", "<>", "<NNNN").
CString SplitPathPart(CString strPath, BOOL bName);
// A stored path read from a file, in the model's "/" form: the file's "\" separators (and "/"
// of files written by earlier versions) both read as "/".
CString StoredPathFromFile(CString strStored);
// The form a file holds: every "/" written as "\", the format's own separator. A path whose
// names hold a "\" of their own cannot be written so (see HasOwnBackslash).
CString StoredPathToFile(CString strPath);
// TRUE when a name in the path holds a "\" (a single-byte one: the trail byte 0x5C of a
// double-byte character is no separator), which would read back as a separator.
BOOL HasOwnBackslash(const CString& strPath);
