// The table of name counts against a plain map, through growth and removals from the middle of
// probe runs; names that fill the name field, and longer ones.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scene/objects/human_name_counts.h"

namespace {

TEST(HumanNameCounts, AgreesWithAMapThroughGrowthAndRemovals)
{
    HumanNameCounts table;
    std::map<std::string, int> reference;
    const std::string longBase(33, 'n');  // with up to two digits: 35 characters, the most a name has
    auto nameOf = [&](uint32_t k) { return (k % 3 ? "crate" : k % 2 ? "door" : longBase) + std::to_string(k % 97); };
    uint32_t seed = 11;
    for (int step = 0; step < 20000; step++) {
        seed = seed * 1103515245u + 12345u;
        // early steps mostly add, so that the table grows several times; later ones add and drop alike
        const std::string name = step < 4000 ? std::string(step % 2 ? "crate_" : "door_") + std::to_string(step) : nameOf(seed >> 8);
        if (step >= 4000 && (seed >> 20) % 2) {
            const auto it = reference.find(name);
            const bool last = it != reference.end() && --it->second == 0;
            if (last) reference.erase(it);
            ASSERT_EQ(table.Drop(name.c_str()), last) << "step " << step << " " << name;
        } else if ((seed >> 18) % 2) {
            ASSERT_EQ(table.Add(name.c_str()), reference[name]++ == 0) << "step " << step << " " << name;
        } else {  // a borne name keeps its count
            const bool free = reference.count(name) == 0;
            if (free) reference[name] = 1;
            ASSERT_EQ(table.AddIfFree(name.c_str()), free) << "step " << step << " " << name;
        }
        if (step % 1000 != 999) continue;
        for (uint32_t k = 0; k < 400; k++) {
            ASSERT_EQ(table.Contains(nameOf(k).c_str()), reference.count(nameOf(k)) > 0) << "step " << step;
        }
    }
    for (const auto &[name, count] : reference) EXPECT_TRUE(table.Contains(name.c_str())) << name;
    table.Clear();
    EXPECT_FALSE(table.Contains("crate1"));
    EXPECT_FALSE(table.Drop("crate1"));
    EXPECT_TRUE(table.Add("crate1"));
    // A name longer than the field counts as the name the field would hold.
    EXPECT_TRUE(table.Add((longBase + "123").c_str()));
    EXPECT_TRUE(table.Contains((longBase + "12").c_str()));
}

}  // namespace
