/*
 * Swings a hinged part between shut and maxAngle, by finger or by call. A drag writes releaseAngle
 * directly; Open and Close only set a flag and restart the swing, and the next Update carries it
 * out. Update eases actualAngle from releaseAngle to the end that Target picks, with releaseF as
 * the progress, then derives creak, pose, reported state and visible side from the new angle. Code
 * that starts a swing must put releaseF back to 0, or the part jumps straight to its end.
 */
#include "frame/things/aufklapp_script.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"

REGISTER_COMPONENT(AufklappScript, ExecutionOrder::Default);

namespace {
constexpr float kDeg = Mathf::PI / 180;

Vector3 CameraPosition() {
    Camera* cam = Camera::main();
    return cam ? cam->transform()->position() : Vector3{};
}

// How many hinged parts stand open in the views now on screen: what a replayed
// swipe on a door can be checked against.
const bool reportsRegistered = [] {
    Statics::AddReport("AufklappScript.openDoors", [](nlohmann::json& j) {
        // Goes by isOpen as the last Update left it, so a door short of 99 percent of maxAngle
        // does not count.
        int open = 0;
        for (AufklappScript* part : World::current().FindObjectsOfType<AufklappScript>())
            if (part->isOpen) ++open;
        j = open;
    });
    return true;
}();

void ShowAll(const std::vector<Ref<SpriteRenderer>>& side, bool show) {
    for (SpriteRenderer* sr : side)
        if (sr) sr->SetEnabled(show);
}
}  // namespace

void AufklappScript::fields(FieldVisitor& f) {
    f("aufklappAchse", aufklappAchse);
    f("maxAngle", maxAngle);
    f("actualAngle", actualAngle);
    f("deStretch", deStretch);
    f("slowness", slowness);
    f("dragSpeed", dragSpeed);
    f("threshold", threshold);
    f("sideA", sideA);
    f("sideB", sideB);
    f("autoClose", autoClose);
    f("pullAnyWay", pullAnyWay);
    f("isLocked", isLocked);
    f("audioPitch", audioPitch);
    f.State("releaseF", releaseF);
    f.State("releaseAngle", releaseAngle);
    f.State("startScale", startScale);
    f.State("actualThreshold", actualThreshold);
    f.State("lastKlack", lastKlack);
    f.State("ts", ts);
    f.State("closeBcosHome", closeBcosHome);
    f.State("beganTouch", beganTouch);
    f.State("isOpen", isOpen);
    f.State("closedByForeignForce", closedByForeignForce);
    f.State("openedByForeignForce", openedByForeignForce);
    f.State("audioSource", audioSource);
}

void AufklappScript::Awake() {
    ts = gameObject()->GetComponent<ThingScript>();
    // Pose builds the scale of all three axes from this x value, so a part with unequal scales in
    // the scene takes on x's.
    startScale = transform()->localScale.x;
    actualThreshold = threshold;
    lastKlack = actualAngle;
    if (audioPitch > 0) {
        audioSource = gameObject()->AddComponent<AudioSource>();
        audioSource->clip = AudioClip::Get("creak");
        // The clip loops silently from the start; Creak only moves its volume and pitch, so no
        // swing has to start or stop it.
        audioSource->loop = true;
        audioSource->volume = 0;
        audioSource->Play();
    }
}

void AufklappScript::OnEnable() {
    releaseF = 0;
    releaseAngle = 0;
}

void AufklappScript::Update() {
    const float m = maxAngle;
    // Read before this frame's change, so Creak hears drags and swings but not a jump made by
    // SetActualAngle between frames.
    const float lastAngle = actualAngle;
    // With slowness 10 this adds 0.1 a frame, so a swing ends after ten. The value keeps growing
    // afterwards, which holds the angle at the target.
    releaseF += slowness > 0 ? 1 / slowness : 1;  // no swing time: at once
    const std::string phase = ts ? ts->touchPhase : std::string();

    if (phase == "began") {
        if (!isLocked) {
            // A grabbed closed part starts a little open, so the first movement already shows.
            releaseAngle = m > 0 ? Mathf::Clamp(actualAngle, 5.0f, m) : Mathf::Clamp(actualAngle, m, -5.0f);
            beganTouch = true;
            openedByForeignForce = false;  // the finger has it now
        }
        // A closed part must be pulled past the threshold to open, an open one pushed back past it.
        actualThreshold = isOpen ? std::fabs(m) - threshold : threshold;
    }
    if (phase == "moved" && beganTouch) {
        releaseAngle = ClampToRange(releaseAngle + DragDelta());
        releaseF = 0;  // the part follows the finger exactly
    }
    if (autoClose) {
        // The flag lets this run once on reaching layer 0; setting releaseF to 0 every frame would
        // hold the part where it stands.
        if (!closeBcosHome && Nurse::detailLayer == 0) {
            closeBcosHome = true;
            releaseF = 0;
            releaseAngle = actualAngle;
        } else if (closeBcosHome && Nurse::detailLayer > 0) {
            closeBcosHome = false;
        }
    }
    // Once the flag drops, Target goes by releaseAngle again, which still holds the angle the
    // swing began at. Without moving it along, a door opened from 0 would shut again on arrival.
    if (openedByForeignForce && std::fabs(actualAngle - maxAngle) <= 0.01f) {
        openedByForeignForce = false;
        releaseAngle = actualAngle;
    }
    if (closedByForeignForce && std::fabs(actualAngle) <= 0.01f) {
        closedByForeignForce = false;
        releaseAngle = actualAngle;
    }

    actualAngle = Mathf::SmoothStep(releaseAngle, Target(), releaseF);

    // Measured from the angle of the last click, so trembling around one angle does not click
    // repeatedly.
    if (std::fabs(actualAngle - lastKlack) > 5) {
        lastKlack = actualAngle;
        Nurse::Vibrate("selection");
    }
    Creak(lastAngle);
    Pose();
    ReportState();
    ShowFacingSide();
}

