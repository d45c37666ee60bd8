// Sheets set up while the page lies 横置き, as a user does it: the orientation radio of the input
// pane, the paper setup by its menu command, the size dialogs answered through their keypads. The
// sizes are shown and taken as the sheet lies, the card grid is presented as the cards lie on it,
// and the page drawn on the screen and the page printed on the queue are what was typed.
#include "KeyboardWalk.h"
#include "PaperSizeTask.h"

#include "paper/CardGrid.h"
#include "support/DialogScript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>
#include <memory>

namespace {

using namespace papersize;

constexpr int kSplit = 3;       // kind list positions: 用紙分割
constexpr int kJoined = 6;      // 連結用紙
constexpr int kRoll = 7;        // 長尺印刷
constexpr int kTape = 8;        // ラベルテープ
constexpr int kUserSize = 10;   // 自由設定サイズ
constexpr int kChangeButton = -1;   // 設定変更 on the document's own paper

bool IsUserSizeDialog(QWidget* w)
{
    return IsSizeDialog(w) && w->windowTitle() == QString::fromUtf8("自由設定サイズ");
}

QString Shown(QWidget* dlg, int id)
{
    QWidget* w = ById(dlg, id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    return QString();
}

// The read-out a user finds on the line of a caption: the shown number field level with it.
QLineEdit* FieldOnLine(QWidget* dlg, int nCaptionId)
{
    QWidget* caption = ById(dlg, nCaptionId);
    if (!caption || !caption->isVisible())
        return nullptr;
    const int y = caption->mapTo(dlg, caption->rect().center()).y();
    for (QLineEdit* e : dlg->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || !e->property("numberReadout").toBool())
            continue;
        if (std::abs(e->mapTo(dlg, e->rect().center()).y() - y) <= 4)
            return e;
    }
    return nullptr;
}

// What the field of a caption's line shows.
QString LineText(QWidget* dlg, int nCaptionId)
{
    QLineEdit* field = FieldOnLine(dlg, nCaptionId);
    return field ? field->text() : QStringLiteral("(no field)");
}

// A click on the field of a caption's line.
void ClickLine(QWidget* dlg, int nCaptionId)
{
    QLineEdit* field = FieldOnLine(dlg, nCaptionId);
    ASSERT_NE(field, nullptr) << "no field on the line of caption " << nCaptionId;
    UserClick(field);
}

// 自由設定サイズ, the last entry of the paper list, chosen once the step that calls this has
// returned: the user size dialog it opens is answered by the next step.
void ChooseUserSizeLater(QWidget* dlg)
{
    QTimer::singleShot(0, dlg, [dlg] {
        auto* papers = qobject_cast<QComboBox*>(ById(dlg, 1003));
        EXPECT_TRUE(user::Choose(papers, papers->count() - 1));
    });
}

// The card page's lines from the top, by their captions.
struct CardLine { int caption; const char* name; };
const CardLine kCardLines[] = {
    {1108, "横枚数"}, {1107, "縦枚数"}, {1109, "幅"}, {1110, "高さ"}, {1113, "列間隔"},
    {1114, "行間隔"}, {1121, "左"}, {1122, "右"}, {1117, "上"}, {1118, "下"},
};

QImage Transposed(const QImage& img)
{
    QImage out(img.height(), img.width(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.setPixel(y, x, img.pixel(x, y));
    return out;
}

// Separate inked stretches along one axis of a page (across when bAcross, else down).
int InkRuns(const QImage& page, bool bAcross)
{
    const int n = bAcross ? page.width() : page.height();
    const int m = bAcross ? page.height() : page.width();
    int runs = 0;
    bool inRun = false;
    for (int i = 0; i < n; ++i) {
        bool inked = false;
        for (int j = 0; j < m && !inked; ++j)
            inked = !White(bAcross ? page.pixel(i, j) : page.pixel(j, i));
        if (inked && !inRun)
            ++runs;
        inRun = inked;
    }
    return runs;
}

class LandscapeSheets : public PaperSizeFixture {
protected:
    void SetUp() override
    {
        PaperSizeFixture::SetUp();
        // The line reads across the page however the queue turned the page onto its sheet.
        PlaceLine(RECT{200, 200, 1600, 450}, "枠枠枠枠枠");
    }

    // A new document's Ａ４, then 横置き on the input pane: the page 297 mm wide.
    void StartOnA4Landscape()
    {
        StartOnA4();
        CDravinelDoc& d = doc();
        view->m_nCardCols = view->m_nCardRows = 1;
        view->m_iCardWidth = view->m_iCardLength = 0;
        view->m_iCardLeft = view->m_iCardTop = view->m_iCardRight = view->m_iCardBottom = 0;
        ASSERT_TRUE(user::Click(pane->Control(1006)));
        QApplication::processEvents();
        ASSERT_EQ(d.m_iOrientation, 2);
        ASSERT_EQ(d.m_iPaperWidth, 7016);
    }

    // The paper setup by its menu command: the kind chosen from its list (or 設定変更 pressed)
    // opens the size dialog, which `steps` answer; then OK.
    void SetUpPaper(int nKindPosition, const std::function<void(DialogScript&)>& steps)
    {
        DialogScript script;
        script.Then("用紙設定", [nKindPosition](QWidget* d) {
            // The choice is made once this step has returned: the size dialog it opens is
            // answered by the next steps.
            QTimer::singleShot(0, d, [d, nKindPosition] {
                if (nKindPosition == kChangeButton)
                    UserClick(ById(d, 1020));
                else
                    EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(d, 1066)), nKindPosition));
            });
        });
        steps(script);
        if (nKindPosition != kChangeButton)   // 設定変更 closes the paper setup itself
            script.Then("用紙設定", [](QWidget* d) { UserClick(ById(d, 1)); });
        ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
        EXPECT_TRUE(script.Done()) << "a dialog of the paper setup was not shown";
    }

