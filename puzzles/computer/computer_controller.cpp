/*
 * Runs a close-up computer through four screen phases: typing the password (0), closing popups
 * (1), ordering on the shop page (2) and the finished order (3). Keys turns touches or mouse
 * clicks into key presses, which add asterisks; PasswordCheck judges them a while after the last
 * release by looking at the sprite then on show. ScreenPhase moves the later phases on, using the
 * cursor object as the pointer. phaseTimer counts frames for whichever phase is running and is set
 * to 0 at each change made during play. Start skips ahead when Progress says the hammer has been
 * bought, and OnDisable restores the darkness that Start switched off.
 */
#include "puzzles/computer/computer_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(ComputerController, 0);

namespace {
constexpr float kEase = 0.15f;
// Keys sets passwordTimer to 1 on a release and PasswordCheck raises it to 2 in that same frame,
// which leaves 38 more frames to reach 40.
constexpr int kCheckAt = 40;        // 38 frames after the last release
constexpr int kErrorGoneAt = 200;   // the error sign stays 160 frames
constexpr float kKeyTravel = 0.25f;
// Added to or taken from appearF per frame: 50 frames for the full way in, 20 for the way out.
constexpr float kAppearIn = 0.02f, kAppearOut = 0.05f;

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

Vector2 Local2(GameObject* o) {
    Vector3 p = o->transform->localPosition;
    return {p.x, p.y};
}

// Smoothstep: slow at both ends, 0.25 gives about 0.16 and 0.5 gives 0.5. Input outside 0 to 1 is
// clamped, which PeekingCat makes use of.
float SmoothWeight(float u) {
    u = Mathf::Clamp01(u);
    return u * u * (3 - 2 * u);
}

const bool reportsRegistered = [] {
    // The open computer's state, when one is open.
    Statics::AddReport("ComputerController.atScreenPhase", [](nlohmann::json& j) {
        auto* c = World::current().FindObjectOfType<ComputerController>();
        j = c ? nlohmann::json(c->atScreenPhase) : nlohmann::json();
    });
    Statics::AddReport("ComputerController.atAsterisk", [](nlohmann::json& j) {
        auto* c = World::current().FindObjectOfType<ComputerController>();
        j = c ? nlohmann::json(c->atAsterisk) : nlohmann::json();
    });
    // Kept only while the game runs, so the save does not show it.
    Statics::AddReport("Computer.didHammerDrop", [](nlohmann::json& j) { j = Progress::didHammerDrop; });
    return true;
}();
}  // namespace

void ComputerController::fields(FieldVisitor& f) {
    f("rotateGroup", rotateGroup);
    f("glow", glow);
    f("catHead", catHead);
    f.State("originalCatHead", originalCatHead);
    f("catPaw", catPaw);
    f("brain", brain);
    f("cursor", cursor);
    f("mouse", mouse);
    f("mouseCable", mouseCable);
    f("mousePaw", mousePaw);
    f.State("mouseStart", mouseStart);
    f.State("mouseCableStart", mouseCableStart);
    f.State("mousePawStart", mousePawStart);
    f.State("mouseCableScale", mouseCableScale);
    f("button", button);
    f.State("buttonPos", buttonPos);
    f.State("buttonPressed", buttonPressed);
    f.State("audioSource", audioSource);
    f("btnSoundOn", btnSoundOn);
    f("btnSoundOff", btnSoundOff);
    f.State("atScreenPhase", atScreenPhase);
    f.State("atAsterisk", atAsterisk);
    f.State("passwordTimer", passwordTimer);
    f.State("phaseTimer", phaseTimer);
    f.State("isPasswordAtOnce", isPasswordAtOnce);
    f("passwordError", passwordError);
    f("passwordField", passwordField);
    f("passwordSprite", passwordSprite);
    f("spriteTextCursor", spriteTextCursor);
    f("spriteAsterisk1", spriteAsterisk1);
    f("spriteAsterisk2bad", spriteAsterisk2bad);
    f("spriteAsterisk3bad", spriteAsterisk3bad);
    f("spriteAsterisk4bad", spriteAsterisk4bad);
    f("spriteAsterisk2good", spriteAsterisk2good);
    f("spriteAsterisk3good", spriteAsterisk3good);
    f("spriteAsterisk4good", spriteAsterisk4good);
    f("popups", popups);
    f("amazon", amazon);
    f("amazonWhite", amazonWhite);
    f("amazonLoading", amazonLoading);
    f("amazonThanks", amazonThanks);
    f("amazonBtnFrom", amazonBtnFrom);
    f("amazonBtnTo", amazonBtnTo);
    f.State("appearF", appearF);
    f.State("nurse", nurse);
    f.State("wasDarknessActive", wasDarknessActive);
    f("spaceKeyNote", spaceKeyNote);
}

