// The real dialog services' conversions: the filter strings of the file dialogs and the paths
// that come back from Qt.
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/QtServices.h"
#include "platform/gui/QtTranslations.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(QtServices, FileFiltersBecomeQtNameFilters)
{
    struct Case { const char* filter; const char* qt; } cases[] = {
        {"データファイル(*.zlw)| *.zlw|全てのファイル(*.*)| *.*||", "データファイル (*.zlw);;全てのファイル (*)"},
        {"画像ファイル(*.*)|*.jpg;*.jpeg||", "画像ファイル (*.jpg *.jpeg)"},
        {"(*.txt)|*.txt||", "(*.txt) (*.txt)"},
        {"画像|*.jpg;*.png; *.bmp||", "画像 (*.jpg *.png *.bmp)"},
        {"", ""},
        {"名前だけ|", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(J(c.filter)).join(";;"), QString::fromUtf8(c.qt)) << c.filter;
}

TEST(QtServices, PathsCodePage932CannotHoldAreRefused)
{
    ScriptedPrompt prompt;
    CString path = "unchanged";
    EXPECT_FALSE(ToModelPath(QString::fromUtf8("/tmp/\xF0\x9F\x98\x80.zlw"), &path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイル名に使用できない文字が含まれています。"));

    // U+00A5 has a code page 932 form only as the backslash byte: it would name another file.
    prompt.Clear();
    EXPECT_FALSE(ToModelPath(QString::fromUtf8("/tmp/\u00A5100.zlw"), &path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイル名に使用できない文字が含まれています。"));

    // A "\\" in a file or folder name cannot be stored in a document, whose separator it is.
    for (const char* p : {"/tmp/a\\b.zlw", "/tmp/a\\b/c.png"}) {
        prompt.Clear();
        EXPECT_FALSE(ToModelPath(QString::fromUtf8(p), &path)) << p;
        EXPECT_EQ(path, "unchanged");
        EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("ファイル名またはフォルダ名に「\\」が含まれている"))) << p;
    }

    prompt.Clear();
    ASSERT_TRUE(ToModelPath(QString::fromUtf8("/tmp/文書/見本.zlw"), &path));
    EXPECT_EQ(path, J("/tmp/文書/見本.zlw"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

// The real open dialog: Qt's texts in Japanese, each filter's patterns shown once, and a FIFO
// chosen in it told as no regular file instead of being dropped without a word.
TEST(QtServices, OpenDialogSpeaksJapaneseShowsPatternsOnceAndTellsAFifo)
{
    ASSERT_TRUE(InstallQtTranslations());
    QTemporaryDir dir;
    const QString fifo = dir.path() + QString::fromUtf8("/管.zlw");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    QFile plain(dir.path() + "/plain.zlw");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    ScriptedPrompt prompt;
    QtFileDialogs dialogs;
    FileDialogRequest request;
    request.strDefExt = "zlw";
    request.strFilter = J("データファイル(*.zlw)| *.zlw|全てのファイル(*.*)| *.*||");
    request.strFolder = FromQString(dir.path());
    const auto choose = [&](const QString& name, QStringList* pFilters, QStringList* pButtons) {
        user::WhenModal<QFileDialog>([=](QFileDialog& d) {
            QFileDialog* dlg = &d;
            if (pFilters) {
                auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                for (int i = 0; i < types->count(); ++i)
                    *pFilters << types->itemText(i);
            }
            if (pButtons)
                for (QPushButton* b : dlg->findChildren<QPushButton*>())
                    *pButtons << b->text();
            auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(user::Retype(edit, name));
            user::Key(Qt::Key_Return);
            if (QApplication::activeModalWidget() == dlg && dlg->isVisible()) {
                ADD_FAILURE() << "the file dialog is still open";
                dlg->reject();
            }
        });
    };

    QStringList filters, buttons;
    CString path;
    choose(fifo, &filters, &buttons);
    EXPECT_FALSE(dialogs.Show(request, &path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(filters, QStringList({QString::fromUtf8("データファイル (*.zlw)"), QString::fromUtf8("全てのファイル (*)")}));
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("キャンセル"))) << buttons.join('|').toStdString();
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("次のファイルは通常のファイルではない（名前付きパイプや装置など）ため、開けません。\n") + fifo);
    EXPECT_EQ(prompt.LastType(), MB_OK | MB_ICONWARNING);

    // A file whose name holds a "\\" is refused as it comes out of the dialog.
    QFile slashed(dir.path() + "/a\\b.zlw");
    ASSERT_TRUE(slashed.open(QIODevice::WriteOnly));
    slashed.close();
    prompt.Clear();
    choose(slashed.fileName(), nullptr, nullptr);
    EXPECT_FALSE(dialogs.Show(request, &path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("ファイル名またはフォルダ名に「\\」"))) << prompt.Last().toStdString();

    prompt.Clear();
    choose(plain.fileName(), nullptr, nullptr);
    EXPECT_TRUE(dialogs.Show(request, &path));
    EXPECT_EQ(ToQString(path), plain.fileName());
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

// The places the caller offers (the sample folder) stand in the dialog's list of places, after
// the standard ones; one that is not there is left out.
TEST(QtServices, OpenDialogOffersTheCallersPlaces)
{
    QTemporaryDir dir;
    const QString samples = dir.path() + QString::fromUtf8("/サンプルデータ");
    ASSERT_TRUE(QDir().mkpath(samples));
    QtFileDialogs dialogs;
    FileDialogRequest request;
    request.strFilter = J("データファイル(*.zlw)| *.zlw||");
    request.strFolder = FromQString(dir.path());
    request.saPlaces.Add(FromQString(samples) + "/");
    request.saPlaces.Add(FromQString(dir.path() + "/gone"));
    QList<QUrl> places;
    QString start;
    user::WhenModal<QFileDialog>([&](QFileDialog& d) {
        QFileDialog* dlg = &d;
        places = dlg->sidebarUrls();
        start = dlg->directory().absolutePath();
        user::Key(Qt::Key_Escape);
        if (dlg->isVisible())
            dlg->reject();
    });
    CString path;
    EXPECT_FALSE(dialogs.Show(request, &path));
    EXPECT_EQ(start, dir.path());
    ASSERT_FALSE(places.isEmpty());
    EXPECT_EQ(places.last(), QUrl::fromLocalFile(samples));
    EXPECT_EQ(places.count(QUrl::fromLocalFile(samples)), 1);
    EXPECT_FALSE(places.contains(QUrl::fromLocalFile(dir.path() + "/gone")));
}

TEST(QtServices, FallbacksCancelUntilTheRealDialogsAreInstalled)
{
    BOOL cancelled = FALSE;
    EXPECT_EQ(AskNumber(3, "X", "12", 0, 100, FALSE, &cancelled), "12");
    EXPECT_TRUE(cancelled);
    COLORREF c = RGB(1, 2, 3);
    EXPECT_FALSE(AskColor(RGB(9, 9, 9), &c));
    EXPECT_EQ(c, RGB(1, 2, 3));
}

} // namespace
