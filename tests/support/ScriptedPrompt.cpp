/*
 * Swaps itself in as the current prompt on construction, answers from its queue in order, and puts
 * back the prompt it found when destroyed.
 */
#include "support/ScriptedPrompt.h"

#include "platform/core/TextCodec.h"

ScriptedPrompt::ScriptedPrompt() : m_previous(GetPrompt())
{
    SetPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    SetPrompt(m_previous);
}

int ScriptedPrompt::Show(const CString& text, UINT nType, const CString&)
{
    m_messages << ToQString(text);
    m_lastType = nType;
    if (m_answers.empty())
        return DefaultAnswer(nType);
    const int id = m_answers.front();
    m_answers.pop_front();
    return id;
}
