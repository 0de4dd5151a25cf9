// The accessory lists of a save checked against the cat's accessories: what cannot be is
// dropped on its own and named, everything else is kept in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/progress/accessoire_lists.hpp"

namespace {
using Texts = std::vector<std::string>;
const std::vector<AccessoireKind> kCat = {
    {"elf", "hut"}, {"krone", "hut"}, {"schleife", "schleife"}, {"brille", "brille"}};
}  // namespace

TEST(AccessoireLists, WhatTheCatCannotWearIsDroppedAloneAndTheRestKept) {
    struct Case {
        const char* what;
        Texts unlocked, worn;
        Texts unlockedAfter, wornAfter;
        size_t dropped;
    } cases[] = {
        {"all fine", {"elf", "brille"}, {"elf", "brille"}, {"elf", "brille"}, {"elf", "brille"}, 0},
        {"an unknown name", {"elf", "hat"}, {"hat", "brille"}, {"elf"}, {"brille"}, 2},
        {"two of one category worn: the first stays", {"elf", "krone"}, {"krone", "elf", "schleife"},
         {"elf", "krone"}, {"krone", "schleife"}, 1},
        {"a name twice", {"elf", "elf"}, {"brille", "brille"}, {"elf"}, {"brille"}, 2},
        {"nothing at all", {}, {}, {}, {}, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> dropped = MendAccessoireLists(kCat, c.unlocked, c.worn);
        EXPECT_EQ(c.unlocked, c.unlockedAfter);
        EXPECT_EQ(c.worn, c.wornAfter);
        EXPECT_EQ(dropped.size(), c.dropped);
        for (const std::string& line : dropped) EXPECT_FALSE(line.empty());
    }
}
