// What the input pane needs of the window that holds it: the widths of the split window's two
// columns. The main frame implements it and hands itself to the pane after making the split.
#pragma once

class IPaneHost {
public:
    virtual ~IPaneHost() = default;
    // Gives the page view's column and the pane's column their widths for the holder's width at
    // nDpi; FALSE (nothing changed) while the split window is not made yet.
    virtual bool FitSplitColumns(int nDpi) = 0;
};
