// A home folder whose name code page 932 cannot hold ("homé"): the program says at start-up
// which folder it cannot use and why, ends, and makes no folder anywhere else (no "hom?").
#include "app/DravinelApp.h"
#include "document/FolderPaths.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Points HOME at <test home>/<name> for the life of the object.
class OtherHome {
public:
    explicit OtherHome(const QString& name)
        : m_old(qgetenv("HOME")), m_path(testenv::HomeFolder() + "/homes/" + name)
    {
        QDir().mkpath(m_path + "/Documents");
        setenv("HOME", m_path.toUtf8().constData(), 1);
    }
    ~OtherHome() { setenv("HOME", m_old.constData(), 1); }
    QString Path() const { return m_path; }

private:
    QByteArray m_old;
    QString m_path;
};

// Every folder and file under the homes folder, relative to it.
QStringList Entries()
{
    const QString root = testenv::HomeFolder() + "/homes";
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(root.size() + 1);
    out.sort();
    return out;
}

TEST(UnusableFolder, AHomeNameCodePage932CannotHoldIsToldAndNothingIsWrittenElsewhere)
{
    ScriptedPrompt prompt;
    const OtherHome home(QString::fromUtf8("hom\u00e9"));
    EXPECT_EQ(sys::DocumentsFolder(), "");
    EXPECT_EQ(sys::DocumentsFolderName(), home.Path() + "/Documents");
    for (int kind : {1, 2, 3, 4, 5})
        EXPECT_EQ(GetFolderPath(kind), "") << kind;

    CDravinelApp app(FALSE);
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    ASSERT_EQ(prompt.Messages().size(), 1);
    const QString message = prompt.Last();
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("文書フォルダ\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("/hom<U+00E9>/Documents\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("扱えない文字"))) << message.toStdString();
    EXPECT_EQ(prompt.LastType(), MB_OK | MB_ICONSTOP);

    // Only the folders the test itself made.
    EXPECT_EQ(Entries(), QStringList({QString::fromUtf8("hom\u00e9"), QString::fromUtf8("hom\u00e9/Documents")}));
}

TEST(UnusableFolder, ACharacterThatComesBackAsAnotherIsNoUsableNameEither)
{
    ScriptedPrompt prompt;
    // U+00A5 has a code page 932 form, but it reads back as "\": another folder.
    const OtherHome home(QString::fromUtf8("\u00a5yen"));
    EXPECT_EQ(sys::DocumentsFolder(), "");
    EXPECT_EQ(GetFolderPath(3), "");
    EXPECT_TRUE(FindUnusableFolder().Find("<U+00A5>yen") >= 0);
}

TEST(UnusableFolder, ASettingsFolderInTheProfileThatCannotBeHeldIsToldToo)
{
    ScriptedPrompt prompt;
    const OtherHome home(QString::fromUtf8("usable"));
    {
        // Written as a hand-edited profile would hold it, through the same settings file.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
        settings.setValue("lupoka01/lfs", QString::fromUtf8("/srv/caf\u00e9"));
        settings.sync();
    }
    EXPECT_EQ(ToQString(GetFolderPath(1)), home.Path() + "/Documents/");
    EXPECT_EQ(GetFolderPath(2), "");
    const CString message = FindUnusableFolder();
    EXPECT_TRUE(message.Find(J("設定ファイルの保存先フォルダ\n/srv/caf<U+00E9>\n")) == 0)
        << ToQString(message).toStdString();
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel").remove("lupoka01/lfs");
}

} // namespace
