// The numeric keypad dialog, opened through AskNumber and answered through its own buttons and
// keys: typing, limits, answers, cancel, chaining to the next and previous field, its place
// beside the page view, the merge item modes, and the fields of the main window that open it.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "panel/InputView.h"
#include "panel/dialogs/Suuti.h"
#include "panel/dialogs/SuutiNumberPad.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Opens the keypad the way its callers do, through AskNumber, which returns only once the dialog
// has closed. A test therefore hands its clicks and checks to Answer first and calls AskNumber
// after it. The Keypad fixture registers a SuutiNumberPad whose context comes from a function, so
// a test can change the context or the step marks between two calls. The step value works both
// ways: going in it says which neighbours are offered, coming out it says where to go. The last
// two tests register a pad on the context of the real main window.
QString U(const char* s) { return QString::fromUtf8(s); }

// Runs answer on the keypad once it is open; a keypad the answer leaves open is a failure and
// is closed, so no test can hang on it.
void Answer(std::function<void(CSuuti&)> answer)
{
    // The callback is copied into the lambda, since it runs only when the keypad is up, after
    // Answer has returned.
    user::WhenModal<CSuuti>([answer](CSuuti& dlg) {
        answer(dlg);
        if (dlg.isVisible()) {
            ADD_FAILURE() << "the keypad is still open";
            dlg.reject();
        }
    });
}

void Click(CSuuti& d, int id)
{
    user::Click(d.Control(id));
}

// Clicks the pad's keys: digits, "." and "-", "B" BS, "C" Clear.
void Pad(CSuuti& d, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        // Digit buttons have consecutive ids, so "7" clicks 1007. A character that is no digit,
        // point, minus or "B" ends up at Clear, 1012.
        if (*k >= '0' && *k <= '9')
            Click(d, 1000 + (*k - '0'));
        else
            Click(d, *k == '.' ? 1014 : *k == '-' ? 1010 : *k == 'B' ? 1011 : 1012);
    }
}

