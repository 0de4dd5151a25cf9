/*
 * Each frame this turns a tap on the flap into a trip of the cat, ends the trip when its clip is
 * over, and drives the neon once Progress::hallStairsUnlocked is set. TapFlap starts a clip and
 * takes the cat partner away by clearing its available flag; CatComesBack reads that same flag to
 * notice that a trip is still to be finished. Neon builds the light up through neonF, which runs
 * from 0 to 1 and decides the flicker odds and the line stage. FlickerTheE then unsettles one
 * letter and its sound for as long as the neon runs.
 */
#include "puzzles/catflap/katzenklappe_script.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(KatzenklappeScript, 0);

namespace {
const std::string kPlayed = ".2";

void Show(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// The neon's object carries the lit line and its planks, so the whole neon comes and goes.
void Light(SpriteRenderer* sr, bool lit) {
    if (sr) Show(sr->gameObject(), lit);
}
bool Lit(const SpriteRenderer* sr) { return sr && sr->gameObject()->activeSelf(); }

// The exact comparison works because FlickerTheE sets either Color::white() or an alpha of about
// 0.4 at most, so a flickering E cannot pass for a steady one.
bool IsPlainWhite(const Color& c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

KatzenklappeScript* OpenFlap() {
    return World::exists() ? World::current().FindObjectOfType<KatzenklappeScript>() : nullptr;
}

// For --print-state: how far the neon has come on, which line stage shows, and whether
// the cat is on its way through the flap.
const bool reportsAdded = [] {
    // The lambda runs when a report is asked for, not at registration, so it looks the flap up
    // afresh and reports null when there is none.
    Statics::AddReport("KatzenklappeScript", [](nlohmann::json& j) {
        KatzenklappeScript* flap = OpenFlap();
        if (!flap) {
            j = nullptr;
            return;
        }
        j = {{"neonF", flap->neonF},
             {"neonShown", Lit(flap->neon)},
             {"stage", flap->ShownStage()},
             {"slotFilled", flap->einsetzDingVoll && flap->einsetzDingVoll->activeSelf()},
             {"crawling", flap->Crawling()},
             {"cameBackFlat", flap->cameBackFlat},
             {"catAvailable", Nurse::catScript() ? nlohmann::json(Nurse::catScript()->available) : nlohmann::json()}};
    });
    return true;
}();
}  // namespace

void KatzenklappeScript::fields(FieldVisitor& f) {
    f.State("nurse", nurse);
    f("unlit", unlit);
    f("neon", neon);
    f("neonE", neonE);
    f.State("neonF", neonF);
    f("linePhases", linePhases);
    f("poofs", poofs);
    f("klappe", klappe);
    f("krabbelKatze", krabbelKatze);
    f("flatKatze", flatKatze);
    f("einsetzDingLeer", einsetzDingLeer);
    f("einsetzDingVoll", einsetzDingVoll);
    f("toComputerThing", toComputerThing);
    f("doesBlorpSuck", doesBlorpSuck);
    f.State("audioSource", audioSource);
    f("stepsAudioWin", stepsAudioWin);
    f("stepsAudioLose", stepsAudioLose);
    f.State("neonStruggleAudio", neonStruggleAudio);
    f("neonAudio", neonAudio);
    f.State("climbing", climbing);
    f.State("cameBackFlat", cameBackFlat);
}

void KatzenklappeScript::Start() {
    // Passing true lets the search find the Nurse on an inactive object too.
    nurse = World::current().FindObjectOfType<Nurse>(true);
    Light(neon, false);
    Light(neonE, false);
    if (Progress::hallStairsUnlocked) {
        // Opened again later: the neon is on in full, the lump sits in its frame.
        neonF = 1;
        // Neon() swaps these two only while neonF is 0, so a flap that starts with neonF at 1 has
        // to swap them here.
        Show(einsetzDingLeer, false);
        Show(einsetzDingVoll, true);
    }
    // Looked up before the second AudioSource is added below, so it can only be the one that was
    // already on the object. That one carries the struggling sound; the added one plays the steps.
    neonStruggleAudio = GetComponent<AudioSource>();
    if (neonStruggleAudio) neonStruggleAudio->volume = 0;
    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    if (neonAudio) neonAudio->volume = 0;
}

bool KatzenklappeScript::Crawling() const {
    if (!krabbelKatze) return false;
    // Checks four names in all, each clip with and without the suffix, and stops at the first that
    // plays.
    for (const std::string* clip : {&kFail, &kClimb})
        if (krabbelKatze->IsPlaying(*clip) || krabbelKatze->IsPlaying(*clip + kPlayed)) return true;
    return false;
}

int KatzenklappeScript::ShownStage() const {
    for (size_t k = 0; k < linePhases.size(); ++k)
        if (linePhases[k] && linePhases[k]->activeSelf()) return int(k);
    return -1;
}

void KatzenklappeScript::Update() {
    // A tap during a trip is ignored, otherwise the running clip would be started over. TapFlap
    // comes before CatComesBack, so a trip begun in this frame is already seen there.
    if (klappe && klappe->touchPhase == "ended" && !Crawling()) TapFlap();
    CatComesBack();
    if (Progress::hallStairsUnlocked) Neon();
}

void KatzenklappeScript::TapFlap() {
    CatPartner* cat = Nurse::catScript();
    if (cat) cat->Hide();
    if (!Progress::hallStairsUnlocked) {
        if (audioSource && stepsAudioLose) {
            audioSource->clip = stepsAudioLose;
            audioSource->Play();
        }
        if (krabbelKatze) krabbelKatze->Play(kFail + kPlayed);
        // This marks the trip as open: CatComesBack does its work only when it finds the cat
        // unavailable with no clip left to wait for.
        if (cat) cat->available = false;
        // The poof waits under the flattened cat, which the clip brings out of the flap.
        if (nurse && nurse->lePoof && flatKatze) {
            GameObject* poof = Instantiate(nurse->lePoof, flatKatze->transform, false);
            poof->transform->localPosition = {0, 0, 0};
            poof->SetActive(true);
        }
    } else if (doesBlorpSuck) {
        if (audioSource && stepsAudioWin) {
            audioSource->clip = stepsAudioWin;
            audioSource->Play();
        }
        if (krabbelKatze) krabbelKatze->Play(kClimb + kPlayed);
        if (cat) cat->available = false;
        // Noted at the tap, because the stairs may be unlocked while a cat is still crawling in,
        // and the unlock alone would then not tell which way it went.
        climbing = true;
    }
}

void KatzenklappeScript::CatComesBack() {
    CatPartner* cat = Nurse::catScript();
    if (!cat) return;
    const bool onItsWay = krabbelKatze && (krabbelKatze->IsPlaying(kFail + kPlayed) || krabbelKatze->IsPlaying(kClimb + kPlayed));
    // The trip stays open only while layer 1 is up and a clip plays. Leaving that layer ends it
    // just as the end of the clip does.
    if (Nurse::detailLayer == 1 && onItsWay) {
        cat->available = false;
        return;
    }
    // Lets the part below run once per trip, since available is set again right after.
    if (cat->available) return;
    cat->available = true;
    // Only a cat that went up the stairs arrives at the computer: one that crawled in while
    // they were missing comes back flat, even when the lump went in while it was inside.
    if (Progress::hallStairsUnlocked && climbing) {
        climbing = false;
        if (nurse && toComputerThing) nurse->ShowDetail(toComputerThing, 2);
    } else {
        ++cameBackFlat;
        if (Nurse::catAlwaysThere) cat->Show();
    }
}

void KatzenklappeScript::Neon() {
    // True only on the first frame after an unlock during this opening; the line below moves neonF
    // off 0 for good.
    if (neonF == 0) {
        Show(einsetzDingLeer, false);
        Show(einsetzDingVoll, true);
    }
    // One step per frame. The snap to 1 uses a quarter step, about 0.0017, as its margin: after
    // 149 steps about 0.0067 is still left, so it cannot fire a frame early.
    neonF = std::min(1.0f, neonF + 1.0f / float(kNeonFrames));
    // 150 steps of 1/150 add up to a hair below 1 in floats: the neon is full on the 150th.
    if (1 - neonF < 0.25f / float(kNeonFrames)) neonF = 1;
    if (unlit && unlit->state != 1) unlit->SetState(1);

    if (Nurse::time % 3 == 0) {
        // The chance is in percent: at neonF 0.5 a roll below 50 lights the sign. The neon and its
        // E roll separately, so one can be lit without the other.
        const float chance = 100 * neonF;
        Light(neon, float(Random::Range(0, 100)) < chance);
        Light(neonE, float(Random::Range(0, 100)) < chance);
        const int stages = int(linePhases.size());
        // With 5 stages, neonF 0.5 gives stage 2. At neonF 1 the result equals the number of
        // stages, so none is shown and the full neon stands alone.
        const int k = int(neonF * float(stages));
        // The poof belongs to the moment a stage first comes on, so this must look at activeSelf
        // before the loop below hides every stage. Stage k uses poof k - 1, and stage 0 has none.
        if (k >= 1 && k < stages && linePhases[size_t(k)] && !linePhases[size_t(k)]->activeSelf() &&
            size_t(k - 1) < poofs.size())
            Show(poofs[size_t(k - 1)], true);
        for (const Ref<GameObject>& stage : linePhases) Show(stage, false);
        if (k < stages) Show(linePhases[size_t(k)], true);
    }
    if (Nurse::time % 10 == 0) FlickerTheE();
    // The 30th power keeps the sine term near 0 except close to its peaks, so the alpha stays near
    // 1 and dips briefly to 0.85 about every 105 ticks.
    if (neon) neon->color = Color(1, 1, 1, 1 - 0.15f * std::pow(std::sin(0.03f * float(Nurse::time)), 30.0f));
    if (neonAudio) neonAudio->volume = Mathf::Lerp(neonAudio->volume, Nurse::detailLayer == 1 ? 0.6f : 0.0f, 0.1f);
}

void KatzenklappeScript::FlickerTheE() {
    if (!neonE) return;
    bool flicker = false;
    if (Nurse::detailLayer == 1) {
        // A steady E begins to flicker in about one check of five, and a flickering one goes on in
        // about two of three, so the flicker comes in short runs instead of single blinks.
        const int chance = IsPlainWhite(neonE->color) ? 60 : 200;
        flicker = Random::Range(0, 300) < chance;
    }
    if (flicker) {
        neonE->color = Color(1, 1, 1, Random::Range(0.0f, 0.4f));
        // The sound rises by 0.3 of the remaining gap per check, from 0 to 0.18 and then 0.306,
        // and falls by half per check once the E is steady.
        if (neonStruggleAudio) neonStruggleAudio->volume = Mathf::Lerp(neonStruggleAudio->volume, 0.6f, 0.3f);
    } else {
        neonE->color = Color::white();
        if (neonStruggleAudio) neonStruggleAudio->volume = Mathf::Lerp(neonStruggleAudio->volume, 0.0f, 0.5f);
    }
}
