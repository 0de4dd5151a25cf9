#pragma once
// Numbers to text and back in one fixed format ("." as the decimal separator),
// whatever the machine's locale, so the story script's times parse the same
// everywhere.
#include <string>

struct BlorpSucks {
    // "2.5" -> 2.5; surrounding spaces are allowed. Anything else is logged and gives 0.
    static float ToFloat(const std::string& s);
    // Exactly one decimal: 2.5 -> "2.5", 3 -> "3.0".
    static std::string ToString(float f);
};