// Types text as key presses that carry it (full-width characters have no key of their own).
void Type(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        // With Key_unknown only the carried text can have an effect: no step key or shortcut
        // matches it. The event is sent straight to the widget, whatever has the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

QLineEdit* Edit(CSuuti& d) { return qobject_cast<QLineEdit*>(d.Control(1015)); }
// The field as displayed: half-width digits with a full-width point and minus, unlike the plain
// half-width text AskNumber returns.
QString Shown(CSuuti& d) { return Edit(d)->text(); }
// Works for buttons and labels only; the id must belong to one of the two.
QString Text(CSuuti& d, int id)
{
    if (auto* b = qobject_cast<QPushButton*>(d.Control(id)))
        return b->text();
    return qobject_cast<QLabel*>(d.Control(id))->text();
}

class Keypad : public ::testing::Test {
protected:
    // The lambda holds the fixture and not a copy of the context, so what a test writes into
    // context or step counts for the next keypad.
    Keypad() : pad([this] { return context; })
    {
        context.piKeypadStep = &step;
        context.rcPageView = QRect(100, 50, 600, 400);
        SetNumberPad(&pad);
    }
    // The registered pad is a member of this fixture, so the pointer has to be withdrawn before
    // the member is gone.
    ~Keypad() override { SetNumberPad(nullptr); }

    ScriptedPrompt prompt;
    int step = 0;
    KeypadContext context;
    SuutiNumberPad pad;
    // Starts as neither TRUE nor FALSE: EXPECT_FALSE on it passes only if AskNumber has written
    // the flag.
    BOOL cancelled = -1;
};

TEST_F(Keypad, TypedOnThePadAndAnsweredAsText)
{
    Answer([](CSuuti& d) {
        EXPECT_EQ(d.windowTitle(), U("数値入力"));
        EXPECT_EQ(Text(d, 1035), U("枠の幅"));
        EXPECT_EQ(Text(d, 1016), U("0．0"));
        // Limits are whole numbers in units of the last decimal: 5000 with one place is 500.0, and
        // 100000 with two places, further down, is 1000.00.
        EXPECT_EQ(Text(d, 1017), U("500．0"));
        EXPECT_EQ(Shown(d), U("12．5"));
        EXPECT_EQ(Edit(d)->selectedText(), U("12．5")) << "the opened value is selected";
        EXPECT_EQ(d.focusWidget(), Edit(d));
        EXPECT_TRUE(d.Control(1014)->isEnabled());
        EXPECT_FALSE(d.Control(1018)->isEnabled());
        EXPECT_FALSE(d.Control(1021)->isEnabled());
        // The opened 12.5 is still selected, so the first digit replaces it instead of being added
        // to it.
        Pad(d, "7.5");
        EXPECT_EQ(Shown(d), U("7．5"));
        Click(d, 1013);   // 加算: 7.5 + 12.5
        EXPECT_EQ(Shown(d), U("20．0"));
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("枠の幅"), J("12．5"), 0, 5000, TRUE, &cancelled), "20.0");
    EXPECT_FALSE(cancelled);

    Answer([](CSuuti& d) {
        EXPECT_EQ(Text(d, 1017), U("1000．00"));
        Pad(d, "95");
        Click(d, 1);
    });
    // This caption completes its answer to two decimals, so a typed 95 comes back as 95.00.
    EXPECT_EQ(AskNumber(2, J("縮尺率"), "100.00", 1, 100000, TRUE), "95.00");

    // An integer field: no point, plain limits, and the minimum twice is still the minimum.
    Answer([](CSuuti& d) {
        EXPECT_FALSE(d.Control(1014)->isEnabled());
        EXPECT_EQ(Text(d, 1016), U("0"));
        EXPECT_EQ(Text(d, 1017), U("9"));
        Click(d, 1016);
        Click(d, 1016);
        EXPECT_EQ(Shown(d), U("0"));
        // The zero left by the minimum button gives way to the digit, so the field holds 3 and not
        // 03.
        Pad(d, "3");
        Click(d, 1013);   // 加算: 3 + 5
        EXPECT_EQ(Shown(d), U("8"));
        Click(d, 1);
    });
    // The first argument is 1 here too, but with the decimal flag FALSE the limits are not scaled:
    // 9 is shown as 9.
    EXPECT_EQ(AskNumber(1, J("移動先"), "5", 0, 9, FALSE), "8");
}

TEST_F(Keypad, KeyboardInputIsReadAsNumbersWithoutAnInputMethod)
{
    Answer([](CSuuti& d) {
        QLineEdit* e = Edit(d);
        EXPECT_FALSE(e->testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_TRUE(e->inputMethodHints() & Qt::ImhPreferNumbers);
        // The digits turn half-width on entry while the point keeps its full-width display form.
        Type(e, U("１２．５"));   // full-width digits and point
        EXPECT_EQ(e->text(), U("12．5"));
        Type(e, U("a6"));        // a letter and a second decimal are refused
        EXPECT_EQ(e->text(), U("12．5"));
        // One backspace for each of the four characters of 12．5; the last one leaves the field
        // empty.
        for (int i = 0; i < 4; ++i)
            user::Key(Qt::Key_Backspace);
        EXPECT_EQ(e->text(), U(""));
        Type(e, U("－3"));
        EXPECT_EQ(e->text(), U("－3"));
        // Return works as OK, and the missing decimal is added: -3 is answered as -3.0.
        user::Key(Qt::Key_Return);   // the default button
    });
    EXPECT_EQ(AskNumber(1, J("枠の幅"), "", -5000, 5000, TRUE, &cancelled), "-3.0");
    EXPECT_FALSE(cancelled);
}

TEST_F(Keypad, CopyAndPasteButtonsWorkOnTheWholeValue)
{
    QApplication::clipboard()->setText(U("－7．5"));
    Answer([](CSuuti& d) {
        Click(d, 1020);
        EXPECT_EQ(Shown(d), U("－7．5"));
        // The clipboard still holds the value just pasted, so other text goes in first; otherwise
        // the copy below would prove nothing.
        QApplication::clipboard()->setText(U("x"));
        Click(d, 1019);
        EXPECT_EQ(QApplication::clipboard()->text(), U("－7．5"));
        // The value is replaced as a whole; pasting at the caret would have joined it to the text
        // already there.
        Click(d, 1020);   // pasted text passes the filter like typed text
        EXPECT_EQ(Shown(d), U("－7．5"));
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("左端から"), "1", -5000, 5000, TRUE), "-7.5");
}

TEST_F(Keypad, RefusedValuesKeepTheKeypadOpen)
{
    Answer([this](CSuuti& d) {
        // The keypad opened with an empty field, and an empty field is no number, not a zero.
        Click(d, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.Last(), U("不正な入力です"));
        // One step above the limit: 500.1 counts as 5001 against a maximum of 5000.
        Pad(d, "500.1");
        Click(d, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.Last(), U("最小値と最大値の間で入力して下さい。"));
        EXPECT_EQ(Edit(d)->selectedText(), U("500．1")) << "left selected for retyping";
        // Replaces the refused value because that was left selected; appended to 500.1 the digits
        // would be refused.
        Pad(d, "500");
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("枠の幅"), "", 0, 5000, TRUE), "500.0");
    // One message for each of the two refusals, none for the value that passed.
    EXPECT_EQ(prompt.Messages().size(), 2);

    // A minimum above the maximum is held at the maximum, so the field can still be entered.
    Answer([](CSuuti& d) {
        EXPECT_EQ(Text(d, 1016), U("50"));
        // The minimum of 60 is held at 50, so the button enters 50, the one value that passes.
        Click(d, 1016);
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("分割行数"), "50", 60, 50, FALSE), "50");

    // A zero in range passes.
    Answer([](CSuuti& d) {
        // Zero is a real value here and must not be taken for an empty field.
        Pad(d, "0");
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("移動先"), "4", 0, 10, FALSE), "0");
}

TEST_F(Keypad, CancelAnswersTheInitialValueOrTheCaptionsCode)
{
    // Two captions answer 0 on Cancel, the others their initial value in half-width form. That
    // value is not held to the range: 12.3 and -1.5 come back although 0 to 100 with one place
    // means 0.0 to 10.0.
    struct Case { const char* caption; const char* initial; const char* answer; bool escape; } cases[] = {
        {"左端から", "12．3", "12.3", false},
        {"コピー数", "5", "0", false},
        {"登録番号", "3", "0", true},
        {"枠の幅", "－1．5", "-1.5", true},
    };
    for (const Case& c : cases) {
        step = 110;
        Answer([&c](CSuuti& d) {
            Pad(d, "9");
            if (c.escape)
                user::Key(Qt::Key_Escape);
            else
                Click(d, 2);
        });
        // The case before leaves the flag TRUE; clearing it shows that this call set it.
        cancelled = FALSE;
        EXPECT_EQ(AskNumber(1, J(c.caption), J(c.initial), 0, 100, TRUE, &cancelled), J(c.answer)) << c.caption;
        EXPECT_TRUE(cancelled) << c.caption;
        EXPECT_EQ(step, 110) << "Cancel leaves the chaining marks for the caller";
    }
}

TEST_F(Keypad, StepButtonsAndKeysCloseAndTellTheCallerWhereToGo)
{
    enum How { NextButton, PrevButton, TabKey, ShiftTab, NKey, LowerN };
    // Marks going in: 10 offers the next field, 100 the previous one, 110 both, 0 none. The value
    // left behind is 1 for next and 2 for previous.
    struct Case { int marks; How how; int after; bool next, previous; } cases[] = {
        {110, NextButton, 1, true, true},
        {110, PrevButton, 2, true, true},
        {10, TabKey, 1, true, false},
        {100, ShiftTab, 2, false, true},
        {0, TabKey, 1, false, false},     // the keys work while the buttons are disabled
        {0, NKey, 1, false, false},
        {10, LowerN, 1, true, false},
    };
    for (const Case& c : cases) {
        step = c.marks;
        Answer([&c](CSuuti& d) {
            EXPECT_EQ(d.Control(1021)->isEnabled(), c.next) << c.marks;
            EXPECT_EQ(d.Control(1018)->isEnabled(), c.previous) << c.marks;
            Pad(d, "5");
            switch (c.how) {
            case NextButton: Click(d, 1021); break;
            case PrevButton: Click(d, 1018); break;
            case TabKey: user::Key(Qt::Key_Tab); break;
            // Qt reports Shift+Tab as a key of its own, Key_Backtab.
            case ShiftTab: user::Key(Qt::Key_Backtab, Qt::ShiftModifier); break;
            case NKey: user::Key(Qt::Key_N, Qt::ShiftModifier); break;
            case LowerN: user::Type(QStringLiteral("n")); break;
            }
        });
        // A step accepts the value as OK does: the typed 5 is returned and the call does not count
        // as cancelled.
        EXPECT_EQ(AskNumber(1, J("枠の幅"), "1", 0, 100, FALSE, &cancelled), "5") << c.how;
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(step, c.after) << c.how;
    }
}

TEST_F(Keypad, ARefusedStepLeavesNoStepBehind)
{
    step = 110;
    Answer([this](CSuuti& d) {
        Click(d, 1012);
        Click(d, 1021);   // empty: refused
        EXPECT_TRUE(d.isVisible());
        // The marks are gone as well: step was 110 on opening, and a refused step leaves 0 in it,
        // not 1 for next.
        EXPECT_EQ(step, 0);
        Pad(d, "500");
        // Here the step comes from the key instead of the button: 500 is above the maximum of 100
        // and is refused in the same way.
        user::Key(Qt::Key_N);   // out of range: refused
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt.Last(), U("最小値と最大値の間で入力して下さい。"));
        EXPECT_EQ(step, 0);
        Click(d, 2);
    });
    EXPECT_EQ(AskNumber(1, J("枠の幅"), "1", 0, 100, FALSE, &cancelled), "1");
    EXPECT_TRUE(cancelled);
    // Had the refused step left its 1 in place, the caller would go on to the next field after a
    // Cancel. Without a step attempt Cancel leaves the 110 untouched, as the cancel test shows.
    EXPECT_EQ(step, 0) << "a Cancel after a refused step opens no other field";
}

TEST_F(Keypad, OpensBesideThePageViewAndStaysOnTheScreen)
{
    // The screen less taskbars and the like, so the keypad must not lie beneath them either.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case { int dpi; QRect view; } cases[] = {
        {96, QRect(screen.x() + 100, screen.y() + 50, 500, 400)},
        {144, QRect(screen.x() + 150, screen.y() + 30, 400, 300)},
        {96, QRect(screen.right() - 50, screen.bottom() - 20, 600, 400)},   // mostly off the screen
    };
    for (const Case& c : cases) {
        context.nDpi = c.dpi;
        context.rcPageView = c.view;
        QRect placed;
        int clientWidth = 0;
        // Capturing by reference is fine here: the callback runs inside the AskNumber call below,
        // while these locals still exist.
        Answer([&](CSuuti& d) {
            // Position is compared with the window frame included, width without it.
            placed = d.frameGeometry();
            clientWidth = d.width();
            Click(d, 2);
        });
        AskNumber(1, J("枠の幅"), "1", 0, 100, TRUE);
        // Lengths are given for 96 dpi and scaled with rounding: 20 becomes 30 at 144 dpi, and the
        // client width of 195 becomes 293.
        const int s20 = (20 * c.dpi + 48) / 96;
        EXPECT_EQ(clientWidth, (195 * c.dpi + 48) / 96) << c.dpi;
        EXPECT_TRUE(screen.contains(placed)) << "held on the screen";
        // The third view lies mostly off the screen, so the keypad cannot sit at its corner and
        // only staying on the screen is checked.
        if (screen.contains(c.view)) {
            // The right edge of the keypad lies s20 inside the right edge of the view, and its top
            // s20 below the top of the view.
            EXPECT_EQ(placed.x() + placed.width(), c.view.x() + c.view.width() - s20) << c.dpi;
            EXPECT_EQ(placed.y(), c.view.y() + s20) << c.dpi;
        }
    }
}

