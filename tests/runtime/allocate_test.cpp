// The one policy for running out of memory: a message naming what could not be allocated, then the
// program ends; a count of 0 still gives a block, so null always means failure and never reaches callers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/allocate.h"
#include "runtime/record_array.h"

TEST(Allocate, ZeroCountsGiveABlockAndReallocationKeepsTheContents)
{
    int32_t *none = qvx7_AllocateRecords<int32_t>(0, "no records");
    ASSERT_NE(none, nullptr);
    int32_t *records = qvx7_ReallocateRecords(none, 3, "three records");
    records[2] = 7;
    records = qvx7_ReallocateRecords(records, 1000, "many records");
    EXPECT_EQ(records[2], 7);
    records = qvx7_ReallocateRecords(records, 0, "no records");  // never released by a count of 0
    ASSERT_NE(records, nullptr);
    free(records);

    uint8_t *zeroed = qvx7_AllocateRecords<uint8_t>(64, "zeroed bytes");
    for (int i = 0; i < 64; i++) EXPECT_EQ(zeroed[i], 0) << i;
    free(zeroed);
}

TEST(AllocateDeathTest, RunningOutOfMemoryNamesWhatCouldNotBeAllocatedAndEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Sizes whose byte count does not fit stand for memory running out, whichever way the block is asked for.
    EXPECT_DEATH(qvx7_AllocateZeroed(SIZE_MAX / 2, 4, "the test records"),
                 "Out of memory allocating the test records");
    EXPECT_DEATH(qvx7_ReallocateRecords<uint64_t>(nullptr, SIZE_MAX / 4, "the grown records"),
                 "Out of memory allocating the grown records");
    uint32_t count = UINT32_MAX;
    struct Huge {
        char bytes[(size_t)1 << 33];
    } *huge = nullptr;
    EXPECT_DEATH(qvx7_AppendRecord(huge, count, "the huge records"), "Out of memory allocating the huge records");
}