void ComputerController::Start() {
    nurse = World::current().FindObjectOfType<Nurse>(true);
    // The view opens on either close-up layer: its drawing goes into that layer's sort layer.
    if (gameObject()->layer == 9) {
        // Inactive children are included, since popups, error sign and shop pages may still be
        // hidden now and must sort correctly once shown.
        for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->sortingLayerName = "Detail2";
        for (TextView* tv : gameObject()->GetComponentsInChildren<TextView>(true)) tv->sortingLayerName = "Detail2";
    }
    // The note is for players without touch: holding space does for them what several fingers do
    // on a touch screen, see SearchClosestBtn.
    Show(spaceKeyNote, !Input::touchSupported);
    if (auto* cat = Partners::Get<CatPartner>(); cat && cat->liveHeadObject()) originalCatHead = cat->liveHeadObject();

    if (rotateGroup && Nurse::iPadOne <= 0) rotateGroup->transform->SetLocalEulerAngles({0, 0, 0});
    // A tablet reads the order button's corners the other way up. The corners are placed
    // for an upright screen; while the screen is not turned over they swap their heights,
    // so the button stays where it is drawn.
    if (Nurse::iPadOne > 0 && amazonBtnFrom && amazonBtnTo) {
        // Turns the group's up direction into world space; a positive y means the screen is not
        // turned over. Without a group it counts as upright.
        bool upright = !rotateGroup || rotateGroup->transform->TransformDirection(Vector3{0, 1, 0}).y > 0;
        Vector3 from = amazonBtnFrom->transform->localPosition, to = amazonBtnTo->transform->localPosition;
        // Swaps only when from is the lower corner, so heights of -1 and 1 become 1 and -1. On a
        // turned-over screen the rotation already reverses them in world space. Either way from
        // ends up above to, which is the order the order button's test expects when iPadOne is
        // above 0.
        if (upright && from.y < to.y) {
            std::swap(from.y, to.y);
            amazonBtnFrom->transform->localPosition = from;
            amazonBtnTo->transform->localPosition = to;
        }
    }

    // The resting places are read once, before Update moves anything. PointerAndMouse sets
    // positions from them anew each frame, so no drift can build up.
    if (mouse) mouseStart = Local2(mouse);
    if (mouseCable) {
        mouseCableStart = Local2(mouseCable);
        mouseCableScale = mouseCable->transform->localScale.x;
    }
    if (mousePaw) mousePawStart = Local2(mousePaw);
    // buttonPos and buttonPressed run parallel to button and share its indices. An unset button
    // keeps a zero position, and SearchClosestBtn never returns its index.
    buttonPos.assign(button.size(), Vector2{});
    buttonPressed.assign(button.size(), false);
    for (size_t i = 0; i < button.size(); ++i)
        if (button[i]) buttonPos[i] = Local2(button[i]->gameObject());

    Show(passwordError, false);
    // After an earlier purchase the password and popups are skipped. The shop page is open for an
    // order again unless didHammerDrop is set, in which case the thanks page is shown at once.
    if (Progress::hasBoughtHammer) {
        atScreenPhase = 2;
        Show(passwordField, false);
        Show(amazon, true);
        if (Progress::didHammerDrop) {
            atScreenPhase = 3;
            Show(amazonWhite, true);
            Show(amazonThanks, true);
        }
    }

    // The darkness is hidden while the computer is open. Its former state is remembered, because
    // OnDisable must put back what was there and not simply switch it on.
    if (nurse && nurse->darknessMain) {
        wasDarknessActive = nurse->darknessMain->activeSelf();
        nurse->darknessMain->SetActive(false);
    }
    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    // Set last, so OnDisable hands things back only after Start has recorded them.
    started_ = true;
}

