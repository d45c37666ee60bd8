// A prompt for tests: records every message and answers from a queue (the default button
// when the queue is empty). Installs itself for its lifetime.
#pragma once

#include "platform/core/Prompt.h"

#include <QString>
#include <QStringList>
#include <deque>

class ScriptedPrompt : public IPrompt {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    int Show(const CString& text, UINT nType, const CString& caption) override;

    void Answer(int id) { m_answers.push_back(id); }
    // The texts shown so far, in UTF-8 terms.
    const QStringList& Messages() const { return m_messages; }
    QString Last() const { return m_messages.isEmpty() ? QString() : m_messages.back(); }
    UINT LastType() const { return m_lastType; }
    void Clear() { m_messages.clear(); }

private:
    IPrompt* m_previous;
    std::deque<int> m_answers;
    QStringList m_messages;
    UINT m_lastType = 0;
};
