/*
 * Turns the dragging of crank and sponge into a water level and watches for the moment when the
 * water is high enough with every cockroach near the drain. The level, atWater, links the parts:
 * touches change it, LoadPegel turns it into the shown picture and into theWaterTexture, and the
 * cockroaches walk on that texture in the same frame. Once CheckSolution succeeds, victoryTimer
 * takes the level over from the touches and runs through the closing pictures.
 */
#include "puzzles/sink/spuele_script.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/sink/kakerlake_script.hpp"

// Before the cockroaches, so they run along this frame's water.
REGISTER_COMPONENT(SpueleScript, ExecutionOrder::Default - 1);

namespace {
const char* const kArticle = "rand";
constexpr float kSpongeRest = 0.73f, kSpongeSqueezed = 0.65f;
constexpr float kCrankTurned = 25;

bool Moves(const Ref<ThingScript>& t) { return t && t->touchPhase == "moved"; }
bool Begins(const Ref<ThingScript>& t) { return t && t->touchPhase == "began"; }

void PlayClip(GameObject* o, const char* clip) {
    if (!o) return;
    if (auto* a = o->GetComponent<Animation>()) a->Play(clip);
}

SpueleScript* OpenSink() { return World::exists() ? World::current().FindObjectOfType<SpueleScript>() : nullptr; }

// For --print-state: the level and how far each cockroach is from the drain.
const bool reportsAdded = [] {
    Statics::AddReport("SpueleScript", [](nlohmann::json& j) {
        SpueleScript* sink = OpenSink();
        if (!sink) {
            j = nullptr;
            return;
        }
        nlohmann::json distances = nlohmann::json::array();
        for (const Ref<KakerlakeScript>& k : sink->kakerlaken)
            if (k) distances.push_back(std::round(double(sink->DistanceToDrain(*k)) * 100) / 100);
        j = {{"atWater", sink->atWater}, {"victory", sink->victory}, {"victoryTimer", sink->victoryTimer},
             {"cockroachesToDrain", distances}};
    });
    return true;
}();
}  // namespace

void SpueleScript::fields(FieldVisitor& f) {
    f("sponge", sponge);
    f("crank", crank);
    f("abfluss", abfluss);
    f("key", key);
    f("spritzWasser", spritzWasser);
    f("wasserSprite", wasserSprite);
    f("kakerlaken", kakerlaken);
    f("pegelTexes", pegelTexes);
    f("waterSound", waterSound);
    f("spongeSound", spongeSound);
    f("crankSound", crankSound);
    f.State("atWater", atWater);
    f.State("oldAtWater", oldAtWater);
    f.State("theWaterTexture", theWaterTexture);
    f.State("victoryTimer", victoryTimer);
    f.State("victory", victory);
    f.State("waterSource", waterSource);
    f.State("spongeSource", spongeSource);
    f.State("crankSource", crankSource);
}

// Pads to two digits: level 7 gives "Rand-Becken/07", level 12 "Rand-Becken/12".
std::string SpueleScript::PictureName(int level) {
    std::string digits = std::to_string(level);
    if (digits.size() < 2) digits = "0" + digits;
    return "Rand-Becken/" + digits;
}

void SpueleScript::OnEnable() {
    if (pegelTexes.empty())
        for (int level = 0; level < kLevels; ++level) pegelTexes.push_back(Sprite::Get(PictureName(level)));
    Reset();
    if (victory)
        for (const Ref<KakerlakeScript>& k : kakerlaken)
            if (k) k->gameObject()->SetActive(false);
    // A source that already exists is kept, so opening the sink again adds no second one. Volume
    // starts at 0 because Sounds fades the loops in and CheckSolution sets the crank's own.
    auto source = [this](Ref<AudioSource>& s, AudioClip* clip, bool loop) {
        if (s) return;
        s = gameObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = loop;
        s->volume = 0;
    };
    source(waterSource, waterSound, true);
    source(spongeSource, spongeSound, true);
    source(crankSource, crankSound, false);
}

void SpueleScript::Reset() {
    // Solved is worked out anew from progress at each opening, not from the last run: if neither
    // condition holds, the puzzle starts over with an empty sink.
    victory = Progress::CheckInventory("key") || Progress::spueleDoorsUnlocked;
    if (victory && abfluss) abfluss->gameObject()->SetActive(false);
    if (sponge) sponge->transform()->localScale = {kSpongeRest, kSpongeRest, 1};
    if (crank) crank->transform()->SetLocalEulerAngles({0, 0, 0});
    atWater = 0;
    // Any value other than the level just set will do; it makes LoadPegel load the picture instead
    // of returning early.
    oldAtWater = 123;
    victoryTimer = 0;
    LoadPegel(true);
    if (key) key->gameObject()->SetActive(false);
    for (const Ref<KakerlakeScript>& k : kakerlaken)
        if (k) k->Reset();
}

// Does nothing while the level is unchanged. The closing pictures pass false, so theWaterTexture
// keeps the last map of a playable level.
void SpueleScript::LoadPegel(bool loadTexture) {
    if (atWater == oldAtWater) return;
    if (wasserSprite) wasserSprite->sprite = Sprite::Get(PictureName(atWater));
    if (loadTexture && atWater >= 0 && atWater < int(pegelTexes.size())) theWaterTexture = pegelTexes[size_t(atWater)];
    oldAtWater = atWater;
}

