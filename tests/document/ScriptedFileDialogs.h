// A file-dialog service for tests: answers from a queue of paths ("" = cancel; an empty queue
// cancels) and records every request. Installs itself for its lifetime.
#pragma once

#include "platform/core/FileDialogs.h"

#include <deque>
#include <vector>

class ScriptedFileDialogs : public IFileDialogs {
public:
    ScriptedFileDialogs() : m_previous(GetFileDialogs()) { SetFileDialogs(this); }
    ~ScriptedFileDialogs() override { SetFileDialogs(m_previous); }

    BOOL Show(const FileDialogRequest& request, CString* pPath) override
    {
        requests.push_back(request);
        CString answer;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        if (pPath)
            *pPath = answer;
        return answer.IsEmpty() ? FALSE : TRUE;
    }

    void Answer(const CString& path) { m_answers.push_back(path); }
    void Cancel() { m_answers.push_back(CString()); }

    std::vector<FileDialogRequest> requests;

private:
    IFileDialogs* m_previous;
    std::deque<CString> m_answers;
};