TEST_F(Keypad, MergeItemCountTakesDigitsOnly)
{
    // Both neighbours are marked as offered, yet the step buttons must stay hidden in this mode.
    step = 110;
    Answer([this](CSuuti& d) {
        EXPECT_EQ(d.windowTitle(), U("差込項目数"));
        EXPECT_EQ(Text(d, 1101), U("データの項目数を\n指定して下さい"));
        EXPECT_EQ(Text(d, 1102), U("(1～100)"));
        for (int id : {1019, 1020, 1013, 1014, 1010, 1016, 1017, 1035, 1018, 1021})
            EXPECT_FALSE(d.Control(id)->isVisible()) << id;
        for (int id : {1000, 1009, 1011, 1012, 1015, 1, 2})
            EXPECT_TRUE(d.Control(id)->isVisible()) << id;
        // "C" first clears the opened 3; the 0 is then a valid number, but below the minimum of 1.
        Pad(d, "C0");
        Click(d, 1);
        EXPECT_EQ(prompt.Last(), U("最小値と最大値の間で入力して下さい。"));
        Pad(d, "C12");
        user::Key(Qt::Key_N);   // no step key in this mode: a refused letter
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Shown(d), U("12"));
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("差込項目数"), "3", 1, 100, FALSE), "12");
    // OK is no step, so the marks are still what the caller put there.
    EXPECT_EQ(step, 110);
}

