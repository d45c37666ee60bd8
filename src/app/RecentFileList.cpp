/*
 * Keeps the list in memory beside a log of the changes made to it. ReadList fills the list and
 * empties the log, Add and Remove change both, and WriteList replays the log on the stored entries
 * and adopts the result.
 */
#include "app/RecentFileList.h"

#include "platform/core/Profile.h"

static const char* const kSection = "Recent File List";

namespace {

// Blank entries are skipped, so the result has no gaps: File1 and File3 alone come back as entries
// 0 and 1.
CStringArray ReadEntries(int nSize)
{
    CStringArray files;
    for (int i = 1; i <= nSize; ++i) {
        CString key;
        key.Format("File%d", i);
        const CString path = profile::GetString(key, CString(), kSection);
        if (!path.IsEmpty())
            files.Add(path);
    }
    return files;
}

} // namespace

void RecentFileList::ReadList()
{
    m_saFiles = ReadEntries(m_nSize);
    m_changes.clear();
}

void RecentFileList::WriteList()
{
    // Another instance may have written its own entries since this list was read: they are read
    // again (the flush takes in what the file holds now) and this list's changes made to them.
    profile::Flush();
    CStringArray files = ReadEntries(m_nSize);
    for (const Change& change : m_changes)
        Apply(change, &files);
    m_changes.clear();
    m_saFiles = files;
    for (int i = 1; i <= m_nSize; ++i) {
        CString key;
        key.Format("File%d", i);
        // Slots past the end are written empty, or a removed entry would come back at the next
        // read.
        profile::WriteString(key, i <= m_saFiles.GetSize() ? m_saFiles[i - 1] : CString(), kSection);
    }
    profile::Flush();
}

void RecentFileList::Apply(const Change& change, CStringArray* pFiles) const
{
    // Backwards, because RemoveAt moves the later entries down.
    for (int i = pFiles->GetSize() - 1; i >= 0; --i)
        if ((*pFiles)[i] == change.strPath)
            pFiles->RemoveAt(i);
    if (!change.bAdd)
        return;
    pFiles->InsertAt(0, change.strPath);
    while (pFiles->GetSize() > m_nSize)
        pFiles->RemoveAt(pFiles->GetSize() - 1);
}

void RecentFileList::Add(const CString& strPath)
{
    if (strPath.IsEmpty())
        return;
    const Change change{true, strPath};
    Apply(change, &m_saFiles);
    m_changes.push_back(change);
}

void RecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_saFiles.GetSize())
        return;
    // The path is logged, not the index, which may mean another entry once the profile is read
    // again.
    const Change change{false, m_saFiles[nIndex]};
    m_saFiles.RemoveAt(nIndex);
    m_changes.push_back(change);
}
