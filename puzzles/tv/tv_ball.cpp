/*
 * Switches the ball between particle and wave by a countdown run in FixedUpdate, and puts it back
 * on the authored track when it leaves a contact. The collider's isTrigger flag is the one record
 * of which form it has. Both exit callbacks go through Leave, which reports, plays a sound and,
 * while onTrack holds, runs CheckTrack. FixedUpdate stores oldPos last, because WaveStep needs the
 * previous step's position to find the flight direction.
 */
#include "puzzles/tv/tv_ball.hpp"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/debugger.hpp"
#include "persistence/execution_order.hpp"

REGISTER_COMPONENT(TvBall, ExecutionOrder::Default);

// The track belongs to the layout of the triangles in Details/TV.json: each exit
// position lies on the triangle the ball just bounced off, each velocity points at
// the next triangle of the solution, the last one into the goal.
const TvBall::TrackStep TvBall::kTrack[6] = {
    {"", "f", 0, {0.84f, 2.88f}, {-4.4964f, 0.1152f}},
    {"f", "h", 0, {2.4304f, -1.7587f}, {-3.744f, 2.2913f}},
    {"h", "a", 25, {-2.9951f, -0.1713f}, {2.0664f, -2.0069f}},
    {"a", "j", -8, {2.2383f, 1.9975f}, {-3.2353f, -2.2353f}},
    {"j", "b", 0, {-2.6359f, -1.4325f}, {1.673f, 2.1819f}},
    {"b", "g", 4, {3.0742f, -0.1687f}, {-1.5252f, 0.3702f}},
};

namespace {
constexpr int kParticleToWave = -3;  // a particle becomes a wave 3 steps after a slit
constexpr int kWaveToParticle = -5;  // a wave becomes a particle 5 steps after one
constexpr int kTrailCopies = 10;
constexpr float kWiggle = 0.7f;
constexpr float kWiggleRate = 0.31f;

void Say(const std::string& line) {
    Log::Debug("TV", line);
    Debugger::Write(line);
}

std::string Fixed4(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", double(v));
    return buf;
}

const std::string& NameOf(Collider2D* c) {
    // Gives callers a lasting string to refer to when there is no collider or object.
    static const std::string none;
    return c && c->gameObject() ? c->gameObject()->name : none;
}
}  // namespace

void TvBall::fields(FieldVisitor& f) {
    f("collider", collider);
    f("countdownToChange", countdownToChange);
    f("waveTime", waveTime);
    f("dot", dot);
    f("waveDot", waveDot);
    f("oldPos", oldPos);
    f("oldWaveDotPos", oldWaveDotPos);
    f("rb", rb);
    f("lastContact", lastContact);
    f("onTrack", onTrack);
    f("buppSound", buppSound);
    f("swooshSound", swooshSound);
    f.State("audioSource", audioSource);
}

void TvBall::Awake() {
    // A collider or body assigned in the scene is kept; the lookup only fills gaps.
    if (!collider) collider = gameObject()->GetComponent<CircleCollider2D>();
    if (!rb) rb = gameObject()->GetComponent<Rigidbody2D>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    if (!audioSource) {
        audioSource = gameObject()->AddComponent<AudioSource>();
        audioSource->playOnAwake = false;
    }
    oldPos = {transform()->localPosition.x, transform()->localPosition.y};
}

bool TvBall::isWave() const { return collider && collider->isTrigger; }

