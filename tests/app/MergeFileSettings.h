// 差込印刷/差込ファイル/差込ファイル指定 as a user chooses a merge data file: the merge file
// settings opened from the menu command, the data file chosen with its button (the file dialog
// answers the path), OK.
#pragma once

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/ScriptedFileDialogs.h"
#include "platform/core/TextCodec.h"
#include "support/ControlById.h"
#include "support/UserCommands.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

inline void ChooseMergeFileInSettings(CDravinelApp& app, const QString& path)
{
    ScriptedFileDialogs files;
    files.Answer(FromQString(path));
    bool answered = false;
    user::WhenModal([&](QWidget* dlg) {
        answered = true;
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("差込ファイル詳細設定"));
        user::Click(ControlById(dlg, 1000));
        user::Click(ControlById(dlg, IDOK));
    });
    app.m_router.UpdateAction(32889);
    QAction* command = app.m_router.Action(32889);
    ASSERT_TRUE(command->isEnabled());
    ASSERT_TRUE(user::ChooseCommand(app.m_pMainWnd, command));
    QApplication::processEvents();
    ASSERT_TRUE(answered);
    ASSERT_EQ(files.requests.size(), 1u);
}
