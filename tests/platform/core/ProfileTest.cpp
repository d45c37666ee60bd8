/*
 * Writes settings through the profile and reads them back in the same process, then answers
 * message boxes from a script instead of a user. Range checks are seen on the way out: a value is
 * stored first, and GetInt then gives either that value or the caller's default.
 */
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Profile, ValuesRoundTripWithDefaults)
{
    EXPECT_EQ(profile::GetInt("NeverWritten", 11111111), 11111111);
    EXPECT_TRUE(profile::WriteInt("CardKaisiLeft", -3));
    EXPECT_EQ(profile::GetInt("CardKaisiLeft", 0), -3);
    EXPECT_TRUE(profile::WriteString("lfs", J("/tmp/設定")));
    EXPECT_EQ(profile::GetString("lfs"), J("/tmp/設定"));
    EXPECT_EQ(profile::GetString("missing", "d"), "d");
}

TEST(Profile, EveryRangedValueOutsideItsRangeIsTheDefault)
{
    // A refused value must come back as this default and not be clamped: with a range of 0 to 100,
    // a stored 101 reads as 424242, not 100.
    const int kDefault = 424242;
    const CStringArray keys = profile::RangedIntKeys();
    // The lower bound keeps the loop below from passing on an empty or shortened key list.
    ASSERT_GE(keys.GetSize(), 34);
    for (const CString& key : keys) {
        int lo = 0, hi = 0;
        ASSERT_TRUE(profile::IntRange(key, &lo, &hi)) << key.GetString();
        ASSERT_LE(lo, hi);
        // The neighbours of the limits are worked out in long long, since lo - 1 would overflow an
        // int when lo is INT_MIN; the loop skips those that no int can hold.
        struct Case { long long stored; bool kept; } cases[] = {
            {INT_MAX, hi == INT_MAX}, {INT_MIN, lo == INT_MIN}, {-1, lo <= -1 && -1 <= hi},
            {lo, true}, {hi, true}, {(long long)lo - 1, false}, {(long long)hi + 1, false},
        };
        for (const Case& c : cases) {
            if (c.stored < INT_MIN || c.stored > INT_MAX)
                continue;
            profile::WriteInt(key, int(c.stored));
            EXPECT_EQ(profile::GetInt(key, kDefault), c.kept ? int(c.stored) : kDefault)
                << key.GetString() << " = " << c.stored;
        }
        // Not a number at all.
        profile::WriteString(key, "12x");
        // The whole text has to be a number, so the leading 12 is not used.
        EXPECT_EQ(profile::GetInt(key, kDefault), kDefault) << key.GetString();
    }
    // A key without a range, and a ranged key in another section, keep any int.
    profile::WriteInt("NoRangeKey", INT_MIN);
    EXPECT_EQ(profile::GetInt("NoRangeKey", 0), INT_MIN);
    profile::WriteInt("seigen", -1, "other");
    EXPECT_EQ(profile::GetInt("seigen", 100, "other"), -1);
}

TEST(Prompt, ScriptedAnswersThenDefaultButton)
{
    // One answer is queued for three boxes. The first box uses it up; the others fall to their
    // default button, the third of Yes/No/Cancel and the second of Yes/No.
    ScriptedPrompt prompt;
    prompt.Answer(IDNO);
    EXPECT_EQ(AfxMessageBox(J("保存しますか"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(prompt.Messages().size(), 3);
    EXPECT_EQ(prompt.Messages().front(), QString::fromUtf8("保存しますか"));
}

} // namespace
