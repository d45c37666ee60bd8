// What a merge print puts on paper stays as it was drawn when the reference pages were made:
// a card sheet of 12 records with an image, a static bold line, merged fields in Mincho and
// Gothic (centred, italic, underlined), vertical and turned text, an outlined text and a rule,
// printed to a PDF and compared page by page, pixel by pixel, with the reference pictures, and
// operator by operator with the reference drawing.
// LUPOKA_WRITE_REFERENCE=1 writes the references instead (only when the drawing is meant to
// change). The same print made by two runs of the program gives the same bytes but its dates.
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "support/Deadline.h"
#include "support/PdfReadBack.h"
#include "view/DravinelView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int kDpi = 60;

QString DataDir() { return QString::fromUtf8(PRINT_TEST_DATA_DIR); }

CHText* Text(CDravinelDoc& doc, RECT rc, const char* utf8, const char* face)
{
    auto* f = new CHText;
    f->m_rcFrame = rc;
    f->m_strText = J(utf8);
    f->m_strFontName = J(face);
    f->m_iTextLayout = 1;
    doc.m_paFrames.Add(f);
    return f;
}

void CardSheet(CDravinelDoc& doc, CDravinelView& view, const QString& logo)
{
    view.m_iScreenDpi = 96;
    doc.m_iPaperCode = 1001;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iScale = 1000;
    doc.m_iScalePreset = 14;
    view.m_nCardCols = 2;
    view.m_nCardRows = 5;
    view.m_iCardWidth = 2150;
    view.m_iCardLength = 1299;
    view.m_iCardLeft = 331;
    view.m_iCardRight = 330;
    view.m_iCardTop = 260;
    view.m_iCardBottom = 261;
    view.m_nEndPosition = 10;
    auto* img = new CHImage;
    img->m_rcFrame = RECT{100, 100, 450, 450};
    img->m_strImagePath = FromQString(logo);
    doc.m_paFrames.Add(img);
    CHText* company = Text(doc, RECT{500, 100, 1800, 330}, "株式会社ルポカ　営業部", "ＭＳ ゴシック");
    company->m_crText = RGB(0, 0, 128);
    company->m_strFontSpec = "0@0@0@0@700@0@0@0@1@0@0@0@0";
    CHText* name = Text(doc, RECT{300, 450, 1800, 800}, "x", "ＭＳ 明朝");
    name->m_iMergeCode = 11;
    name->m_iTextLayout = 11;
    name->m_iLineCountCode = 221;
    CHText* address = Text(doc, RECT{300, 880, 1800, 1120}, "x", "ＭＳ ゴシック");
    address->m_iMergeCode = 21;
    address->m_iLineCountCode = 561;
    address->m_strFontSpec = "0@0@0@0@400@1@0@0@1@0@0@0@0";
    CHText* phone = Text(doc, RECT{300, 1140, 1300, 1260}, "x", "ＭＳ ゴシック");
    phone->m_iMergeCode = 31;
    phone->m_bUnderline = 1;
    phone->m_iUnderlineCode = 1001;
    CHText* vertical = Text(doc, RECT{1900, 100, 2100, 1200}, "縦書き「ルポカ」", "ＭＳ 明朝");
    vertical->m_iTextLayout = 2;
    CHText* turned = Text(doc, RECT{1350, 1100, 1850, 1250}, "回転 Turn", "ＭＳ ゴシック");
    turned->m_strFontSpec = "0@0@150@0@400@0@0@0@1@0@0@0@0";
    CHText* outlined = Text(doc, RECT{1400, 330, 1850, 450}, "Ａ Ｂ　Ｃ", "ＭＳ ゴシック");
    outlined->m_bOutline = 1;
    outlined->m_iOutlineCode = 2;
    outlined->m_crOutline = RGB(200, 0, 0);
    CHText* rule = Text(doc, RECT{300, 830, 1800, 837}, "", "ＭＳ ゴシック");
    rule->m_bFill = 1;
    rule->m_crFill = RGB(0, 0, 128);
    for (int r = 1; r <= 12; ++r) {
        doc.m_saMergeCells.Add(J("山田　太郎") + CString(std::to_string(r).c_str()));
        doc.m_saMergeCells.Add(J("東京都千代田区丸の内１－２－３\r\n丸の内ビル") + CString(std::to_string(r).c_str()) + J("階"));
        doc.m_saMergeCells.Add(CString(("TEL 03-1234-" + std::to_string(1000 + r)).c_str()));
    }
    view.m_bMergeLoaded = 1;
    view.m_nMergeItems = 3;
    view.m_nMergeRecord = 1;
    view.m_nMergeLastRecord = 0;
}

// A line in each of ten faces beside the card's, so that the file holds a dozen fonts.
void TenFaces(CDravinelDoc& doc)
{
    const char* const faces[] = {"ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono",
                                 "Nimbus Roman", "Nimbus Sans", "C059", "Noto Sans CJK JP", "Noto Mono"};
    int top = 100;
    for (const char* face : faces) {
        Text(doc, RECT{2200, top, 2400, top + 60}, "Aa", face);
        top += 70;
    }
}

// The card sheet printed to cards.pdf in dir (with ten faces more where asked); the file's path.
QString PrintCardSheet(const QTemporaryDir& dir, bool tenFacesMore = false)
{
    QImage logo(48, 48, QImage::Format_RGB32);
    logo.fill(qRgb(0, 0, 128));
    for (int i = 0; i < 48; ++i)
        logo.setPixel(i, 47 - i, qRgb(255, 200, 0));
    const QString logoPath = dir.filePath(QStringLiteral("logo.png"));
    if (!logo.save(logoPath))
        return QString();
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    bool printed = false;
    {
        CDravinelDoc doc;
        CDravinelView view(&doc);
        CardSheet(doc, view, logoPath);
        if (tenFacesMore)
            TenFaces(doc);
        printed = view.PrintDocument(pdf);
    }
    SetPrinterBackend(std::move(previous));
    return printed ? pdf : QString();
}

