// A document whose numbers (header and frames) were all edited to the ends of the int range,
// opened from the command line: each frame selected on every property page, the page drawn
// with its marks, and paper setup opened. The sanitizer build runs this too; every value the
// windows compute from the file stays defined.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "paper/dialogs/Kakudo.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "support/SavedDocument.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every number of a line (and every "@" field) replaced by `value`.
QByteArray WithEveryNumber(const QByteArray& line, const QByteArray& value)
{
    QList<QByteArray> items = line.split(',');
    for (QByteArray& item : items) {
        QList<QByteArray> fields = item.split('@');
        for (QByteArray& f : fields) {
            bool ok = false;
            f.toLongLong(&ok);
            if (ok)
                f = value;
        }
        item = fields.join('@');
    }
    return items.join(',');
}

// A text, an image and an arrow, saved, then every number but the marker rewritten.
QString WriteExtremeDocument(const QByteArray& value)
{
    const QString path = saveddoc::SaveDocumentIn(
        testenv::HomeFolder() + "/extreme/", "Extreme",
        [](CDravinelViewState&, CDravinelDoc& doc) {
            saveddoc::AddTextFrame(doc, RECT{1500, 1500, 3000, 2500});
            auto* img = new CHImage;
            img->m_rcFrame = RECT{1500, 3000, 3000, 4000};
            img->m_strImagePath = "/srv/none.png";
            doc.m_paFrames.Add(img);
            auto* a = new CHArrowBox;
            a->m_rcFrame = RECT{3500, 1500, 4000, 2500};
            a->m_ptAnchor = POINT{3750, 1500};
            a->m_iLength = 1000;
            a->m_iWidth = 500;
            doc.m_paFrames.Add(a);
        },
        saveddoc::WorkFiles::Remove);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    // The header's paper, margins, scale, adjustments, zoom and card layout; its group counts
    // must fit the frames and stay as they are.
    QList<QByteArray> head = lines[0].chopped(1).split(',');
    for (int i = 1; i < head.size(); ++i)
        if (i <= 13 || (i >= 25 && i <= 34))
            head[i] = value;
    lines[0] = head.join(',') + '\r';
    for (int frame = 0; frame < 3; ++frame)
        for (int k = 1; k <= 2; ++k) {
            QByteArray& l = lines[4 + 3 * frame + k];
            l = WithEveryNumber(l.chopped(1), value) + '\r';
        }
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join('\n'));
    return path;
}

class ExtremeDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(ExtremeDocument, OpensAndEveryFrameShowsOnEveryPageAndPaperSetupOpens)
{
    const QString path = WriteExtremeDocument(GetParam());
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* frame = app.m_pMainWnd;
    CInputView* pane = frame->m_pInputView;
    CDravinelView* view = frame->m_pPageView;
    CDravinelDoc* doc = &app.m_doc;
    frame->resize(1100, 800);
    frame->show();
    ASSERT_TRUE(testwait::WindowExposed(frame));
    ASSERT_EQ(doc->m_paFrames.GetSize(), 3) << prompt.Last().toStdString();
    pane->m_iMode = 0;
    pane->ApplyModeLayout();
    for (int tab = 0; tab < 3; ++tab) {
        ASSERT_TRUE(user::ClickTab(pane->m_pSheet, tab));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::to_string(tab) + "/" + std::to_string(i));
            doc->m_iCurFrame = i;
            doc->LoadFrameToBuffer(i);
            view->RefreshPropertyPage();
            view->viewport()->repaint();
            QApplication::processEvents();
            if (tab == 2) {
                // The angle field holds a value of its own range.
                NumericField* angle = pane->m_pSheet->Page3()->Field(1018);
                ASSERT_NE(angle, nullptr);
                EXPECT_GE(angle->Position(), -3600);
                EXPECT_LE(angle->Position(), 3600);
            }
        }
    }
    bool ran = false;
    user::WhenModal<CKakudo>([&](CKakudo& dlg) {
        ran = true;
        user::Click(dlg.Control(2));
        if (dlg.isVisible())
            dlg.done(0);
    });
    app.m_router.Execute(ID_FILE_PAGE_SETUP);
    EXPECT_TRUE(ran) << "no paper setup dialog";
    app.m_doc.m_saUndo.RemoveAll();
    frame->close();
}

INSTANTIATE_TEST_SUITE_P(Values, ExtremeDocument,
                         ::testing::Values("2147483647", "-2147483648", "-1"));

// An arrow whose head reaches to the ends of the int range and a temporary layout range taken
// from it, read from a document: picking the arrow in the pane's frame list shows it on the
// frame operation page, whose placement limits (the whole page by the default option, as the
// page view's drags ask for them) stay in order.
TEST(ExtremeDocumentArrow, PickedInTheFrameListItsPlacementLimitsStayInOrder)
{
    const QString path = testenv::HomeFolder() + "/extreme-arrow.zlw";
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(FUZZ_CORPUS_DIR "/DocumentReaderFuzz/temp-range-on-arrow-beyond-int-range.zlw"), path));
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* frame = app.m_pMainWnd;
    CInputView* pane = frame->m_pInputView;
    CDravinelDoc* doc = &app.m_doc;
    frame->resize(1100, 800);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(testwait::WindowActive(frame));
    ASSERT_EQ(doc->m_paFrames.GetSize(), 1) << prompt.Last().toStdString();
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 2));
    auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    ASSERT_EQ(doc->m_iCurFrame, -1) << "an opened document has no frame selected";
    ASSERT_TRUE(user::ClickRow(list, 0));
    ASSERT_EQ(doc->m_iCurFrame, 0);
    CPage3* page = pane->m_pSheet->Page3();
    for (const int item : {2, 3, 11, 12}) {
        int mn = 0, mx = 0;
        page->GetArrowGeometryText(nullptr, item, &mn, &mx, nullptr, 0, TRUE, FALSE);
        EXPECT_LE(mn, mx) << item;
    }
    app.m_doc.m_saUndo.RemoveAll();
    frame->close();
}

} // namespace
