#include "frame/mobile/mobile_controller.hpp"

#include <cmath>

#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "frame/nurse/nurse.hpp"

REGISTER_COMPONENT(MobileController, ExecutionOrder::Default);

STATIC_RESET(MobileController) { MobileController::lastTouchFrame = 0; }

namespace {
constexpr int kDeepestTier = 5;
constexpr float kCalmStep = 1.0f / 90;  // a swing dies down, or starts, over a second and a half

// From the angles the node keeps: a tier tilted past the vertical would otherwise
// swing from the equivalent triple read back from its quaternion and turn over.
void SetLocalTurnAboutViewAxis(Transform* t, float degrees) {
    Vector3 e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}
}  // namespace

float MobileController::SwingAngle(int tier, int n) const {
    // Tier 0 swings at amp, each tier below half an amp wider: 1, 1, 1.5, 2, 2.5, 3.
    float widen = tier == 0 ? 1.0f : (tier + 1) * 0.5f;
    return std::sin(speed * n - tier * step) * amp * widen;
}

void MobileController::LateUpdate() {
    int n = Time::frameCount;
    if (restAfter > 0) {
        if (Nurse::touchPhase == "began" || Nurse::touchPhase == "moved") lastTouchFrame = n;
        bool resting = n - lastTouchFrame > restAfter;
        float was = calmF;
        calmF = Mathf::Clamp01(calmF + (resting ? -kCalmStep : kCalmStep));
        if (was == 0 && calmF == 0) return;  // hangs still: nothing to draw anew
    }
    SetLocalTurnAboutViewAxis(transform(), calmF * SwingAngle(0, n));
    SwingChildren(transform(), 1, n);
    if (std::fabs(scale - 1) > 0.001f) {
        float s = scale + std::sin(speed * 2 * n + 0.392625f) * (scale - 1);
        // Depth keeps its value: a zero depth scale would leave the children's
        // hit tests without an inverse.
        transform()->localScale = {1 / s, s, transform()->localScale.z};
    }
}

void MobileController::SwingChildren(Transform* node, int tier, int n) {
    if (tier > kDeepestTier) return;
    for (int i = 0; i < node->childCount(); ++i) {
        Transform* child = node->GetChild(i);
        SetLocalTurnAboutViewAxis(child, calmF * SwingAngle(tier, n));
        SwingChildren(child, tier + 1, n);
    }
}
