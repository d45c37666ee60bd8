// The manuals and help: every command of the マニュアル, ヘルプ and ポスター印刷マニュアル menus,
// chosen with the mouse through the menu bar, hands the desktop a page that exists (the shipped
// manuals beside the program, or the address a setting gives); the start guide's two links too.
// Through the real opener: xdg-open gets the shipped file, and where it is missing or fails the
// message names the file. The start notice names the sample folder, and the open dialog offers it.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/FolderPaths.h"
#include "document/ScriptedFileDialogs.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "resources/MenuResource.h"
#include "platform/core/TextCodec.h"
#include "support/FakeOpener.h"
#include "support/ScriptedPrompt.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace {

class ManualCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (firstRun)
            profile::WriteInt("Version", 0);
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        frame->resize(1100, 760);
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
        view = frame->m_pPageView;
        view->m_fnOpenUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        // The one-time notice after the first paint is not what these tests look at: the paint
        // and the call it posts for the notice have run, and the notice is over.
        ASSERT_TRUE(testwait::RoundTrip());
        ASSERT_TRUE(testwait::WaitUntil([&] { return !view->m_bNoticePending; }));
        startMessages = prompt.Messages();
        prompt.Clear();
        for (const char* key : {"ManualURL", "VideoURL", "PurposeURL", "ManualBasicUrl", "UpgradeURL", "HomeURL"})
            profile::WriteString(key, CString());
    }
    void TearDown() override { frame->close(); }

    // Clicks the menu bar title, then each item of the path, where the user sees them; false when
    // an item is missing, hidden or disabled.
    bool ChooseMenu(const std::vector<const char*>& path)
    {
        QMenuBar* bar = frame->menuBar();
        QAction* title = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == QString::fromUtf8(path[0]))
                title = a;
        if (!title || !title->isEnabled())
            return false;
        if (!user::Click(bar, bar->actionGeometry(title).center()))
            return false;
        QMenu* menu = title->menu();
        if (!testwait::WaitUntil([&] { return menu->isVisible(); }))
            return false;
        for (size_t i = 1; i < path.size(); ++i) {
            QAction* item = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().section('\t', 0, 0) == QString::fromUtf8(path[i]))
                    item = a;
            if (!item || !item->isVisible() || !item->isEnabled())
                return false;
            if (!user::Hover(menu, menu->actionGeometry(item).center())
                || !user::Click(menu, menu->actionGeometry(item).center()))
                return false;
            if (item->menu()) {
                menu = item->menu();
                if (!testwait::WaitUntil([&] { return menu->isVisible(); }))
                    return false;
            }
        }
        QApplication::processEvents();
        return true;
    }

    // The one page the last command opened: a shipped file that exists, or a web address.
    QUrl OnlyOpened() const { return opened.size() == 1 ? opened[0] : QUrl(); }

    bool firstRun = false;
    QStringList startMessages;
    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CDravinelView* view = nullptr;
    std::vector<QUrl> opened;
};