float AufklappScript::ClampToRange(float angle) const {
    return Mathf::Clamp(angle, std::min(0.0f, maxAngle), std::max(0.0f, maxAngle));
}

float AufklappScript::DragDelta() const {
    float delta;
    if (pullAnyWay && (aufklappAchse == "x" || aufklappAchse == "y")) {
        // Up, sideways or aslant: every pull away from where the finger took hold
        // opens the part, and going back towards it closes it again.
        float now = Vector2::Distance(Nurse::touchPos, Nurse::touchStart);
        float before = Vector2::Distance(Nurse::touchPosOld, Nurse::touchStart);
        float opening = maxAngle < 0 ? 1.0f : -1.0f;  // the sign an upward (or rightward) drag opens with
        // If the finger goes from 40 to 55 pixels away with maxAngle 90, delta is -15, and the
        // negative factor in the return turns that into a rise toward 90.
        delta = opening * (now - before);
    } else if (aufklappAchse == "x") {
        delta = Nurse::touchPos.y - Nurse::touchPosOld.y;
    } else if (aufklappAchse == "y") {
        delta = Nurse::touchPos.x - Nurse::touchPosOld.x;
    } else {
        return 0;
    }
    Vector3 camPos = CameraPosition();
    Vector3 pos = transform()->position();
    float d = pos.z - camPos.z;
    // A part turned toward the camera follows the finger a little faster.
    Vector3 toCam = camPos - pos;
    float len = toCam.magnitude();
    float c = len > 0 ? Vector3::Dot(transform()->forward().normalized(), toCam * (1 / len)) : 0;
    // The pixel-to-world step is the one DragScript uses; -20 scales it to degrees and flips the
    // sign. The facing factor runs from 0.9 edge-on to 1.2 face-on.
    return (0.9f + 0.3f * std::fabs(c)) * dragSpeed * (d / 10 * Nurse::perspectiveF * Nurse::screenF * -20) * delta;
}

float AufklappScript::Target() const {
    const float m = maxAngle;
    // The order is the priority: closing at home or by call beats Open, and the threshold decides
    // only when no flag is set.
    if (closeBcosHome || closedByForeignForce) return 0;
    if (openedByForeignForce) return m;
    if ((m > 0 && releaseAngle < actualThreshold) || (m < 0 && releaseAngle > -actualThreshold)) return 0;
    return m;
}

void AufklappScript::Creak(float lastAngle) {
    if (!audioSource) return;
    // Louder the faster it swings; it fades by at most 0.1 a frame.
    float volume = std::max(0.2f * std::fabs(actualAngle - lastAngle), audioSource->volume - 0.1f);
    audioSource->volume = Mathf::Clamp01(volume);
    audioSource->pitch = maxAngle != 0 ? audioPitch * (1 + 0.1f * actualAngle / maxAngle) : audioPitch;
}

void AufklappScript::Pose() {
    const float s = startScale;
    // With deStretch 0.4, a part at 30 degrees is squashed to 0.8 and one at 90 to 0.6. Starting
    // from startScale each time keeps the squash from adding up.
    float squash = Mathf::Lerp(1.0f, 1 - std::fabs(std::sin(actualAngle * kDeg)), deStretch);
    if (aufklappAchse == "x") {
        transform()->localRotation = Quaternion::Euler(-actualAngle, 0, 0);
        transform()->localScale = {s, s * squash, s};
    } else if (aufklappAchse == "y") {
        transform()->localRotation = Quaternion::Euler(0, actualAngle, 0);
        transform()->localScale = {s * squash, s, s};
    }
}

void AufklappScript::ReportState() {
    const float m = maxAngle;
    // The one percent of slack counts a 90 degree door as open from 89.1. State 0 is reported at
    // once, but state 1 waits until the touch is over.
    bool notOpen = (m > 0 && actualAngle < 0.99f * m) || (m < 0 && actualAngle > 0.99f * m);
    if (notOpen) {
        if (ts) ts->SetState(0);
        isOpen = false;
        return;
    }
    isOpen = true;
    if (ts && ts->touchPhase.empty()) ts->SetState(1);
}

void AufklappScript::ShowFacingSide() {
    if (sideA.empty() && sideB.empty()) return;
    Vector3 camPos = CameraPosition();
    Vector3 pos = transform()->position();
    // For a part straight ahead of the camera a is 90, so sideB shows at yaws from 90 to 270; off
    // to the right at 45 degrees the change comes at 135.
    float a = 180 - std::atan2(pos.z - camPos.z, pos.x - camPos.x) / kDeg;
    float y = transform()->eulerAngles().y;
    bool backFaces = a <= y && y <= a + 180;
    ShowAll(sideA, !backFaces);
    ShowAll(sideB, backFaces);
}

// Unlike Open, this also works on a locked part.
void AufklappScript::Close() {
    closedByForeignForce = true;
    releaseF = 0;
    releaseAngle = actualAngle;
}

void AufklappScript::Open() {
    if (isLocked) return;
    openedByForeignForce = true;
    // Target tests the closing flag first, so a leftover one would cancel the opening.
    closedByForeignForce = false;
    releaseF = 0;
    releaseAngle = actualAngle;
}

// The next Update still applies the threshold: with 90 and 40 as above, a shut part set to 20
// swings back, and one set to 90 stays.
void AufklappScript::SetActualAngle(float value) {
    actualAngle = releaseAngle = value;
    releaseF = 0;
}
