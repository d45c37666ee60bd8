// Every kind of paper set up as a user does it, under 縦置き and under 横置き, printed through the
// print dialog to the spooler's PDF queue as set up and again after a click on the other
// orientation radio: the queue's pages have the paper's own size as the page lies, the page on
// the screen lies the same way, and the print dialog finds the printer's paper to fit.
//
// One application printer (the queue) lasts for a whole case, as it does for a user who prints
// twice: the second print finds the paper the first one left on the printer.
#pragma once

#include "DialogPrint.h"

#include "document/DravinelDoc.h"
#include "paper/dialogs/Saizu.h"
#include "support/A4Paper.h"
#include "support/DialogScript.h"
#include "support/ScriptedNumberPad.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace paperorient {

using namespace dialogprint;

// Positions in the paper setup's kind list.
enum KindPosition {
    kStandard = 0, kPostcard = 1, kPhoto = 2, kSplit = 3, kCardSheet = 4, kTackSeal = 5, kJoined = 6,
    kRoll = 7, kTape = 8, kUserSize = 10,
};

class PaperOrientationTask;

// How the page on the screen is made of the printed paper.
enum class Screen {
    Sheet,    // the page is the sheet
    Card,     // the page is one card of the grid
    Tiles,    // the page is the joined sheets
};

struct PaperCase {
    const char* name;            // ASCII, for the test's name
    int kind;                    // kind list position
    int size;                    // size list row chosen after the kind, -1 none
    // Answers the size and layout dialog that the kind opens (null: it opens none), for a
    // paper set up under the given orientation.
    std::function<void(PaperOrientationTask&, QWidget*, int)> sizeDialog;
    int width, length;           // the paper's own size, portrait, 0.1 mm
    Screen screen = Screen::Sheet;
    // Sheets across and down as the page is seen; cards across and down as seen under the
    // orientation the grid was set up in (the grid turns with the sheet).
    int across = 1, down = 1;
    int cardWidth = 0, cardLength = 0;   // a card of a preset grid, portrait, 0.1 mm (0: the grid's share)
    // The paper goes on the printer as one of the driver's papers (not as a size of its own).
    bool driverPaper = false;
    // The spooler's queue it prints through (null: the PDF queue).
    const char* queue = nullptr;
};

struct Param {
    const PaperCase* paper;
    int start;                   // the orientation the paper is set up under
};

inline bool IsSizeDialog(QWidget* w) { return qobject_cast<CSaizu*>(w) != nullptr; }

inline std::string CaseName(const Param& p)
{
    return std::string(p.paper->name) + (p.start == 2 ? "_Landscape" : "_Portrait");
}
inline std::string ParamName(const ::testing::TestParamInfo<Param>& info) { return CaseName(info.param); }

