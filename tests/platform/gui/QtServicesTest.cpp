// The real dialog services' conversions: the filter strings of the file dialogs and the paths
// that come back from Qt.
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/QtServices.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <gtest/gtest.h>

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
    BOOL cancelled = FALSE;
    EXPECT_EQ(AskNumber(3, "X", "12", 0, 100, FALSE, &cancelled), "12");
    EXPECT_TRUE(cancelled);
    COLORREF c = RGB(1, 2, 3);
    EXPECT_FALSE(AskColor(RGB(9, 9, 9), &c));
    EXPECT_EQ(c, RGB(1, 2, 3));
}

} // namespace
