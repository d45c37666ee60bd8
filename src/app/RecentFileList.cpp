#include "app/RecentFileList.h"

#include "platform/core/Profile.h"

static const char* const kSection = "Recent File List";

void RecentFileList::ReadList()
{
    m_saFiles.RemoveAll();
    for (int i = 1; i <= m_nSize; ++i) {
        CString key;
        key.Format("File%d", i);
        const CString path = profile::GetString(key, CString(), kSection);
        if (!path.IsEmpty())
            m_saFiles.Add(path);
    }
}

void RecentFileList::WriteList() const
{
    for (int i = 1; i <= m_nSize; ++i) {
        CString key;
        key.Format("File%d", i);
        profile::WriteString(key, i <= m_saFiles.GetSize() ? m_saFiles[i - 1] : CString(), kSection);
    }
    profile::Flush();
}

void RecentFileList::Add(const CString& strPath)
{
    if (strPath.IsEmpty())
        return;
    for (int i = 0; i < m_saFiles.GetSize(); ++i) {
        if (m_saFiles[i] == strPath) {
            m_saFiles.RemoveAt(i);
            break;
        }
    }
    m_saFiles.InsertAt(0, strPath);
    while (m_saFiles.GetSize() > m_nSize)
        m_saFiles.RemoveAt(m_saFiles.GetSize() - 1);
}

void RecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_saFiles.GetSize())
        m_saFiles.RemoveAt(nIndex);
}