// The size of every sheet of a PDF as a viewer shows it (its media box, turned by its rotation),
// in points.
inline std::vector<QSizeF> PdfPagesSeen(const QString& pdf)
{
    std::map<int, QSizeF> sizes;
    std::map<int, int> rotations;
    const QString info = pdfreadback::Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                       QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    const QRegularExpression size(QStringLiteral("^Page +([0-9]+) size: +([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpression rot(QStringLiteral("^Page +([0-9]+) rot: +([0-9]+)"));
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        QRegularExpressionMatch m = size.match(line);
        if (m.hasMatch())
            sizes[m.captured(1).toInt()] = QSizeF(m.captured(2).toDouble(), m.captured(3).toDouble());
        m = rot.match(line);
        if (m.hasMatch())
            rotations[m.captured(1).toInt()] = m.captured(2).toInt();
    }
    std::vector<QSizeF> pages;
    for (auto& [page, points] : sizes) {
        QSizeF seen = points;
        if (rotations[page] % 180 != 0)
            seen.transpose();
        pages.push_back(seen);
    }
    return pages;
}

inline double TenthsMmToPoints(int nTenths) { return nTenths * 72.0 / 254.0; }

class PaperOrientationTask : public MainWindowFixture, public ::testing::WithParamInterface<Param> {
public:
    // The keypad answers of the size dialog's two value lines, clicked where the user sees the
    // captions `firstCaption` and `secondCaption`, then OK.
    void AnswerTwoLines(QWidget* dlg, const char* firstCaption, const char* first, const char* secondCaption,
                        const char* second)
    {
        keypad->Answer(first, 0);
        ASSERT_TRUE(user::Click(EditOnLineOf(dlg, firstCaption)));
        keypad->Answer(second, 0);
        ASSERT_TRUE(user::Click(EditOnLineOf(dlg, secondCaption)));
        UserClick(ById(dlg, 1));
    }

    // The value edit that stands on the line of a caption, as the user finds it: the nearest
    // edit to the right of the caption.
    static QLineEdit* EditOnLineOf(QWidget* dlg, const char* caption)
    {
        const QString text = QString::fromUtf8(caption);
        for (QLabel* label : dlg->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text() != text)
                continue;
            const QRect at(label->mapTo(dlg, QPoint(0, 0)), label->size());
            QLineEdit* best = nullptr;
            for (QLineEdit* e : dlg->findChildren<QLineEdit*>()) {
                const QRect r(e->mapTo(dlg, QPoint(0, 0)), e->size());
                if (e->isVisible() && r.top() <= at.center().y() && at.center().y() <= r.bottom()
                    && r.left() > at.left() && (!best || r.left() < best->mapTo(dlg, QPoint(0, 0)).x()))
                    best = e;
            }
            if (best)
                return best;
        }
        ADD_FAILURE() << "no value edit on the line of " << caption;
        return nullptr;
    }

protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        keypad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
        const char* queue = GetParam().paper->queue ? GetParam().paper->queue : spooler::kTestQueue;
        session = std::make_unique<spooler::QueueSession>("lupokaorient", queue);
        if (!session->Ready())
            GTEST_SKIP() << queue << ": " << session->WhyNotReady();
        if (!pdfreadback::PopplerAvailable())
            GTEST_SKIP() << "poppler is not installed";
        SetA4Portrait(doc());
        doc().m_bNoLayoutRange = 0;
        doc().GetHost()->CheckOrientationButtons(1);
        QApplication::processEvents();
        prompt.Clear();
    }

    // The orientation radio of the input pane: 1005 縦置き, 1006 横置き.
    void ClickOrientation(int nOrientation)
    {
        ASSERT_TRUE(user::Click(pane->Control(nOrientation == 2 ? 1006 : 1005)));
        QApplication::processEvents();
        ASSERT_EQ(doc().m_iOrientation, nOrientation);
    }

    // The paper setup by its menu command: the kind from its list (and a size from the size
    // list), the size dialog the kind opens answered, then OK.
    void SetUpPaper(const PaperCase& c, int nOrientation)
    {
        DialogScript script;
        script.Then("用紙設定", [&c](QWidget* d) {
            // Chosen once this step has returned: the size dialog it opens is the next step's.
            QTimer::singleShot(0, d, [d, &c] {
                EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(d, 1066)), c.kind));
                if (c.size >= 0) {
                    EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(d, 1065)), c.size));
                }
                if (!c.sizeDialog)
                    UserClick(ById(d, 1));
            });
        });
        if (c.sizeDialog) {
            script.Then(IsSizeDialog, [this, &c, nOrientation](QWidget* d) { c.sizeDialog(*this, d, nOrientation); });
            script.Then("用紙設定", [](QWidget* d) { UserClick(ById(d, 1)); });
        }
        ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
        ASSERT_TRUE(script.Done()) << "a dialog of the paper setup was not shown";
        ASSERT_EQ(doc().m_iOrientation, nOrientation) << "the paper setup turned the page";
    }

    // A mark on the page, much wider than high, in its top left corner: the way it lies on a
    // printed sheet tells the way the page lies on it. Set after the paper, inside the shorter
    // side, so that it stays on the page when the page is turned.
    void PlaceMark()
    {
        int w = 0, l = 0;
        doc().GetPageAspect(&w, &l);
        const int side = std::min(w, l);
        CHText* mark = AddText(RECT{side / 20, side / 20, side * 9 / 20, side / 10}, "枠");
        mark->m_bFill = 1;
        mark->m_crFill = 0;
        mark->m_crText = 0;
        view->InvalidatePicture();
        QApplication::processEvents();
    }

    // What one print through the print dialog's OK showed and sent.
    struct Printed {
        QString status;              // the print dialog's paper status
        std::vector<QSizeF> pages;   // the queue's sheets as they come out (media box, rotation), points
        // The pages of the document the program handed the spooler, as a viewer shows them;
        // known only where the spooler is the tests' own (its socket in CUPS_SERVER).
        bool sentKnown = false;
        std::vector<QSizeF> sent;
        int across = -1;             // the mark lies across the sheet (1), along it (0), none found (-1)
    };
    // The print through the session's queue, or through `queue` where the document names another.
    Printed Print(const char* stem, const QString& queue = QString())
    {
        Printed out;
        const QString title = session->title + QString::fromUtf8(stem);
        const QString to = queue.isEmpty() ? session->queue : queue;
        const QString folder = queue.isEmpty() ? session->folder : spooler::OutputFolder(queue);
        const spooler::PrintedJobsGuard cleanup(to, title, title);
        view->m_strDocName = FromQString(title);
        const QStringList sentBefore = spooler::SentDocuments(to, title);
        user::WhenModal([&out](QWidget* dlg) {
            EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("印刷"));
            out.status = qobject_cast<QLabel*>(ById(dlg, 1109))->text();
            UserClick(ById(dlg, 1));
        }, 30000);
        EXPECT_TRUE(Run(ID_FILE_PRINT));
        const spooler::Printed done = spooler::WaitForPrinted(to, title, title, folder);
        EXPECT_FALSE(done.timedOut) << "the job did not come out on " << to.toStdString();
        const QStringList files = spooler::OutputFiles(to, title, folder);
        EXPECT_EQ(files.size(), 1);
        if (files.size() != 1)
            return out;
        out.pages = PdfPagesSeen(files.first());
        out.sentKnown = qEnvironmentVariable("CUPS_SERVER").startsWith(QLatin1Char('/'));
        // The job's own: a document of that title that was not there before the print (a case
        // before this one in the program prints under the same title).
        QStringList sent;
        if (out.sentKnown)
            testwait::WaitUntil([&] {
                sent.clear();
                for (const QString& doc : spooler::SentDocuments(to, title))
                    if (!sentBefore.contains(doc))
                        sent << doc;
                return sent.size() == 1;
            });
        EXPECT_TRUE(!out.sentKnown || sent.size() == 1) << "the spooler keeps " << sent.size() << " new documents of "
                                                         << title.toStdString() << " on " << to.toStdString();
        if (sent.size() == 1)
            out.sent = PdfPagesSeen(sent.first());
        for (size_t i = 0; i < out.pages.size() && out.across < 0; ++i)
            out.across = MarkAcross(files.first(), int(i) + 1, out.pages[i]);
        return out;
    }

    // What the print preview of the menu showed: its paper as it lies, in points, and the
    // printer whose paper it took.
    struct Previewed {
        QSizeF page;
        QString printer;
    };
    Previewed Preview()
    {
        Previewed out;
        view->m_fnShowPrintPreview = [&out](QPrintPreviewDialog* dlg) {
            out.page = dlg->printer()->pageLayout().fullRectPoints().size();
            out.printer = ToQString(ThePrinter().Settings().printerName);
        };
        EXPECT_TRUE(Run(ID_FILE_PRINT_PREVIEW));
        view->m_fnShowPrintPreview = nullptr;
        return out;
    }

    // Whether the first mark on a printed sheet lies across it (higher than wide) or along it;
    // -1 when the sheet holds none.
    int MarkAcross(const QString& pdf, int nPage, const QSizeF& points)
    {
        // At least 240 pixels across the shorter side, whatever the sheet.
        const double shorter = std::min(points.width(), points.height());
        const int dpi = std::clamp(int(std::ceil(240 * 72.0 / std::max(1.0, shorter))), 10, 600);
        const QImage page = pdfreadback::PdfPageImage(pictures, pdf, nPage, dpi,
                                                      QStringLiteral("page%1").arg(nPage), false)
                                .convertToFormat(QImage::Format_RGB32);
        const QRect box = FirstInkedShape(page);
        if (box.isEmpty())
            return -1;
        return box.height() > box.width() ? 1 : 0;
    }

    // The bounding box of the first shape of ink (four-connected), in reading order.
    static QRect FirstInkedShape(const QImage& img)
    {
        QPoint start(-1, -1);
        for (int y = 0; y < img.height() && start.x() < 0; ++y)
            for (int x = 0; x < img.width() && start.x() < 0; ++x)
                if (!White(img.pixel(x, y)))
                    start = QPoint(x, y);
        if (start.x() < 0)
            return QRect();
        std::vector<bool> seen(size_t(img.width()) * img.height(), false);
        std::vector<QPoint> todo{start};
        seen[size_t(start.y()) * img.width() + start.x()] = true;
        QRect box(start, start);
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            box |= QRect(p, p);
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + d;
                if (q.x() < 0 || q.y() < 0 || q.x() >= img.width() || q.y() >= img.height())
                    continue;
                const size_t at = size_t(q.y()) * img.width() + q.x();
                if (!seen[at] && !White(img.pixel(q))) {
                    seen[at] = true;
                    todo.push_back(q);
                }
            }
        }
        return box;
    }

    // The print and the page on the screen hold the paper as it lies under nOrientation; the
    // paper was set up under nSetUp.
    void ExpectPaperAsItLies(const PaperCase& c, int nOrientation, int nSetUp, const Printed& printed)
    {
        const bool turned = nOrientation == 2;
        const double w = TenthsMmToPoints(turned ? c.length : c.width);
        const double l = TenthsMmToPoints(turned ? c.width : c.length);
        EXPECT_FALSE(printed.status.contains(QString::fromUtf8("不一致")))
            << "the print dialog says: " << printed.status.toStdString();
        const size_t sheets = c.screen == Screen::Tiles ? size_t(c.across * c.down) : 1u;
        ASSERT_EQ(printed.pages.size(), sheets);
        ASSERT_GE(printed.across, 0) << "no mark on the printed sheets";
        for (const QSizeF& sheet : printed.pages) {
            // The page as the reader of the sheet sees it: the mark lies along the page's width.
            const QSizeF page = printed.across == 1 ? sheet.transposed() : sheet;
            EXPECT_NEAR(page.width(), w, 0.5) << "printed " << sheet.width() << " x " << sheet.height()
                                              << (printed.across == 1 ? ", turned" : "");
            EXPECT_NEAR(page.height(), l, 0.5) << "printed " << sheet.width() << " x " << sheet.height()
                                               << (printed.across == 1 ? ", turned" : "");
        }
        // The pages the program handed the spooler: the paper's own size as the page lies, to a
        // tenth of a point (Qt's own page sizes are whole points); for one of the driver's papers,
        // the driver's size of it (Ｌ版 is 89 x 127 mm, the driver's L 3.5 x 5 in).
        if (printed.sentKnown) {
            double sw = w, sl = l;
            if (c.driverPaper) {
                const PrinterPaper p = DriverPaperOf(c);
                sw = TenthsMmToPoints(turned ? p.length : p.width);
                sl = TenthsMmToPoints(turned ? p.width : p.length);
            }
            EXPECT_EQ(printed.sent.size(), sheets);
            for (const QSizeF& page : printed.sent) {
                EXPECT_NEAR(page.width(), sw, 0.1) << "sent " << page.width() << " x " << page.height();
                EXPECT_NEAR(page.height(), sl, 0.1) << "sent " << page.width() << " x " << page.height();
            }
        }
        // The page on the screen: the sheet, one card of the grid or the joined sheets, as seen.
        double sw = w, sl = l;
        if (c.screen == Screen::Tiles) {
            sw *= c.across;
            sl *= c.down;
        } else if (c.screen == Screen::Card) {
            if (c.cardWidth > 0) {
                sw = TenthsMmToPoints(turned ? c.cardLength : c.cardWidth);
                sl = TenthsMmToPoints(turned ? c.cardWidth : c.cardLength);
            } else {
                // Turned since it was set up, the grid lies across: its columns stand as rows.
                const bool turnedSince = nOrientation != nSetUp;
                sw /= turnedSince ? c.down : c.across;
                sl /= turnedSince ? c.across : c.down;
            }
        }
        int pw = 0, pl = 0;
        doc().GetPageExtent(&pw, &pl);
        ASSERT_GT(pw, 0);
        ASSERT_GT(pl, 0);
        EXPECT_NEAR(double(pw) / pl, sw / sl, 0.005 * sw / sl) << "the screen's page is " << pw << " x " << pl;
    }

    // The whole task: set up under the case's orientation, print, turn, print again.
    void RunCase()
    {
        const Param p = GetParam();
        const PaperCase& c = *p.paper;
        const int other = p.start == 2 ? 1 : 2;
        ClickOrientation(p.start);
        SetUpPaper(c, p.start);
        PlaceMark();
        // Each case prints through a queue whose driver has its paper.
        if (c.driverPaper) {
            ASSERT_TRUE(DriverListsPaper(c)) << "the driver of " << session->queue.toStdString()
                                             << " lists no paper of " << c.width / 10.0 << " x "
                                             << c.length / 10.0 << " mm";
        }
        {
            SCOPED_TRACE("as set up");
            ExpectPaperAsItLies(c, p.start, p.start, Print("a"));
        }
        ClickOrientation(other);
        {
            SCOPED_TRACE("after a click on the other orientation");
            ExpectPaperAsItLies(c, other, p.start, Print("b"));
        }
    }

    // The queue's driver's paper of the case's size (within 1 mm, as the print dialog looks); a
    // paper of no size where it has none.
    static PrinterPaper DriverPaperOf(const PaperCase& c)
    {
        for (const PrinterPaper& p : ThePrinter().Papers())
            if (std::abs(p.width - c.width) < 10 && std::abs(p.length - c.length) < 10)
                return p;
        return PrinterPaper();
    }
    static bool DriverListsPaper(const PaperCase& c) { return DriverPaperOf(c).width > 0; }

    std::unique_ptr<ScriptedNumberPad> keypad;
    std::unique_ptr<spooler::QueueSession> session;
    QTemporaryDir pictures;
};

