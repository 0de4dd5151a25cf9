/*
 * Runs a three-reel slot machine frame by frame. Update reads the lever and the stop buttons,
 * moves each reel through TurnReel and, once no reel spins, asks CheckPrizes whether a winning set
 * of symbols stands on the line. The wTurning flags and wTarget heights carry the state between
 * these steps: PullLever sets the flags, a stop button clears one and stores where that reel
 * settles. Focus takes the power from the saved magnet progress and must run again when this view
 * is back on top, because the magnets can change while another layer covers it.
 */
#include "puzzles/lucky_cat/lucky_cat_script.hpp"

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
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"

REGISTER_COMPONENT(LuckyCatScript, ExecutionOrder::Default);

namespace {
constexpr float kLineTolerance = 0.15f;  // how far a symbol may stand off the line and still count
constexpr float kWrapBelow = -6.5f;      // a symbol below this world y goes round to the top
constexpr int kGlowPeriod = 80;          // frames of one glow pulse while a reel spins

// The first prize counts as handed out whether the poster hangs or is still in the inventory;
// Start then sets the reels on its line and CheckPrizes does not give it again.
bool PosterOut() { return Progress::posterHangs || Progress::CheckInventory("poster"); }

// Every part under `t` (not `t` itself) takes a random size about its own, the white
// cores of the sparks less than the rays.
void FlickerUnder(Transform* t) {
    for (Transform* part : t->children()) {
        // The factor runs from 0.95 to 1.05 for "weiss" and from 0.85 to 1.15 for other parts. It
        // multiplies the current scale, so this relies on the clip setting the scales anew between
        // calls; otherwise the sizes would drift.
        float r = part->gameObject()->name == "weiss" ? 0.05f : 0.15f;
        Vector3 s = part->localScale;
        part->localScale = {s.x * Random::Range(1 - r, 1 + r), s.y * Random::Range(1 - r, 1 + r), 0};
        FlickerUnder(part);
    }
}

void EaseColor(SpriteRenderer* sr, Color to, float t) {
    if (sr) sr->color = Color::Lerp(sr->color, to, t);
}

// For --print-state: each reel's target, whether it spins and the symbol on the line,
// whether the machine has power, and the two prizes as they show.
const bool reportAdded = [] {
    // The lambda around this runs once during static initialization, so the reports exist without
    // any call from the component; the bool only gives it something to initialize.
    Statics::AddReport("LuckyCatScript", [](nlohmann::json& j) {
        j = nullptr;
        auto* cat = World::exists() ? World::current().FindObjectOfType<LuckyCatScript>(false) : nullptr;
        if (!cat) return;
        nlohmann::json reels = nlohmann::json::array();
        for (int i = 0; i < LuckyCatScript::kReels && size_t(i) < cat->w.size(); ++i) {
            GameObject* s = cat->SymbolOnLine(i);
            reels.push_back({{"target", std::round(cat->wTarget[size_t(i)] * 100) / 100},
                             {"spinning", bool(cat->wTurning[size_t(i)])},
                             {"onLine", s ? s->name : ""}});
        }
        j = {{"isOn", cat->isOn},
             {"reels", reels},
             {"posterShows", cat->poster && cat->poster->activeSelf()},
             {"mnbiteShows", cat->mnbite && cat->mnbite->activeInHierarchy()},
             {"sparks", cat->funken && cat->funken->IsPlaying("lucky_funken")}};
    });
    // The room's lucky cat: its crossed-out eyes, as the room restore shows them.
    Statics::AddReport("RoomObjectController.luckyDeadEyes", [](nlohmann::json& j) {
        auto* room = World::exists() ? World::current().FindObjectOfType<RoomObjectController>(true) : nullptr;
        j = room && room->luckyDeadEyes && room->luckyDeadEyes->activeSelf();
    });
    return true;
}();
}  // namespace