    // The size list of the paper setup opened again, then cancelled.
    QString ListedSize()
    {
        QString listed;
        DialogScript script;
        script.Then("用紙設定", [&](QWidget* d) {
            listed = qobject_cast<QComboBox*>(ById(d, 1065))->currentText();
            UserClick(ById(d, 2));
        });
        EXPECT_TRUE(Run(ID_FILE_PAGE_SETUP));
        EXPECT_TRUE(script.Done());
        return listed;
    }

    // The page as the page view shows it: the box of what is not the window's grey, in pixels.
    QSize DrawnPage()
    {
        view->RefitView();
        QApplication::processEvents();
        const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect box;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y) & 0xFFFFFF;
                if (c != 0x646464 && c != 0x808080)
                    box |= QRect(x, y, 1, 1);
            }
        EXPECT_LT(box.right(), shown.width() - 1) << "the page does not end inside the window";
        EXPECT_LT(box.bottom(), shown.height() - 1) << "the page does not end inside the window";
        return box.size();
    }
    void ExpectDrawnAspect(double dWidth, double dLength)
    {
        const QSize page = DrawnPage();
        ASSERT_GT(page.height(), 0);
        const double want = dWidth / dLength, got = double(page.width()) / page.height();
        EXPECT_NEAR(got, want, want * 0.04) << "the page drawn is " << page.width() << " x " << page.height();
    }

    // The printed page through the print dialog's OK, as its reader holds it: turned so that
    // the text reads across (bByText) or so that it lies wide (a landscape page). An empty page
    // where the queue or poppler is missing.
    struct Seen {
        QSizeF mm;
        QImage page;
    };
    Seen PrintedAsSeen(const char* stem, bool bByText)
    {
        spooler::QueueSession run(stem);
        const Printed printed = PrintOnePage(run);
        if (printed.pdf.isEmpty() || printed.pages.empty())
            return {};
        QSizeF points = PdfPagePoints(printed.pdf);
        QImage page = printed.pages.front();
        const QRect ink = InkBox(page);
        const bool turn = bByText ? ink.height() > ink.width() : page.height() > page.width();
        if (turn) {
            points.transpose();
            page = Transposed(page);
        }
        return {points * (25.4 / 72), page};
    }
    void ExpectPrintedSize(const char* stem, double dWidthMm, double dLengthMm)
    {
        const Seen seen = PrintedAsSeen(stem, true);
        if (seen.page.isNull())
            return;
        EXPECT_NEAR(seen.mm.width(), dWidthMm, 0.7) << "the printed page as it reads";
        EXPECT_NEAR(seen.mm.height(), dLengthMm, 0.7) << "the printed page as it reads";
    }

    // Answers the user size dialog: it opens at the sheet as it lies, takes the typed size.
    void TypeUserSize(DialogScript& script, const char* shownW, const char* shownL, const char* typedW,
                      const char* typedL)
    {
        script.Then(IsUserSizeDialog, [=](QWidget* s) {
            EXPECT_EQ(Shown(s, 1007).toStdString(), shownW) << "幅";
            EXPECT_EQ(Shown(s, 1006).toStdString(), shownL) << "長さ";
            keypad->Answer(typedW, 1);
            keypad->Answer(typedL, 0);
            UserClick(ById(s, 1007));
            UserClick(ById(s, 1));
        });
    }

};

} // namespace