void ComputerController::OnDisable() {
    if (!started_) return;  // a template that never opened has nothing to hand back
    if (Progress::hasBoughtHammer) PhonePartner::iWantToUnlockPurrapedia = "quanten computer";
    if (nurse && nurse->darknessMain) nurse->darknessMain->SetActive(wasDarknessActive);
}

// The order matters. Keys runs before PasswordCheck so that a release starts the count in the same
// frame, and PasswordCheck advances phaseTimer before ScreenPhase compares it with fixed frame
// numbers.
void ComputerController::Update() {
    int t = Nurse::time;
    Looks(t);
    PeekingCat();
    PointerAndMouse();
    Keys();
    PasswordCheck();
    ScreenPhase(t);
}

void ComputerController::Looks(int t) {
    float ft = float(t);
    // The waves run at different speeds so the glow does not repeat in an obvious beat. Red stays
    // within 0.7 to 1, green within 0.9 to 1 and alpha within 0.6 to 0.8.
    if (glow)
        glow->color = Color(0.85f + 0.15f * std::sin(0.04f * ft), 0.95f + 0.05f * std::sin(0.03f * ft), 1,
                            0.7f + 0.1f * std::sin(0.05f * ft));
    // Flat pictures: the depth scale stays 1 so the transform keeps an inverse.
    if (brain) brain->transform->localScale = {0.98f + 0.03f * std::sin(0.02f * ft), 0.98f + 0.02f * std::sin(0.05f * ft), 1};
}

void ComputerController::PeekingCat() {
    appearF = Mathf::Clamp01(appearF + (Nurse::detailLayer == 2 ? kAppearIn : -kAppearOut));
    // The factor 1.3 brings the weight to 1 once appearF passes about 0.77, so the cat is in place
    // after some 39 of the 50 frames. On the way out it holds still for a few frames before
    // sliding off.
    float w = SmoothWeight(1.3f * appearF);
    bool shown = appearF > 0;
    if (catHead) {
        Show(catHead, shown);
        // The head copies the pose of the cat partner's live head, so it goes on moving with it.
        // At weight 0 it sits 4 units lower, and without a live head it is placed around the
        // origin.
        Vector3 live = originalCatHead ? originalCatHead->transform->localPosition : Vector3{};
        if (originalCatHead) catHead->transform->localRotation = originalCatHead->transform->localRotation;
        catHead->transform->localPosition = {live.x, live.y - 4 * (1 - w), 0};
    }
    if (catPaw) {
        Show(catPaw, shown);
        catPaw->transform->localPosition = {3 * (1 - w), 0, 0};
    }
}

void ComputerController::PointerAndMouse() {
    if (!cursor) return;
    Transform* c = cursor->transform();
    Vector3 p = c->localPosition;
    float cx = Mathf::Clamp(p.x, -2.2f, 1.8f), cy = Mathf::Clamp(p.y, -2.5f, 2.6f);
    // The clamped position is written back to the cursor, so PointerWorld also reports a tip that
    // is kept within the screen.
    c->localPosition = {cx, cy, 0};
    // Mouse, cable and paw all move by the same 0.3 of the pointer's way and so stay together: the
    // pointer at x 1.8 shifts them by 0.54.
    Vector2 follow{0.3f * cx, 0.3f * cy};
    if (mouse) mouse->transform->localPosition = {mouseStart.x + follow.x, mouseStart.y + follow.y, 0};
    if (mouseCable) {
        Transform* k = mouseCable->transform;
        k->localPosition = {mouseCableStart.x + follow.x, mouseCableStart.y + follow.y, 0};
        k->SetLocalEulerAngles({0, 0, 90 + 5 * cy});
        // The cable's length follows the pointer sideways: the factor is about 1.06 at x 1.8 and
        // 0.78 at x -2.2. Both axes start from the x scale read in Start.
        k->localScale = {mouseCableScale, mouseCableScale * (0.93f + 0.07f * cx), 1};
    }
    if (mousePaw) {
        Transform* k = mousePaw->transform;
        k->localPosition = {mousePawStart.x + follow.x, mousePawStart.y + follow.y, 0};
        k->SetLocalEulerAngles({0, 0, -2 * cy});
    }
}