void TvBall::Play(AudioClip* clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void TvBall::OnTriggerEnter2D(Collider2D* other) {
    const std::string& n = NameOf(other);
    if (n == "spalt") {
        Say("spalt");
        // Touching another slit before the change starts the countdown afresh, for the form the
        // ball has at that moment.
        countdownToChange = isWave() ? kWaveToParticle : kParticleToWave;
        Play(swooshSound);
    } else if (n == "goal spalt") {
        Say("goal");
    }
}

void TvBall::OnTriggerExit2D(Collider2D* other) { Leave(other); }
void TvBall::OnCollisionExit2D(const Collision2D& c) { Leave(c.collider); }

void TvBall::Leave(Collider2D* other) {
    if (!other) return;
    const std::string& n = NameOf(other);
    Vector2 v = rb ? rb->velocity : Vector2{};
    Vector3 p = transform()->localPosition;
    // Reported before CheckTrack overwrites velocity and position, so the log shows what the
    // physics itself produced.
    Say(n + " " + Fixed4(v.x) + " " + Fixed4(v.y) + " " + Fixed4(p.x) + " " + Fixed4(p.y) + " " +
        (onTrack ? "True" : "False"));
    Play(buppSound);
    if (onTrack) CheckTrack(n, other->transform()->localEulerAngles().z);
}

void TvBall::CheckTrack(const std::string& contactName, float contactAngle) {
    const TrackStep* step = nullptr;
    // Order, name and angle must all fit. The first exit has to be from "f" within a degree of 0,
    // where 359.5 also passes because DeltaAngle wraps. No two legs share the same pair of
    // contacts, so at most one matches.
    for (const TrackStep& s : kTrack)
        if (lastContact == s.after && contactName == s.contact &&
            std::fabs(Mathf::DeltaAngle(contactAngle, s.angle)) < kAngleTolerance)
            step = &s;
    if (step) {
        Say("correct physics " + contactName);
        if (rb) rb->velocity = step->velocity;
        transform()->localPosition = {step->position.x, step->position.y, 0};
    } else {
        Say("no correction " + contactName);
        // Nothing here sets it back to true: after one wrong exit this ball flies by plain
        // physics.
        onTrack = false;
    }
    lastContact = contactName;
}

void TvBall::Change() {
    if (collider) collider->isTrigger = !collider->isTrigger;
    // Read after the flip, so the dots show the new form.
    bool wave = isWave();
    if (dot) dot->gameObject()->SetActive(!wave);
    if (waveDot) waveDot->gameObject()->SetActive(wave);
    oldWaveDotPos = {};
    waveTime = 0;
}

void TvBall::FixedUpdate() {
    ++waveTime;
    // The old value is tested: from -3 the steps see -3, -2 and -1, so the change comes on the
    // third. Counting on above zero triggers nothing.
    int before = countdownToChange++;
    if (before == -1) Change();
    WaveStep();
    oldPos = {transform()->localPosition.x, transform()->localPosition.y};
}

void TvBall::WaveStep() {
    if (!waveDot || !waveDot->gameObject()->activeInHierarchy()) return;
    Vector3 here = transform()->localPosition;
    float a = std::atan2(oldPos.y - here.y, oldPos.x - here.x);
    float w = kWiggle * std::sin(kWiggleRate * float(waveTime));
    Transform* wt = waveDot->transform();
    // Offset at right angles to the flight: for a ball flying right, a is 180 degrees and the dot
    // moves only up and down.
    wt->localPosition = {w * std::sin(a), -w * std::cos(a), 0};
    Vector3 now = wt->position();
    // Zero means there is no previous spot yet, so a new wave's trail is not joined to where the
    // last one ended.
    if (!(oldWaveDotPos == Vector3{})) {
        Transform* parent = transform()->parent();
        Vector3 worldScale = wt->lossyScale();
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        auto safeDiv = [](float a_, float b) { return std::fabs(b) > 1e-6f ? a_ / b : a_; };
        // The copies hang under the ball's parent so that they stay behind. Dividing by its scale
        // keeps the dot's size in the world; a scale near zero is not divided by.
        Vector3 local{safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z)};
        for (int k = 0; k < kTrailCopies; ++k) {
            GameObject* copy = Instantiate(waveDot->gameObject(), parent);
            copy->name = "clone";
            // The copies sit at 0, 1/11 up to 9/11 of the way, short of the live dot itself.
            float t = float(k) / float(kTrailCopies + 1);
            copy->transform->SetPosition(oldWaveDotPos + (now - oldWaveDotPos) * t);
            copy->transform->localScale = local;
        }
    }
    oldWaveDotPos = now;
}
