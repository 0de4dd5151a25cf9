#include "frame/feedback/blorp_sucks.hpp"

#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/core/log.hpp"

// Streams imbued with the classic locale ignore the global C and C++ locales,
// which a German machine sets to write "2,5".
float BlorpSucks::ToFloat(const std::string& s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    float f = 0;
    in >> std::ws;
    if (in.peek() == '+') in.get();
    if (in >> f) {
        in >> std::ws;
        if (in.eof()) return f;
    }
    Log::Warn("FRAME", "no number: " + s);
    return 0;
}

std::string BlorpSucks::ToString(float f) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(1) << f;
    return out.str();
}
