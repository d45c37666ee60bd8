// Images in a printed PDF: a file the user placed in a lossless format comes out of the PDF with
// its very pixels, a JPEG photograph stays JPEG, and the one logo of a merge print on many pages
// is embedded once. An image that cannot be drawn is named once before the job starts, with the
// choice to print without it or to stop.
#include "A4PrintView.h"
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ImageFiles.h"
#include "support/PdfReadBack.h"
#include "support/ScriptedPrompt.h"
#include "support/TenUpCardSheet.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(testwait::DeadlineMs(60000));
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The rows of "pdfimages -list": page, object id and encoding of each image drawn.
struct PdfImage {
    int page = 0;
    int object = 0;
    QString encoding;
};
std::vector<PdfImage> ListImages(const QString& pdf)
{
    std::vector<PdfImage> out;
    const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {   // two header lines
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 11)
            continue;
        out.push_back(PdfImage{f[0].toInt(), f[10].toInt(), f[8]});
    }
    return out;
}

// A logo with hard edges and many colours: any lossy coding changes some of its pixels.
QImage Logo()
{
    QImage logo(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(255, 0, 0) : qRgb((x * 37) % 256, (y * 53) % 256, 200));
    return logo;
}

class PrintImage : public A4PrintFixture {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            GTEST_SKIP() << "poppler-utils missing";
        A4PrintFixture::SetUp();
    }
    void AddImage(const QString& path)
    {
        auto* f = new CHImage;
        f->m_rcFrame = RECT{500, 500, 1700, 1300};
        f->m_strImagePath = FromQString(path);
        doc->m_paFrames.Add(f);
    }
};

TEST_F(PrintImage, LosslessFilesKeepTheirPixelsAndJpegStaysJpeg)
{
    const struct {
        const char* file;
        const char* format;
        bool lossless;
    } cases[] = {{"logo.png", "PNG", true}, {"logo.bmp", "BMP", true}, {"photo.jpg", "JPEG", false}};
    for (const auto& c : cases) {
        doc->m_paFrames.RemoveAll();
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(Logo().save(path, c.format)) << c.file;
        AddImage(path);
        const QString pdf = dir.filePath(QString::fromLatin1(c.file) + QStringLiteral(".pdf"));
        ASSERT_TRUE(view->PrintDocument(pdf)) << c.file;
        const std::vector<PdfImage> images = ListImages(pdf);
        ASSERT_EQ(images.size(), 1u) << c.file;
        EXPECT_EQ(images[0].encoding == QLatin1String("jpeg"), !c.lossless) << c.file << " " << images[0].encoding.toStdString();
        if (c.lossless) {
            const QString prefix = dir.filePath(QStringLiteral("out"));
            RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
            const QImage back = QImage(prefix + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32);
            const QImage logo = Logo();
            ASSERT_EQ(back.size(), logo.size()) << c.file;
            int differing = 0;
            for (int y = 0; y < logo.height(); ++y)
                for (int x = 0; x < logo.width(); ++x)
                    differing += back.pixel(x, y) != logo.pixel(x, y);
            EXPECT_EQ(differing, 0) << c.file;
        }
        delete static_cast<CHImage*>(doc->m_paFrames[0]);
    }
    doc->m_paFrames.RemoveAll();
}

