// Full-width forms in list rows: where their runs lie in a text, and that the dialog face draws
// each of them one em wide, as wide as a kanji, while the rest of the text keeps the face's own
// widths.
#include "platform/gui/DialogFont.h"
#include "platform/gui/FullWidthFormsDelegate.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

TEST(FullWidthForms, RunsCoverTheTextAndSeparateTheFullWidthForms)
{
    struct Case { const char* text; std::vector<std::tuple<int, int, bool>> runs; } cases[] = {
        {"", {}},
        {"書類ファイル２０２６", {{0, 6, false}, {6, 4, true}}},
        {"ＡＢab＃", {{0, 2, true}, {2, 2, false}, {4, 1, true}}},
        {"￥１００", {{0, 4, true}}},   // the full-width yen sign is one of them
        {"【背景】2026", {{0, 8, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::tuple<int, int, bool>> got;
        for (const TextRun& r : SplitFullWidthForms(QString::fromUtf8(c.text)))
            got.emplace_back(r.nStart, r.nLength, r.bFullWidthForm);
        EXPECT_EQ(got, c.runs);
    }
}

TEST(FullWidthForms, EachIsOneEmInTheDialogFace)
{
    const QFont face = DialogFont();
    const QFontMetrics plain(face);
    const int em = plain.horizontalAdvance(QString::fromUtf8("国"));
    ASSERT_GT(em, 0);
    EXPECT_EQ(FullWidthFormsAdvance(face, QString::fromUtf8("２０２６")), 4 * em);
    EXPECT_EQ(FullWidthFormsAdvance(face, QString::fromUtf8("ＡＢ国")), 3 * em);
    for (const char* rest : {"書類ファイル", "abc 2026", "【背景】"}) {
        const QString text = QString::fromUtf8(rest);
        EXPECT_EQ(FullWidthFormsAdvance(face, text), plain.horizontalAdvance(text)) << rest;
    }
}

} // namespace
