#include "document/StoredPath.h"

#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "platform/core/Crt.h"

namespace {

bool StartsWith(const CString& s, const char* prefix)
{
    const CString p(prefix);
    return s.Left(p.GetLength()) == p;
}

// "<" + four digits: the levels form. Shorter or non-digit forms are no stored form.
bool IsLevelsForm(const CString& s)
{
    if (s.GetLength() < 5 || s[0] != '<')
        return false;
    for (int i = 1; i < 5; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

// The part of strPath up to and including its i-th separator (its last one when it has fewer).
CString FolderUpTo(const CString& strPath, int i)
{
    return strPath.Left(FindBackslash(strPath, FALSE, i) + 1);
}

} // namespace

CString GetCommonFolder(CString strA, CString strB)
{
    if (strA.Left(2) != strB.Left(2))
        return CString();
    const int countA = FindBackslash(strA, TRUE, 0);
    const int countB = FindBackslash(strB, TRUE, 0);
    const int levels = countA > countB ? countA : countB;
    // The two separators of a network path are no folder levels.
    const int first = StartsWith(strA, "//") ? 3 : 1;
    CString common;
    for (int i = first; i <= levels; ++i) {
        const CString a = FolderUpTo(strA, i);
        if (a != FolderUpTo(strB, i))
            break;
        common = a;
    }
    // The root stands where a drive stood: sharing only it is sharing nothing.
    if (common == "/")
        return CString();
    return common;
}

CString SplitPathPart(CString strPath, BOOL bName)
{
    if (strPath.IsEmpty())
        return CString();
    const int pos = FindBackslash(strPath, FALSE, 0);
    CString part = bName ? strPath.Mid(pos + 1) : strPath.Left(pos + 1);
    // A stored form without a folder of its own: its prefix stands for the folder.
    if (part.IsEmpty() && !bName) {
        if (StartsWith(strPath, ">"))
            part = ">";
        else if (StartsWith(strPath, "<>"))
            part = "<>";
        else if (StartsWith(strPath, "<"))
            part = strPath.Left(5);
    }
    return part;
}

CString DecodeStoredPath(int nMode, BOOL bWhole, CString strBase, CString strPath1,
                         CString strPath2)
{
    CString path;
    if (nMode == 1)
        path = bWhole ? strPath1 : SplitPathPart(strPath1, FALSE);
    else if (nMode == 2)
        path = strPath2;

    if (StartsWith(path, "<>"))
        return path.Mid(2);
    if (StartsWith(path, ">"))
        return strBase + path.Mid(1);
    if (IsLevelsForm(path)) {
        // The first digit is not read: the levels are digits 2 to 4.
        const int levels = crt::atoi(path.Mid(2, 3).GetString());
        const int keep = FindBackslash(strBase, TRUE, 0) - levels;
        const CString folder = keep > 0 ? FolderUpTo(strBase, keep) : strBase;
        return folder + path.Mid(5);
    }
    return path;
}

CString EncodeStoredPath(int nMode, CString strOldBase, CString strPath1, CString strPath2,
                         const CDravinelViewState& view)
{
    const CString path = nMode == 1 ? strPath1 : (nMode == 2 ? strPath2 : CString());
    if (StartsWith(path, "<>"))
        return path;
    CString absolute = path;
    if (StartsWith(path, "<") || StartsWith(path, ">"))
        absolute = DecodeStoredPath(nMode, TRUE, strOldBase, strPath1, strPath2);

    const CString& docFolder = view.m_strDocFolder;
    const CString common = GetCommonFolder(docFolder, absolute);
    if (common.IsEmpty())
        return absolute;
    // Only the leading common folder goes: an inner folder of the same name stays.
    const CString rest = absolute.Mid(common.GetLength());
    if (common == docFolder)
        return ">" + rest;
    const int levels = FindBackslash(docFolder.Mid(common.GetLength()), TRUE, 0);
    CString digits;
    digits.Format("000%d", levels);
    return "<" + digits.Right(4) + rest;
}

CString StoredPathFromFile(CString strStored)
{
    // Character by character: the trail byte 0x5C of a double-byte character stays.
    strStored.Replace('\\', '/');
    return strStored;
}

CString StoredPathToFile(CString strPath)
{
    strPath.Replace('/', '\\');
    return strPath;
}

BOOL HasOwnBackslash(const CString& strPath)
{
    CString probe = strPath;
    return probe.Replace('\\', '/') > 0 ? TRUE : FALSE;
}
