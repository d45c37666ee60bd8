// Japanese file and folder names whatever locale the program was started in (this test also
// runs with no LANG at all): the profile is read, folders are made, a document is saved and
// opened again under its Japanese name, with its name in the window title.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/FolderPaths.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "support/SavedDocument.h"
#include "view/DravinelView.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <dirent.h>
#include <langinfo.h>

namespace {

// The names in the folder as the file system holds them, bytes as they are.
std::vector<std::string> RawNames(const QString& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.toUtf8().constData())) {
        while (dirent* e = ::readdir(d))
            names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

bool Holds(const std::vector<std::string>& names, const char* utf8)
{
    return std::find(names.begin(), names.end(), std::string(utf8)) != names.end();
}

TEST(JapaneseNames, ProfileFoldersAndDocumentsKeepTheirNames)
{
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");

    // A settings folder named in the profile, written as a user's own profile would be (UTF-8).
    const QString base = testenv::HomeFolder() + QString::fromUtf8("/設定の置き場");
    const QString ini = testenv::HomeFolder() + "/.config/Kestoravi/Dravinel.ini";
    QDir().mkpath(testenv::HomeFolder() + "/.config/Kestoravi");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[lupoka01]\nlfs=" + base.toUtf8() + "\n");
    f.close();
    EXPECT_EQ(ToQString(profile::GetString("lfs")), base);
    EXPECT_EQ(ToQString(GetFolderPath(2)), base + "/lupoka_Settei/");
    EXPECT_TRUE(Holds(RawNames(testenv::HomeFolder()), "設定の置き場"));

    // Saved under a Japanese name in a Japanese folder: the bytes on disk are that name in UTF-8.
    ScriptedPrompt prompt;
    const QString folder = testenv::HomeFolder() + QString::fromUtf8("/書類/");
    ASSERT_FALSE(saveddoc::SaveDocumentIn(folder, J("見本の文書")).isEmpty());
    EXPECT_TRUE(Holds(RawNames(folder), "見本の文書.zlw"));

    // Opened from the command line, as the program is started with it.
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({folder + QString::fromUtf8("見本の文書.zlw")}));
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QString::fromUtf8("見本の文書 - ルポカ"));
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join("|").toStdString();
    app.m_pMainWnd->close();
}

} // namespace