// A user size typed while 横置き is the page as it lies, wherever the user size dialog is reached:
// from the kind list, from 設定変更, and from the paper list (or its size button) of the card and
// joined-sheet dialogs. Ａ４ lying opens it at 297.0 × 210.0; 150 × 100 typed is a page 150 wide and
// 100 high on the screen and, for the single sheet, on paper; the paper setup lists it so.
TEST_F(LandscapeSheets, UserSizeTypedWhileLandscapeIsThePageAsItLies)
{
    struct Case {
        const char* name;
        int kind;
        std::function<void(CDravinelDoc&)> prepare;   // the document's paper before the setup
        std::function<void(DialogScript&)> steps;     // the size dialogs answered
        int code;
        const char* listed;
        bool printed;   // the page also printed on the queue
    };
    auto plain = [](CDravinelDoc&) {};
    const Case cases[] = {
        {"kind list", kUserSize, plain,
         [this](DialogScript& s) { TypeUserSize(s, "297．0", "210．0", "150.0", "100.0"); }, 257,
         "　幅 150．0 × 長さ 100．0", true},
        {"設定変更 on a user size", kChangeButton,
         [](CDravinelDoc& d) {
             d.m_iPaperCode = 257;
             d.m_iPaperWidth = TenthsMmToDocUnits(2000);   // lying: 200 wide, 120 high
             d.m_iPaperLength = TenthsMmToDocUnits(1200);
         },
         [this](DialogScript& s) { TypeUserSize(s, "200．0", "120．0", "150.0", "100.0"); }, 257,
         "　幅 150．0 × 長さ 100．0", true},
        {"card sheet's paper list", kSplit, plain,
         [this](DialogScript& s) {
             s.Then(IsSizeDialog, [](QWidget* c) {
                 EXPECT_EQ(Shown(c, 1057).toStdString(), "297．0 × 210．0 mm");
                 ChooseUserSizeLater(c);
             });
             TypeUserSize(s, "297．0", "210．0", "150.0", "100.0");
             s.Then(IsSizeDialog, [](QWidget* c) {
                 EXPECT_EQ(Shown(c, 1057).toStdString(), "150．0 × 100．0 mm");
                 EXPECT_EQ(Shown(c, 1002).toStdString(), "寸法変更　　（横 150．0 × 縦 100．0）");
                 UserClick(ById(c, 1));
             });
         },
         900101, "幅 150.0 × 長さ 100.0", false},
        {"card sheet's size button", kChangeButton,
         [](CDravinelDoc& d) {
             d.m_iPaperCode = 900101;
             d.m_iPaperWidth = TenthsMmToDocUnits(2000);
             d.m_iPaperLength = TenthsMmToDocUnits(1200);
         },
         [this](DialogScript& s) {
             s.Then(IsSizeDialog, [](QWidget* c) {
                 EXPECT_EQ(Shown(c, 1002).toStdString(), "寸法変更　　（横 200．0 × 縦 120．0）");
                 QTimer::singleShot(0, c, [c] { UserClick(ById(c, 1002)); });
             });
             TypeUserSize(s, "200．0", "120．0", "150.0", "100.0");
             s.Then(IsSizeDialog, [](QWidget* c) { UserClick(ById(c, 1)); });
         },
         900101, "幅 150.0 × 長さ 100.0", false},
        {"joined sheets' paper list", kJoined, plain,
         [this](DialogScript& s) {
             s.Then(IsSizeDialog, [](QWidget* c) {
                 ChooseUserSizeLater(c);
             });
             TypeUserSize(s, "297．0", "210．0", "150.0", "100.0");
             s.Then(IsSizeDialog, [this](QWidget* c) {
                 EXPECT_EQ(Shown(c, 1057).toStdString(), "150．00　×　100．00");
                 prompt.Answer(IDNO);   // no seam overlap
                 UserClick(ById(c, 1));
             });
         },
         910101, "幅 150.0 × 長さ 100.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnA4Landscape();
        c.prepare(doc());
        SetUpPaper(c.kind, c.steps);
        const CDravinelDoc& d = doc();
        EXPECT_EQ(d.m_iPaperCode, c.code);
        EXPECT_EQ(d.m_iOrientation, 2);
        EXPECT_EQ(d.m_iPaperWidth, TenthsMmToDocUnits(1500)) << "the page's width";
        EXPECT_EQ(d.m_iPaperLength, TenthsMmToDocUnits(1000)) << "the page's height";
        EXPECT_EQ(ListedSize().toStdString(), c.listed);
        ExpectDrawnAspect(150, 100);
        if (c.printed)
            ExpectPrintedSize("lupokalyinguser", 150, 100);
    }
}

// Every size dialog that shows a sheet, a roll or a tape, opened while the page lies 横置き and
// opened again by 設定変更: it shows what its captions name (a user size as the page lies, a
// roll's and a tape's own width and length), takes what is typed in the same terms, and shows it
// back unchanged.
TEST_F(LandscapeSheets, SizeDialogsShowBackWhatWasTypedWhileLandscape)
{
    struct Case {
        const char* name;
        int kind;
        int first, second;                 // the fields typed into (0: none)
        const char *shown1, *shown2;       // what the dialog opens at
        const char *typed1, *typed2;
        int width, length;                 // the page as it lies, document units
        const char *back1, *back2;         // what 設定変更 shows afterwards
    } cases[] = {
        {"roll", kRoll, 1007, 1006, "297", "1500", "400", "2000", TenthsMmToDocUnits(4000), TenthsMmToDocUnits(800),
         "400", "2000"},
        {"label tape", kTape, 1006, 0, "12．0", "100．0", "150.0", nullptr, TenthsMmToDocUnits(1500),
         TenthsMmToDocUnits(120), "12．0", "150．0"},
        {"user size", kUserSize, 1007, 1006, "297．0", "210．0", "180.0", "120.0", TenthsMmToDocUnits(1800),
         TenthsMmToDocUnits(1200), "180．0", "120．0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnA4Landscape();
        SetUpPaper(c.kind, [&](DialogScript& s) {
            s.Then(IsSizeDialog, [&](QWidget* dlg) {
                EXPECT_EQ(Shown(dlg, 1007).toStdString(), c.shown1);
                EXPECT_EQ(Shown(dlg, 1006).toStdString(), c.shown2);
                keypad->Answer(c.typed1, c.typed2 ? 1 : 0);
                if (c.typed2)
                    keypad->Answer(c.typed2, 0);
                UserClick(ById(dlg, c.first));
                UserClick(ById(dlg, 1));
            });
        });
        const CDravinelDoc& d = doc();
        EXPECT_EQ(d.m_iOrientation, 2);
        EXPECT_EQ(d.m_iPaperWidth, c.width);
        EXPECT_EQ(d.m_iPaperLength, c.length);
        SetUpPaper(kChangeButton, [&](DialogScript& s) {
            s.Then(IsSizeDialog, [&](QWidget* dlg) {
                EXPECT_EQ(Shown(dlg, 1007).toStdString(), c.back1);
                EXPECT_EQ(Shown(dlg, 1006).toStdString(), c.back2);
                UserClick(ById(dlg, 1));
            });
        });
        EXPECT_EQ(d.m_iPaperWidth, c.width) << "設定変更 and OK changed the page";
        EXPECT_EQ(d.m_iPaperLength, c.length) << "設定変更 and OK changed the page";
    }
}

// A card grid on a landscape sheet is presented as the cards lie: the captions stay, each line
// holds the field that runs its way (the rows under 横枚数, the card height under 幅, the row gap
// under 列間隔, the top, bottom, right and left margins under 左, 右, 上, 下), the keypad of each
// line bears its caption and OK 次へ walks the lines from the top. What is typed there is the
// page drawn and printed: 3 across and 2 down are three cards across the lying page.
TEST_F(LandscapeSheets, CardGridIsPresentedAsTheCardsLie)
{
    StartOnA4Landscape();
    // Two cards side by side on the lying Ａ４, kept in the sheet's portrait terms: one column and
    // two rows of 196.0 × 135.0 mm, 5.0 mm apart, margins top 10, bottom 12, left 6, right 8 mm.
    CDravinelDoc& d = doc();
    d.m_iPaperCode = 400101;
    view->m_nCardCols = 1;
    view->m_nCardRows = 2;
    view->m_iCardWidth = TenthsMmToDocUnits(1960);
    view->m_iCardLength = TenthsMmToDocUnits(1350);
    view->m_iCardTop = TenthsMmToDocUnits(100);
    view->m_iCardBottom = TenthsMmToDocUnits(120);
    view->m_iCardLeft = TenthsMmToDocUnits(60);
    view->m_iCardRight = TenthsMmToDocUnits(80);
    const char* const values[] = {"2", "1", "135．0", "196．0", "5．0", "0．0", "10．0", "12．0", "8．0", "6．0"};
    const char* const typed[] = {"2", "1", "135.0", "196.0", "5.0", "0.0", "10.0", "12.0", "8.0", "6.0"};
    const char* const keypads[] = {"横枚数", "縦枚数", "幅", "高さ", "列間隔", "行間隔", "左余白", "右余白", "上余白", "下余白"};
    SetUpPaper(kChangeButton, [&](DialogScript& s) {
        s.Then(IsSizeDialog, [&](QWidget* c) {
            ASSERT_EQ(c->windowTitle(), QString::fromUtf8("用紙分割詳細設定"));
            for (int i = 0; i < 10; ++i) {
                QLineEdit* field = FieldOnLine(c, kCardLines[i].caption);
                ASSERT_NE(field, nullptr) << "no field on the line " << kCardLines[i].name;
                EXPECT_EQ(field->text().toStdString(), values[i]) << "on the line " << kCardLines[i].name;
            }
            // Every line through its keypad, each passed on by OK 次へ, from the top.
            for (int i = 0; i < 10; ++i)
                keypad->Answer(typed[i], i < 9 ? 1 : 0);
            ClickLine(c, 1108);
            EXPECT_EQ(keypad->requests.size(), 10u);
            for (size_t i = 0; i < std::min<size_t>(10, keypad->requests.size()); ++i) {
                EXPECT_EQ(keypad->requests[i].caption.toStdString(), keypads[i]) << "keypad " << i + 1;
                EXPECT_EQ(keypad->requests[i].initial.toStdString(), values[i]) << "keypad " << i + 1;
            }
            // 3 across and 2 down, typed where the lines say so.
            keypad->requests.clear();
            keypad->Answer("3", 1);
            keypad->Answer("2", 0);
            ClickLine(c, 1108);
            EXPECT_EQ(keypad->requests.size(), 2u);
            EXPECT_EQ(LineText(c, 1108).toStdString(), "3");
            EXPECT_EQ(LineText(c, 1107).toStdString(), "2");
            // 0.1 mm is left over: it goes to the margins, and the question names it as the
            // dialog shows it: across the lying sheet, between the lines 左 and 右.
            prompt.Answer(IDYES);
            prompt.Clear();
            UserClick(ById(c, 1));
            EXPECT_EQ(prompt.Last().toStdString(),
                      "設定されていないあまりは次のように余白に振り分けます。\n"
                      "\n横方向のあまり    0．1 mm は\n　　左    10．0 mm　→　   10．0 mm\n　　右    12．0 mm　→　   12．1 mm\n");
        });
    });
    // Kept in the sheet's portrait terms: 2 columns of 3 rows.
    EXPECT_EQ(view->m_nCardCols, 2);
    EXPECT_EQ(view->m_nCardRows, 3);
    // The screen shows one card: 3 across the lying 297 mm, 2 down its 210 mm.
    const double cardAcross = (297.0 - 10 - 12 - 2 * 5.0) / 3, cardDown = (210.0 - 6 - 8) / 2;
    ExpectDrawnAspect(cardAcross, cardDown);
    const Seen seen = PrintedAsSeen("lupokalyingcards", false);
    if (seen.page.isNull())
        return;
    EXPECT_EQ(InkRuns(seen.page, true), 3) << "cards across the printed page";
    EXPECT_EQ(InkRuns(seen.page, false), 2) << "cards down the printed page";
}

// Turning the sheet inside the card dialog moves the fields to their lines at once: the counts
// typed on 横枚数 while 縦置き stand on 縦枚数 once 横置き is clicked, and Tab goes down the lines.
TEST_F(LandscapeSheets, OrientationRadiosOfTheCardDialogMoveTheFields)
{
    CDravinelDoc& d = doc();
    SetA4Portrait(d);
    d.GetHost()->CheckOrientationButtons(1);
    SetUpPaper(kSplit, [&](DialogScript& s) {
        s.Then(IsSizeDialog, [&](QWidget* c) {
            keypad->Answer("3", 0);
            ClickLine(c, 1108);
            EXPECT_EQ(LineText(c, 1108).toStdString(), "3");
            EXPECT_EQ(LineText(c, 1109).toStdString(), "70．0");
            UserClick(ById(c, 1027));   // 横置き
            EXPECT_EQ(LineText(c, 1107).toStdString(), "3") << "the columns run down the lying sheet";
            EXPECT_EQ(LineText(c, 1108).toStdString(), "1");
            EXPECT_EQ(LineText(c, 1110).toStdString(), "70．0");
            EXPECT_EQ(LineText(c, 1109).toStdString(), "297．0");
            // Tab from the first line goes down the lines as they are shown.
            ASSERT_NE(FieldOnLine(c, 1108), nullptr);
            EXPECT_TRUE(keys::TabTo(FieldOnLine(c, 1108)->property("controlId").toInt()));
            std::vector<QWidget*> visited;
            for (int i = 0; i < 40 && visited.size() < 10; ++i) {
                user::Tab();
                auto* e = qobject_cast<QLineEdit*>(user::Focused());
                if (e && e->property("numberReadout").toBool())
                    visited.push_back(e);
            }
            ASSERT_EQ(visited.size(), 10u);
            for (int i = 1; i < 10; ++i)
                EXPECT_EQ(visited[i - 1], FieldOnLine(c, kCardLines[i].caption)) << "Tab to the line " << kCardLines[i].name;
            UserClick(ById(c, 1005));   // back to 縦置き
            EXPECT_EQ(LineText(c, 1108).toStdString(), "3");
            UserClick(ById(c, 1));
        });
    });
    EXPECT_EQ(view->m_nCardCols, 3);
    EXPECT_EQ(d.m_iOrientation, 1);
}

namespace {

// Where a page of a PDF lies as its reader holds it: turned until the red mark in the top left
// corner of the page stands in the top left quarter. A null image where the mark is missing.
QImage UprightByCornerMark(QImage page)
{
    for (int turn = 0; turn < 4; ++turn) {
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80)
                    red |= QRect(x, y, 1, 1);
            }
        if (red.isEmpty())
            return QImage();
        if (red.center().x() < page.width() / 2 && red.center().y() < page.height() / 2)
            return page;
        page = page.transformed(QTransform().rotate(90));
    }
    return QImage();
}

} // namespace