TEST_F(ManualCommands, EveryManualCommandOpensAShippedFileThatExists)
{
    struct Case { std::vector<const char*> path; const char* file; const char* fragment; } cases[] = {
        {{"マニュアル", "マニュアル表示"}, "manual.htm", ""},
        {{"マニュアル", "メニュー別目次"}, "menu_betu.htm", ""},
        {{"マニュアル", "新機能紹介"}, "sin_kinou.htm", ""},
        {{"ポスター印刷", "ポスター印刷マニュアル", "カット不要印刷新規登録手順"}, "sinki_touroku.pdf", ""},
        {{"ポスター印刷", "ポスター印刷マニュアル", "新規登録の値読み取り方法"}, "atai_yomitori.pdf", ""},
        {{"ポスター印刷", "ポスター印刷マニュアル", "ポスター印刷設定方法"}, "posuta_insatu.pdf", ""},
        // No address set: the online pages open the shipped page that stands for them.
        {{"マニュアル", "オンラインマニュアル"}, "manual.htm", ""},
        {{"マニュアル", "ビデオマニュアル"}, "manual.htm", "video"},
        {{"マニュアル", "用途別マニュアル"}, "sin_kinou.htm", ""},
        {{"ヘルプ(&H)", "ヘルプ"}, "manual.htm", ""},
        {{"ヘルプ(&H)", "オンラインヘルプ"}, "manual.htm", ""},
        {{"ヘルプ(&H)", "バージョンアップについて"}, "version.htm", ""},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.path.back());
        opened.clear();
        prompt.Clear();
        ASSERT_TRUE(ChooseMenu(c.path)) << name.toStdString();
        const QUrl url = OnlyOpened();
        ASSERT_TRUE(url.isLocalFile()) << name.toStdString() << " " << url.toString().toStdString();
        EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), QString::fromUtf8(c.file)) << name.toStdString();
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toLocalFile().toStdString();
        EXPECT_GT(QFileInfo(url.toLocalFile()).size(), 500) << url.toLocalFile().toStdString();
        EXPECT_EQ(url.fragment(), QString::fromUtf8(c.fragment)) << name.toStdString();
        // Only the version question is asked; nothing says it failed.
        for (const QString& m : prompt.Messages())
            EXPECT_TRUE(m.startsWith(QString::fromUtf8("「ルポカ」のホームページに接続して"))) << m.toStdString();
    }
}

TEST_F(ManualCommands, ShippedPagesHoldWhatTheyLinkTo)
{
    // The video anchor says that no video is installed; the guides and pictures the pages name
    // are all there; every menu command of the program is explained in the menu index, the
    // font list's pop-up menu included.
    ASSERT_TRUE(ChooseMenu({"マニュアル", "マニュアル表示"}));
    const QString folder = QFileInfo(OnlyOpened().toLocalFile()).absolutePath();
    auto read = [&](const char* file) {
        QFile f(folder + "/" + file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString manual = read("manual.htm");
    EXPECT_TRUE(manual.contains(QString::fromUtf8("id=\"video\""))) << "the video link's page";
    EXPECT_TRUE(manual.contains(QString::fromUtf8("インストールされていない")));
    for (const char* page : {"manual.htm", "menu_betu.htm", "sin_kinou.htm", "version.htm"}) {
        const QString html = read(page);
        ASSERT_FALSE(html.isEmpty()) << page;
        QRegularExpression ref("(?:src|href)=\"([^\"#:]+)[\"#]");
        for (auto m = ref.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFileInfo(folder + "/" + target).isFile()) << page << " names " << target.toStdString();
        }
    }
    const QString index = read("menu_betu.htm");
    for (const auto* table : {&Menu128(), &Menu136(), &Menu140()})
        for (const MenuEntry& e : *table) {
            if (!e.caption)
                continue;
            QString caption = QString::fromUtf8(e.caption).section('\t', 0, 0);
            caption.remove(QRegularExpression("\\(&.\\)$"));
            EXPECT_TRUE(index.contains(caption.toHtmlEscaped())) << caption.toStdString();
        }
}

TEST_F(ManualCommands, SetAddressesOpenAndBadOnesAreRefused)
{
    profile::WriteString("ManualURL", "https://example.org/manual/");
    profile::WriteString("VideoURL", "https://example.org/video/");
    ASSERT_TRUE(ChooseMenu({"マニュアル", "オンラインマニュアル"}));
    EXPECT_EQ(OnlyOpened(), QUrl("https://example.org/manual/"));
    opened.clear();
    ASSERT_TRUE(ChooseMenu({"マニュアル", "ビデオマニュアル"}));
    EXPECT_EQ(OnlyOpened(), QUrl("https://example.org/video/"));
    // A setting that names a local program is no web page: refused with the message.
    opened.clear();
    profile::WriteString("VideoURL", "file:///bin/sh");
    ASSERT_TRUE(ChooseMenu({"マニュアル", "ビデオマニュアル"}));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ビデオマニュアルの目次を表示できません。"));
    // The desktop cannot open the version page: the message names the home page.
    profile::WriteString("UpgradeURL", "https://example.org/up/");
    profile::WriteString("HomeURL", "https://example.org/");
    view->m_fnOpenUrl = [](const QUrl&) { return false; };
    ASSERT_TRUE(ChooseMenu({"ヘルプ(&H)", "バージョンアップについて"}));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("インターネットに接続できませんでした。\nインターネットに接続できる環境で\nhttps://example.org/\nをご覧下さい。"));
}

