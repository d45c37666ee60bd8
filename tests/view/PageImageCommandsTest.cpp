// Bitmaps between the page and the clipboard through the real main window: 画像にしてコピー of
// the whole page larger than the view (drawn afresh, guides hidden, a JPEG beside it) and of a
// dragged area; a clipboard bitmap pasted as one image frame with its work file; an image's
// natural size at its own resolution.
#include "MainWindowFixture.h"

#include "document/FolderPaths.h"
#include "document/NumericHelpers.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "support/TestEnvironment.h"
#include "support/SmallEmf.h"
#include "support/UserInput.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QScrollBar>

namespace {

// Runs the copy and paste commands by number in a shown main window and reads the results back
// from the clipboard, the pane's mode, the frames and the files written. The copy command has two
// paths: with Ctrl and Shift held it copies the whole page at once, otherwise it puts the pane
// into mode 4 and copies when the mouse button is released. Pasted and inserted pictures become
// frames sized to fit the drop box, with their files found through the work prefix. Sizes convert
// between pixels and layout units, ten to a pixel at scale 1000. The simulated key state outlives
// a single command, so it has to be cleared after use.
class PageImages : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        // Lets the pending show and resize events run, so that the viewport has its real size
        // before a test measures it.
        QApplication::processEvents();
        view->m_iMessageFlags = 11111110;
        app.m_bShowNotice = 0;
        view->m_bNoticePending = 0;
    }
    void TearDown() override
    {
        // A failed ASSERT between setting the keys and clearing them leaves the test early;
        // without this the next test would start with Ctrl and Shift held.
        keystate::Clear();
        MainWindowFixture::TearDown();
    }
    static int Dark(const QImage& img, QRect r)
    {
        // QRect's right() and bottom() are the last pixels inside the rectangle, hence <= in both
        // loops.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    }
};

TEST_F(PageImages, CopyOfTheWholePageTakesWhatIsScrolledOffWithoutGuides)
{
    doc().m_iScale = 1000;
    view->UpdateScrollSizes();
    int cx = 0, cy = 0;
    doc().GetPageExtent(&cx, &cy);
    // At scale 1000 ten layout units make one pixel: an extent of 7940 becomes 794.
    const int pw = MulDivRound(cx, 100, 1000), ph = MulDivRound(cy, 100, 1000);
    ASSERT_GT(ph, view->viewport()->height()) << "the page must be larger than the view";
    // Black text low on the page, out of sight.
    CHText* low = AddText(RECT{1000, ph * 10 - 2000, 5000, ph * 10 - 600}, "■■■■");
    low->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    ASSERT_EQ(view->verticalScrollBar()->value(), 0) << "the view shows the top of the page";
    // Brings the view's own picture up to date with the top of the page, so a copy taken from it
    // would lack the frame below.
    view->InvalidatePicture();
    QApplication::processEvents();

    // Both keys must be down when the command runs; without them it starts the area pick instead.
    keystate::Set(VK_CONTROL, true);
    keystate::Set(VK_SHIFT, true);
    ASSERT_TRUE(Run(32997));
    keystate::Clear();
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("用紙全面をコピーしました"));
    const QImage img = QGuiApplication::clipboard()->image();
    ASSERT_EQ(img.size(), QSize(pw, ph));
    // The frame lies 2000 to 600 layout units above the page's bottom, which is 200 to 60 pixels,
    // so the strip starts at ph - 200 and is 140 high.
    EXPECT_GT(Dark(img, QRect(100, ph - 200, 400, 140)), 50) << "the frame out of sight is in the image";
    // The dotted outline of the layout range is not drawn.
    const int l = MulDivRound(MulDivRound(doc().m_iRangeLeft, 10 * view->m_iScreenDpi, 600), 100, 1000);
    // The range is kept at 600 units per inch. At 96 dpi a value of 300 becomes 300 * 960 / 600 =
    // 480 layout units and then 48 pixels.
    const int t = MulDivRound(MulDivRound(doc().m_iRangeTop, 10 * view->m_iScreenDpi, 600), 100, 1000);
    ASSERT_GT(l, 2);
    // A dotted line has gaps, so one white pixel would prove nothing; fifty in a row do.
    for (int x = l + 10; x < l + 60; ++x)
        EXPECT_EQ(img.pixel(x, t), qRgb(255, 255, 255)) << x;
    EXPECT_EQ(doc().m_bHideGuides, 0);
    // The JPEG of the same picture in the settings folder.
    const QString jpeg = ToQString(view->m_strLastImageCopy);
    ASSERT_TRUE(jpeg.startsWith(ToQString(GetFolderPath(2)))) << jpeg.toStdString();
    EXPECT_TRUE(jpeg.endsWith(".jpg"));
    // Compared by size alone, as JPEG compression does not keep exact pixel values.
    EXPECT_EQ(QImage(jpeg).size(), img.size());
    EXPECT_TRUE(doc().m_saUndo.IsEmpty()) << "a copy changes nothing";
}

