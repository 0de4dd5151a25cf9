#pragma once
// The oven knobs' solution test on the saved knob angles alone, for the room
// restore's bonus sticker. The oven and photo component is this class: its
// later full form adds the component's fields and steps here, next to this static.
#include <array>

class BonusController {
public:
    // The knob angles at which the two cats on the photo look at each other.
    static constexpr std::array<int, 4> kSolvedAngles{-90, -90, -270, -270};
    // True when Progress::eyeRotations are -90, -90, -270, -270, in this order.
    static bool Check();
};
