// システムに記憶 in paper setup when the disk that holds the settings file is full: the user is
// told, and the settings file keeps what it held.
#include "../../view/MainWindowFixture.h"
#include "support/FullFileSystem.h"

#include "paper/dialogs/Kakudo.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "support/UserInput.h"

#include <QFileInfo>
#include <QSettings>
#include <QTimer>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class StoreDefaults : public MainWindowFixture {};

TEST_F(StoreDefaults, AFullDiskKeepsTheStoredSettingsAndSaysSo)
{
    QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
    const QString file = probe.fileName();
    FullFileSystem disk(QFileInfo(file).absolutePath());
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    // The settings as the program last wrote them, on the small file system.
    ASSERT_TRUE(profile::WriteInt("PaperOrientation", 1));
    ASSERT_TRUE(profile::Flush());
    const QByteArray before = Contents(file);
    ASSERT_TRUE(before.contains("PaperOrientation=1"));
    disk.Fill();

    QApplication::processEvents();
    prompt.Clear();
    prompt.Answer(IDYES);   // この設定をシステムに記憶しもいいですか。
    bool ran = false;
    user::WhenModal<CKakudo>([&](CKakudo& dlg) {
        ran = true;
        user::Click(dlg.Control(1000));
        user::Click(dlg.Control(2));
        if (dlg.isVisible())
            dlg.done(0);
    });
    app.m_router.Execute(ID_FILE_PAGE_SETUP);
    ASSERT_TRUE(ran) << "no paper setup dialog";
    EXPECT_TRUE(prompt.Messages().join("|").contains(QString::fromUtf8("設定を記憶できませんでした。")))
        << prompt.Messages().join("|").toStdString();
    EXPECT_EQ(Contents(file), before);
}

} // namespace
