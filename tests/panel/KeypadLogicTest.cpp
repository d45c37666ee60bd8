// The numeric keypad's rules without a window: modes, key sequences on the pad, the edit filter,
// the OK check, the completed answers, cancel answers, 加算 and the chaining digits.
#include "panel/dialogs/KeypadLogic.h"

#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

namespace {

// Presses the pad's keys on an empty field, caret at the end and nothing selected: digits,
// "-", "." as themselves, "B" backspace, "C" clear. Gives "text|caret".
std::string Press(const char* keys, int nPlaces)
{
    KeypadText t;
    for (const char* k = keys; *k; ++k) {
        const int op = *k == 'B' ? kKeypadBackspace : *k == 'C' ? kKeypadClear : kKeypadInsert;
        t = EditKeypadText(op, t.strText, t.nCaret, 0, op == kKeypadInsert ? CString(*k) : CString(),
                           nPlaces);
    }
    return std::string(t.strText.GetString()) + "|" + std::to_string(t.nCaret);
}

TEST(KeypadLogic, CaptionChoosesTheMode)
{
    struct Case { const char* caption; KeypadMode mode; } cases[] = {
        {"差込項目数", KeypadMode::MergeItemCount},
        {"差込項目指定", KeypadMode::MergeItemChoice},
        {"フチなし設定選択", KeypadMode::CutFreeList},
        {"フチなし用紙寸法変更", KeypadMode::CutFreeList},
        {"用紙サイズ名設定", KeypadMode::CutFreeName},
        {"はみ出し量の設定名", KeypadMode::CutFreeName},
        {"印刷品質", KeypadMode::CutFreeName},
        {"左端から", KeypadMode::Keypad},
        {"縮尺率", KeypadMode::Keypad},
        {"フチ", KeypadMode::Keypad},
        {"", KeypadMode::Keypad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeypadModeOf(J(c.caption)), c.mode) << c.caption;
}

TEST(KeypadLogic, PadKeySequences)
{
    struct Case { const char* keys; int places; const char* result; } cases[] = {
        // A zero typed first becomes "0." in a decimal field; BS then empties it.
        {"0", 1, "0.|2"}, {"0B", 1, "|0"}, {"05", 1, "0.5|3"}, {"-0B", 1, "|0"},
        // Without decimals a zero stays a zero and a leading zero goes.
        {"0", 0, "0|1"}, {"07", 0, "7|1"}, {"00", 0, "0|1"}, {"075", 0, "75|2"},
        {"-0.5", 1, "-0.5|4"}, {"-05", 1, "-0.5|4"},
        // Decimals beyond the places are refused, the caret where it was.
        {"1.23", 1, "1.2|3"}, {"1.234", 2, "1.23|4"},
        // A point in a whole-number field stays where it is typed: the digits never join.
        {"1.2", 0, "1.2|3"}, {"1.23", 0, "1.2|3"}, {".5", 0, "0.5|3"},
        // A minus not first, a second point.
        {"1-", 1, "1|1"}, {"1.2.", 1, "1.2|3"}, {"--5", 0, "-5|2"},
        // A point first gets its zero.
        {".5", 1, "0.5|3"}, {".55", 2, "0.55|4"},
        {"12B", 0, "1|1"}, {"12BB", 0, "|0"}, {"B", 0, "|0"}, {"12C", 1, "|0"}, {"12C3", 1, "3|1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Press(c.keys, c.places), c.result) << c.keys << " places " << c.places;
}

TEST(KeypadLogic, KeysWorkOnTheSelectionAndTheCaret)
{
    struct Case { const char* text; int start, length, op; const char* key; int places; const char* text2; int caret; }
    cases[] = {
        {"12.5", 0, 4, kKeypadInsert, "7", 1, "7", 1},        // the opened value is replaced
        {"12.5", 1, 1, kKeypadInsert, "9", 1, "19.5", 2},
        {"12.5", 2, 2, kKeypadBackspace, "", 1, "12", 2},      // BS on a selection only cuts it
        {"12.5", 0, 2, kKeypadBackspace, "", 1, "0.5", 1},
        {"0.5", 1, 0, kKeypadInsert, "3", 1, "3.5", 1},        // the zero before it goes
        {"12", 0, 0, kKeypadBackspace, "", 0, "12", 0},
        {"-5", 1, 0, kKeypadInsert, "-", 0, "-5", 1},          // refused: caret stays
        {"0.", 1, 0, kKeypadBackspace, "", 1, "", 0},          // "0." always empties
    };
    for (const Case& c : cases) {
        const KeypadText t = EditKeypadText(c.op, c.text, c.start, c.length, c.key, c.places);
        EXPECT_EQ(t.strText, CString(c.text2)) << c.text << " " << c.start << "+" << c.length;
        EXPECT_EQ(t.nCaret, c.caret) << c.text << " " << c.start << "+" << c.length;
    }
}

TEST(KeypadLogic, FilterOfTypedAndPastedText)
{
    struct Case { const char* text; int caret; const char* previous; int places; const char* result; int caret2; bool refused; }
    cases[] = {
        {"12?", 3, "12", 1, "12", 2, true},
        {"1-2", 2, "12", 1, "12", 1, true},
        {"1..", 3, "1.", 1, "1.", 2, true},
        {"5.5", 3, "5", 0, "5.5", 3, false},       // kept: OK refuses it, digits stay behind it
        {".123", 4, "", 2, "", 0, true},
        {".12", 3, "", 2, "0.12", 4, false},
        {"12.34", 5, "12.3", 1, "12.3", 4, true},
        {"007", 3, "", 0, "7", 1, false},
        {"0", 1, "", 1, "0.", 2, false},
        {"0", 1, "0.", 1, "", 0, false},            // the point of "0." deleted
        {"-0", 2, "-0.", 1, "", 0, false},
        {"-.5", 3, "", 1, "-0.5", 4, false},
        {"", 0, "12", 1, "", 0, false},
    };
    for (const Case& c : cases) {
        const KeypadText t = FilterKeypadText(c.text, c.caret, c.previous, c.places);
        EXPECT_EQ(t.strText, CString(c.result)) << c.text;
        EXPECT_EQ(t.nCaret, c.caret2) << c.text;
        EXPECT_EQ(t.bRefused, c.refused) << c.text;
    }
}

TEST(KeypadLogic, OkChecksTheValueAgainstTheRange)
{
    struct Case { const char* text; int places, min, max; KeypadCheck check; } cases[] = {
        {"", 1, 0, 5000, KeypadCheck::Invalid},
        {"-", 0, -10, 10, KeypadCheck::Invalid},
        {"-0", 0, -10, 10, KeypadCheck::Invalid},
        {".", 1, 0, 10, KeypadCheck::Invalid},
        {"0", 0, 0, 10, KeypadCheck::Accepted},
        {"0.", 1, 0, 10, KeypadCheck::Accepted},
        {"0", 0, 1, 10, KeypadCheck::OutOfRange},
        {"500.0", 1, 0, 5000, KeypadCheck::Accepted},
        {"500.1", 1, 0, 5000, KeypadCheck::OutOfRange},
        {"-5", 1, -50, 0, KeypadCheck::Accepted},
        {"-5.1", 1, -50, 0, KeypadCheck::OutOfRange},
        {"1.23", 2, 0, 123, KeypadCheck::Accepted},
        {"1.24", 2, 0, 123, KeypadCheck::OutOfRange},
        {"99999999999", 0, 0, 100, KeypadCheck::OutOfRange},
        {"-99999999999", 0, -100, 100, KeypadCheck::OutOfRange},
        // A whole-number field takes no fraction, not even one of zero.
        {"1.5", 0, 1, 99, KeypadCheck::OutOfRange},
        {"15.", 0, 1, 99, KeypadCheck::OutOfRange},
        {"2.0", 0, 1, 99, KeypadCheck::OutOfRange},
        {"0.", 0, 0, 99, KeypadCheck::OutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckKeypadValue(c.text, c.places, c.min, c.max), c.check) << c.text;
}

TEST(KeypadLogic, AnswersOfOkAndCancel)
{
    struct Case { const char* text; BOOL decimal; const char* caption; const char* answer; } ok[] = {
        {"12", TRUE, "枠の幅", "12.0"}, {"12.", TRUE, "枠の幅", "12.0"}, {"12.5", TRUE, "枠の幅", "12.5"},
        {"1.25", TRUE, "重なり", "1.25"},
        {"95", TRUE, "縮尺率", "95.00"}, {"95.5", TRUE, "縮尺率", "95.50"}, {"95.", TRUE, "縮尺率", "95.00"},
        // Only what is missing is added.
        {".5", TRUE, "枠の幅", "0.5"}, {"-.5", TRUE, "枠の幅", "-0.5"}, {".5", TRUE, "縮尺率", "0.50"},
        {"12", FALSE, "移動先", "12"},
    };
    for (const Case& c : ok)
        EXPECT_EQ(CompleteKeypadAnswer(c.text, c.decimal, J(c.caption)), CString(c.answer)) << c.text;

    struct Cancel { const char* caption; const char* initial; const char* answer; } cancels[] = {
        {"コピー数", "5", "0"}, {"登録番号", "3", "0"}, {"差込項目指定", "2", "-1"},
        {"左端から", "12．3", "12.3"}, {"枠の幅", "－1．5", "-1.5"}, {"移動先", "4", "4"},
    };
    for (const Cancel& c : cancels)
        EXPECT_EQ(KeypadCancelAnswer(J(c.caption), J(c.initial)), CString(c.answer)) << c.caption;
}

TEST(KeypadLogic, AddLimitTextsAndForms)
{
    EXPECT_EQ(AddKeypadValues("3", "5", 0), "8");
    EXPECT_EQ(AddKeypadValues("7.5", J("12．5"), 1), "20.0");
    EXPECT_EQ(AddKeypadValues("-1.25", "1.00", 2), "-0.25");
    EXPECT_EQ(AddKeypadValues("", "5", 0), "5");
    EXPECT_EQ(AddKeypadValues("2147483647", "1", 0), "2147483647") << "the sum saturates";

    EXPECT_EQ(KeypadLimitText(-50, 1), J("－5．0"));
    EXPECT_EQ(KeypadLimitText(5000, 1), J("500．0"));
    EXPECT_EQ(KeypadLimitText(-5, 2), J("－0．05"));
    EXPECT_EQ(KeypadLimitText(100, 0), "100");

    EXPECT_EQ(KeypadDisplayForm("-12.5"), J("－12．5"));
    EXPECT_EQ(KeypadHalfForm(J("－１２．５")), "-12.5");
    EXPECT_EQ(KeypadHalfForm(J("円５")), J("円") + "5") << "other characters stay whole";
}

TEST(KeypadLogic, ChainingDigitsAndMergeItemEntries)
{
    struct Case { int step; BOOL next, previous; } cases[] = {
        {0, FALSE, FALSE}, {10, TRUE, FALSE}, {110, TRUE, TRUE}, {100, FALSE, TRUE}, {1, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeypadOffersNext(c.step), c.next) << c.step;
        EXPECT_EQ(KeypadOffersPrevious(c.step), c.previous) << c.step;
    }

    const CStringArray three = MergeItemEntries(3);
    ASSERT_EQ(three.GetSize(), 3);
    EXPECT_EQ(three[0], J("項目01"));
    EXPECT_EQ(three[2], J("項目03"));
    ASSERT_EQ(MergeItemEntries(0).GetSize(), 1) << "at least one entry";
    const CStringArray many = MergeItemEntries(101);
    EXPECT_EQ(many[100], J("項目01")) << "the last two digits of the number";
}

} // namespace
