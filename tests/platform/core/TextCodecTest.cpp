/*
 * Converts text between QString and the program's double-byte Japanese strings, and checks what
 * becomes of bytes or characters the other side cannot hold.
 */
#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, RoundTripsJapanese)
{
    const QString text = QString::fromUtf8("無題 - ルポカ　表ｱｲ①");
    bool lossless = false;
    const CString bytes = FromQString(text, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(bytes.Left(4), CString("\x96\xB3\x91\xE8"));
    EXPECT_EQ(ToQString(bytes), text);
    EXPECT_EQ(J("無題"), CString("\x96\xB3\x91\xE8"));
}

TEST(TextCodec, DecodingNeverFails)
{
    // A lone lead byte at the end, and bytes that are no character at all.
    EXPECT_EQ(ToQString(CString("a\x81")), QString::fromUtf8("a\xEF\xBF\xBD"));
    // The literal is split because b is a hex digit and would otherwise join the escape.
    EXPECT_EQ(ToQString(CString("\xFD" "b")), QString::fromUtf8("\xEF\xBF\xBD" "b"));
}

TEST(TextCodec, EncodingReportsLoss)
{
    bool lossless = true;
    // The flag starts out true, so false must come from the call.
    const CString bytes = FromQString(QString::fromUtf8("a😀b한"), &lossless);
    EXPECT_FALSE(lossless);
    EXPECT_EQ(bytes, "a?b?");
}

} // namespace