// The real opener: the desktop's xdg-open, here a stand-in on PATH that records what it gets.
TEST_F(ManualCommands, XdgOpenGetsTheShippedFileAndItsFailureNamesTheFile)
{
    view->m_fnOpenUrl = nullptr;
    struct Case { std::vector<const char*> path; const char* file; const char* header; const char* advice; } cases[] = {
        {{"マニュアル", "マニュアル表示"}, "manual.htm", "ローカルのヘルプファイルを表示できません。",
         "ＨＴＭＬファイルを開けるソフト（ブラウザ）を確認してください。"},
        {{"ヘルプ(&H)", "ヘルプ"}, "manual.htm", "ローカルのヘルプファイルを表示できません。",
         "ＨＴＭＬファイルを開けるソフト（ブラウザ）を確認してください。"},
        {{"ヘルプ(&H)", "オンラインヘルプ"}, "manual.htm", "ヘルプファイルを表示できません。",
         "ＨＴＭＬファイルを開けるソフト（ブラウザ）を確認してください。"},
        {{"ポスター印刷", "ポスター印刷マニュアル", "新規登録の値読み取り方法"}, "atai_yomitori.pdf",
         "説明のファイルを表示できません。", "ＰＤＦファイルを開けるソフトを確認してください。"},
    };
    for (const Case& c : cases) {
        const std::string name = c.path.back();
        const QString file = view->ShippedPagePath(c.file);
        ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        {
            FakeOpener opener(0);
            prompt.Clear();
            ASSERT_TRUE(ChooseMenu(c.path)) << name;
            ASSERT_TRUE(testwait::WaitUntil([&] { return !opener.Opened().isEmpty(); })) << name;
            ASSERT_EQ(opener.Opened().size(), 1) << name;
            EXPECT_EQ(QUrl::fromEncoded(opener.Opened()[0].toUtf8()).toLocalFile(), file) << name;
            // The program has seen the opener end, which is when it would tell a failure.
            ASSERT_TRUE(testwait::RoundTrip());
            ASSERT_TRUE(testwait::WaitUntil([&] { return opener.Ended(); })) << name;
            EXPECT_TRUE(prompt.Messages().isEmpty()) << name << " " << prompt.Last().toStdString();
        }
        {
            // xdg-open finds no program for the file: one message with the file and what to check,
            // and no detour into an online help that opens the same file.
            FakeOpener opener(3);
            prompt.Clear();
            ASSERT_TRUE(ChooseMenu(c.path)) << name;
            ASSERT_TRUE(testwait::WaitUntil([&] { return !prompt.Messages().isEmpty(); })) << name;
            EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.header) + "\n" + file + "\n" + QString::fromUtf8(c.advice))
                << name;
            // Whatever the failure set going (another opener, say) has run to its end.
            ASSERT_TRUE(testwait::RoundTrip());
            ASSERT_TRUE(testwait::WaitUntil([&] { return opener.Ended(); })) << name;
            EXPECT_EQ(prompt.Messages().size(), 1) << name;
            EXPECT_EQ(opener.Opened().size(), 1) << name;
        }
    }
}