TEST_F(Keypad, MergeItemChoiceOffersTheItemAfterTheHighestInUse)
{
    CDravinelDoc doc;
    context.pDoc = &doc;
    doc.GetView()->m_nMergeItems = 3;
    for (int code : {11, 21}) {   // merge text frames of items 1 and 2
        auto* t = new CHText;
        t->m_iMergeCode = code;
        doc.m_paFrames.Add(t);
    }
    Answer([](CSuuti& d) {
        auto* list = qobject_cast<QComboBox*>(d.Control(1058));
        EXPECT_EQ(d.windowTitle(), U("差込項目指定"));
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), U("項目01"));
        // Items 1 and 2 are in use, so the third entry, index 2, is preselected; the answer counts
        // from one and is therefore 3.
        EXPECT_EQ(list->currentIndex(), 2);
        EXPECT_FALSE(d.Control(1015)->isVisible());
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("差込項目指定"), "", 0, 0, FALSE), "3");

    auto* third = new CHText;
    // The tens digit of the code is the item, so 31 takes the last of the three items.
    third->m_iMergeCode = 31;
    doc.m_paFrames.Add(third);
    Answer([](CSuuti& d) {
        EXPECT_EQ(qobject_cast<QComboBox*>(d.Control(1058))->currentIndex(), -1);
        Click(d, 1);
    });
    // No selection is index -1, and counting from one makes that 0.
    EXPECT_EQ(AskNumber(1, J("差込項目指定"), "", 0, 0, FALSE), "0") << "all in use: none chosen";
    Answer([](CSuuti& d) { Click(d, 2); });
    // Cancel needs an answer of its own, as 0 already stands for none chosen; the initial 2 is not
    // given back.
    EXPECT_EQ(AskNumber(1, J("差込項目指定"), "2", 0, 0, FALSE), "-1");

    // An item beyond a fixed item count is asked about; No keeps the choice open.
    doc.ClearAllFrames(TRUE);
    doc.m_bMergeCountFixed = 1;
    doc.GetView()->m_nMergeItems = 0;
    // The replies are used in order: No for the first OK, which keeps the dialog open, and Yes for
    // the second.
    prompt.Answer(IDNO);
    prompt.Answer(IDYES);
    Answer([this](CSuuti& d) {
        Click(d, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(prompt.Last().startsWith(U("差込ファイルにない項目を指定しています。")));
        Click(d, 1);
    });
    EXPECT_EQ(AskNumber(1, J("差込項目指定"), "", 0, 0, FALSE), "1");
}