// ---- The size dialog's answers for the kinds that open it ----

// The dialog as it opens, OK.
inline void AcceptAsOpened(PaperOrientationTask&, QWidget* dlg, int)
{
    UserClick(ById(dlg, 1));
}

// A paper set up through the size dialog's own user-size dialog: 自由設定サイズ chosen from the
// size list (1003), the nested dialog answered with the width and length typed, then OK.
inline void ChooseUserSize(PaperOrientationTask& t, QWidget* dlg, const char* width, const char* length)
{
    bool sized = false;
    user::WhenModal([](QWidget* w) { return IsSizeDialog(w) && w->windowTitle() == QString::fromUtf8("自由設定サイズ"); },
                    [&t, &sized, width, length](QWidget* d) {
                        t.AnswerTwoLines(d, "幅", width, "長さ", length);
                        sized = true;
                    });
    EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(dlg, 1003)), QString::fromUtf8("　自由設定サイズ")));
    ASSERT_TRUE(testwait::WaitUntil([&sized] { return sized; }, 30000)) << "no user-size dialog";
}

// Two cards across the page as it lies, one down: the counts typed on the lines the user sees.
inline void TwoAcross(PaperOrientationTask& t, QWidget* dlg, int)
{
    t.AnswerTwoLines(dlg, "横枚数", "2", "縦枚数", "1");
}

