/*
 * Compares all four saved knob angles with the solution, exactly.
 */
#include "puzzles/bonus_check.hpp"

#include "persistence/progress/progress.hpp"

bool BonusController::Check() { return Progress::eyeRotations == kSolvedAngles; }