// The main window: a numeric field of the document opens the keypad beside the page view, and
// the value typed there reaches the frame; Cancel changes nothing.
TEST(KeypadInMainWindow, PlacementFieldOpensTheKeypad)
{
    // Stands before the application so that messages during start-up are caught; they are cleared
    // below, as the test expects none at its end.
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    app.m_bShowNotice = 0;   // the one-time manual notice is not what this test reads
    frame->resize(1000, 740);
    // Lets the resize and the layout take effect before the position of the page view is read.
    QApplication::processEvents();
    prompt.Clear();
    SuutiNumberPad pad([frame] { return frame->GetKeypadContext(); });
    SetNumberPad(&pad);

    CDravinelDoc& doc = app.m_doc;
    auto* t = new CHText;
    t->m_rcFrame = {100, 100, 500, 300};
    t->m_strText = "abc";
    t->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    doc.m_paFrames.Add(t);
    doc.m_iCurFrame = 0;
    doc.LoadFrameToBuffer(0);
    CDravinelView* view = frame->m_pPageView;
    // Taken in screen coordinates, since the frame geometry of the keypad is measured in them too.
    const QRect pageView(view->mapToGlobal(QPoint(0, 0)), view->size());

    QRect placed;
    QString caption;
    Answer([&](CSuuti& d) {
        placed = d.frameGeometry();
        caption = Text(d, 1035);
        Pad(d, "20");
        user::Key(Qt::Key_Return);
    });
    // Returns only after the keypad has closed, so the frame can be checked straight away. Value 2
    // is the distance from the top edge; value 1, used further down, is the one from the left.
    doc.SetFrameGeometryValue(2, "10.0", "suuti");
    EXPECT_EQ(caption, U("上端から"));
    // The typed 20 is 20.0 mm, passed as 200 tenths with one decimal place.
    EXPECT_EQ(t->m_rcFrame.top, view->MmToDots(1, 200));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    const int s20 = (20 * view->m_iScreenDpi + 48) / 96;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.contains(pageView)) {
        EXPECT_EQ(placed.x() + placed.width(), pageView.x() + pageView.width() - s20);
        EXPECT_EQ(placed.y(), pageView.y() + s20);
    }

    const RECT before = t->m_rcFrame;
    Answer([](CSuuti& d) {
        Pad(d, "5");
        Click(d, 2);
    });
    doc.SetFrameGeometryValue(2, "20.0", "suuti");
    EXPECT_EQ(t->m_rcFrame, before);
    // The count is still the one from the accepted change: a Cancel records no undo step.
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();

    // The keypad's keys stay in the keypad: the page's key handling does not take them.
    frame->m_pInputView->m_iKeypadStep = 10;
    frame->m_pInputView->m_iMode = 0;   // the normal screen, where the page takes its keys
    Answer([](CSuuti& d) {
        Pad(d, "C");
        user::Key(Qt::Key_3);
        // If the page took this key, the current frame could be deleted; in the keypad, with the
        // caret at the end, it removes nothing.
        user::Key(Qt::Key_Delete);
        user::Key(Qt::Key_Tab);
    });
    doc.SetFrameGeometryValue(1, "10.0", "suuti");
    EXPECT_EQ(frame->m_pInputView->m_iKeypadStep, 1);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
    // The 3 went into the keypad and was accepted by Tab: 3.0 mm, or 30 tenths.
    EXPECT_EQ(t->m_rcFrame.left, view->MmToDots(1, 30));
    // There is no fixture here to withdraw the pad, and it is a local of this test.
    SetNumberPad(nullptr);
    frame->close();
}

