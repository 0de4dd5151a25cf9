/*
 * Answers the solved questions straight from saved progress by comparing it with the fixed
 * solutions.
 */
#include "persistence/progress/solved_rules.hpp"

#include <algorithm>

#include "persistence/progress/progress.hpp"

bool SolvedRules::VasesInOrder() {
    for (size_t i = 0; i < kVaseOrder.size(); ++i)
        if (Progress::vasePositions[i] != kVaseOrder[i]) return false;
    return true;
}

// Five names found once each fill all five places, leaving none for a duplicate or unknown name.
bool SolvedRules::IsVaseOrder(const std::array<std::string, kVasePlaces>& order) {
    for (const char* name : kVaseOrder)
        if (std::count(order.begin(), order.end(), name) != 1) return false;
    return true;
}

bool SolvedRules::KnobsShowTheBonus() { return Progress::eyeRotations == kKnobAngles; }
