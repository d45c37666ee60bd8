// Files dragged from another program and dropped on the page: a file that cannot be opened as a
// document (or taken as an image) is refused with its message once the drag has ended, and the
// open document stays as it was; a sound document replaces it.
#include "PageCommandFixture.h"

#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// Drops real files onto the page's viewport and compares a text snapshot of the document taken
// before with one taken after. A drop is handled in two steps: the page accepts it at once, and
// the message or the new content appears later, so the tests wait on the prompt or the document
// instead of reading a result from the drop call. The open document carries an unsaved change,
// which makes a lost undo entry or an unexpected save question visible. The files lie in a
// temporary folder that belongs to the fixture.
QString U(const char* s) { return QString::fromUtf8(s); }

// Returns void because ASSERT_TRUE leaves by a plain return. A failed open therefore ends just
// this helper, and the calling test goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class PageDrop : public PageCommandFixture {
protected:
    // The open document: two frames, a name, and an unsaved change.
    void OpenDocument()
    {
        AddText(RECT{1000, 1000, 1600, 1400}, "keep");
        AddText(RECT{2000, 2000, 2600, 2400}, "me");
        view->m_strDocName = "mine";
        view->m_strDocFolder = FromQString(dir.path() + "/");
        Select(0);
        doc().SetFrameGeometryValue(1, "10.0", "20.0");
        ASSERT_FALSE(doc().m_saUndo.IsEmpty());
    }
    // The undo count is part of the snapshot, so a refused file that emptied the undo list would
    // show up even with frames and name unchanged.
    QString State()
    {
        return FramesState() + "|" + ToQString(view->m_strDocName) + "|" + QString::number(doc().m_saUndo.GetSize());
    }
    // True means that the page accepted the drop, not that the file could be opened.
    bool Drop(const QStringList& paths)
    {
        return user::DropFiles(view->viewport(), view->viewport()->rect().center(), paths);
    }
    QTemporaryDir dir;
};

TEST_F(PageDrop, AFileThatCannotBeOpenedIsRefusedAndTheDocumentStays)
{
    QByteArray noise(4096, '\0');
    // The fixed seed gives the same 4096 bytes on every run.
    QRandomGenerator rng(43);
    for (char& c : noise)
        c = char(rng.bounded(256));
    // Opening a named pipe for reading normally blocks until a writer appears, so a loader that
    // opened it without checking its type would hang here.
    const QString fifo = dir.filePath("pipe.zlw");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.zlw");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* name;
        QByteArray bytes;   // written to the file; none for the pipe and the folder
        QString message;
    };
    // The signature field plus fifty ",0" fields makes 51, enough for the header to pass so that
    // the rows using it fail at a later part of the file.
    const QString header51 = "lpkax24400" + QString(",0").repeated(50);
    const Case cases[] = {
        {"random.zlw", noise, U("指定のファイルは\n開けない形式のファイルです。")},
        {"notes.txt", "a text\r\n", U("対応していないファイル形式です")},
        {"empty.zlw", "", U("空のファイルです。")},
        {"newer.zlw", "lpkax25150,1\r\n",
         U("指定のファイルは\nお使いのバージョンでは対応していません。\r\nバージョン 2.51.5 以降に\r\nバージョンアップしてください。")},
        {"short header.zlw", "lpkax24400,1,2\r\nFontKaisi\r\nFontSyuuryou\r\n", U("ファイルが不正です")},
        {"no font block.zlw", (header51 + "\r\n").toLatin1(), U("ファイルが不正です")},
        {"broken frame.zlw", (header51 + "\r\nFontKaisi\r\nFontSyuuryou\r\n01000000000x\r\n1,2\r\n3\r\n").toLatin1(),
         U("ファイルが不正です")},
        {"pipe.zlw", QByteArray(),
         U("次のファイルは通常のファイルではない（名前付きパイプや装置など）ため、開けません。\n") + fifo},
        {"folder.zlw", QByteArray(), U("ファイルを開くことができません。")},
    };
    OpenDocument();
    // Taken once before the loop, so a change left behind by one case also fails the cases after
    // it.
    const QString before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        // The pipe and the folder already exist under their names; opening the pipe for writing
        // here would block as well.
        if (path != fifo && path != folder)
            Write(path, c.bytes);
        prompt.Clear();
        EXPECT_TRUE(Drop({path})) << "the page takes the drop";
        // Has to stand before the wait, because afterwards a message is expected.
        EXPECT_TRUE(prompt.Messages().isEmpty()) << "no message box inside the drag";
        EXPECT_TRUE(testwait::WaitUntil([&] { return !prompt.Messages().isEmpty(); }));
        // Comparing the whole list also catches a second box, such as a question about saving.
        EXPECT_EQ(prompt.Messages(), QStringList{c.message}) << "told, and nothing asked";
        EXPECT_EQ(State(), before);
    }

    // Two files at once.
    prompt.Clear();
    // Both files are still there from the loop. The single message about the number of files shows
    // that neither was judged by its content.
    EXPECT_TRUE(Drop({dir.filePath("random.zlw"), dir.filePath("notes.txt")}));
    EXPECT_TRUE(testwait::WaitUntil([&] { return !prompt.Messages().isEmpty(); }));
    EXPECT_EQ(prompt.Messages(), QStringList{U("ドロップするファイルは１つだけにして下さい")});
    EXPECT_EQ(State(), before);
}

TEST_F(PageDrop, ASoundDocumentReplacesTheOpenOne)
{
    AddText(RECT{1200, 1300, 1800, 1700}, "other");
    view->m_strDocFolder = FromQString(dir.path() + "/");
    view->m_strDocName = "other";
    ASSERT_TRUE(view->SaveDocument(FALSE));
    // With the frames and the name cleared, "other" can come back only from the dropped file.
    doc().ClearAllFrames(TRUE);
    view->m_strDocName.Empty();

    OpenDocument();
    // Queued before the drop, since the question comes up while the test is already waiting.
    prompt.Answer(IDNO);   // the open one's change is not kept
    EXPECT_TRUE(Drop({dir.filePath("other.zlw")}));
    EXPECT_TRUE(testwait::WaitUntil([&] { return view->m_strDocName == "other"; }));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    EXPECT_EQ(Text(0)->m_strText, CString("other"));
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1200, 1300, 1800, 1700}));
    EXPECT_EQ(prompt.Messages(), QStringList{U("編集中の文書への変更を保存しますか？")});
}

TEST_F(PageDrop, AnImageDroppedOnThePageBecomesAnImageFrame)
{
    OpenDocument();
    const QString png = dir.filePath("logo.png");
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    prompt.Clear();
    EXPECT_TRUE(Drop({png}));
    // Two frames come from OpenDocument, so the image is the third, at index 2.
    EXPECT_TRUE(testwait::WaitUntil([&] { return doc().m_paFrames.GetSize() == 3; }));
    EXPECT_EQ(doc().GetFrameKind(2), 2);
    EXPECT_EQ(view->m_strDocName, CString("mine")) << "the document stays the open one";
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join(" | ").toStdString();
}

} // namespace
