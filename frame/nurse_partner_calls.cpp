// What the progress, the room restore and the debug overlay read from the frame
// controller, installed once at program start.
#include "engine/render/camera.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/partner_calls.hpp"

namespace {
const bool installed = [] {
    PartnerCalls::frameCounter = [] { return Nurse::time; };
    PartnerCalls::iPadOne = [] { return float(Nurse::iPadOne); };
    PartnerCalls::testingEnd = [] { return Nurse::testingEnd; };
    PartnerCalls::testingEnglish = [] { return Nurse::testingEnglish; };
    PartnerCalls::poof = [](Vector3 p, float s) { Nurse::Poof(p, s); };
    PartnerCalls::touchPhase = [] { return Nurse::touchPhase; };
    PartnerCalls::touchPos = [] { return Nurse::touchPos; };
    PartnerCalls::screenToWorldPoint = [](Vector3 s) {
        Camera* cam = Camera::main();
        return cam ? cam->ScreenToWorldPoint(s) : Vector3{s.x, s.y, s.z};
    };
    return true;
}();
}  // namespace