template <int Across, int Down>
inline void Sheets(PaperOrientationTask& t, QWidget* dlg, int)
{
    const std::string a = std::to_string(Across), d = std::to_string(Down);
    t.AnswerTwoLines(dlg, "横の連結枚数", a.c_str(), "縦の連結枚数", d.c_str());
}

template <int Width, int Length>
inline void Roll(PaperOrientationTask& t, QWidget* dlg, int)
{
    const std::string w = std::to_string(Width), l = std::to_string(Length);
    t.AnswerTwoLines(dlg, "ロール紙の幅", w.c_str(), "長さ", l.c_str());
}

// 100 x 150 mm, typed as it lies: 150 wide and 100 long under 横置き.
inline void UserSize(PaperOrientationTask& t, QWidget* dlg, int nOrientation)
{
    if (nOrientation == 2)
        t.AnswerTwoLines(dlg, "幅", "150.0", "長さ", "100.0");
    else
        t.AnswerTwoLines(dlg, "幅", "100.0", "長さ", "150.0");
}

// A sheet of a user size, 150 x 150 mm, through the card page's own user-size dialog, split into
// 2 x 2 cards (the same typed however the page lies).
inline void UserSizeQuarters(PaperOrientationTask& t, QWidget* dlg, int)
{
    ASSERT_NO_FATAL_FAILURE(ChooseUserSize(t, dlg, "150.0", "150.0"));
    t.AnswerTwoLines(dlg, "横枚数", "2", "縦枚数", "2");
}

