/*
 * Checks that Cp437 turns UTF-8 characters into single code-page bytes.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

TEST(TextTest, LiteralsAreCodePage437) {
    const Text t = Cp437("Würfe");
    ASSERT_EQ(t.Length, 5);
    EXPECT_EQ(t[1], 0x81);
    EXPECT_EQ(Cp437("█▓▒░")[0], 0xDB);
}