void ComputerController::Keys() {
    bool anyEnded = false;
    if (Input::touchSupported) {
        // Rebuilt each frame from the touches that are not over, so a finger that lifts is
        // forgotten and its id can press again later.
        std::vector<int> stillDown;
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch touch = Input::GetTouch(i);
            bool known = std::find(fingersDown_.begin(), fingersDown_.end(), touch.fingerId) != fingersDown_.end();
            bool over = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            // A finger already in fingersDown_ does not press twice, even if its touch is still
            // reported as Began in a following frame.
            if (touch.phase == TouchPhase::Began && !known) PressAt(touch.position, true);
            if (over) {
                ReleaseAt(touch.position);
                anyEnded = true;
            } else {
                stillDown.push_back(touch.fingerId);
            }
        }
        fingersDown_ = stillDown;
    } else {
        Vector3 m = Input::mousePosition();
        // Press and release are tested separately, so a click that begins and ends within one
        // frame does both, in that order.
        if (Input::GetMouseButtonDown(0)) PressAt({m.x, m.y}, false);
        if (Input::GetMouseButtonUp(0)) {
            ReleaseAt({m.x, m.y});
            anyEnded = true;
        }
    }
    // Any release restarts the wait, on a key or not. While the error sign is up the timer is left
    // alone, otherwise each tap would make the sign stay longer.
    if (anyEnded && !(passwordError && passwordError->activeSelf())) passwordTimer = 1;
}

void ComputerController::PressAt(Vector2 screenPos, bool haptic) {
    // The search also sets isPasswordAtOnce, which AddPasswordDigit reads further down, so the
    // search has to come first.
    int i = SearchClosestBtn(screenPos, false);
    if (i < 0) return;
    if (haptic) Nurse::Vibrate("selection");
    // Set from the resting place and not added to the current position, so repeated presses cannot
    // push a key further and further.
    button[size_t(i)]->transform()->localPosition = {buttonPos[size_t(i)].x + kKeyTravel, buttonPos[size_t(i)].y, 0};
    buttonPressed[size_t(i)] = true;
    AddPasswordDigit();
    if (audioSource && btnSoundOn) audioSource->PlayOneShot(btnSoundOn);
}

void ComputerController::ReleaseAt(Vector2 screenPos) {
    // Looks for the nearest key that is down, not the nearest key. A finger that slid away before
    // lifting still lets its key come up.
    int i = SearchClosestBtn(screenPos, true);
    if (i < 0) return;
    button[size_t(i)]->transform()->localPosition = {buttonPos[size_t(i)].x, buttonPos[size_t(i)].y, 0};
    buttonPressed[size_t(i)] = false;
    if (audioSource && btnSoundOff) audioSource->PlayOneShot(btnSoundOff);
}

// An unset sprite matches nothing, so it cannot be confused with a renderer that has no sprite
// either.
bool ComputerController::Shows(const Sprite* s) const { return s && passwordSprite && passwordSprite->sprite == s; }

bool ComputerController::ShowsBad() const {
    return Shows(spriteAsterisk2bad) || Shows(spriteAsterisk3bad) || Shows(spriteAsterisk4bad);
}

