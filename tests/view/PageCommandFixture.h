// The main window shown, for tests of the page view's frame commands: the layout range at the
// start, the frames' state as text to compare before and after Undo, selecting every frame,
// an arrow box, and the modifier keys let go after each test.
#pragma once

#include "MainWindowFixture.h"

#include "document/DocumentFixture.h"
#include "platform/gui/VirtualKeys.h"

class PageCommandFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        QApplication::processEvents();
        doc().GetLayoutRect(&L.right, &L.bottom, &L.left, &L.top);
    }
    void TearDown() override
    {
        keystate::Clear();
        MainWindowFixture::TearDown();
    }
    // Every frame dumped, one line each.
    QString FramesState()
    {
        QStringList out;
        for (void* p : doc().m_paFrames)
            out << DumpFrame(static_cast<const CHBase*>(p));
        return out.join('\n');
    }
    // Every frame in the multi-selection, the single selection dropped.
    void SelectAll()
    {
        doc().m_iCurFrame = -1;
        view->m_saSelection.RemoveAll();
        RECT b{};
        for (int i = 0; i < doc().m_paFrames.GetSize(); ++i) {
            CString s;
            s.Format("%d", i);
            view->m_saSelection.Add(s);
            const RECT r = doc().GetFrameRect(i);
            b = i == 0 ? r : UnionRect(b, r);
        }
        view->m_rcSelection = b;
    }
    // An upright arrow box with its tip at tip.
    CHArrowBox* AddArrow(POINT tip, int nLength, int nWidth)
    {
        auto* a = new CHArrowBox;
        a->m_ptAnchor = tip;
        a->m_iLength = nLength;
        a->m_iWidth = nWidth;
        a->m_iShaftRatio = 50;
        a->m_iHeadAngle = 900;
        a->m_iBarbAngle = 450;
        a->m_rcFrame = RECT{tip.x - nWidth / 2, tip.y, tip.x + nWidth / 2, tip.y + nLength};
        app.m_doc.m_paFrames.Add(a);
        return a;
    }
    RECT L{};
};