// A setting of the page view asked through the keypad: OK stores it, Cancel writes nothing.
TEST(KeypadInMainWindow, HiddenFrameLimitSettingUsesTheKeypad)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    SuutiNumberPad pad([frame] { return frame->GetKeypadContext(); });
    SetNumberPad(&pad);
    frame->m_pInputView->m_iMode = 0;

    // Answers the question that comes before the keypad opens; the second round needs its own
    // reply.
    prompt.Answer(IDYES);
    Answer([](CSuuti& d) {
        EXPECT_EQ(Text(d, 1035), U("枠の制限"));
        EXPECT_EQ(Text(d, 1016), U("100"));
        EXPECT_EQ(Text(d, 1017), U("200"));
        Pad(d, "150");
        Click(d, 1);
    });
    frame->m_pPageView->HandleKeyDown('W', true, false);   // Shift+W
    EXPECT_EQ(app.m_doc.m_nFrameLimit, 150);
    EXPECT_EQ(profile::GetInt("seigen", 0), 150);

    // Differs from both the stored 150 and the 199 typed next, so a write of either would show.
    // The default of -1 in the check below also tells a missing entry from an untouched one.
    profile::WriteInt("seigen", 123);
    prompt.Answer(IDYES);
    Answer([](CSuuti& d) {
        Pad(d, "199");
        Click(d, 2);
    });
    frame->m_pPageView->HandleKeyDown('W', true, false);   // Shift+W
    // The limit in the document stays at the value accepted in the first round, not the 123 put
    // into the profile.
    EXPECT_EQ(app.m_doc.m_nFrameLimit, 150);
    EXPECT_EQ(profile::GetInt("seigen", -1), 123) << "Cancel writes nothing to the profile";
    SetNumberPad(nullptr);
    frame->close();
}

} // namespace