int ComputerController::SearchClosestBtn(Vector2 pos, bool searchPressed) {
    // A distance in screen pixels: a press further than this from every free key is ignored.
    float limit = 100;
    int result = -1;
    isPasswordAtOnce = false;
    // Several fingers at once, or space held down, widen the reach to 500 and mark the press as
    // typed at once. After a bad asterisk has shown, the mark is withheld until the sprite is
    // replaced, so the entry cannot be rescued halfway.
    if (Input::touchCount() > 1 || Input::GetKey("space")) {
        limit = 500;
        if (!ShowsBad()) isPasswordAtOnce = true;
    }
    if (searchPressed) limit = 10000;
    Camera* cam = Camera::main();
    for (size_t i = 0; i < button.size() && i < buttonPressed.size(); ++i) {
        if (!button[i] || !cam) continue;
        Vector3 s = cam->WorldToScreenPoint(button[i]->transform()->position());
        float d = Vector2::Distance({s.x, s.y}, pos);
        // limit shrinks to the best distance so far, so the nearest matching key wins: distances
        // of 80, 30 and 60 leave the second. On a tie the earlier key stays.
        if (d < limit && buttonPressed[i] == searchPressed) {
            result = int(i);
            limit = d;
        }
    }
    Debugger::Write("closest " + std::to_string(result) + " " + std::to_string(limit) + " " +
                    (Nurse::touchingEmpty ? "True" : "False"));
    return result;
}

void ComputerController::AddPasswordDigit() {
    // Presses made while the error sign shows still move the keys and sound, but add nothing to
    // the password.
    if (passwordError && passwordError->activeSelf()) return;
    atAsterisk += 1;
    // Stops the countdown until the next release, so the password is not judged while a key is
    // being held.
    passwordTimer = 0;
    if (!passwordSprite) return;
    // The blinking text cursor may have left the renderer switched off at this moment.
    passwordSprite->SetEnabled(true);
    // Both rows are indexed by asterisk count minus 2. The first asterisk looks the same either
    // way, since one press cannot yet tell how the password is typed. From the fifth press on the
    // sprite stays as it is.
    Sprite* good[] = {spriteAsterisk2good, spriteAsterisk3good, spriteAsterisk4good};
    Sprite* bad[] = {spriteAsterisk2bad, spriteAsterisk3bad, spriteAsterisk4bad};
    if (atAsterisk == 1) passwordSprite->sprite = spriteAsterisk1;
    else if (atAsterisk <= 4) passwordSprite->sprite = (isPasswordAtOnce ? good : bad)[atAsterisk - 2];
}

void ComputerController::PasswordCheck() {
    // Counts in every phase, not only during the password; ScreenPhase takes its timings from it.
    phaseTimer += 1;
    bool errorShows = passwordError && passwordError->activeSelf();
    if (atAsterisk > 0 && passwordTimer > 0) {
        passwordTimer += 1;
        // An exact match, so the verdict falls once per entry while the timer runs on towards
        // kErrorGoneAt.
        if (passwordTimer == kCheckAt) {
            // The sprite itself is the record of the entry. Three or four asterisks typed at once
            // are accepted; one, two or any bad row is refused.
            if (Shows(spriteAsterisk4good) || Shows(spriteAsterisk3good)) {
                Debugger::Write("yeah");
                Log::Info("COMPUTER", "the password is accepted");
                atScreenPhase = 1;
                // phaseTimer has to start at 0 here, because the popups appear at fixed counts
                // from this moment. The popups are shrunk to nothing below so that they can grow
                // when shown.
                atAsterisk = passwordTimer = phaseTimer = 0;
                Nurse::MakeSound("computer_boot");
                for (GameObject* p : popups)
                    if (p) p->transform->localScale = {0, 0, 1};
            } else {
                if (passwordError) {
                    passwordError->SetActive(true);
                    passwordError->transform->localScale = {0, 0, 1};
                    errorShows = true;
                }
                Nurse::Vibrate("warning");
                // The text cursor returns at once, but atAsterisk is left above 0: the outer
                // condition needs it so that the timer can go on and take the error sign down.
                if (passwordSprite) passwordSprite->sprite = spriteTextCursor;
            }
        } else if (passwordTimer >= kErrorGoneAt) {
            Show(passwordError, false);
            errorShows = false;
            atAsterisk = passwordTimer = 0;
            isPasswordAtOnce = true;
        }
    }
    // A release without any digit entered also sets the timer to 1; this takes it back, so no
    // check follows.
    if (atAsterisk == 0) passwordTimer = 0;
    // errorShows is kept up to date above, so the sign starts growing in the frame it appears. It
    // is only true when passwordError exists.
    if (errorShows) {
        Transform* e = passwordError->transform;
        float s = Mathf::Lerp(e->localScale.x, 1, kEase);
        e->localScale = {s, s, 1};
    }
}

