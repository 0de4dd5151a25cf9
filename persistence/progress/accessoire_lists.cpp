/*
 * Runs both lists through one filter that builds a new list of accepted names and collects a
 * reason for each refused one. The rule for each list is a lambda that sees the names accepted so
 * far, so when two entries conflict the earlier one stays.
 */
#include "persistence/progress/accessoire_lists.hpp"

#include <algorithm>

namespace {
const AccessoireKind* Find(const std::vector<AccessoireKind>& known, const std::string& name) {
    for (const AccessoireKind& k : known)
        if (k.name == name) return &k;
    return nullptr;
}

// Keeps the entries `keep` accepts, in order; what it refuses is described in `dropped`.
template <class Keep>
void Filter(std::vector<std::string>& list, std::vector<std::string>& dropped, Keep keep) {
    // The rule signals acceptance with an empty string, so a refusal has to return some text or
    // the entry is kept.
    std::vector<std::string> kept;
    for (const std::string& name : list) {
        std::string why = keep(name, kept);
        if (why.empty()) kept.push_back(name);
        else dropped.push_back(why);
    }
    list = std::move(kept);
}
}  // namespace

std::vector<std::string> MendAccessoireLists(const std::vector<AccessoireKind>& known,
                                             std::vector<std::string>& unlocked,
                                             std::vector<std::string>& worn) {
    std::vector<std::string> dropped;
    auto has = [](const std::vector<std::string>& l, const std::string& n) {
        return std::find(l.begin(), l.end(), n) != l.end();
    };
    Filter(unlocked, dropped, [&](const std::string& name, const std::vector<std::string>& kept) -> std::string {
        if (!Find(known, name)) return "unlocked accessory \"" + name + "\" is unknown, it is dropped";
        if (has(kept, name)) return "unlocked accessory \"" + name + "\" is listed twice, once is kept";
        return "";
    });
    // The first worn accessory of a category wins: with "hat" and "crown" both of category "head",
    // a worn list of hat, crown becomes hat alone. The lookup of an already kept name needs no
    // null check, because a name enters the kept list only after it was found among the known
    // ones.
    Filter(worn, dropped, [&](const std::string& name, const std::vector<std::string>& kept) -> std::string {
        const AccessoireKind* kind = Find(known, name);
        if (!kind) return "worn accessory \"" + name + "\" is unknown, it is taken off";
        if (has(kept, name)) return "worn accessory \"" + name + "\" is listed twice, once is kept";
        for (const std::string& other : kept)
            if (Find(known, other)->category == kind->category)
                return "worn accessory \"" + name + "\" is of the category \"" + kind->category + "\" of \"" + other +
                       "\", which is worn already; it is taken off";
        return "";
    });
    return dropped;
}