// Compares local positions, so the cockroach and the drain must share a parent. Without a drain
// the distance is huge, and CheckSolution can never pass.
float SpueleScript::DistanceToDrain(const KakerlakeScript& k) const {
    if (!abfluss) return 1e9f;
    Vector3 a = k.transform()->localPosition, b = abfluss->transform()->localPosition;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void SpueleScript::Update() {
    const int t = Nurse::time;
    const bool evenFrame = t % 2 == 0;
    const bool spongeMoves = Moves(sponge), crankMoves = Moves(crank);

    if (sponge) {
        Vector3 s = sponge->transform()->localScale;
        float to = spongeMoves ? kSpongeSqueezed : kSpongeRest;
        float f = spongeMoves ? 0.3f : 0.1f;
        float v = Mathf::Lerp(s.x, to, f);
        sponge->transform()->localScale = {v, v, 1};
        if (spongeMoves && evenFrame && !victory) --atWater;
    }
    if (crank) {
        float z = crank->transform()->localEulerAngles().z;
        // Angles are read as 0 to 360. Mapping 355 to -5 lets the crank swing back through 0
        // instead of nearly a full turn.
        if (z > 180) z -= 360;
        float to = crankMoves ? kCrankTurned : 0.0f;
        crank->transform()->SetLocalEulerAngles({0, 0, Mathf::Lerp(z, to, 0.2f)});
        if (crankMoves && evenFrame && !victory) ++atWater;
    }
    if (spritzWasser) {
        Transform* jet = spritzWasser->transform;
        float s = jet->localScale.x;
        // The level was changed just above and is not clamped yet, so it may be one past the top
        // here; the jet shrinks in that case as well.
        if (crankMoves && atWater < kLevels - 1) {
            float to = 0.7f + 0.03f * std::sin(float(t));
            s = Mathf::Lerp(s, to, 0.2f);
            jet->SetLocalEulerAngles({0, 0, 3 * std::sin(float(t))});
            if (t % 10 == 0) Nurse::Vibrate("light");
        } else {
            s = Mathf::Lerp(s, 0.3f, 0.2f);
        }
        jet->localScale = {s, s, 1};
    }
    if (Begins(abfluss) && !victory) PlayClip(abfluss->gameObject(), "abfluss_ruetteln");

    if (!victory && victoryTimer == 0) CheckSolution();

    // CheckSolution may have just set the timer to 1, and then the closing run begins in this same
    // frame.
    if (victoryTimer == 0) {
        atWater = Mathf::Clamp(atWater, 0, kLevels - 1);
        LoadPegel(true);
    } else {
        if (victoryTimer < 1000000) ++victoryTimer;  // long past the last picture; never overflows
        // The water first stands at the top level: the added part is 0 up to timer 101, 1 at 102
        // and 32 from 164 on, one picture every two frames.
        atWater = kLevels - 1 + int(Mathf::Clamp(0.5f * float(victoryTimer) - 50, 0.0f, 32.0f));
        LoadPegel(false);
    }
    Sounds(crankMoves, spongeMoves);
}

// An empty list or a missing cockroach counts as unsolved. The level is tested with "at least", so
// overfilling does no harm.
void SpueleScript::CheckSolution() {
    if (atWater < kSolvingLevel || kakerlaken.empty()) return;
    for (const Ref<KakerlakeScript>& k : kakerlaken)
        if (!k || DistanceToDrain(*k) > kNearDrain) return;
    ::Debug("victory");
    PhonePartner::iWantToUnlockPurrapedia = kArticle;
    victory = true;
    if (abfluss) {
        PlayClip(abfluss->gameObject(), "abfluss_abschrauben");
        abfluss->SetState(1);
    }
    // This source has been silent since OnEnable, so its volume must be raised before it plays.
    if (crankSource && crankSource->clip) {
        crankSource->volume = 0.6f;
        crankSource->Play();
    }
    // Reset had switched the key off; it is made active before its clip is started.
    if (key) {
        key->gameObject()->SetActive(true);
        PlayClip(key->gameObject(), "key_erscheinen");
    }
    for (const Ref<KakerlakeScript>& k : kakerlaken)
        if (k) k->Hide();
    victoryTimer = 1;
}

// Playing starts only as a touch begins; after that just the volume follows the movement. Nothing
// here stops the loops, they fade out. From silence the water reaches 0.025 in the first frame and
// the sponge 0.1, and a full or an empty sink silences them even while the finger moves.
void SpueleScript::Sounds(bool crankMoves, bool spongeMoves) {
    if (waterSource) {
        if (Begins(crank) && waterSource->clip) waterSource->Play();
        bool running = crankMoves && atWater < kLevels - 1;
        waterSource->volume = Mathf::Lerp(waterSource->volume, running ? 0.5f : 0.0f, running ? 0.05f : 0.1f);
    }
    if (spongeSource) {
        if (Begins(sponge) && spongeSource->clip) spongeSource->Play();
        bool squeezing = spongeMoves && atWater > 0;
        spongeSource->volume = Mathf::Lerp(spongeSource->volume, squeezing ? 1.0f : 0.0f, squeezing ? 0.1f : 0.2f);
    }
}
