// Where a row of the input pane's list panel is, for clicks on it: the geometry the panel is
// painted and hit-tested with.
#pragma once

#include "merge/ListPanel.h"
#include "panel/InputView.h"

#include <QPoint>

// The centre of list row r in panel pixels, at x.
inline QPoint ListRowPoint(const CInputView& pane, int nScreenDpi, int r, int x)
{
    listpanel::PaneState s;
    s.nMode = pane.m_iMode;
    s.nDpi = nScreenDpi;
    s.nRows = pane.m_nPanelRows;
    const listpanel::Geometry g = listpanel::GetGeometry(s);
    return QPoint(x, g.nListTop + r * g.nRowHeight + g.nRowHeight / 2);
}