// Two sheets across of a user size, 150 x 150 mm (the same typed however the page lies), given
// on the joined-sheet page through its own user-size dialog.
inline void UserSizeSheets(PaperOrientationTask& t, QWidget* dlg, int)
{
    ASSERT_NO_FATAL_FAILURE(ChooseUserSize(t, dlg, "150.0", "150.0"));
    t.AnswerTwoLines(dlg, "横の連結枚数", "2", "縦の連結枚数", "1");
}

// Every case of a table, set up under 縦置き and under 横置き.
template <size_t N>
std::vector<Param> BothOrientations(const PaperCase (&cases)[N])
{
    std::vector<Param> params;
    for (const PaperCase& c : cases)
        for (int start : {1, 2})
            params.push_back({&c, start});
    return params;
}

} // namespace paperorient

// The one test of a program over its table of cases: each case set up, printed, turned and
// printed again (PaperOrientationTask::RunCase), under both orientations.
#define PAPER_ORIENTATION_TEST(Suite, Prefix, cases)                                                    \
    using Suite = ::paperorient::PaperOrientationTask;                                                 \
    TEST_P(Suite, PrintsAtItsOwnSizeAsItLies) { RunCase(); }                                           \
    INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ::testing::ValuesIn(::paperorient::BothOrientations(cases)), \
                             ::paperorient::ParamName)
