#pragma once
// The two accessory lists of a save (unlocked and worn) checked against the
// accessories the cat really has. A save is outside data: a name the cat has no
// object for, a name twice, or two worn accessories of one category (which the app
// can never choose) are each dropped on their own and named in the log; everything
// else in the lists, and the rest of the save, is kept.
#include <string>
#include <vector>

struct AccessoireKind {
    std::string name;      // without the object's "#"
    std::string category;
};

// Mends both lists in place; returns one line per entry dropped (empty: all was fine).
std::vector<std::string> MendAccessoireLists(const std::vector<AccessoireKind>& known,
                                             std::vector<std::string>& unlocked,
                                             std::vector<std::string>& worn);
