// Bold text in a frame that squeezes it (a tall narrow frame of vertical text, a low wide one of
// horizontal text): on the page view's picture and on paper (a PDF print read back) bold thickens
// the strokes by the same share of the ink as in a frame that leaves the characters at their
// natural width.
#include "A4PrintView.h"
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "support/DarkPixels.h"
#include "support/PdfReadBack.h"
#include "support/ScriptedPrompt.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SqueezedBoldPrint : public A4PrintFixture {
protected:
    void SetUp() override
    {
        if (!pdfreadback::PopplerAvailable())
            GTEST_SKIP() << "poppler-utils missing";
        A4PrintFixture::SetUp();
    }
    // The page with one frame of the name and address text, bold or not: its ink on the page
    // view's picture and on paper.
    std::pair<int, int> InkOf(const RECT& rc, bool bBold, const QString& name)
    {
        ClearFrames();
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J("株式会社見本　山田太郎");
        f->m_strFontName = J("ＭＳ 明朝");
        f->m_strFontSpec = bBold ? "0@0@0@0@700@0@0@0@128@0@0@0@0" : "0@0@0@0@400@0@0@0@128@0@0@0@0";
        doc->m_paFrames.Add(f);
        QImage picture(CDravinelView::PictureSizeAt(QSize(794, 1123), 1.0), QImage::Format_RGB32);
        view->RenderWindowPicture(&picture, 0, 0);
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(view->PrintDocument(pdf));
        const QImage paper = pdfreadback::PdfPageImage(dir, pdf, 1, 150, name, false);
        EXPECT_FALSE(paper.isNull());
        return {DarkPixels(picture), DarkPixels(paper)};
    }

    ScriptedPrompt prompt;
};

TEST_F(SqueezedBoldPrint, BoldThickensSqueezedTextByTheSameShare)
{
    // Frames in layout units (a tenth of a 96-dpi pixel): the eleven characters in a line of
    // about eleven character heights (natural), and of about a third of that (squeezed).
    const struct {
        const char* kind;
        RECT natural, squeezed;
    } cases[] = {
        {"vertical", RECT{3000, 300, 3600, 7000}, RECT{3000, 300, 3600, 2500}},
        {"horizontal", RECT{300, 3000, 7000, 3600}, RECT{300, 3000, 2500, 3600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string kind = c.kind;
        auto grown = [&](const RECT& rc, const char* which) {
            const QString stem = QString::fromStdString(kind + "-" + which);
            const auto regular = InkOf(rc, false, stem + QStringLiteral("-regular"));
            const auto bold = InkOf(rc, true, stem + QStringLiteral("-bold"));
            EXPECT_GT(regular.first, 500);
            EXPECT_GT(regular.second, 500);
            return std::pair<double, double>{double(bold.first) / std::max(regular.first, 1) - 1,
                                             double(bold.second) / std::max(regular.second, 1) - 1};
        };
        const auto natural = grown(c.natural, "natural");
        const auto squeezed = grown(c.squeezed, "squeezed");
        EXPECT_GT(natural.first, 0.1);
        EXPECT_GT(natural.second, 0.1);
        EXPECT_NEAR(squeezed.first, natural.first, natural.first * 0.3) << "on the screen";
        EXPECT_NEAR(squeezed.second, natural.second, natural.second * 0.3) << "on paper";
    }
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join("|").toStdString();
}

} // namespace
