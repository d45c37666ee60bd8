// The colour dialog answered by the test: `answer` is the colour chosen (none: the user
// cancels); `initial` keeps the colour each call opened with.
#pragma once

#include "platform/core/ColorDialog.h"

#include <optional>
#include <vector>

class ScriptedColors : public IColorDialog {
public:
    ScriptedColors() { SetColorDialog(this); }
    ~ScriptedColors() override { SetColorDialog(nullptr); }
    ScriptedColors(const ScriptedColors&) = delete;
    ScriptedColors& operator=(const ScriptedColors&) = delete;
    BOOL ChooseColor(COLORREF crInitial, COLORREF* pResult) override
    {
        ++asked;
        initial.push_back(crInitial);
        if (!answer)
            return FALSE;
        *pResult = *answer;
        return TRUE;
    }
    std::optional<COLORREF> answer;
    int asked = 0;
    std::vector<COLORREF> initial;
};
