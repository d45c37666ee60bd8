// The program closed while the disk that holds the settings file is full: the settings written
// during the run (here the window's new place) cannot be stored, the user is told so, and the
// settings file keeps what it held.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "platform/core/Profile.h"
#include "support/FullFileSystem.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(ExitSettingsFullDisk, ClosingTheWindowOnAFullDiskSaysTheSettingsWereNotStored)
{
    QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
    const QString file = probe.fileName();
    FullFileSystem disk(QFileInfo(file).absolutePath());
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    ASSERT_TRUE(profile::WriteInt("width", 700));
    QByteArray before;
    ScriptedPrompt prompt;
    {
        CDravinelApp app(FALSE);
        ASSERT_TRUE(app.InitInstance({}));
        CMainFrame* frame = app.m_pMainWnd;
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QApplication::processEvents();
        // What the start wrote is on the disk; then the disk fills, and the window is resized.
        ASSERT_TRUE(profile::Flush());
        before = Contents(file);
        ASSERT_TRUE(before.contains("width=700"));
        disk.Fill();
        frame->resize(1013, 777);
        QApplication::processEvents();
        prompt.Clear();
        // The window's close button.
        EXPECT_TRUE(frame->close());
        EXPECT_TRUE(prompt.Messages().join("|").contains(QString::fromUtf8("設定を記憶できませんでした。")))
            << prompt.Messages().join("|").toStdString();
    }
    EXPECT_EQ(Contents(file), before);

    // With room again, the next write stores what the failed one could not.
    disk.Free();
    EXPECT_TRUE(profile::Flush());
    EXPECT_TRUE(Contents(file).contains("width=1013")) << Contents(file).toStdString();
}

} // namespace