void LuckyCatScript::fields(FieldVisitor& f) {
    f("arm", arm);
    f("armAnim", armAnim);
    f("armWobble", armWobble);
    f("wStopper", wStopper);
    f("glowColor", glowColor);
    f("wColor", wColor);
    f("offColor", offColor);
    f("wGlow", wGlow);
    f("wMargin", wMargin);
    f.State("wTarget", wTarget);
    f("w", w);
    f("scrollBg", scrollBg);
    f.State("wTurning", wTurning);
    f.State("turnTimer", turnTimer);
    f("winSegment", winSegment);
    f.State("mnbiteRig", mnbiteRig);
    f("victoryLine", victoryLine);
    f("mnbite", mnbite);
    f("posterWinSegment", posterWinSegment);
    f("poster", poster);
    f("body", body);
    f("funken", funken);
    f.State("inFocus", inFocus);
    f.State("waitedAnotherFuckingFrameForFocus", waitedAnotherFuckingFrameForFocus);
    f.State("isOn", isOn);
    f.State("audioSource", audioSource);
    f("buzzSound", buzzSound);
    f("gameSound", gameSound);
    f("winSound", winSound);
    f("deadEyes", deadEyes);
    f("windowReach", windowReach);
}

float LuckyCatScript::StopTarget(float y, float margin) {
    float a = y - 0.5f * margin;
    return a - std::fmod(a, margin) - 0.1f;  // fmod keeps the sign of a
}

void LuckyCatScript::Start() {
    // Both per-reel lists take the length of w, because TurnReel indexes them by reel number
    // without a check.
    wTarget.resize(w.size(), 0.0f);
    wTurning.assign(w.size(), false);
    for (const Ref<GameObject>& reel : w) {
        if (!reel) continue;
        Transform* t = reel->transform;
        for (int c = 0; c < t->childCount(); ++c) {
            Transform* s = t->GetChild(c);
            // Symbol c hangs c spacings below the reel's origin, so at 1.9 the third child stands
            // at -3.8. TurnReel's wrap by a whole reel length and StopTarget's rounding both
            // depend on this even spacing.
            s->localPosition = {s->localPosition.x, -wMargin * float(c), 0};
        }
    }
    // The reels stand on the line of the last prize won.
    auto moveDown = [&](size_t i, float symbols) {
        if (i >= w.size() || !w[i]) return;
        Transform* t = w[i]->transform;
        // wMargin is measured inside the reel, the reel's position in its parent, so the scale
        // converts between them: at scale 0.5, two symbols of 1.9 are a move of 1.9.
        t->localPosition.y -= symbols * wMargin * t->localScale.x;
    };
    if (Progress::luckySolved) {
        moveDown(1, 1);
        moveDown(2, 3);
    } else if (PosterOut()) {
        for (size_t i = 0; i < w.size(); ++i) moveDown(i, 2);
    }
    // Targets are taken after the shift above. TurnReel eases a resting reel towards its target
    // every frame, so a target left at 0 would drag the reel off the prize line.
    for (size_t i = 0; i < w.size(); ++i)
        if (w[i]) wTarget[i] = w[i]->transform->localPosition.y;

    // The prize stays hidden until it is won, and no longer appears once the hall stairs are
    // unlocked.
    if (mnbite && (Progress::hallStairsUnlocked || !Progress::luckySolved)) mnbite->SetActive(false);
    if (poster) poster->SetActive(false);
    if (mnbite && mnbite->transform->parent()) mnbiteRig = mnbite->transform->parent()->gameObject()->GetComponent<Animation>();
    // A second prize won earlier still lies on the rig, handed out, until the cat takes it.
    if (Progress::luckySolved && mnbiteRig)
        if (mnbiteRig->Play("lucky_win"))
            if (AnimationState* s = (*mnbiteRig)["lucky_win"]) s->JumpToEnd();
    if (funken) funken->gameObject()->SetActive(false);

    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    audioSource->volume = 0;
    Focus();
}

void LuckyCatScript::Focus() {
    // Both flags are needed: magnetsSolved stays set after the first solution, while
    // magnetsSolvedWhenClosed tells how the board was last left.
    isOn = Progress::magnetsSolved && Progress::magnetsSolvedWhenClosed;
    const Color look = isOn ? Color::white() : offColor;
    for (const Ref<GameObject>& reel : w)
        if (reel)
            for (SpriteRenderer* sr : reel->GetComponentsInChildren<SpriteRenderer>(true)) sr->color = look;
    if (scrollBg) scrollBg->color = look;
    if (deadEyes) deadEyes->SetActive(!isOn);
    inFocus = true;
}

