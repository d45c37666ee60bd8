// A merge print of photographs through the real main window, some of whose files are gone or
// damaged: the merge file chosen in the merge file settings, the print dialog's OK on the
// spooler's PDF queue. Before the job one question names the missing and the damaged files with
// the records that show them (a cell that names no file is no image, and is not named); はい
// prints every record without them, いいえ sends nothing.
#include "DialogPrint.h"
#include "MergeFileSettings.h"

#include "support/ImageFiles.h"
#include "support/SpoolerJobs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

using namespace dialogprint;

const QRgb kGreen = qRgb(0, 170, 0);

bool Green(QRgb c)
{
    return qGreen(c) > 120 && qRed(c) < 80 && qBlue(c) < 80;
}

class UnprintableMergeImages : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }
    // The print command, its dialog closed with OK; the question before the job answered so.
    QString PrintAnswering(int nAnswer)
    {
        prompt.Clear();
        prompt.Answer(nAnswer);
        PrintWithDialogOk(app);
        const QStringList asked = prompt.Messages().filter(QString::fromUtf8("次の画像は読み込めないため"));
        EXPECT_EQ(asked.size(), 1) << prompt.Messages().join("|").toStdString();
        return asked.isEmpty() ? QString() : asked.first();
    }

    QTemporaryDir folder, pictures;
};

TEST_F(UnprintableMergeImages, MissingAndDamagedFilesAreNamedWithTheirRecords)
{
    spooler::QueueSession run("lupokamergeimages");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    view->m_strDocName = FromQString(run.title);

    QImage green(60, 40, QImage::Format_RGB32);
    green.fill(kGreen);
    const QString good = folder.filePath("good.png");
    ASSERT_TRUE(green.save(good, "PNG"));
    const QByteArray whole = imagefiles::Encoded(imagefiles::Detailed(300, 200), "PNG");
    const QString cut = Write("cut.png", whole.left(whole.size() / 2));
    const QString missing = folder.filePath("missing.jpg");
    // Records 1 to 6: the photo, the missing file, the damaged one, a cell that names no file,
    // an empty cell, the missing file again.
    const QString cells = good + "\r\n" + missing + "\r\n" + cut + QString::fromUtf8("\r\nなし\r\n\r\n") + missing + "\r\n";
    const CString data = J("Lupo@Sasikomi@0@@@@@@0001\r\n") + FromQString(cells);
    const QString dataFile = Write("photos.zxt", QByteArray(data.GetString(), data.GetLength()));

    auto* photo = new CHImage;
    photo->m_rcFrame = RECT{500, 500, 2500, 1700};
    photo->m_iImageCode = 15110;   // the merge image of item 1, at the largest fit
    doc().m_paFrames.Add(photo);
    doc().FillFrameListBox();
    ChooseMergeFileInSettings(app, dataFile);
    ASSERT_EQ(doc().m_saMergeCells.GetSize(), 6);
    ASSERT_EQ(view->GetMergeRecordCount(), 6);

    // いいえ: asked once, and nothing reaches the queue.
    const QString refused = PrintAnswering(IDNO);
    for (const spooler::Job& job : spooler::Jobs(run.queue))
        EXPECT_NE(job.title, run.title) << "a job was sent after いいえ";
    EXPECT_TRUE(spooler::OutputFiles(run.queue, run.title, run.folder).isEmpty());

    // はい: the same question, then every record printed without the images it names.
    const QString asked = PrintAnswering(IDYES);
    EXPECT_EQ(asked, refused);
    EXPECT_TRUE(asked.contains(QFileInfo(missing).fileName() + QString::fromUtf8("（ファイルがありません）　レコード 2, 6")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QFileInfo(cut).fileName() + QString::fromUtf8("（画像ファイルが壊れているか、読み込めない形式です）　レコード 3")))
        << asked.toStdString();
    EXPECT_EQ(asked.count(QStringLiteral("missing.jpg")), 1) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("good.png"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QString::fromUtf8("なし"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QString::fromUtf8("レコード 4"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QString::fromUtf8("レコード 5"))) << asked.toStdString();

    run.RestorePrinter();
    const QString pdf = run.WaitForOnePdf();
    if (pdf.isEmpty())
        return;
    ASSERT_EQ(pdfreadback::PdfPages(pdf), 6);
    for (int page = 1; page <= 6; ++page) {
        const QImage img = pdfreadback::PdfPageImage(pictures, pdf, page, 30, QStringLiteral("p%1").arg(page), false);
        ASSERT_FALSE(img.isNull());
        int seen = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                seen += Green(img.pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(seen > 0, page == 1) << "page " << page << ": " << seen;
    }
}

} // namespace
