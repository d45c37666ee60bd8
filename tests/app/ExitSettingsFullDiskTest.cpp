// The program closed while the disk that holds the settings file is full: the settings written
// during the run (here the window's new place) cannot be stored, the user is told so, and the
// settings file keeps what it held. And the program's own folder (history, copy file, work
// images) on a full disk: each box names the file it could not write, once, and the exit still
// removes the files of the run.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"
#include "support/StartedApp.h"
#include "support/FullFileSystem.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "support/SavedDocument.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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
        ASSERT_TRUE(testwait::WindowExposed(frame));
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

// A document of a text frame and, with bImage, an image frame with its picture embedded, in
// `folder` (not on the full disk).
QString WriteDocument(const QString& folder, const char* name, bool bImage)
{
    return saveddoc::SaveDocumentIn(
        folder, name,
        [bImage](CDravinelViewState& view, CDravinelDoc& doc) {
            saveddoc::AddTextFrame(doc, RECT{1500, 1500, 3000, 2500});
            if (bImage) {
                auto* img = new CHImage;
                img->m_rcFrame = RECT{3500, 1500, 5000, 2500};
                img->m_strImagePath = "pic.png";
                img->m_iImageCode = 1;
                doc.m_paFrames.Add(img);
                QImage pic(16, 8, QImage::Format_RGB32);
                pic.fill(Qt::red);
                EXPECT_TRUE(pic.save(ToQString(view.m_strWorkPrefix + "pic.png")));
                doc.m_saWorkImages.Add("pic.png");
            }
        },
        saveddoc::WorkFiles::Remove);
}

QString Own(const char* what)
{
    return QString::fromUtf8("ディスクの空き容量が足りないため、%1を書き込めませんでした。\n空き容量を増やしてください。")
        .arg(QString::fromUtf8(what));
}

// The boxes shown (but the one-time notice of a new version), one a line of their own.
std::string FileBoxes(const ScriptedPrompt& prompt)
{
    QStringList out;
    for (const QString& m : prompt.Messages())
        if (!m.contains(QString::fromUtf8("マニュアル")))
            out << m;
    return out.join("\n--\n").toStdString();
}
std::string Texts(const QStringList& texts)
{
    return texts.join("\n--\n").toStdString();
}

// Files of this process left in the work folder (its mark included).
QStringList OwnWorkFiles()
{
    const QString own = ToQString(sys::ProcessUniqueId());
    QStringList out;
    for (const QString& name : QDir(ToQString(GetFolderPath(3))).entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(own))
            out << name;
    return out;
}

// A start with a document from elsewhere while the settings folder (the work folder with it)
// has no room: each file that could not be written is told once, by name, and none as a save
// that failed.
TEST(SettingsFolderFull, AStartWithADocumentNamesEachFileItCouldNotWriteOnce)
{
    const struct { const char* name; bool bImage; QStringList boxes; } cases[] = {
        // The copy file is reset for the document, then the history takes the document.
        {"Plain", false, {Own("枠のコピーファイル「TempCopy.zlt」"), Own("ファイル履歴「luporieki.lrf」")}},
        // Its picture cannot be written: the open fails and ends in a new document, whose
        // clean-up meets the copy file again.
        {"Picture", true, {Own("枠のコピーファイル「TempCopy.zlt」"), QString::fromUtf8("画像ファイルの書込ができません")}},
    };
    for (const auto& c : cases) {
        const QString path = WriteDocument(testenv::HomeFolder() + "/elsewhere", c.name, c.bImage);
        FullFileSystem disk(ToQString(GetFolderPath(2)).chopped(1));
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small file system is not allowed here";
        disk.Fill();
        ScriptedPrompt prompt;
        {
            CDravinelApp app(FALSE);
            ASSERT_TRUE(app.InitInstance({path}));
            EXPECT_EQ(FileBoxes(prompt), Texts(c.boxes)) << c.name;
            EXPECT_EQ(app.m_doc.m_paFrames.GetSize(), c.bImage ? 0 : 1) << c.name;
            prompt.Clear();
            EXPECT_TRUE(app.m_pMainWnd->close());
            EXPECT_EQ(FileBoxes(prompt), "") << c.name << ": the same failure at the exit is not told again";
        }
        EXPECT_EQ(OwnWorkFiles(), QStringList()) << c.name;
    }
}

// During a run the settings folder fills: コピー, 削除 and the exit each name the copy file once,
// and the exit removes the run's work image and its mark all the same.
TEST(SettingsFolderFull, CopyDeleteAndExitNameTheCopyFileAndTheExitCleansUp)
{
    const QString path = WriteDocument(testenv::HomeFolder() + "/elsewhere", "Run", true);
    FullFileSystem disk(ToQString(GetFolderPath(2)).chopped(1));
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    ScriptedPrompt prompt;
    {
        CDravinelApp app(FALSE);
        ASSERT_TRUE(StartShown(app, {path}));
        CMainFrame* frame = app.m_pMainWnd;
        CDravinelView* view = frame->m_pPageView;
        CDravinelDoc& doc = app.m_doc;
        QApplication::processEvents();
        ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
        ASSERT_EQ(OwnWorkFiles().size(), 2) << "the picture and the mark";
        QWidget* page = view->viewport();
        const QPoint text(MulDivRound(2250, 100, doc.m_iScale) - view->m_ptScrollOrg.x,
                          MulDivRound(2000, 100, doc.m_iScale) - view->m_ptScrollOrg.y);
        ASSERT_TRUE(user::Click(page, text));
        QApplication::processEvents();
        ASSERT_EQ(doc.m_iCurFrame, 0);
        // A copy while there is room: the copy file holds the frame.
        ASSERT_TRUE(user::Key(Qt::Key_C, Qt::ControlModifier));
        prompt.Clear();
        disk.Fill();

        ASSERT_TRUE(user::Key(Qt::Key_C, Qt::ControlModifier));
        QApplication::processEvents();
        EXPECT_EQ(FileBoxes(prompt), Texts({Own("枠のコピーファイル「TempCopy.zlt」")})) << "Ctrl+C";
        prompt.Clear();
        ASSERT_TRUE(user::Click(frame->m_pInputView->Control(1008)));   // 削除
        QApplication::processEvents();
        EXPECT_EQ(FileBoxes(prompt), Texts({Own("枠のコピーファイル「TempCopy.zlt」")})) << "削除";
        EXPECT_EQ(doc.m_paFrames.GetSize(), 1);

        prompt.Clear();
        prompt.Answer(IDNO);   // the deletion is not saved
        EXPECT_TRUE(frame->close());
        EXPECT_EQ(FileBoxes(prompt), Texts({QString::fromUtf8("編集中の文書への変更を保存しますか？"),
                                            Own("枠のコピーファイル「TempCopy.zlt」")}));
    }
    EXPECT_EQ(OwnWorkFiles(), QStringList());
}

} // namespace