TEST(PrintOutput, MergedCardPagesMatchTheReferencePages)
{
    if (!pdfreadback::PopplerAvailable())
        GTEST_SKIP() << "poppler is not installed";
    QTemporaryDir dir;
    const QString pdf = PrintCardSheet(dir);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(pdfreadback::PdfPages(pdf), 2);
    const bool write = qEnvironmentVariableIntValue("LUPOKA_WRITE_REFERENCE") == 1;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const QImage printed = pdfreadback::PdfPageImage(dir, pdf, page, kDpi, QStringLiteral("p%1").arg(page), false)
                                   .convertToFormat(QImage::Format_RGB32);
        const QString refPath = QDir(DataDir()).filePath(QStringLiteral("merged-cards-%1.png").arg(page));
        if (write) {
            ASSERT_TRUE(printed.save(refPath));
            continue;
        }
        const QImage ref = QImage(refPath).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(ref.isNull()) << refPath.toStdString();
        ASSERT_EQ(printed.size(), ref.size());
        int inked = 0, differ = 0;
        for (int y = 0; y < ref.height(); ++y)
            for (int x = 0; x < ref.width(); ++x) {
                const QRgb a = ref.pixel(x, y), b = printed.pixel(x, y);
                inked += (a & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
                differ += (a & 0xFFFFFF) != (b & 0xFFFFFF) ? 1 : 0;
            }
        ASSERT_GT(inked, 1000);
        // Glyphs placed through another transform may land a rounding apart on an edge pixel;
        // anything more is a change of the drawing.
        EXPECT_LE(differ, inked / 200) << differ << " of " << inked << " inked pixels differ";
    }
}

// The operators of each page, as the file holds them, are those of the reference: the same
// glyphs at the same places in the same fonts, the same shapes, images and colours in the same
// order. Work that makes the print faster must leave every one of them as it was.
TEST(PrintOutput, MergedCardPagesDrawTheReferenceOperators)
{
    QTemporaryDir dir;
    const QString pdf = PrintCardSheet(dir);
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<QByteArray> pages = pdfreadback::PdfPageContents(pdf);
    ASSERT_EQ(pages.size(), 2u);
    const bool write = qEnvironmentVariableIntValue("LUPOKA_WRITE_REFERENCE") == 1;
    for (size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        QFile ref(QDir(DataDir()).filePath(QStringLiteral("merged-cards-%1.ops").arg(page + 1)));
        if (write) {
            ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
            ref.write(pages[page]);
            continue;
        }
        ASSERT_TRUE(ref.open(QIODevice::ReadOnly)) << ref.fileName().toStdString();
        const QList<QByteArray> want = ref.readAll().split('\n');
        const QList<QByteArray> got = pages[page].split('\n');
        ASSERT_GT(want.size(), 100);
        for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
            ASSERT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
        EXPECT_EQ(got.size(), want.size());
    }
}

// The card sheet with ten faces more printed by a run of its own (this program again, the test
// below alone): its file's bytes.
QByteArray PrintedByAnotherRun(const QTemporaryDir& dir, const QString& name)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUPOKA_CARD_SHEET_OUT"), dir.filePath(name));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=PrintOutput.DISABLED_PrintsTheCardSheetForAnotherRun")});
    if (!run.waitForFinished(testwait::DeadlineMs(120000)) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QByteArray();
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes with the dates of their making masked out: the information's (D:...) and the
// metadata's.
QByteArray WithoutDates(QByteArray pdf)
{
    const QRegularExpression dates(QStringLiteral("\\(D:[0-9+\\-Z']+\\)|\\d{4}-\\d\\d-\\d\\dT[0-9:.+\\-Z]+"));
    QString text = QString::fromLatin1(pdf);
    text.replace(dates, QStringLiteral("DATE"));
    return text.toLatin1();
}

// Run by the test below in a process of its own.
TEST(PrintOutput, DISABLED_PrintsTheCardSheetForAnotherRun)
{
    const QString out = qEnvironmentVariable("LUPOKA_CARD_SHEET_OUT");
    ASSERT_FALSE(out.isEmpty());
    QTemporaryDir dir;
    const QString pdf = PrintCardSheet(dir, true);
    ASSERT_FALSE(pdf.isEmpty());
    QFile::remove(out);
    ASSERT_TRUE(QFile::copy(pdf, out));
}

// Two runs of the program print the same job to the same bytes but for the dates, so that a
// user (and a test) can compare two prints: the fonts and objects come in the same order.
TEST(PrintOutput, TheSameJobInTwoRunsGivesTheSameBytesButItsDates)
{
    QTemporaryDir dir;
    const QByteArray first = PrintedByAnotherRun(dir, QStringLiteral("first.pdf"));
    const QByteArray second = PrintedByAnotherRun(dir, QStringLiteral("second.pdf"));
    ASSERT_GT(first.size(), 1000);
    ASSERT_GT(second.size(), 1000);
    const QByteArray a = WithoutDates(first), b = WithoutDates(second);
    if (a != b) {
        qsizetype at = 0;
        while (at < std::min(a.size(), b.size()) && a[at] == b[at])
            ++at;
        FAIL() << "the two prints differ from byte " << at << ": "
               << a.mid(std::max<qsizetype>(0, at - 40), 120).toStdString() << "\n against "
               << b.mid(std::max<qsizetype>(0, at - 40), 120).toStdString();
    }
}

} // namespace