TEST_F(PageImages, ADraggedAreaIsCopiedAtTheRelease)
{
    AddText(RECT{500, 500, 3000, 1500}, "■■");
    // No keys are held, so nothing is copied yet: the pane goes into mode 4 and its button 1011
    // offers to cancel.
    ASSERT_TRUE(Run(32997));
    EXPECT_EQ(pane->m_iMode, 4);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));
    QWidget* page = view->viewport();
    user::MoveTo(page, QPoint(40, 40));
    user::Press(page, QPoint(40, 40));
    user::MoveTo(page, QPoint(150, 100));
    user::MoveTo(page, QPoint(240, 140));
    user::Release(page, QPoint(240, 140));
    QApplication::processEvents();
    // The size is the plain difference of the two points, 240 - 40 by 140 - 40, without counting
    // the end pixel.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(200, 100));
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    // Still just the text frame: the drag picked an area and did not create a frame.
    EXPECT_EQ(doc().m_paFrames.GetSize(), 1);
}

// A click, or a drag shorter than 20 pixels both ways, copies an area of the default size
// (1000 layout units each way) towards where the pointer went, as a click makes a frame.
TEST_F(PageImages, AClickInTheAreaPickCopiesTheDefaultSize)
{
    AddText(RECT{500, 500, 3000, 1500}, "■■");
    // The side of the area in pixels is 1000 * 100 / scale: 100 at scale 1000 and 200 at scale
    // 500. In the second case the pointer goes from (250, 220) up and left, so the area ends at
    // the pressed point and starts at (150, 120).
    struct Case { const char* name; QPoint from, to; int scale; QRect area; } cases[] = {
        {"click at 100 %", {150, 120}, {150, 120}, 1000, {150, 120, 100, 100}},
        {"19 pixels up and left at 100 %", {250, 220}, {231, 201}, 1000, {150, 120, 100, 100}},
        {"click at 50 %", {150, 120}, {150, 120}, 500, {150, 120, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().m_iScale = c.scale;
        view->UpdateScrollSizes();
        view->InvalidatePicture();
        QApplication::processEvents();
        // The first two cases expect the same picture, so an image left over from the first could
        // pass for the second.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(Run(32997));
        ASSERT_EQ(pane->m_iMode, 4);
        QWidget* page = view->viewport();
        user::MoveTo(page, c.from);
        user::Press(page, c.from);
        user::MoveTo(page, c.to);
        user::Release(page, c.to);
        QApplication::processEvents();
        const QImage img = QGuiApplication::clipboard()->image();
        EXPECT_EQ(img.size(), c.area.size());
        // The size alone would not show where the area was taken; comparing the pixels does.
        EXPECT_TRUE(img == view->Picture().copy(c.area)) << "the area of the page under the click";
        EXPECT_EQ(pane->m_iMode, 0);
        EXPECT_EQ(doc().m_paFrames.GetSize(), 1);
    }
}

TEST_F(PageImages, AClipboardBitmapIsPastedAsOneImageFrame)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(red);
    view->SetDropBox(3000, 3000);
    QCursor::setPos(view->viewport()->mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(Run(ID_EDIT_PASTE));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    ASSERT_EQ(doc().GetFrameKind(0), 2);
    const auto* f = static_cast<const CHImage*>(static_cast<CHBase*>(doc().m_paFrames[0]));
    // The 40 x 20 bitmap is twice as wide as high, so the width fills the 3000 box and the height
    // follows as 1500.
    EXPECT_EQ(f->m_rcFrame.right - f->m_rcFrame.left, 3000);
    EXPECT_EQ(f->m_rcFrame.bottom - f->m_rcFrame.top, 1500) << "the proportions kept in the box";
    // The frame stores a path that has to be joined to the work prefix to reach the file.
    const QString work = ToQString(view->m_strWorkPrefix + f->m_strImagePath);
    EXPECT_EQ(QImage(work).size(), QSize(40, 20)) << work.toStdString();
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(doc().m_paFrames.GetSize(), 0);
}

// The JPEG of a copy (settings folder) and the file of a pasted bitmap (work folder) are named
// by the time: a link planted at those names for the next seconds is replaced, and the files
// the links point to keep their bytes.
TEST_F(PageImages, PicturesOfTheProgramsFoldersAreNeverWrittenThroughALink)
{
    // Last two digits, padded with a zero: 2031 gives "31" and 7 gives "07".
    const auto two = [](int v) { return QString("%1").arg(v % 100, 2, 10, QChar('0')); };
    const QString elsewhere = testenv::HomeFolder() + "/elsewhere-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    QDir().mkpath(elsewhere);
    const QByteArray kept("the user's own file\n");
    QStringList links, targets;
    const QDateTime start = QDateTime::currentDateTime();
    // Both commands take the name from the clock when they run, so names are planted for the
    // starting second and the three after it. Adding the seconds to the full date and time keeps
    // the stamp right across midnight.
    for (int s = 0; s < 4; ++s) {
        const QDateTime t = start.addSecs(s);
        const QDate d = t.date();
        const QTime h = t.time();
        const QString stamp = two(d.year()) + two(d.month()) + two(d.day());
        links << ToQString(GetFolderPath(2)) + stamp + QString::fromUtf8("－") + two(h.hour()) + "_" + two(h.minute()) +
                     "_" + two(h.second()) + ".jpg";
        links << ToQString(GetFolderPath(3)) + "TempClip" + stamp + two(h.hour()) + two(h.minute()) + two(h.second()) + ".bmp";
    }
    for (const QString& link : links) {
        const QString target = elsewhere + "/" + QString::number(targets.size());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
        f.close();
        // QFile::link fails when the name is already taken, so an older file there has to go
        // first.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        targets << target;
    }

    AddText(RECT{500, 500, 3000, 1500}, "■■");
    keystate::Set(VK_CONTROL, true);
    keystate::Set(VK_SHIFT, true);
    ASSERT_TRUE(Run(32997));
    keystate::Clear();
    const QString jpeg = ToQString(view->m_strLastImageCopy);
    // Makes sure that the copy really met a planted name; with any other name the link check below
    // would prove nothing.
    ASSERT_TRUE(links.contains(jpeg)) << jpeg.toStdString();
    EXPECT_FALSE(QFileInfo(jpeg).isSymLink());
    EXPECT_FALSE(QImage(jpeg).isNull());

    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(red);
    view->SetDropBox(3000, 3000);
    ASSERT_TRUE(Run(ID_EDIT_PASTE));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    const auto* f = static_cast<const CHImage*>(static_cast<CHBase*>(doc().m_paFrames[1]));
    EXPECT_EQ(QImage(ToQString(view->m_strWorkPrefix + f->m_strImagePath)).size(), QSize(40, 20));

    // Four seconds with two names each give eight targets, and all of them are read back,
    // whichever second was hit.
    for (const QString& target : targets) {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_EQ(t.readAll(), kept) << target.toStdString();
    }
    for (const QString& link : links)
        QFile::remove(link);
}

TEST_F(PageImages, ANaturalSizeFollowsTheImagesResolution)
{
    const QString folder = testenv::HomeFolder() + "/images/";
    QDir().mkpath(folder);
    // ew and eh are tenths of an inch, and multiplied by the screen dpi they give layout units:
    // 600 pixels at 300 dpi are 2 inches, so 20 * 96 = 1920 on a 96 dpi screen.
    struct Case { const char* name; int w, h, dpi; int ew, eh; } cases[] = {
        {"p300.png", 600, 300, 300, 20, 10},   // 2 x 1 inch
        {"p0.bmp", 96, 48, 0, 10, 5},          // no resolution: 96 dpi
    };
    const int sdpi = view->m_iScreenDpi;
    for (const Case& c : cases) {
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // QImage keeps its resolution in dots per metre: 300 / 0.0254 rounds to 11811.
        img.setDotsPerMeterX(int(c.dpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(c.dpi / 0.0254 + 0.5));
        const QString path = folder + c.name;
        ASSERT_TRUE(img.save(path));
        // New frames go to the end of the list, so the count before the insertion is the new
        // frame's index.
        const int index = doc().m_paFrames.GetSize();
        view->InsertImageFrame(FromQString(path));
        ASSERT_EQ(doc().m_paFrames.GetSize(), index + 1) << c.name;
        // The first argument chooses the result: 1 hands back the natural width, 2 the height, and
        // 0 applies both to the frame.
        EXPECT_EQ(view->SizeImageToActual(1, index), c.ew * sdpi) << c.name;
        EXPECT_EQ(view->SizeImageToActual(2, index), c.eh * sdpi) << c.name;
        const int undo = doc().m_saUndo.GetSize();
        const RECT before = doc().GetFrameRect(index);
        // The frame also moves to the page's top left corner, and size and position together make
        // one undo step.
        view->SizeImageToActual(0, index);
        EXPECT_EQ(doc().GetFrameRect(index), (RECT{0, 0, c.ew * sdpi, c.eh * sdpi})) << c.name;
        EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 1);
        doc().Undo();
        EXPECT_EQ(doc().GetFrameRect(index), before);
    }
    // A metafile measures through the program's own loader: 100 x 50 pixels at 96 dpi.
    {
        const QString path = folder + "m.emf";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SmallEmf());
        f.close();
        const int index = doc().m_paFrames.GetSize();
        view->InsertImageFrame(FromQString(path));
        ASSERT_EQ(doc().m_paFrames.GetSize(), index + 1);
        // Adding 48, half of the divisor, rounds to the nearest unit: at 100 dpi (48 + 100000) /
        // 96 gives 1042.
        EXPECT_EQ(view->SizeImageToActual(1, index), (48 + 1000 * sdpi) / 96);
        EXPECT_EQ(view->SizeImageToActual(2, index), (48 + 500 * sdpi) / 96);
    }
    // An unreadable file changes nothing.
    const int last = doc().m_paFrames.GetSize() - 1;
    // Fills the document's m_strImagePath from this frame; the next line needs it to find and
    // delete the file the frame reads.
    doc().LoadFrameToBuffer(last);
    QFile::remove(ToQString(view->m_strWorkPrefix + doc().m_strImagePath));
    const RECT before = doc().GetFrameRect(last);
    EXPECT_EQ(view->SizeImageToActual(1, last), 0);
    EXPECT_EQ(view->SizeImageToActual(0, last), 0);
    EXPECT_EQ(doc().GetFrameRect(last), before);
}

TEST_F(PageImages, ASquareImageInAWideBoxTakesTheBoxHeightAtThePointer)
{
    const QString path = testenv::HomeFolder() + "/square.png";
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(path));
    // A box 50 wide and 30 high (view units of 0.1 pixel at 100 %: 5000 x 3000).
    view->SetDropBox(5000, 3000);
    const QPoint at(120, 80);
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    // The expected corner is worked out from the pointer, so the test has no meaning where setPos
    // has no effect.
    if (view->viewport()->mapFromGlobal(QCursor::pos()) != at)
        GTEST_SKIP() << "the platform does not move the pointer";
    view->InsertImageFrame(FromQString(path));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    const RECT rc = doc().GetFrameRect(0);
    // The box allows 125 units per image pixel across but 75 down. The smaller factor wins, so 40
    // pixels become 3000 both ways.
    EXPECT_EQ(rc.right - rc.left, 3000);
    EXPECT_EQ(rc.bottom - rc.top, 3000);
    // View pixels plus the scroll offset, turned into layout units: x = 120, unscrolled at scale
    // 1000, gives 1200.
    EXPECT_EQ(rc.left, MulDivRound((at.x() + view->m_ptScrollOrg.x) * 10, doc().m_iScale, 1000));
    EXPECT_EQ(rc.top, MulDivRound((at.y() + view->m_ptScrollOrg.y) * 10, doc().m_iScale, 1000));
}

TEST(ImageFileNames, TheExtensionsTakenInAnyCase)
{
    // Only the ending after the last dot counts, so "k.jpg.txt" is refused, and so is "jpg", which
    // has no dot.
    struct Case { const char* name; BOOL image; } cases[] = {
        {"a.jpg", TRUE}, {"B.JPEG", TRUE}, {"c.Tiff", TRUE}, {"d.tif", TRUE}, {"e.emf", TRUE},
        {"f.png", TRUE}, {"g.GIF", TRUE}, {"h.bmp", TRUE}, {"i.jpe", FALSE}, {"jpg", FALSE},
        {"k.jpg.txt", FALSE}, {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsImageFileName(c.name), c.image) << c.name;
}

} // namespace
