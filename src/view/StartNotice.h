// The one-time manual notice as the page view sees it: the application says whether it is due;
// the view shows it once the next paint is over. Installed by the application at start-up.
#pragma once

class IStartNotice {
public:
    virtual ~IStartNotice() = default;
    // TRUE once when the notice is due; the call clears it.
    virtual bool TakeDueNotice() = 0;
};

// The source in use; nullptr (the default, as in tests without an application) means never due.
void SetStartNotice(IStartNotice* pSource);
IStartNotice* GetStartNotice();