bool ComputerController::PointerBegan() const { return cursor && cursor->touchPhase == "began"; }

Vector2 ComputerController::PointerWorld() const {
    Vector3 p = cursor ? cursor->transform()->position() : Vector3{};
    return {p.x, p.y};
}

void ComputerController::ScreenPhase(int t) {
    switch (atScreenPhase) {
        case 0:
            // Off for the first 50 of every 100 ticks and on for the other 50. Asterisks do not
            // blink, as only the text cursor sprite is affected.
            if (passwordSprite && Shows(spriteTextCursor)) passwordSprite->SetEnabled(t % 100 > 49);
            break;
        case 1: {
            if (passwordField) {
                Transform* f = passwordField->transform;
                float s = Mathf::Lerp(f->localScale.x, 0, kEase);
                f->localScale = {s, s, 1};
            }
            // The popups come up one after another at frames 10, 20 and 30; a shorter list just
            // shows fewer.
            for (int i = 0; i < 3; ++i)
                if (phaseTimer == 10 * (i + 1) && size_t(i) < popups.size()) Show(popups[size_t(i)], true);
            if (phaseTimer == 40) Show(amazon, true);
            for (GameObject* p : popups)
                if (p && p->activeSelf()) {
                    float s = Mathf::Lerp(p->transform->localScale.x, 1, kEase);
                    p->transform->localScale = {s, s, 1};
                }
            // Until all three have come up the page is still loading: no early way past them.
            if (!PointerBegan() || phaseTimer < 10 * int(std::min<size_t>(popups.size(), 3))) break;
            Vector2 tip = PointerWorld();
            for (GameObject* p : popups) {
                // Child 0 of a popup marks the spot that closes it. A popup without children
                // cannot be closed by the pointer.
                if (!p || !p->activeSelf() || p->transform->childCount() == 0) continue;
                Vector3 close = p->transform->GetChild(0)->position();
                // Each popup is tested on its own, so one press closes all whose closing spots lie
                // within reach.
                if (Vector2::Distance({close.x, close.y}, tip) < closeReach) p->SetActive(false);
            }
            bool anyLeft = std::any_of(popups.begin(), popups.end(), [](const Ref<GameObject>& p) { return p && p->activeSelf(); });
            if (!anyLeft) {
                Debugger::Write("yeah yeah");
                // Needed when the popups are gone before frame 40, for example at frame 35: the
                // phase changes and the timed Show above would never run.
                Show(amazon, true);
                atScreenPhase = 2;
                phaseTimer = 0;
            }
            break;
        }
        case 2: {
            if (!PointerBegan() || !amazonBtnFrom || !amazonBtnTo) break;
            Vector2 tip = PointerWorld();
            Vector3 from = amazonBtnFrom->transform->position(), to = amazonBtnTo->transform->position();
            bool inX = from.x < tip.x && tip.x < to.x;
            // With iPadOne above 0 the from corner is the upper one, as arranged in Start;
            // otherwise it is the lower one. The edges themselves do not count as hits.
            bool inY = Nurse::iPadOne > 0 ? (to.y < tip.y && tip.y < from.y) : (from.y < tip.y && tip.y < to.y);
            if (!inX || !inY) break;
            Debugger::Write("yeah yeah yeah");
            Log::Info("COMPUTER", "the hammer is ordered");
            phaseTimer = 0;
            Show(amazonWhite, true);
            Show(amazonLoading, true);
            atScreenPhase = 3;
            // Both flags are set before the save. hasBoughtHammer is what lets a later opening
            // skip the password.
            Progress::hasBoughtHammer = true;
            Progress::didHammerDrop = true;
            Progress::Save();
            break;
        }
        case 3:
            // Turns one degree per frame, 120 degrees in all, until the thanks page takes over at
            // frame 120.
            if (amazonLoading && amazonLoading->activeSelf()) amazonLoading->transform->SetLocalEulerAngles({0, 0, float(phaseTimer)});
            if (phaseTimer == 120) {
                Show(amazonLoading, false);
                Show(amazonThanks, true);
            }
            break;
        default:
            break;
    }
}