void LuckyCatScript::Update() {
    // Re-read the power one frame after this view is the top one again: the magnets'
    // close-up on the second layer writes whether it was left solved as it closes.
    if (!inFocus && Nurse::detailLayer == 1) {
        if (!waitedAnotherFuckingFrameForFocus) {
            waitedAnotherFuckingFrameForFocus = true;
        } else {
            waitedAnotherFuckingFrameForFocus = false;
            Focus();
        }
    } else if (inFocus && Nurse::detailLayer != 1) {
        inFocus = false;
    }

    if (armWobble) armWobble->transform->localScale = {1, 1 + 0.02f * std::sin(0.04f * float(Nurse::time)), 0};

    if (arm && arm->touchPhase == "began") PullLever();
    if (arm && arm->touchPhase == "ended" && armAnim) armAnim->PlayQueued("lucky_release");

    EaseSound();

    // While the poster sticks out and has not been picked up, the lid does not take touches.
    if (body) body->isTouchable = !PosterShows() || Progress::CheckInventory("poster");

    ++turnTimer;
    for (int i = 0; i < int(w.size()); ++i) TurnReel(i);
    if (AnyReelSpins() && turnTimer % 20 == 0) Nurse::Vibrate("rigid");
    // A reel counts as stopped as soon as its button is pressed, though it still eases into place.
    // The check therefore repeats every frame, and the prize comes when the last symbol is within
    // the tolerance.
    if (!AnyReelSpins() && !Progress::luckySolved) CheckPrizes();
}

void LuckyCatScript::PullLever() {
    if (armAnim) armAnim->Play("lucky_pull");
    if (!audioSource) return;
    if (isOn) {
        for (size_t i = 0; i < wTurning.size(); ++i) wTurning[i] = true;
        // Update adds 1 later in the same frame, so the first spinning frame has turnTimer 0 and
        // the glow pulse starts at its beginning.
        turnTimer = -1;
        Nurse::Vibrate("success");
        audioSource->clip = gameSound;
        audioSource->loop = true;
    } else {
        if (funken) {
            funken->gameObject()->SetActive(true);
            funken->Play("lucky_funken");
        }
        audioSource->clip = buzzSound;
        audioSource->loop = false;
    }
    audioSource->pitch = 1;
    audioSource->Play();
}

void LuckyCatScript::EaseSound() {
    if (!audioSource) return;
    // v refers to the source's own volume, so the assignments below change the sound directly.
    float& v = audioSource->volume;
    if (Nurse::detailLayer == 1) {
        // Only the reels' loop is wound down; a buzz or a fanfare goes on rising to full volume
        // although nothing spins.
        if (audioSource->clip != gameSound || AnyReelSpins()) {
            v = Mathf::Lerp(v, 1, 0.2f);
        } else {
            // The reels have stopped: their sound winds down.
            v = Mathf::Lerp(v, 0, 0.15f);
            // The pitch follows the falling volume: at volume 0.85 it is 0.895, and it nears 0.3
            // as the sound dies away. PullLever puts it back to 1.
            audioSource->pitch = Mathf::Lerp(0.3f, 1, v);
        }
    } else {
        v = Mathf::Lerp(v, 0, 0.2f);
    }
}

bool LuckyCatScript::AnyReelSpins() const {
    for (bool b : wTurning)
        if (b) return true;
    return false;
}

void LuckyCatScript::Tint(int reel, Color c) {
    if (size_t(reel) >= w.size() || !w[size_t(reel)]) return;
    for (SpriteRenderer* sr : w[size_t(reel)]->GetComponentsInChildren<SpriteRenderer>(true)) sr->color = c;
}

