// A user opens a layout document that a UTF-8 editor saved: its texts read right, the user is
// told once, and saving writes code page 932 again. One with a character code page 932 cannot
// hold is not saved over: the message names the character and the file stays as it was.
#include "view/MainWindowFixture.h"

#include "document/ScriptedFileDialogs.h"
#include "resources/CommandIds.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class Utf8Document : public MainWindowFixture {
protected:
    // A document of two text frames saved by the program (code page 932), its path.
    QString SaveCp932(const char* first, const char* second)
    {
        AddText(RECT{500, 500, 2500, 1000}, first);
        AddText(RECT{500, 1500, 2500, 2000}, second);
        folder = testenv::HomeFolder() + "/utf8/";
        QDir().mkpath(folder);
        view->m_strDocFolder = FromQString(folder);
        view->m_strDocName = "Cp932";
        EXPECT_TRUE(view->SaveDocument(FALSE));
        return folder + "Cp932.zlw";
    }
    // The same document as a UTF-8 editor saves it.
    static QByteArray AsUtf8(const QByteArray& cp932)
    {
        return ToQString(CString(cp932.constData(), int(cp932.size()))).toUtf8();
    }
    void OpenThroughMenu(const QString& path)
    {
        prompt.Clear();
        ScriptedFileDialogs files;
        files.Answer(FromQString(path));
        ASSERT_TRUE(Run(ID_FILE_OPEN));
        ASSERT_EQ(files.requests.size(), 1u);
    }
    QStringList Utf8Notes() const
    {
        return prompt.Messages().filter(QString::fromUtf8("UTF-8として読み込みました"));
    }
    QString folder;
};

TEST_F(Utf8Document, ReadsRightIsToldOnceAndSavesAsCodePage932)
{
    const QByteArray cp932 = Contents(SaveCp932("日本語の枠", "ルポカ　全角"));
    ASSERT_FALSE(cp932.isEmpty());
    const QByteArray utf8 = AsUtf8(cp932);
    ASSERT_NE(utf8, cp932);
    const QString path = folder + "Edited.zlw";
    ASSERT_TRUE(WriteFile(path, utf8));

    OpenThroughMenu(path);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("日本語の枠"));
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("ルポカ　全角"));
    EXPECT_EQ(Utf8Notes().size(), 1) << prompt.Messages().join("|").toStdString();

    // 上書き保存 writes the file the program itself would have written.
    prompt.Clear();
    ASSERT_TRUE(user::Key(Qt::Key_S, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join("|").toStdString();
    EXPECT_EQ(Contents(path), cp932);

    // Opened again, it is code page 932 and nothing is said.
    OpenThroughMenu(path);
    EXPECT_TRUE(Utf8Notes().isEmpty());
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("日本語の枠"));
}

TEST_F(Utf8Document, ACharacterCodePage932CannotHoldIsNamedAndNothingIsSavedOverTheFile)
{
    const QByteArray cp932 = Contents(SaveCp932("森X外", "ルポカ"));
    QByteArray utf8 = AsUtf8(cp932);
    const int at = utf8.indexOf(QString::fromUtf8("森X外").toUtf8());
    ASSERT_GE(at, 0);
    utf8.replace(at, QString::fromUtf8("森X外").toUtf8().size(), QString::fromUtf8("森鷗外").toUtf8());
    const QString path = folder + "Ogai.zlw";
    ASSERT_TRUE(WriteFile(path, utf8));

    OpenThroughMenu(path);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    ASSERT_EQ(Utf8Notes().size(), 1) << prompt.Messages().join("|").toStdString();
    EXPECT_TRUE(Utf8Notes()[0].contains("<U+9DD7>")) << Utf8Notes()[0].toStdString();
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("森?外"));
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("ルポカ"));

    const QString refusal = QString::fromUtf8("コードページ932（Shift_JIS）で表せない文字があるので\n保存できません。");
    // 上書き保存: refused, the file as the editor left it.
    prompt.Clear();
    ASSERT_TRUE(user::Key(Qt::Key_S, Qt::ControlModifier));
    QApplication::processEvents();
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().contains(refusal)) << prompt.Last().toStdString();
    EXPECT_TRUE(prompt.Last().contains("<U+9DD7>")) << prompt.Last().toStdString();
    EXPECT_EQ(Contents(path), utf8);

    // 名前を付けて保存: refused as well, before any file is asked for or written.
    prompt.Clear();
    ScriptedFileDialogs files;
    files.Answer(FromQString(folder + "Copy.zlw"));
    ASSERT_TRUE(Run(ID_FILE_SAVE_AS));
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(prompt.Last().contains(refusal)) << prompt.Last().toStdString();
    EXPECT_FALSE(QFile::exists(folder + "Copy.zlw"));
    EXPECT_EQ(Contents(path), utf8);

    // A new document can be saved again.
    doc().m_saUndo.RemoveAll();
    ASSERT_TRUE(Run(ID_FILE_NEW));
    AddText(RECT{500, 500, 2500, 1000}, "新しい枠");
    view->m_strDocFolder = FromQString(folder);
    view->m_strDocName = "Fresh";
    EXPECT_TRUE(view->SaveDocument(FALSE));
}

} // namespace
