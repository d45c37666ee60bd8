#include "document/PackedDigits.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedDigits, ReadsFields)
{
    struct Case { int from, to, value, expected; } cases[] = {
        {1, 1, 11111050, 0}, {1, 3, 11111050, 50}, {4, 4, 11111050, 1},
        {10, 10, 1000000001, 1}, {1, 10, 1000000001, 1000000001},
        {9, 9, 1234, 0},   // beyond the highest digit
        {2, 3, -1234, -23}, // remainder and quotient truncate toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDigits(c.from, c.to, c.value), c.expected) << c.from << "-" << c.to << " of " << c.value;
}

TEST(PackedDigits, ReplacesFieldsWithTheUpperPositionFirst)
{
    EXPECT_EQ(SetDigits(11111050, 0, 4, 4), 11110050);
    EXPECT_EQ(SetDigits(0, 7, 9, 9), 700000000);
    EXPECT_EQ(SetDigits(12345, 123, 3, 2), 13235); // overflow carries into digit 4
    EXPECT_EQ(SetDigits(5, 3, 6, 6), 300005);      // a field beyond the value extends it
    EXPECT_EQ(SetDigits(1999999999, 1, 10, 2), 19); // everything above digit 1 replaced
    EXPECT_EQ(GetDigits(2, 3, SetDigits(11111111, 42, 3, 2)), 42);
}

} // namespace
