/*
 * Compares the saved order place by place; the first mismatch decides.
 */
#include "puzzles/vasen_check.hpp"

#include "persistence/progress/progress.hpp"

bool VasenController::CheckVictory() {
    for (size_t i = 0; i < kSolvedOrder.size(); ++i)
        if (Progress::vasePositions[i] != kSolvedOrder[i]) return false;
    return true;
}
