// The real main window with the property sheet on one of its pages, for the pages' tests.
#pragma once

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class PropertyPageWindow : public ::testing::Test {
protected:
    // Starts the program's main window, active, in the normal screen, with tab nTab of the
    // property sheet shown.
    void OpenSheetPage(int nTab)
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        doc = &app.m_doc;
        frame->resize(1100, 800);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(testwait::WindowActive(frame));
        pane->m_iMode = 0;
        pane->ApplyModeLayout();
        if (pane->m_pSheet->currentIndex() != nTab) {
            ASSERT_TRUE(user::ClickTab(pane->m_pSheet, nTab));
        }
    }
    void TearDown() override { frame->close(); }

    // Selects frame nIndex (-1: none) and refreshes the pages as the page view does.
    void SelectFrame(int nIndex)
    {
        doc->m_iCurFrame = nIndex;
        if (nIndex >= 0)
            doc->LoadFrameToBuffer(nIndex);
        view->RefreshPropertyPage();
        QApplication::processEvents();
    }

    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
    CDravinelDoc* doc = nullptr;
};
