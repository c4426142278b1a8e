/*
 * Checks that byte reads and number conversions fail or saturate at their limits instead of
 * wrapping.
 */
#include "sdk/support/DOSEPSBinaryHeader.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(ByteReader, FailsForGoodAtTheEnd)
{
    ByteReader in(AsBytes("\x01\x02\xFF\xFE\x05"sv));
    EXPECT_EQ(in.U16LE(), 0x0201);
    EXPECT_EQ(in.I16BE(), -2);
    // One byte of five is left; the failure then outlasts the seek back.
    EXPECT_EQ(in.U16LE(), 0);
    in.Seek(0);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in.Ok());
}

TEST(CheckedMath, RefusesWhatDoesNotFit)
{
    // 65535 times 65537 is 2^32 - 1, the largest value that fits.
    EXPECT_EQ(CheckedMultiply<uint32_t>(65535, 65537u), 0xFFFFFFFFu);
    EXPECT_FALSE(CheckedMultiply<uint32_t>(65536, 65536));
    EXPECT_FALSE(CheckedMultiply<int64_t>(-1, -1));
    EXPECT_FALSE(RangeFits(2, UINT64_MAX, 10));
    EXPECT_EQ(SaturatingCast<int32_t>(1e30), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int32_t>(-1.9), -1);
    EXPECT_EQ(SaturatingCast<int32_t>(NAN), 0);
}
