// The recent-file list of the File menu: the last four documents opened, newest first, kept in
// the profile section "Recent File List" as "File1".."File4".
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

class RecentFileList {
public:
    explicit RecentFileList(int nSize = 4) : m_nSize(nSize) {}

    void ReadList();
    void WriteList() const;

    // Puts a path at the head (an entry with the same path moves up).
    void Add(const CString& strPath);
    // Removes entry nIndex; an index outside the list is ignored.
    void Remove(int nIndex);

    int GetSize() const { return m_saFiles.GetSize(); }
    // Entry nIndex; raises InvalidArgument outside the list.
    const CString& operator[](int nIndex) const { return m_saFiles.GetAt(nIndex); }

private:
    int m_nSize;
    CStringArray m_saFiles;
};