void LuckyCatScript::TurnReel(int i) {
    GameObject* reel = w[size_t(i)];
    if (!reel) return;
    Transform* t = reel->transform;
    SpriteRenderer* glow = size_t(i) < wGlow.size() ? wGlow[size_t(i)].get() : nullptr;
    if (wTurning[size_t(i)]) {
        // The three reels fall 0.05, 0.06 and 0.07 per frame, so symbols that start level drift
        // apart.
        t->localPosition.y -= 0.05f + 0.01f * float(i);
        // The second remainder keeps the result within 0 to 79 even for a negative timer. Frames 0
        // to 39 pull the glow towards glowColor, 40 to 79 fade it out more slowly, and the reel's
        // tint switches at 40 and back at 0.
        int inPeriod = ((turnTimer % kGlowPeriod) + kGlowPeriod) % kGlowPeriod;
        if (inPeriod < kGlowPeriod / 2) EaseColor(glow, glowColor, 0.5f);
        else EaseColor(glow, Color(1, 1, 1, 0), 0.2f);
        if (inPeriod == kGlowPeriod / 2) Tint(i, wColor);
        if (inPeriod == 0) Tint(i, Color::white());
    } else {
        Vector3 p = t->localPosition;
        t->localPosition = {p.x, Mathf::Lerp(p.y, wTarget[size_t(i)], 0.1f), 0};
    }
    // The reel is endless: a symbol that ran out below comes round at the top.
    const float lineY = victoryLine ? victoryLine->transform->position().y : t->position().y;
    for (int c = 0; c < t->childCount(); ++c) {
        Transform* s = t->GetChild(c);
        // The jump is one whole reel length, which keeps the spacing even: eight symbols at 1.9
        // move one up by 15.2, just above the topmost.
        if (s->position().y < kWrapBelow) s->localPosition.y += float(t->childCount()) * wMargin;
        // Measured after the wrap, so a symbol just sent to the top is judged by its new place.
        bool inWindow = std::fabs(s->position().y - lineY) <= windowReach;
        for (SpriteRenderer* sr : s->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(inWindow);
    }
    ThingScript* stopper = size_t(i) < wStopper.size() ? wStopper[size_t(i)].get() : nullptr;
    // Needing wTurning here keeps a second press from setting a new target for a reel that is
    // already settling. Tint and glow are cleared on stopping because the pulse above runs only
    // during a spin and would leave them as they last were.
    if (stopper && stopper->touchPhase == "began" && wTurning[size_t(i)]) {
        wTurning[size_t(i)] = false;
        wTarget[size_t(i)] = StopTarget(t->localPosition.y, wMargin * t->localScale.x);
        Tint(i, Color::white());
        if (glow) glow->color = Color(1, 1, 1, 0);
    }
}

bool LuckyCatScript::OnLine(const std::vector<Ref<GameObject>>& segment) const {
    // An empty segment must fail here, since the loop below would otherwise pass it and hand out a
    // prize for nothing. A missing symbol in the list fails it too.
    if (!victoryLine || segment.empty()) return false;
    const float lineY = victoryLine->transform->position().y;
    for (const Ref<GameObject>& s : segment)
        if (!s || std::fabs(s->transform->position().y - lineY) > kLineTolerance) return false;
    return true;
}

GameObject* LuckyCatScript::SymbolOnLine(int reel) const {
    if (size_t(reel) >= w.size() || !w[size_t(reel)] || !victoryLine) return nullptr;
    const float lineY = victoryLine->transform->position().y;
    Transform* t = w[size_t(reel)]->transform;
    for (int c = 0; c < t->childCount(); ++c)
        if (std::fabs(t->GetChild(c)->position().y - lineY) <= kLineTolerance) return t->GetChild(c)->gameObject();
    return nullptr;
}

bool LuckyCatScript::PosterShows() const { return poster && poster->activeSelf(); }

void LuckyCatScript::CheckPrizes() {
    auto fanfare = [&] {
        if (!audioSource || !winSound) return;
        // Leaving gameSound also keeps EaseSound from winding the fanfare down.
        audioSource->clip = winSound;
        audioSource->volume = 1;
        audioSource->pitch = 1;
        audioSource->loop = false;
        audioSource->Play();
    };
    if (OnLine(winSegment)) {
        ::Debug("lucky cat: second prize");
        // From here on Update no longer calls CheckPrizes, so this branch runs only once, even
        // though the symbols stay on the line.
        Progress::luckySolved = true;
        Progress::Save();
        if (mnbite && !Progress::hallStairsUnlocked) mnbite->SetActive(true);
        if (mnbiteRig) mnbiteRig->Play("lucky_win");
        fanfare();
    } else if (OnLine(posterWinSegment) && poster && !PosterOut() && !PosterShows()) {
        ::Debug("lucky cat: first prize");
        // An active poster makes PosterShows true, which stops the win from repeating on the next
        // frames while the reels still stand there.
        poster->SetActive(true);
        if (auto* anim = poster->GetComponent<Animation>()) anim->Play("lucky_poster");
        fanfare();
    }
}

void LuckyCatScript::LateUpdate() {
    // The sparks flicker: every third frame each of their parts takes a random size
    // about the one its clip gives it.
    if (!funken || !funken->IsPlaying("lucky_funken") || Nurse::time % 3 != 0) return;
    FlickerUnder(funken->transform());
}
