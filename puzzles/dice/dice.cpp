#include "puzzles/dice/dice.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/physics/3d/collision.hpp"
#include "engine/physics/3d/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(Dice, 0);

namespace {
constexpr float kRevealPerUnit = 1.3f;  // fully revealed after about 0.77 units of rolling
constexpr float kLockAngle = 0.5f;      // degrees between the target side and the view axis
// Faces sort among themselves by their distance from the camera, around this order in
// the close-up: above the tray and the shadows, below the words over the tray.
constexpr int kFaceOrder = 500;
constexpr float kLostMargin = 3;  // this far beyond the tray's bounds a die is lost
constexpr float kLift = 0.5f;     // a die put back starts this far above where it was laid out
// The light comes from the upper left, as everywhere in the house: faces turned that way are lighter.
const Vector3 kLight{-0.15f, 0.15f, 0};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A face is a sprite quad: its picture looks out along its local −z.
Vector3 Outward(const Transform* face) { return face->rotation() * Vector3{0, 0, -1}; }

Vector3 CameraPosition() {
    Camera* cam = Camera::main();
    return cam ? cam->transform()->position() : Vector3{};
}
}  // namespace

void Dice::fields(FieldVisitor& f) {
    f.State("faces", faces);
    f.State("oldPos", oldPos);
    f.State("revealF", revealF);
    f("transparentColor", transparentColor);
    f("shadow", shadow);
    f("firstSide", firstSide);
    f("targetSide", targetSide);
    f.State("isOnRightSide", isOnRightSide);
    f("winRotation", winRotation);
    f.State("avoidLockingCubes", avoidLockingCubes);
    f.State("audioSource", audioSource);
    f("clips", clips);
    f("borders", borders);
    f.State("startPosition", startPosition);
    f.State("startRotation", startRotation);
    f.State("saidNah", saidNah);
}

void Dice::Start() {
    startPosition = transform()->localPosition;
    startRotation = transform()->localRotation;
    oldPos = {startPosition.x, startPosition.y};
    faces.clear();
    for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) faces.push_back(sr);
    audioSource = GetComponent<AudioSource>();
    if (Progress::diceOnRightSides) {
        // Solved before: the dice lie as they were left and roll freely from then on.
        if (targetSide)
            if (auto* sr = targetSide->GetComponent<SpriteRenderer>()) firstSide = sr;
        transform()->SetLocalEulerAngles(winRotation);
        avoidLockingCubes = true;
    }
}

void Dice::OnCollisionEnter(const Collision& c) {
    float impulse = c.impulse.magnitude();
    if (revealF <= 0 || impulse == 0 || !std::isfinite(impulse)) return;
    Nurse::Vibrate("selection");
    if (!audioSource || clips.empty()) return;
    audioSource->clip = clips[size_t(Random::Range(0, int(clips.size())))];
    audioSource->volume = Mathf::Clamp01(2 * impulse + 0.2f);
    audioSource->Play();
}

void Dice::Update() {
    if (Lost()) PutBack();
    FollowShadow();
    Vector3 p = transform()->localPosition;
    revealF = Mathf::Clamp01(revealF + kRevealPerUnit * Vector2::Distance({p.x, p.y}, oldPos));
    oldPos = {p.x, p.y};
    ShadeFaces();
    if (!isOnRightSide && !avoidLockingCubes) TryToLock();
}

void Dice::FollowShadow() {
    if (!shadow) return;
    Vector3 at = transform()->position();
    Transform* s = shadow->transform;
    s->SetPosition({at.x + 0.3f, at.y - 0.3f, s->position().z});
    s->SetRotation(Quaternion::Euler(0, 0, transform()->eulerAngles().z));
}

void Dice::ShadeFaces() {
    const Vector3 eye = CameraPosition();
    const float reference = transform()->parent() ? Vector3::Distance(eye, transform()->parent()->position()) : 0;
    for (const Ref<SpriteRenderer>& face : faces) {
        if (!face) continue;
        Transform* t = face->transform();
        Vector3 at = t->position(), out = Outward(t);
        // Within the orders of the close-up's other layers, whatever the distance.
        float nearer = Mathf::Clamp(100 * (Vector3::Distance(eye, at) - reference), -400.0f, 400.0f);
        if (std::isfinite(nearer)) face->sortingOrder = kFaceOrder - int(nearer);
        // Towards the viewer white, edge-on half way, turned away the transparent colour.
        float light = 0.5f * (1 - out.z) + Vector3::Dot(out, kLight);
        Color c = Color::Lerp(transparentColor, Color::white(), Mathf::Clamp01(light));
        if (face.get() != firstSide.get() && revealF < 0.99f) c.a = revealF;
        face->color = c;
        // A convex body: a face looking away from the eye lies behind the others.
        face->SetEnabled(Vector3::Dot(out, at - eye) < 0);
    }
}

bool Dice::TargetFacesViewer() const {
    if (!targetSide) return false;
    Vector3 n = Outward(targetSide->transform);
    float cosine = Mathf::Clamp(-n.z, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg < kLockAngle;
}

bool Dice::InsideBorders() const {
    Vector3 p = transform()->localPosition;
    return std::fabs(p.x) <= borders.x && std::fabs(p.y) <= borders.y;
}

bool Dice::Lost() const {
    Vector3 p = transform()->localPosition;
    if (!Finite(p) || !Finite(transform()->position())) return true;
    if (isOnRightSide) return false;
    return std::fabs(p.x) > borders.x + kLostMargin || std::fabs(p.y) > borders.y + kLostMargin ||
           std::fabs(p.z - startPosition.z) > kLostMargin;
}

void Dice::PutBack() {
    Log::Info("DICE", gameObject()->name + " left the tray and is put back");
    transform()->localPosition = startPosition - Vector3{0, 0, kLift};
    transform()->localRotation = startRotation;
    oldPos = {startPosition.x, startPosition.y};
    if (auto* rb = GetComponent<Rigidbody>()) {
        rb->velocity = {};
        rb->angularVelocity = {};
    }
}

void Dice::TryToLock() {
    if (!TargetFacesViewer()) {
        saidNah = false;
        return;
    }
    if (!InsideBorders()) {
        if (!saidNah) ::Debug("nah");
        saidNah = true;
        return;
    }
    isOnRightSide = true;
    ::Debug("lock cube " + gameObject()->name);
    if (auto* rb = GetComponent<Rigidbody>()) rb->isKinematic = true;
}

std::string Dice::SideUp() const {
    std::string best;
    float most = -2;
    for (const Ref<SpriteRenderer>& face : faces) {
        if (!face) continue;
        float towards = -Outward(face->transform()).z;
        if (towards > most) {
            most = towards;
            best = face->gameObject()->name;
        }
    }
    return best;
}