// A desktop with no program for HTML or PDF files: xdg-open would fall back on a text browser
// or on nothing and tell no failure, so the file is not handed over and the message names it.
TEST_F(ManualCommands, NoProgramForTheFilesTypeIsToldWithTheFile)
{
    view->m_fnOpenUrl = nullptr;
    const char* html = "ＨＴＭＬファイルを開けるソフト（ブラウザ）を確認してください。";
    const char* pdf = "ＰＤＦファイルを開けるソフトを確認してください。";
    struct Case { std::vector<const char*> path; const char* file; const char* type; const char* header; const char* advice; } cases[] = {
        {{"マニュアル", "マニュアル表示"}, "manual.htm", "text/html", "ローカルのヘルプファイルを表示できません。", html},
        {{"マニュアル", "メニュー別目次"}, "menu_betu.htm", "text/html", "ローカルのヘルプファイルを表示できません。", html},
        {{"ヘルプ(&H)", "ヘルプ"}, "manual.htm", "text/html", "ローカルのヘルプファイルを表示できません。", html},
        {{"マニュアル", "ビデオマニュアル"}, "manual.htm", "text/html", "ビデオマニュアルの目次を表示できません。", html},
        {{"ポスター印刷", "ポスター印刷マニュアル", "カット不要印刷新規登録手順"}, "sinki_touroku.pdf", "application/pdf",
         "説明のファイルを表示できません。", pdf},
        {{"ポスター印刷", "ポスター印刷マニュアル", "ポスター印刷設定方法"}, "posuta_insatu.pdf", "application/pdf",
         "説明のファイルを表示できません。", pdf},
    };
    for (const Case& c : cases) {
        const std::string name = c.path.back();
        const QString file = view->ShippedPagePath(c.file);
        const QString other = QString::fromUtf8(c.type) == "text/html" ? "application/pdf" : "text/html";
        {
            // Only the other type has a program: nothing is opened, one message names the file.
            FakeOpener opener(0);
            opener.AnswerDefaults({other + "=viewer.desktop"});
            prompt.Clear();
            ASSERT_TRUE(ChooseMenu(c.path)) << name;
            ASSERT_TRUE(testwait::WaitUntil([&] { return !prompt.Messages().isEmpty(); })) << name;
            EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.header) + "\n" + file + "\n" + QString::fromUtf8(c.advice))
                << name;
            EXPECT_EQ(opener.Queried(), QStringList{QString("query default ") + c.type}) << name;
            // Whatever the refusal set going has run to its end.
            ASSERT_TRUE(testwait::RoundTrip());
            ASSERT_TRUE(testwait::WaitUntil([&] { return opener.Ended(); })) << name;
            EXPECT_EQ(prompt.Messages().size(), 1) << name;
            EXPECT_TRUE(opener.Opened().isEmpty()) << name;
        }
        {
            // Its own type has one: the file goes to xdg-open and nothing is said.
            FakeOpener opener(0);
            opener.AnswerDefaults({QString::fromUtf8(c.type) + "=viewer.desktop"});
            prompt.Clear();
            ASSERT_TRUE(ChooseMenu(c.path)) << name;
            ASSERT_TRUE(testwait::WaitUntil([&] { return !opener.Opened().isEmpty(); })) << name;
            EXPECT_EQ(QUrl::fromEncoded(opener.Opened()[0].toUtf8()).toLocalFile(), file) << name;
            // The program has seen the opener end, which is when it would tell a failure.
            ASSERT_TRUE(testwait::RoundTrip());
            ASSERT_TRUE(testwait::WaitUntil([&] { return opener.Ended(); })) << name;
            EXPECT_TRUE(prompt.Messages().isEmpty()) << name << " " << prompt.Last().toStdString();
        }
    }
    // A web address from the settings is no file of a type: it goes to xdg-open unasked.
    profile::WriteString("ManualURL", "https://example.org/manual/");
    FakeOpener opener(0);
    opener.AnswerDefaults({});
    prompt.Clear();
    ASSERT_TRUE(ChooseMenu({"ヘルプ(&H)", "オンラインヘルプ"}));
    ASSERT_TRUE(testwait::WaitUntil([&] { return !opener.Opened().isEmpty(); }));
    EXPECT_EQ(opener.Opened(), QStringList{"https://example.org/manual/"});
    EXPECT_TRUE(opener.Queried().isEmpty());
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
}

