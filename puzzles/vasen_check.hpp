#pragma once
// The vase order's solution test, which the room restore and the hints need on
// the saved order alone. The vase puzzle's component is this class: its later
// full form adds the component's fields and steps here, next to this static.
#include <array>
#include <string>

class VasenController {
public:
    // The order the vases must stand in, place 0 to 4.
    static constexpr std::array<const char*, 5> kSolvedOrder{"-1", "0", "pi", "11", "inf"};
    // True when the saved order reads "-1", "0", "pi", "11", "inf".
    static bool CheckVictory();
};
