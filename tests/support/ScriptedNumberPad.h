// A numeric keypad for tests: records every request, answers from a queue (cancelling when it is
// empty) and leaves the chosen "OK 次へ" (1) or "OK 前へ" (2) in the caller's chaining word, as
// the keypad's buttons do. Installs itself for its lifetime.
#pragma once

#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"

#include <QString>
#include <deque>
#include <string>
#include <vector>

class ScriptedNumberPad : public INumberPad {
public:
    struct Request {
        QString caption;
        QString initial;
        int nMin, nMax;
        BOOL bDecimal;
        int nStepOffered;   // the chaining word when the keypad opened
    };
    explicit ScriptedNumberPad(int* pStep = nullptr) : m_pStep(pStep) { SetNumberPad(this); }
    ~ScriptedNumberPad() override { SetNumberPad(nullptr); }

    // nStep: 0 plain OK, 1 OK 次へ, 2 OK 前へ. The text is copied (a caller may pass a
    // temporary's data).
    void Answer(const char* text, int nStep = 0) { m_answers.push_back({std::string(text), nStep}); }

    CString AskNumber(int, const CString& strCaption, const CString& strInitial, int nMin, int nMax,
                      BOOL bDecimal, BOOL* pbCancelled) override
    {
        requests.push_back({ToQString(strCaption), ToQString(strInitial), nMin, nMax, bDecimal,
                            m_pStep ? *m_pStep : 0});
        if (pbCancelled)
            *pbCancelled = m_answers.empty();
        if (m_answers.empty())
            return strInitial;
        const auto a = m_answers.front();
        m_answers.pop_front();
        if (m_pStep)
            *m_pStep = *m_pStep / 10 * 10 + a.second;
        return CString(a.first.c_str());
    }

    std::vector<Request> requests;

private:
    int* m_pStep;
    std::deque<std::pair<std::string, int>> m_answers;
};
