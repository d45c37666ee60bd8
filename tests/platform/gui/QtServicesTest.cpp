// The real dialog services' conversions: the filter strings of the file dialogs and the paths
// that come back from Qt.
#include "platform/core/TextCodec.h"
#include "platform/gui/QtServices.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(QtServices, FileFiltersBecomeQtNameFilters)
{
    struct Case { const char* filter; const char* qt; } cases[] = {
        {"データファイル(*.zlw)| *.zlw|全てのファイル(*.*)| *.*||", "データファイル(*.zlw) (*.zlw);;全てのファイル(*.*) (*)"},
        {"画像|*.jpg;*.png; *.bmp||", "画像 (*.jpg *.png *.bmp)"},
        {"", ""},
        {"名前だけ|", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(J(c.filter)).join(";;"), QString::fromUtf8(c.qt)) << c.filter;
}

TEST(QtServices, PathsCodePage932CannotHoldAreRefused)
{
    ScriptedPrompt prompt;
    CString path = "unchanged";
    EXPECT_FALSE(ToModelPath(QString::fromUtf8("/tmp/\xF0\x9F\x98\x80.zlw"), &path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイル名に使用できない文字が含まれています。"));

    // U+00A5 has a code page 932 form only as the backslash byte: it would name another file.
    prompt.Clear();
    EXPECT_FALSE(ToModelPath(QString::fromUtf8("/tmp/\u00A5100.zlw"), &path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイル名に使用できない文字が含まれています。"));

    // A "\\" in a file or folder name cannot be stored in a document, whose separator it is.
    for (const char* p : {"/tmp/a\\b.zlw", "/tmp/a\\b/c.png"}) {
        prompt.Clear();
        EXPECT_FALSE(ToModelPath(QString::fromUtf8(p), &path)) << p;
        EXPECT_EQ(path, "unchanged");
        EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("ファイル名またはフォルダ名に「\\」が含まれている"))) << p;
    }

    prompt.Clear();
    ASSERT_TRUE(ToModelPath(QString::fromUtf8("/tmp/文書/見本.zlw"), &path));
    EXPECT_EQ(path, J("/tmp/文書/見本.zlw"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST(QtServices, FallbacksCancelUntilTheRealDialogsAreInstalled)
{
    EXPECT_EQ(AskNumber(3, "X", "12", 0, 100, FALSE), "12");
    COLORREF c = RGB(1, 2, 3);
    EXPECT_FALSE(AskColor(RGB(9, 9, 9), &c));
    EXPECT_EQ(c, RGB(1, 2, 3));
}

// Runs answer on the number box once it is open.
void AnswerNumberBox(std::function<void(QInputDialog*)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(box);
    });
}

TEST(QtServices, NumberBoxReadsTheFieldsTextAndAnswersInItsUnits)
{
    QtNumberPad pad;
    // One place: limits in tenths, the field's full-width text read, an ASCII answer.
    double shown = 0, lowest = 0, highest = 0;
    AnswerNumberBox([&](QInputDialog* box) {
        shown = box->doubleValue();
        lowest = box->doubleMinimum();
        highest = box->doubleMaximum();
        box->setDoubleValue(321.5);
        box->accept();
    });
    EXPECT_EQ(pad.AskNumber(1, J("枠の幅"), J("－12．5"), -5000, 5000, TRUE), "321.5");
    EXPECT_DOUBLE_EQ(shown, -12.5);
    EXPECT_DOUBLE_EQ(lowest, -500.0);
    EXPECT_DOUBLE_EQ(highest, 500.0);

    // Two places: hundredths.
    AnswerNumberBox([&](QInputDialog* box) {
        highest = box->doubleMaximum();
        box->setDoubleValue(1.25);
        box->accept();
    });
    EXPECT_EQ(pad.AskNumber(2, J("縮尺率"), "1.00", 1, 1000, TRUE), "1.25");
    EXPECT_DOUBLE_EQ(highest, 10.0);

    // Cancel: the field's text with an ASCII point, or the caption's own answer.
    struct Case { const char* caption; const char* initial; const char* result; } cancels[] = {
        {"左端から", "12．3", "12.3"}, {"コピー数", "5", "0"}, {"登録番号", "3", "0"}, {"差込項目指定", "2", "-1"},
    };
    for (const Case& c : cancels) {
        AnswerNumberBox([](QInputDialog* box) { box->reject(); });
        EXPECT_EQ(pad.AskNumber(1, J(c.caption), J(c.initial), 0, 100, FALSE), J(c.result)) << c.caption;
    }
}

} // namespace
