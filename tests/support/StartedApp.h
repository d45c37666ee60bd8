// The program started as a user starts it: its main window shown at 1000 x 800 and active.
#pragma once

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "support/WaitUntil.h"

#include <QStringList>
#include <gtest/gtest.h>

inline ::testing::AssertionResult StartShown(CDravinelApp& app, const QStringList& args)
{
    if (!app.InitInstance(args))
        return ::testing::AssertionFailure() << "the program did not start";
    CMainFrame* frame = app.m_pMainWnd;
    frame->resize(1000, 800);
    frame->show();
    frame->activateWindow();
    if (!testwait::WindowActive(frame))
        return ::testing::AssertionFailure() << "the main window never became active";
    return ::testing::AssertionSuccess();
}