// Each margin line of the card page, under 縦置き and under 横置き: 20.0 mm typed on the line
// 上, 下, 左 or 右 (the card following the margins) is 20 mm of paper left free on that side of
// the sheet printed, as the sheet lies; the other sides keep no margin of the grid.
TEST_F(LandscapeSheets, MarginTypedOnALineIsFreeOnThatSideOfThePrint)
{
    enum Side { kTop, kBottom, kLeft, kRight };
    const struct Line {
        int caption;
        const char* name;
        Side side;
    } lines[] = {{1117, "上", kTop}, {1118, "下", kBottom}, {1121, "左", kLeft}, {1122, "右", kRight}};
    for (int orientation : {1, 2}) {
        for (const Line& line : lines) {
            SCOPED_TRACE(std::string(orientation == 2 ? "横置き, " : "縦置き, ") + line.name);
            if (orientation == 2) {
                StartOnA4Landscape();
            } else {
                StartOnA4();
                view->m_nCardCols = view->m_nCardRows = 1;
            }
            SetUpPaper(kSplit, [&](DialogScript& s) {
                s.Then(IsSizeDialog, [&](QWidget* c) {
                    auto* link = qobject_cast<QAbstractButton*>(ById(c, 1075));
                    ASSERT_NE(link, nullptr);
                    if (!link->isChecked())
                        UserClick(link);   // 寸法も連動して変更: the card gives way to the margins
                    UserClick(ById(c, 1044));   // 間隔・余白クリア
                    keypad->Answer("20.0", 0);
                    ClickLine(c, line.caption);
                    EXPECT_EQ(LineText(c, line.caption).toStdString(), "20．0");
                    UserClick(ById(c, 1));
                });
            });
            CDravinelDoc& d = doc();
            ASSERT_EQ(d.m_iOrientation, orientation);
            // The whole card inked, its top left corner marked red.
            int w = 0, l = 0;
            d.GetPageExtent(&w, &l);
            const int before = d.m_paFrames.GetSize();
            for (const auto& [rc, colour] : {std::pair{RECT{0, 0, w, l}, COLORREF(0x000000)},
                                             std::pair{RECT{0, 0, w / 8, l / 8}, COLORREF(0x0000FF)}}) {
                CHText* f = AddText(rc, "　");
                f->m_bFill = 1;
                f->m_crFill = colour;
                f->m_crText = colour;
            }
            // The next case inks its own card.
            const auto cleanup = qScopeGuard([&d, before] {
                while (d.m_paFrames.GetSize() > before) {
                    delete static_cast<CHText*>(d.m_paFrames[d.m_paFrames.GetUpperBound()]);
                    d.m_paFrames.RemoveAt(d.m_paFrames.GetUpperBound());
                }
                d.m_iCurFrame = -1;
            });
            view->InvalidatePicture();
            QApplication::processEvents();

            spooler::QueueSession run("lupokamarginside");
            const Printed printed = PrintOnePage(run);
            if (printed.pdf.isEmpty())
                return;
            constexpr int kDpi = 72;
            const QImage page = UprightByCornerMark(
                pdfreadback::PdfPageImage(pictures, printed.pdf, 1, kDpi, QStringLiteral("side"), false)
                    .convertToFormat(QImage::Format_RGB32));
            ASSERT_FALSE(page.isNull()) << "no red mark on the printed page";
            EXPECT_EQ(page.width() > page.height(), orientation == 2) << "the sheet as it lies";
            const QRect ink = InkBox(page);
            ASSERT_FALSE(ink.isEmpty());
            const double mm = 25.4 / kDpi;
            const double free[4] = {ink.top() * mm, (page.height() - 1 - ink.bottom()) * mm, ink.left() * mm,
                                    (page.width() - 1 - ink.right()) * mm};
            const char* const names[4] = {"top", "bottom", "left", "right"};
            for (int side = 0; side < 4; ++side) {
                if (side == line.side)
                    EXPECT_NEAR(free[side], 20.0, 0.8) << "free at the " << names[side];
                else
                    EXPECT_LT(free[side], 8.0) << "free at the " << names[side];
            }
        }
    }
}
