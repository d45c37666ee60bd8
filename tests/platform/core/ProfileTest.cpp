#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

TEST(Profile, ValuesRoundTripWithDefaults)
{
    EXPECT_EQ(profile::GetInt("NeverWritten", 11111111), 11111111);
    EXPECT_TRUE(profile::WriteInt("CardRetuSuu", -3));
    EXPECT_EQ(profile::GetInt("CardRetuSuu", 0), -3);
    EXPECT_TRUE(profile::WriteString("lfs", J("/tmp/設定")));
    EXPECT_EQ(profile::GetString("lfs"), J("/tmp/設定"));
    EXPECT_EQ(profile::GetString("missing", "d"), "d");
}

TEST(Prompt, ScriptedAnswersThenDefaultButton)
{
    ScriptedPrompt prompt;
    prompt.Answer(IDNO);
    EXPECT_EQ(AfxMessageBox(J("保存しますか"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(prompt.Messages().size(), 3);
    EXPECT_EQ(prompt.Messages().front(), QString::fromUtf8("保存しますか"));
}

} // namespace