TEST_F(ManualCommands, NoOpenerIsToldWithTheFileItWasToOpen)
{
    view->m_fnOpenUrl = nullptr;
    FakeOpener none(0, false);
    const QString noOpener = QString::fromUtf8("ファイルを開くプログラム（xdg-open）が見つからないか、起動できません。\n"
                                               "xdg-utils をインストールして下さい。");
    ASSERT_TRUE(ChooseMenu({"マニュアル", "マニュアル表示"}));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ローカルのヘルプファイルを表示できません。\n")
                                 + view->ShippedPagePath("manual.htm") + "\n" + noOpener);
    // An online manual set does not help here: it would need the same opener.
    profile::WriteString("ManualURL", "https://example.org/manual/");
    prompt.Clear();
    ASSERT_TRUE(ChooseMenu({"ヘルプ(&H)", "ヘルプ"}));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ローカルのヘルプファイルを表示できません。\n")
                                 + view->ShippedPagePath("manual.htm") + "\n" + noOpener);
    prompt.Clear();
    ASSERT_TRUE(ChooseMenu({"ポスター印刷", "ポスター印刷マニュアル", "ポスター印刷設定方法"}));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("説明のファイルを表示できません。\n")
                                 + view->ShippedPagePath("posuta_insatu.pdf") + "\n" + noOpener);
    EXPECT_EQ(prompt.Messages().size(), 1);
    prompt.Clear();
    ASSERT_TRUE(ChooseMenu({"ヘルプ(&H)", "オンラインヘルプ"}));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ヘルプファイルを表示できません。\nhttps://example.org/manual/\n") + noOpener);
}

class ManualCommandsFirstRun : public ManualCommands {
protected:
    void SetUp() override
    {
        firstRun = true;
        ManualCommands::SetUp();
    }
};

// The start notice of a first run names the sample folder where this program has it, and the
// open dialog offers that folder among its places while it starts in the documents folder.
TEST_F(ManualCommandsFirstRun, StartNoticeNamesTheSampleFolderTheOpenDialogOffersIt)
{
    const CString samples = SampleFolderPath();
    ASSERT_FALSE(samples.IsEmpty());
    const QString folder = ToQString(samples.Left(samples.GetLength() - 1));
    EXPECT_TRUE(QFileInfo(folder + QString::fromUtf8("/差込カード.zlw")).isFile()) << folder.toStdString();
    QString notice;
    for (const QString& m : startMessages)
        if (m.contains(QString::fromUtf8("★ マニュアルは")))
            notice = m;
    ASSERT_FALSE(notice.isEmpty()) << startMessages.join("|").toStdString();
    EXPECT_TRUE(notice.contains(QString::fromUtf8("「サンプルデータ」フォルダにあります。\r\n　 ") + folder + "\r\n"))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QString::fromUtf8("ダウンロードファイル")));

    ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    ASSERT_TRUE(ChooseMenu({"ファイル(&F)", "開く..."}));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& r = dialogs.requests[0];
    EXPECT_FALSE(r.bSave);
    EXPECT_EQ(r.strFolder, view->m_strDocFolder);
    ASSERT_EQ(r.saPlaces.GetSize(), 1);
    EXPECT_EQ(r.saPlaces[0], samples);
}

TEST_F(ManualCommands, StartGuideLinksOpenTheBasicsPage)
{
    CInputView* pane = frame->m_pInputView;
    ASSERT_EQ(pane->m_iMode, 1) << "the start guide shows at start";
    QWidget* panel = pane->m_wndPanel;
    // The two link boxes of the guide, in panel coordinates, as the user sees them.
    auto s = [&](int v) { return pane->Scaled(v); };
    struct Link { int y; const char* fragment; } links[] = {{155, ""}, {215, "video"}};
    for (const Link& l : links) {
        opened.clear();
        ASSERT_TRUE(user::Click(panel, QPoint(s(150), s(l.y))));
        QApplication::processEvents();
        const QUrl url = OnlyOpened();
        ASSERT_TRUE(url.isLocalFile()) << l.y;
        EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), QString("manual.htm"));
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile());
        EXPECT_EQ(url.fragment(), QString::fromUtf8(l.fragment));
    }
}

} // namespace
