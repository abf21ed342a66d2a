// The flat indexes of the bulk mesh edits against the standard containers, through growth and the key
// that marks free slots.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_pair_index.h"

TEST(PairIndex, KeepsTheFirstValueOfEveryKeyThroughGrowth)
{
    PairIndex index(1);  // far too small: every doubling is taken
    std::unordered_map<uint64_t, uint32_t> reference;
    std::mt19937_64 rng(3);
    std::vector<uint64_t> keys = {~0ull, 0ull, qvx7_VertexPairKey(7, 3)};
    for (int i = 0; i < 20000; i++) keys.push_back(rng() % 5000);  // many repeats
    for (size_t i = 0; i < keys.size(); i++) {
        EXPECT_EQ(index.Insert(keys[i], (uint32_t)i), reference.emplace(keys[i], (uint32_t)i).second) << keys[i];
    }
    for (const auto &entry : reference) {
        ASSERT_NE(index.Find(entry.first), nullptr) << entry.first;
        EXPECT_EQ(*index.Find(entry.first), entry.second);
    }
    EXPECT_FALSE(index.Contains(5000));
    EXPECT_FALSE(PairIndex(4).Contains(~0ull));
}

TEST(PairLists, ListsValuesInTheOrderOfAppendingAlsoWhileWalking)
{
    PairLists lists(1, 1);
    std::unordered_map<uint64_t, std::vector<uint32_t>> reference;
    std::mt19937_64 rng(5);
    for (uint32_t i = 0; i < 5000; i++) {
        uint64_t key = i % 97 == 0 ? ~0ull : rng() % 300;
        lists.Append(key, i);
        reference[key].push_back(i);
    }
    for (const auto &entry : reference) {
        std::vector<uint32_t> walked;
        for (uint32_t n = lists.First(entry.first); n != PairLists::End(); n = lists.Next(n)) walked.push_back(lists.Value(n));
        EXPECT_EQ(walked, entry.second) << entry.first;
    }
    EXPECT_EQ(lists.First(300), PairLists::End());

    // A value appended to the list being walked is reached by the same walk.
    lists.Append(1000, 1);
    std::vector<uint32_t> walked;
    for (uint32_t n = lists.First(1000); n != PairLists::End(); n = lists.Next(n)) {
        walked.push_back(lists.Value(n));
        if (walked.size() < 3) lists.Append(1000, (uint32_t)walked.size() + 1);
    }
    EXPECT_EQ(walked, (std::vector<uint32_t>{1, 2, 3}));
}
