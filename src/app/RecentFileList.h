// The recent-file list of the File menu: the last four documents opened, newest first, kept in
// the profile section "Recent File List" as "File1".."File4".
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

#include <vector>

class RecentFileList {
public:
    explicit RecentFileList(int nSize = 4) : m_nSize(nSize) {}

    void ReadList();
    // Writes the list back: the profile is read again first and this list's additions and
    // removals since it was read are made to what it holds now, so that entries another
    // instance of the program wrote in the meantime stay.
    void WriteList();

    // Puts a path at the head (an entry with the same path moves up).
    void Add(const CString& strPath);
    // Removes entry nIndex; an index outside the list is ignored.
    void Remove(int nIndex);

    int GetSize() const { return m_saFiles.GetSize(); }
    // Entry nIndex; raises InvalidArgument outside the list.
    const CString& operator[](int nIndex) const { return m_saFiles.GetAt(nIndex); }

private:
    struct Change {
        bool bAdd;
        CString strPath;
    };
    void Apply(const Change& change, CStringArray* pFiles) const;

    int m_nSize;
    CStringArray m_saFiles;
    std::vector<Change> m_changes;   // since the list was last read or written
};
