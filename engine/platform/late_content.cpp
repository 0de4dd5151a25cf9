#include "engine/platform/late_content.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/scene/resources.hpp"

bool LateContent::Arriving() {
    // The package brings this marker with the pictures; all of its files appear at once.
    static bool arrived = false;
    if (arrived) return false;
    if (!Resources::FindFile("late_content", {".txt"}).empty()) {
        arrived = true;
        return false;
    }
    return EM_ASM_INT({ return Module.pimzelLateContent === 'failed' ? 0 : 1; }) != 0;
}
#else
bool LateContent::Arriving() { return false; }
#endif