TEST_F(PrintImage, TheLogoOfAMergePrintIsEmbeddedOnce)
{
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(Logo().save(path, "PNG"));
    doc->m_paFrames.RemoveAll();
    AddImage(path);
    auto* name = new CHText;
    name->m_rcFrame = RECT{500, 1500, 3000, 1900};
    name->m_strText = J("氏名");
    name->m_strFontName = J("ＭＳ ゴシック");
    name->m_iMergeCode = 11;
    doc->m_paFrames.Add(name);
    for (int r = 1; r <= 4; ++r)
        doc->m_saMergeCells.Add(CString(("name " + std::to_string(r)).c_str()));
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 1;
    const QString pdf = dir.filePath(QStringLiteral("merge.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    const std::vector<PdfImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 4u);   // one a page
    QSet<int> objects;
    for (const PdfImage& i : images)
        objects.insert(i.object);
    EXPECT_EQ(objects.size(), 1) << "the same image is stored once and drawn on every page";
}

// An image that cannot be decoded is crossed out on the screen only: the printed page has
// nothing in its frame, and the readable image beside it is printed.
TEST_F(PrintImage, AnImageThatCannotBeShownIsCrossedOutOnTheScreenOnly)
{
    const QString good = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(Logo().save(good, "PNG"));
    QFile cut(dir.filePath(QStringLiteral("cut.png")));
    {
        QFile whole(good);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        const QByteArray bytes = whole.readAll();
        cut.write(bytes.left(bytes.size() / 2));
        cut.close();
    }
    doc->m_paFrames.RemoveAll();
    AddImage(good);
    AddImage(cut.fileName());
    static_cast<CHImage*>(doc->m_paFrames[1])->m_rcFrame = RECT{2000, 500, 3200, 1300};

    // The screen: the frame's outline and both diagonals in the placeholder's colour.
    RecordingDC screen(96);
    view->OnDraw(&screen);
    int red = 0;
    bool pen = false;
    for (const DrawCall& c : screen.Calls()) {
        if (c.name == "SelectPen")
            pen = c.args.size() >= 3 && c.args[2] == int(CDravinelView::kImagePlaceholderColor);
        else if (c.name == "Polyline" && pen)
            ++red;
    }
    EXPECT_EQ(red, 3);

    // Paper: told first, then the logo and nothing where the damaged image stands.
    ScriptedPrompt prompt;
    prompt.Answer(IDYES);
    const QString pdf = dir.filePath(QStringLiteral("cut.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().contains(QStringLiteral("cut.png"))) << prompt.Last().toStdString();
    EXPECT_EQ(ListImages(pdf).size(), 1u);
    const QImage page = pdfreadback::PdfPageImage(dir, pdf, 1, 96, QStringLiteral("cut"), false);
    ASSERT_FALSE(page.isNull());
    // The frame of the damaged image at 96 dpi: 200 to 320, 50 to 130 pixels from the paper's corner,
    // less the printable corner's offset at most.
    int coloured = 0;
    for (int y = 40; y < 140; ++y)
        for (int x = 190; x < 330; ++x)
            coloured += (page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_EQ(coloured, 0);
    for (int i = 0; i < doc->m_paFrames.GetSize(); ++i)
        delete static_cast<CHImage*>(doc->m_paFrames[i]);
    doc->m_paFrames.RemoveAll();
}

// Broken-off copies in every format, on one page: one question before the job names them all;
// Yes prints the page without them, No prints nothing and says nothing more.
TEST_F(PrintImage, ImagesThatCannotBeDrawnAreNamedOnceBeforeTheJob)
{
    doc->m_paFrames.RemoveAll();
    const QString good = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(Logo().save(good, "PNG"));
    AddImage(good);
    QStringList names;
    for (const char* format : {"JPEG", "PNG", "GIF", "BMP", "TIFF"}) {
        names << QStringLiteral("cut.") + QString::fromLatin1(format).toLower();
        const QByteArray whole = imagefiles::Encoded(imagefiles::Detailed(300, 200), format);
        QFile f(dir.filePath(names.back()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole.left(whole.size() / 2));
        f.close();
        AddImage(f.fileName());
        const int i = doc->m_paFrames.GetSize() - 1;
        static_cast<CHImage*>(doc->m_paFrames[i])->m_rcFrame = RECT{500 + 1300 * (i % 4), 1500 * (1 + i / 4), 1700 + 1300 * (i % 4), 1300 + 1500 * (1 + i / 4)};
    }

    ScriptedPrompt prompt;
    prompt.Answer(IDYES);
    const QString pdf = dir.filePath(QStringLiteral("without.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    ASSERT_EQ(prompt.Messages().size(), 1) << prompt.Messages().join("|").toStdString();
    const QString asked = prompt.Last();
    EXPECT_TRUE(asked.startsWith(QString::fromUtf8("次の画像は読み込めないため、印刷されません。"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QString::fromUtf8("これらの画像を除いて印刷しますか？")));
    EXPECT_EQ(prompt.LastType() & MB_TYPEMASK, MB_YESNO);
    for (const QString& name : names)
        EXPECT_TRUE(asked.contains(name + QString::fromUtf8("（画像ファイルが壊れているか"))) << name.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("logo.png")));
    EXPECT_EQ(ListImages(pdf).size(), 1u);

    prompt.Clear();
    prompt.Answer(IDNO);
    const QString stopped = dir.filePath(QStringLiteral("stopped.pdf"));
    EXPECT_FALSE(view->PrintDocument(stopped));
    EXPECT_EQ(prompt.Messages().size(), 1) << prompt.Messages().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(stopped));
    for (int i = 0; i < doc->m_paFrames.GetSize(); ++i)
        delete static_cast<CHImage*>(doc->m_paFrames[i]);
    doc->m_paFrames.RemoveAll();
}

// A merge print names the broken images of the records it prints, each file once and no more
// than ten by name, and prints the records whose images can be drawn.
TEST_F(PrintImage, AMergePrintNamesTheBrokenImagesOfItsRecords)
{
    doc->m_paFrames.RemoveAll();
    UseTenUpCardSheet(*doc, *view);
    const QString good = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(Logo().save(good, "PNG"));
    const QByteArray whole = imagefiles::Encoded(imagefiles::Detailed(300, 200), "JPEG");
    auto* frame = new CHImage;
    frame->m_rcFrame = RECT{100, 100, 1900, 1200};
    frame->m_iImageCode = 15110;   // merge image of item 1
    doc->m_paFrames.Add(frame);
    doc->m_saMergeCells.Add(FromQString(good));
    for (int r = 1; r <= 12; ++r) {
        QFile f(dir.filePath(QStringLiteral("photo%1.jpg").arg(r)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole.left(whole.size() * 2 / 3));
        doc->m_saMergeCells.Add(FromQString(f.fileName()));
        if (r == 3)
            doc->m_saMergeCells.Add(FromQString(f.fileName()));   // the same file on two cards
    }
    UseMergeCells();

    ScriptedPrompt prompt;
    prompt.Answer(IDYES);
    const QString pdf = dir.filePath(QStringLiteral("merge.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    ASSERT_EQ(prompt.Messages().size(), 1) << prompt.Messages().join("|").toStdString();
    const QString asked = prompt.Last();
    EXPECT_EQ(asked.count(QStringLiteral("photo3.jpg")), 1) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("photo10.jpg")));
    EXPECT_FALSE(asked.contains(QStringLiteral("photo11.jpg")));
    EXPECT_TRUE(asked.contains(QString::fromUtf8("ほか 2 個の画像"))) << asked.toStdString();
    EXPECT_EQ(ListImages(pdf).size(), 1u);
    delete frame;
    doc->m_paFrames.RemoveAll();
}

// A missing file is named like a damaged one, whichever frame draws it: a frame's own file (or a
// folder at its name), an image kept in the work folder, and the file a merge cell names, with the records whose cards
// show it (runs of records joined, the rest counted). A cell that names no image file is no
// image and is not named.
TEST_F(PrintImage, MissingFilesAreNamedWithTheRecordsThatShowThem)
{
    doc->m_paFrames.RemoveAll();
    const QString good = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(Logo().save(good, "PNG"));
    AddImage(dir.filePath(QStringLiteral("gone.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("album.png")));
    AddImage(dir.filePath(QStringLiteral("album.png")));   // a folder by an image's name
    auto* work = new CHImage;
    work->m_rcFrame = RECT{2000, 500, 3200, 1300};
    work->m_strImagePath = "kept.png";
    work->m_iImageCode = 1;   // kept in the work folder under the window's prefix
    doc->m_paFrames.Add(work);
    auto* merge = new CHImage;
    merge->m_rcFrame = RECT{500, 2000, 1700, 2800};
    merge->m_iImageCode = 15110;   // merge image of item 1
    doc->m_paFrames.Add(merge);
    // 20 records: the logo on 4 and 9, "なし" on 10, an empty cell on 11, a second missing
    // file on 12 and 13, the first missing file on every other.
    const QString lost = dir.filePath(QStringLiteral("lost.jpg"));
    const QString other = dir.filePath(QStringLiteral("other.jpg"));
    for (int r = 1; r <= 20; ++r) {
        const QString cell = r == 4 || r == 9 ? good : r == 10 ? QString::fromUtf8("なし") : r == 11 ? QString()
                             : r == 12 || r == 13 ? other : lost;
        doc->m_saMergeCells.Add(FromQString(cell));
    }
    UseMergeCells();

    ScriptedPrompt prompt;
    prompt.Answer(IDNO);
    EXPECT_FALSE(view->PrintDocument(dir.filePath(QStringLiteral("none.pdf"))));
    ASSERT_EQ(prompt.Messages().size(), 1) << prompt.Messages().join("|").toStdString();
    const QString asked = prompt.Last();
    const QString missing = QString::fromUtf8("（ファイルがありません）");
    const struct {
        QString named;
    } expected[] = {
        {QStringLiteral("gone.png") + missing + QStringLiteral("\n")},
        {QStringLiteral("album.png") + QString::fromUtf8("（画像ファイルではありません）\n")},
        {QStringLiteral("\nkept.png") + missing + QStringLiteral("\n")},
        // 1-3, 5-8, 14-20 and nothing else: three runs.
        {QStringLiteral("lost.jpg") + missing + QString::fromUtf8("　レコード 1～3, 5～8, 14～20\n")},
        {QStringLiteral("other.jpg") + missing + QString::fromUtf8("　レコード 12～13\n")},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(asked.contains(e.named)) << e.named.toStdString() << "\n" << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("logo.png"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QString::fromUtf8("なし"))) << asked.toStdString();

    // Records beyond six runs are counted.
    doc->m_saMergeCells.RemoveAll();
    for (int r = 1; r <= 20; ++r)
        doc->m_saMergeCells.Add(FromQString(r % 2 ? lost : good));
    prompt.Clear();
    prompt.Answer(IDNO);
    view->m_nMergeRecord = 1;
    EXPECT_FALSE(view->PrintDocument(dir.filePath(QStringLiteral("none.pdf"))));
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("lost.jpg（ファイルがありません）　レコード 1, 3, 5, 7, 9, 11 ほか 4 件")))
        << prompt.Last().toStdString();
}

} // namespace
