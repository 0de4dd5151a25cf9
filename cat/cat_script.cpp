/*
 * Animates the cat from one stroke position: touch moves strokePos, and its clamped form drives
 * the pose of the live and dead parts and the mask. The stroke's length decides between a tap,
 * hearts and opening the inventory. Start notes the rest positions first, because Pose writes them
 * plus an offset. The order inside Update matters: Pose sets the parts, later steps correct them,
 * and the final position is noted at the end for FollowLayout. Show, Hide and Center set flags and
 * factors, which MovePlacement turns into motion.
 */
#include "cat/cat_script.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_events.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/fog_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/detail_info.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(CatScript, ExecutionOrder::Cat);

STATIC_RESET(CatScript) { CatScript::ResetStatics(); }

// temp 0.5 is the neutral middle, from which hotnessF and coldnessF are both measured. tempActiveF
// at 0 mutes either one whatever temp says.
void CatScript::ResetStatics() {
    temp = 0.5f;
    tempActiveF = 0;
    inventoryOutside.clear();
    inventoryArrowSR = nullptr;
}

namespace {
// The cat is asked for each time: a report must not hold on to a destroyed cat.
CatScript* TheCat() { return dynamic_cast<CatScript*>(Partners::Get<CatPartner>()); }

const bool catReportsRegistered = [] {
    // value is captured by copy because the report outlives this initializer. Without a cat the
    // wrapper answers JSON null, so the getters below can rely on the cat but still have to test
    // its parts.
    auto report = [](const char* name, std::function<nlohmann::json(const CatScript&)> value) {
        Statics::AddReport(std::string("Cat.") + name, [value](nlohmann::json& j) {
            const CatScript* cat = TheCat();
            j = cat ? value(*cat) : nlohmann::json();
        });
    };
    report("mask", [](const CatScript& c) {
        if (!c.mask) return nlohmann::json();
        Vector3 p = c.mask->transform()->localPosition;
        return nlohmann::json{p.x, p.y};
    });
    report("pose", [](const CatScript& c) {
        nlohmann::json j = nlohmann::json::object();
        if (c.liveBody) j["body"] = c.liveBody->localEulerAngles().z;
        if (c.liveHead) j["head"] = c.liveHead->localEulerAngles().z;
        return j;
    });
    report("strokeTimer", [](const CatScript& c) { return nlohmann::json(c.strokeTimer); });
    report("strokePause", [](const CatScript& c) { return nlohmann::json(c.strokePause); });
    report("hotnessF", [](const CatScript& c) { return nlohmann::json(c.hotnessF); });
    report("coldnessF", [](const CatScript& c) { return nlohmann::json(c.coldnessF); });
    report("shown", [](const CatScript& c) { return nlohmann::json{{"hidingF", c.hidingF}, {"isHiding", c.isHiding}}; });
    report("centerF", [](const CatScript& c) { return nlohmann::json(c.centerF); });
    report("inMirrorF", [](const CatScript& c) { return nlohmann::json(c.inMirrorF); });
    Statics::AddReport("CatScript.temp", [](nlohmann::json& j) { j = CatScript::temp; });
    Statics::AddReport("CatScript.tempActiveF", [](nlohmann::json& j) { j = CatScript::tempActiveF; });
    return true;
}();

// Scene animations may tint the cat by name.
const bool darkenEvent = AnimationEvents::Add<CatScript>(
    "Darken", [](CatScript& cat, const ClipEvent& e) { cat.Darken(e.boolValue()); });

// k is a share of the remaining gap per call, so the pace depends on the update rate: from 0 to 1
// with k = 0.1, three calls give 0.1, 0.19 and 0.271.
float Ease(float a, float b, float k) { return a + (b - a) * k; }
Vector3 Ease(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }

float RotZ(const Transform* t) { return t ? t->localEulerAngles().z : 0; }
void SetRotZ(Transform* t, float z) {
    if (!t) return;
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, z});
}
void CopyRot(Transform* to, const Transform* from) {
    if (to && from) to->CopyLocalRotationFrom(*from);
}
void SetXY(Transform* t, Vector2 p) {
    if (t) t->localPosition = {p.x, p.y, t->localPosition.z};
}
Vector2 XY(const Transform* t) { return t ? t->localPosition.xy() : Vector2{}; }
// Local scale x and y eased toward a target (z kept).
void EaseScale(Transform* t, Vector2 target, float k) {
    if (!t) return;
    Vector3& s = t->localScale;
    s = {Ease(s.x, target.x, k), Ease(s.y, target.y, k), s.z};
}
bool Playing(const Animation* a, const char* clip) { return a && a->IsPlaying(clip); }
bool InEnding() { return StoryPartner::phase.find("end_") != std::string::npos; }
}  // namespace

void CatScript::fields(FieldVisitor& f) {
    f("liveBody", liveBody);
    f("liveHead", liveHead);
    f("liveTail", liveTail);
    f("liveEyeR", liveEyeR);
    f("liveEyeL", liveEyeL);
    f("liveBrowR", liveBrowR);
    f("liveBrowL", liveBrowL);
    f("liveMouth", liveMouth);
    f("liveNose", liveNose);
    f("liveHairR", liveHairR);
    f("liveHairL", liveHairL);
    f("liveEarR", liveEarR);
    f("liveEarL", liveEarL);
    f("liveLegL", liveLegL);
    f("liveLegR", liveLegR);
    f("liveFootL", liveFootL);
    f("liveFootR", liveFootR);
    f("deadBody", deadBody);
    f("deadHead", deadHead);
    f("deadEyeR", deadEyeR);
    f("deadEyeL", deadEyeL);
    f("deadBrowR", deadBrowR);
    f("deadBrowL", deadBrowL);
    f("deadMouth", deadMouth);
    f("deadNose", deadNose);
    f("deadEarR", deadEarR);
    f("deadEarL", deadEarL);
    f("deadLegR", deadLegR);
    f("deadLegL", deadLegL);
    f("deadFootR", deadFootR);
    f("deadFootL", deadFootL);
    f("deadTail", deadTail);
    f("leftHairImg", leftHairImg);
    f("rightHairImg", rightHairImg);
    f("leftEarImg", leftEarImg);
    f("rightEarImg", rightEarImg);
    f("leftEyeImg", leftEyeImg);
    f("rightEyeImg", rightEyeImg);
    f("leftBrowImg", leftBrowImg);
    f("rightBrowImg", rightBrowImg);
    f("XleftEarImg", XleftEarImg);
    f("XrightEarImg", XrightEarImg);
    f("XleftEyeImg", XleftEyeImg);
    f("XrightEyeImg", XrightEyeImg);
    f("XleftBrowImg", XleftBrowImg);
    f("XrightBrowImg", XrightBrowImg);
    f("strokePos", strokePos);
    f("strokePosClamped", strokePosClamped);
    f("meowSound", meowSound);
    f("deadSound", deadSound);
    f("purrSound", purrSound);
    f("showSound", showSound);
    f("speechBubble", speechBubble);
    f("howToHint", howToHint);
    f("hearts", hearts);
    f("mask", mask);
    f("catBtn", catBtn);
    f("headPhones", headPhones);

    // Working state the engine clears on destroy and shows in the state dump.
    f.State("startScale", startScale);
    f.State("endMode", endMode);
    f.State("speechBubbleRig", speechBubbleRig);
    f.State("speechBubbleRenderer", speechBubbleRenderer);
    f.State("activeHint", activeHint);
    f.State("meowAudioSource", meowAudioSource);
    f.State("deadAudioSource", deadAudioSource);
    f.State("purrAudioSource", purrAudioSource);
    f.State("audioSource", audioSource);
    f.State("animation", animation);
    f.State("nurse", nurse);
    f.State("isTouching", isTouching);
    f.State("strokeTimer", strokeTimer);
    f.State("strokePause", strokePause);
    f.State("hidingF", hidingF);
    f.State("isHiding", isHiding);
    f.State("centerF", centerF);
    f.State("inMirrorF", inMirrorF);
    fieldsEating(f);
}

// TheCat relies on this registration: it asks for the CatPartner and casts it back to CatScript.
void CatScript::Awake() { Partners::Register<CatPartner, CatPlacementPartner>(this); }

// Creation runs at start, after the frame controller has laid the cat out for the device.
void CatScript::Start() {
    // 1
    nurse = World::current().FindObjectOfType<Nurse>(true);
    animation = GetComponent<Animation>();
    // 2
    liveHeadStart = XY(liveHead);
    liveEyeLStart = XY(liveEyeL);
    liveEyeRStart = XY(liveEyeR);
    liveBrowLStart = XY(liveBrowL);
    liveBrowRStart = XY(liveBrowR);
    liveMouthStart = XY(liveMouth);
    liveNoseStart = XY(liveNose);
    deadHeadStart = XY(deadHead);
    deadEyeLStart = XY(deadEyeL);
    deadEyeRStart = XY(deadEyeR);
    deadBrowLStart = XY(deadBrowL);
    deadBrowRStart = XY(deadBrowR);
    deadMouthStart = XY(deadMouth);
    deadNoseStart = XY(deadNose);
    // 3: the purr runs all the time; its volume decides whether it is heard.
    auto player = [this](bool playOnAwake) {
        AudioSource* s = gameObject()->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        return s;
    };
    // Separate players let the meow and the dead voice sound together, each at its own volume,
    // while the purr loops.
    meowAudioSource = player(false);
    deadAudioSource = player(false);
    purrAudioSource = player(false);
    purrAudioSource->clip = purrSound;
    purrAudioSource->loop = true;
    purrAudioSource->volume = 0;
    purrAudioSource->Play();
    // 4
    if (speechBubble) {
        speechBubbleRenderer = speechBubble->gameObject()->GetComponent<SpriteRenderer>();
        if (speechBubbleRenderer) speechBubbleRenderer->color = {1, 1, 1, 0};
        speechBubbleRig = speechBubble->parent();
    }
    // 5
    Transform* me = transform();
    showPos = me->localPosition.xy();
    hidePos = {showPos.x, showPos.y - 9};
    startScale = me->localScale.x;
    // Taken as the baseline so that the first Update does not mistake the existing placement for a
    // move.
    layoutSeen_ = Nurse::layoutCount;
    placedAt_ = me->localPosition;
    // 6 to 8
    AwakeEating();
    // 9
    ChangeColor(Progress::catColor);
    // 10
    audioSource = player(false);
}

// The delayed calls capture this, so those still waiting must go before the object does.
void CatScript::OnDestroy() { CancelInvoke(); }

float CatScript::maskX() const { return mask ? mask->transform()->localPosition.x : 0; }

// Shifts both resting places by the distance the cat was moved since the end of the last Update,
// so a half hidden cat stays half hidden. If the layout moves it from y -3 to -2, showPos.y and
// hidePos.y both rise by 1. A move made by other code in the same span would be taken for layout
// too.
void CatScript::FollowLayout() {
    // A new layout (a resized window, another device class) moved and scaled the
    // cat: its resting place and size move with it.
    if (layoutSeen_ == Nurse::layoutCount) return;
    layoutSeen_ = Nurse::layoutCount;
    Transform* me = transform();
    Vector2 moved = (me->localPosition - placedAt_).xy();
    showPos = showPos + moved;
    hidePos = hidePos + moved;
    startScale = std::fabs(me->localScale.x) > 1e-6f ? me->localScale.x : startScale;
}

void CatScript::Update() {
    FollowLayout();
    const float t = float(Nurse::time);

    // 1: stroke tracking
    float purrTarget = 0, purrEase = 0.1f;
    if (Nurse::touchPhase == "ended" && isTouching) {
        // strokeTimer counts updates with movement, not time. Below 10 the touch was a tap, which
        // closes an open inventory or else makes the cat meow and offer the hint.
        if (strokeTimer < 10) {
            if (showingInventory) HideInventory();
            else Meow(true);
        } else {
            HideHint();
        }
        strokeTimer = 0;
        strokePause = 0;
        isTouching = false;
    }
    if (isTouching && Nurse::touchPhase != "ended") {
        if (Nurse::touchPhase == "began") maskXAtstrokeStart = maskX();
        Vector2 d = Nurse::touchPos - Nurse::touchPosOld;
        if (strokePos) {
            Vector3& p = strokePos->localPosition;
            // In the mirror the factor is 1 - 2 = -1, so the stroke still follows the finger on
            // the flipped cat.
            p.x += Nurse::screenF * (1 - 2 * inMirrorF) * d.x;
            p.y += Nurse::screenF * d.y;
        }
        // The limit of 3 applies to the raw touch distance, before screenF. A resting finger keeps
        // strokeTimer, raises strokePause and leaves purrTarget at 0, so the purr dies away under
        // it.
        if (d.magnitude() > 3) {
            strokeTimer += 1;
            strokePause = 0;
            purrTarget = 0.4f;
        } else {
            strokePause += 1;
        }
        purrEase = 0.03f;
    } else if (strokePos) {
        strokePos->localPosition = Ease(strokePos->localPosition, Vector3{}, 0.1f);
    }

    // 2: purr
    purrFactor = Ease(purrFactor, purrTarget, purrEase);
    if (purrAudioSource) {
        if (purrFactor < 0.01f) {
            purrAudioSource->volume = 0;
        } else {
            purrAudioSource->volume = purrFactor;
            purrAudioSource->pitch = 1 - 0.3f * openMouthF;
        }
    }

    // 3: temperature
    coldnessF = Ease(coldnessF, Mathf::InverseLerp(0.5f, 0, temp) * tempActiveF, 0.03f);
    const float S = 0.03f * coldnessF * std::sin(t);
    hotnessF = Ease(hotnessF, Mathf::InverseLerp(0.5f, 1, temp) * tempActiveF, 0.03f);

    // 4: rubber band
    Vector2 raw = XY(strokePos);
    // strokePos keeps the raw sum of the stroke; the pose and the mask use only these values from
    // Nurse::Rubber.
    const float X = Nurse::Rubber(raw.x, 5), Y = Nurse::Rubber(raw.y, 5);
    if (strokePosClamped) strokePosClamped->localPosition = {X, Y, 0};

    // 5
    Pose(X, Y, S, t);

    // 6: idle head tilt
    if (Nurse::time % 100 == 50 && !isTouching)
        headRotPlusTarget = Random::Range(0, 100) >= 90 ? float(Random::Range(-6, 6)) : 0.0f;

    // 7: bobbing
    if (isTouching) {
        headBounceTarget = Ease(headBounceTarget, 0, 0.1f);
        hairBounceTarget = Ease(hairBounceTarget, 0, 0.1f);
    } else {
        bool music = headPhones && headPhones->activeInHierarchy();
        // With the headphones active the head only dips, between 0 and -0.4; otherwise it sways
        // 0.07 both ways. The hair's sway runs 1 radian later, about 17 updates.
        float target = music ? -0.4f * std::fabs(std::sin(0.143f * t)) : 0.07f * std::sin(0.06f * t);
        headBounceTarget = Ease(headBounceTarget, target, 0.1f);
        hairBounceTarget = Ease(hairBounceTarget, 0.07f * std::sin(0.06f * t - 1), 0.1f);
    }

    // 8: blink
    if (Nurse::time % 200 == 50 && !isTouching && Random::Range(0, 100) < 60) blinkingTimer = 1;
    // Set to 1 and raised in the same update, the timer reads 2, 3, 4, 5 and then 0, so a blink
    // holds the eyes shut for four updates.
    if (blinkingTimer > 0 && ++blinkingTimer > 5) blinkingTimer = 0;

    // 9: eyes
    const bool blinking = blinkingTimer > 0;
    if (!isTouching && !blinking) {
        EaseScale(liveEyeL, {1, 1}, 0.3f);
        EaseScale(liveEyeR, {-1, 1}, 0.3f);
    } else {
        // After more than 100 still updates under the finger the right eye opens partly, while the
        // left stays shut. The right eye's x scale is negative because it is drawn mirrored.
        if (isTouching && !blinking && strokePause > 100) EaseScale(liveEyeR, {-1.2f, 0.65f}, 0.5f);
        else EaseScale(liveEyeR, {-2, 0.2f}, 0.3f);
        EaseScale(liveEyeL, {2, 0.2f}, 0.3f);
    }
    // Puts a dead eye 30 percent of the way from the live eye's shape to fully open: a live lid at
    // 0.2 gives 0.2 + 0.3 * 0.8 = 0.44, so the dead eye does not close as far.
    auto moreOpen = [](Transform* dead, const Transform* live, Vector2 open) {
        if (!dead || !live) return;
        Vector3 s = live->localScale;
        dead->localScale = {Ease(s.x, open.x, 0.3f), Ease(s.y, open.y, 0.3f), dead->localScale.z};
    };
    moreOpen(deadEyeL, liveEyeL, {1, 1});
    moreOpen(deadEyeR, liveEyeR, {-1, 1});

    // 10: brows follow the eyelids
    if (liveBrowR && liveEyeR) liveBrowR->localPosition.y += 0.35f * (liveEyeR->localScale.y - 0.2f) - 0.35f;
    // Adding works only because Pose has set the brow afresh in this update; without that the
    // offset would pile up. A fully open lid gives -0.07, a shut one at 0.2 gives -0.35.
    if (liveBrowL && liveEyeL) liveBrowL->localPosition.y += 0.35f * (liveEyeL->localScale.y - 0.2f) - 0.35f;
    auto followBrow = [](Transform* dead, Vector2 deadStart, const Transform* live, Vector2 liveStart) {
        if (!dead || !live) return;
        Vector2 p = deadStart + (live->localPosition.xy() - liveStart);
        dead->localPosition = {p.x, p.y, live->localPosition.z};
    };
    followBrow(deadBrowL, deadBrowLStart, liveBrowL, liveBrowLStart);
    followBrow(deadBrowR, deadBrowRStart, liveBrowR, liveBrowRStart);

    // 11: hearts and the inventory
    if (strokeTimer % 20 == 15 && strokePause == 0) MakeHeart();
    // Reached in mid-stroke, after 50 updates with movement. itemCount is still that of the
    // previous update, as UpdateEating runs later. With an empty belly, an object outside, the
    // mirror or an ending, the cat meows without the hint instead.
    if (strokeTimer == 50) {
        if (itemCount > 0 && inventoryOutside.empty() && inMirrorF <= 0.5f && !InEnding()) ShowInventory();
        else Meow(false);
    }

    // 12: paired images
    auto pairRot = [](Transform* right, const Transform* left) {
        if (right && left) SetRotZ(right, RotZ(left));
    };
    pairRot(rightHairImg, leftHairImg);
    pairRot(rightEyeImg, leftEyeImg);
    pairRot(rightEarImg, leftEarImg);
    pairRot(rightBrowImg, leftBrowImg);
    pairRot(XrightEyeImg, XleftEyeImg);
    pairRot(XrightEarImg, XleftEarImg);
    pairRot(XrightBrowImg, XleftBrowImg);
    if (rightEyeImg && leftEyeImg) rightEyeImg->localScale = leftEyeImg->localScale;
    if (XrightEyeImg && XleftEyeImg) XrightEyeImg->localScale = XleftEyeImg->localScale;
    if (rightBrowImg && leftBrowImg)
        rightBrowImg->localPosition = {rightBrowImg->localPosition.x, leftBrowImg->localPosition.y, 0};
    if (XrightBrowImg && XleftBrowImg)
        XrightBrowImg->localPosition = {XrightBrowImg->localPosition.x, XleftBrowImg->localPosition.y, 0};

    // 13: speech bubble
    if (speechBubbleRenderer) {
        // Only the fade-out happens here; showing is left to the Speechbubble_show clip. The hint
        // takes over the bubble's colour, so the two fade as one.
        if (!speechBubbleShown) speechBubbleRenderer->color = Color::Lerp(speechBubbleRenderer->color, {1, 1, 1, 0}, 0.1f);
        if (activeHint && speechBubbleRenderer->color.a > 0.001f)
            if (auto* sr = activeHint->gameObject()->GetComponent<SpriteRenderer>()) sr->color = speechBubbleRenderer->color;
    }
    // Leaves the bubble a fifth of the head's tilt: 30 degrees become 6.
    if (speechBubbleRig) SetRotZ(speechBubbleRig, Mathf::LerpAngle(RotZ(liveHead), 0, 0.8f));

    // 14, 15
    MoveMask(X, t);
    MovePlacement();

    // 16 to 21
    UpdateEating();
    // Has to follow MovePlacement: noted earlier, the cat's own sliding would look like a layout
    // move to FollowLayout.
    placedAt_ = transform()->localPosition;
}

// Sets most parts to their rest position plus an offset, so offsets do not add up and a stroke of
// zero leads back to rest. X and Y are the clamped stroke, S the shiver, t the update count. Dead
// parts copy rotations from live ones, so a live part has to be set before its copy.
void CatScript::Pose(float X, float Y, float S, float t) {
    const float H = hotnessF, C = coldnessF;
    SetRotZ(liveBody, -X);
    CopyRot(deadBody, liveBody);
    if (liveHead) {
        // The longer the stroke, the further the head turns: the factor grows from 5 to its limit
        // of 9 at 400 moving updates. With X = 2 and strokeTimer 100 the target is -12 degrees
        // plus the idle tilt.
        float k = Mathf::Clamp(5 + 0.01f * float(strokeTimer), 5.0f, 9.0f);
        SetRotZ(liveHead, Mathf::LerpAngle(RotZ(liveHead), headRotPlusTarget - X * k, 0.1f));
        // Cold damps the bob through 1 - C and lifts the head by up to 0.15, while heat lowers it
        // by up to 0.25.
        Vector2 p = liveHeadStart + Vector2{0.2f * X, 0.1f * Y + headBounceTarget * (1 - C) - 0.25f * H + 0.15f * C};
        liveHead->localPosition = {p.x, p.y, 0};
    }
    CopyRot(deadHead, liveHead);
    if (deadHead && liveHead) SetXY(deadHead, deadHeadStart + (liveHead->localPosition.xy() - liveHeadStart));
    SetXY(liveEyeL, liveEyeLStart + Vector2{0.05f * X, 0.1f * Y});
    SetXY(liveEyeR, liveEyeRStart + Vector2{0.05f * X, 0.1f * Y});
    SetXY(deadEyeL, deadEyeLStart + Vector2{0.02f * X, 0.03f * Y});
    SetXY(deadEyeR, deadEyeRStart + Vector2{0.02f * X, 0.03f * Y});
    SetXY(liveBrowL, liveBrowLStart + Vector2{0.1f * X + 0.05f * H, 0.22f * Y - 0.4f * H + 0.4f * C});
    SetRotZ(liveBrowL, 8 * H + 10 * Y);
    SetXY(liveBrowR, liveBrowRStart + Vector2{0.1f * X - 0.05f * H, 0.22f * Y - 0.4f * H + 0.4f * C});
    SetRotZ(liveBrowR, -8 * H - 10 * Y);
    CopyRot(deadBrowL, liveBrowL);
    CopyRot(deadBrowR, liveBrowR);
    SetXY(liveMouth, liveMouthStart + Vector2{0.15f * X, 0.2f * Y + 0.7f * S});
    SetXY(liveNose, liveNoseStart + Vector2{0.17f * X, 0.23f * Y});
    SetXY(deadMouth, deadMouthStart + Vector2{0.08f * X, 0.05f * Y + S});
    SetRotZ(deadMouth, -5 * X);
    SetXY(deadNose, deadNoseStart + Vector2{0.1f * X, 0.15f * Y});
    SetRotZ(liveHairR, -3 * (Y - 10 * hairBounceTarget));
    SetRotZ(liveHairL, 3 * (Y - 10 * hairBounceTarget));
    SetRotZ(liveEarR, -Y);
    SetRotZ(liveEarL, Y);
    CopyRot(deadEarR, liveEarR);
    CopyRot(deadEarL, liveEarL);
    // The legs turn against the body, three times as far: X = 2 gives the body -2 degrees and the
    // legs 6. Because 3 is a whole number, an extra full turn in the body's angle stays a multiple
    // of 360, which LerpAngle ignores.
    const float legTarget = -3 * RotZ(liveBody);
    if (liveLegR) SetRotZ(liveLegR, Mathf::LerpAngle(RotZ(liveLegR), legTarget, 0.2f));
    if (liveFootR && liveLegR) SetRotZ(liveFootR, RotZ(liveLegR));
    if (liveLegL) SetRotZ(liveLegL, Mathf::LerpAngle(RotZ(liveLegL), legTarget, 0.2f));
    if (liveFootL && liveLegL) SetRotZ(liveFootL, -RotZ(liveLegL));
    CopyRot(deadLegR, liveLegR);
    CopyRot(deadFootR, liveFootR);
    CopyRot(deadLegL, liveLegL);
    CopyRot(deadFootL, liveFootL);
    SetRotZ(liveTail, 5 * std::sin(0.04f * t - 0.5f));
    // A wave runs along the tail: segment i swings 2 + 2.15 * i degrees, 6.3 for segment 2, and
    // lags 0.5 radians behind the one before, about 12 updates.
    for (size_t i = 0; i < deadTail.size(); ++i)
        SetRotZ(deadTail[i], (2 + 2.15f * float(i)) * std::sin(0.04f * t - 0.5f * float(i)));
    // Has to come after the sway, which would otherwise overwrite the 180 degrees.
    if (endMode) {
        SetRotZ(liveTail, 180);
        if (!deadTail.empty()) SetRotZ(deadTail[0], 180);
    }
}

void CatScript::MoveMask(float X, float t) {
    if (!mask) return;
    Transform* m = mask->transform();
    // 1: the boundary flows upwards for ever; the image repeats every 10.24 units.
    m->Translate({0, 0.05f, 0}, Space::World);
    // One image repeat at the current scales, so the picture lands on itself after the jump. A
    // mask y scale of 2 on a cat scaled 0.5 gives 10.24.
    const float wrap = 10.24f * m->localScale.y * transform()->localScale.y;
    if (m->localPosition.y < -4) m->Translate({0, wrap, 0}, Space::Self);
    else if (m->localPosition.y > 16) m->Translate({0, -wrap, 0}, Space::Self);
    // 2: breathe
    const float b = 0.5f * (1 + 0.15f * std::sin(0.02f * t));
    // b runs from 0.425 to 0.575, so the y scale breathes between 1.7 and 2.3. The x scale is
    // built from the previous y scale, which this line then replaces; near 2 it comes to about 1.
    m->localScale = {b * (m->localScale.y + 0.3f * std::sin(0.03f * t)), 4 * b, 0};
    // 3: follow the stroke
    const bool deciding = StoryPartner::phase == "end_decide";
    Vector3& p = m->localPosition;
    if (isTouching) {
        const float r = deciding ? 15.0f : 3.0f;
        // The target counts from the mask's x at touch-down, so a new stroke continues from where
        // the boundary stands. It may go 3 units either way, or 15 while the ending is being
        // decided.
        p = {Ease(p.x, Mathf::Clamp(maskXAtstrokeStart + X, -r, r), 0.03f), p.y, 0};
    } else if (!deciding) {
        // X itself eases to 0 after a touch, so the boundary drifts back, covering half the way in
        // about 350 updates. During end_decide this is skipped and the boundary stays where the
        // stroke left it.
        p = {Ease(p.x, X, 0.002f), p.y, 0};
    }
    // 4: in the end porch the decision shows
    if (nurse && nurse->activeDetail && nurse->activeDetail->name == "end porch")
        p = {Progress::isFinallyAlive ? 10.0f : -10.0f, 0, 0};
}

// Writes the position only while a factor is moving, so a resting cat stays where the layout puts
// it. A full slide takes about 25 updates at 0.04 and 40 at 0.025. Hiding changes y and centering
// changes x, so both can run at once.
void CatScript::MovePlacement() {
    Transform* me = transform();
    bool changed = false;
    if (isHiding && hidingF < 1) {
        hidingF += 0.04f;
        changed = true;
    } else if (!isHiding && hidingF > 0) {
        hidingF -= (inMirrorF >= 0.5f || endMode) ? 0.025f : 0.04f;
        changed = true;
    }
    if (changed) {
        hidingF = Mathf::Clamp01(hidingF);
        float y = Mathf::SmoothStep(showPos.y + 1.1f * inMirrorF * float(Nurse::iPadOne), hidePos.y, hidingF);
        if (endMode) y += 2.2f + float(Nurse::iPadOne);
        me->localPosition = {me->localPosition.x, y, 0};
    }
    changed = false;
    if (isCentering && centerF < 1) {
        centerF += 0.04f;
        changed = true;
    } else if (!isCentering && centerF > 0) {
        centerF -= 0.04f;
        changed = true;
    }
    if (changed) {
        centerF = Mathf::Clamp01(centerF);
        me->localPosition = {Mathf::SmoothStep(hidePos.x, 0, centerF), me->localPosition.y, 0};
    }
}

// Only raises the flag; Update does the tracking and lowers it when the touch phase is "ended".
void CatScript::TouchMe() { isTouching = true; }

void CatScript::Toggle() {
    if (isHiding) Show();
    else Hide(false);
}

// Refused while one of the listed clips plays, the inventory is open or the cat hides. A refusal
// skips everything below, including the step of the story from welcomeCat to welcomeCat2.
void CatScript::Meow(bool isHowTo) {
    // 1
    for (const char* clip : {"cat_meow", "cat_hide_inventory", "cat_swallow", "cat_lick", "cat_show_inventory"})
        if (Playing(animation, clip)) {
            Log::Info("CAT", "cat busy");
            return;
        }
    if (showingInventory || isHiding) {
        Log::Info("CAT", "cat busy");
        return;
    }
    // 2
    if (animation) animation->Play("cat_meow");
    // 3: a different voice than last time, when there is more than one
    const int count = int(std::min(meowSound.size(), deadSound.size()));
    if (count > 0) {
        // Draws until the index differs from the last one. With a single voice it cannot differ
        // once played, so the loop runs out after 100 tries and the same voice sounds again.
        for (int i = 0; i < 100; ++i) {
            int index = Random::Range(0, count);
            if (index != lastMeow) {
                lastMeow = index;
                break;
            }
        }
        if (lastMeow >= count) lastMeow = 0;
        // The mask mixes the two voices: x = 0 gives both 0.5, x = 1 gives the meow 0.7 and the
        // dead voice 0.3.
        const float x = maskX();
        Log::Info("CAT", "meow " + std::to_string(lastMeow));
        if (meowAudioSource) {
            meowAudioSource->clip = meowSound[size_t(lastMeow)];
            meowAudioSource->volume = 0.5f + 0.2f * x;
            meowAudioSource->Play();
        }
        if (deadAudioSource) {
            deadAudioSource->clip = deadSound[size_t(lastMeow)];
            deadAudioSource->volume = 0.5f - 0.2f * x;
            deadAudioSource->Play();
        }
    }
    // 4
    if (isHowTo) {
        // These are the conditions under which Update would not open the inventory on a long
        // stroke, so the hint appears only when following it can work.
        if (itemCount == 0 || !inventoryOutside.empty() || inMirrorF > 0.5f || InEnding()) {
            Log::Info("CAT", "kein howto");
        } else {
            ShowHint(true);
            CancelInvoke("HideHint");
            Invoke("HideHint", 4, [this] { HideHint(); });
        }
    }
    // 5, 6
    Nurse::Vibrate("failure");
    if (StoryPartner::phase == "welcomeCat")
        if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow("welcomeCat2");
}

void CatScript::ShowHint(bool) {
    if (auto* fog = Partners::Get<FogPartner>(); fog && fog->alpha() > 0.2f) {
        Log::Info("CAT", "kein Hint bei Nebel");
        return;
    }
    if (howToHint) {
        howToHint->gameObject()->SetActive(true);
        // Starts invisible, so the hint does not flash up before Update gives it the bubble's
        // colour.
        if (auto* sr = howToHint->gameObject()->GetComponent<SpriteRenderer>()) sr->color = {1, 1, 1, 0};
    }
    activeHint = howToHint;
    if (speechBubble)
        if (auto* a = speechBubble->gameObject()->GetComponent<Animation>()) a->Play("Speechbubble_show");
    speechBubbleShown = true;
}

void CatScript::HideHint() {
    Log::Info("CAT", "hide");
    // Update does the fading once the flag is down; the hint object itself stays active.
    speechBubbleShown = false;
}

// Update calls this at 15, 35, 55 and so on moving updates, and only while strokePause is 0;
// otherwise a finger resting at 15 would release a heart in each update.
void CatScript::MakeHeart() {
    std::vector<GameObject*> templates;
    for (const Ref<GameObject>& h : hearts)
        if (h) templates.push_back(h.get());
    if (!templates.empty()) {
        GameObject* tmpl = templates[size_t(Random::Range(0, int(templates.size())))];
        const int r = Random::Range(-2, 2);
        // The template stands above the cat's head; its copy goes into the cat's own plane (the
        // interface, at its depth before the camera on every device) and rises from there by
        // itself, not carried along as the cat slides or leans.
        Transform* plane = transform()->parent() ? transform()->parent() : tmpl->transform->parent();
        GameObject* copy = World::current().Instantiate(tmpl, plane, false);
        if (copy) {
            copy->transform->SetPosition(tmpl->transform->position() - Vector3{float(r), 0, 0});
            copy->SetActive(true);
        }
    }
    Nurse::Vibrate("selection");
}

// Refused under a detail that is not in landscape mode, while the cat is unavailable, and in the
// mirror. Otherwise it lowers isHiding and leaves the sliding to MovePlacement. For a cat already
// up it still undoes centering and scaling, but plays nothing.
void CatScript::Show() {
    // 1
    if (Nurse::detailLayer == 2 && nurse && nurse->activeDetail2) {
        auto* info = nurse->activeDetail2->GetComponent<DetailInfo>();
        if (info && !info->landscapeMode) {
            Log::Info("CAT", "nicht im Landscape mode");
            return;
        }
    }
    // 2, 3
    if (!available || inMirrorF >= 0.5f) return;
    ResetPosition(false);
    isHiding = false;
    // 4: only a cat that was fully down pops up with a sound
    if (hidingF > 0.9f) {
        if (animation) animation->Play("cat_show");
        if (meowAudioSource && showSound) {
            meowAudioSource->clip = showSound;
            meowAudioSource->volume = 1;
            meowAudioSource->Play();
        }
    }
}

void CatScript::Hide(bool fast) {
    isHiding = true;
    HideHint();
    HideInventory();
    // The pop-up sound that only just began would sound out of place while going down.
    if (meowAudioSource && showSound && meowAudioSource->clip == showSound && meowAudioSource->isPlaying() &&
        meowAudioSource->time() < 0.1f)
        meowAudioSource->Stop();
    if (fast) {
        // Not 1, because MovePlacement writes a position only while hidingF is below 1: the
        // remaining step puts the cat at hidePos in the next update.
        hidingF = 0.999f;
    } else if (hidingF < 0.1f && !Playing(animation, "cat_meow") && !Playing(animation, "cat_hide_inventory")) {
        // Skipped when it would replace a running meow or the tongue's closing clip, which
        // HideInventory above may just have started.
        if (animation) animation->Play("cat_hide");
    }
}

Transform* CatScript::maskTransform() const { return mask ? mask->transform() : nullptr; }
float CatScript::strokeX() const { return strokePos ? strokePos->localPosition.x : 0; }
GameObject* CatScript::liveHeadObject() const { return liveHead ? liveHead->gameObject() : nullptr; }

void CatScript::Center(bool fast) {
    isCentering = true;
    if (fast) centerF = 0.999f;
}

void CatScript::ResetPosition(bool fast) {
    if (InEnding()) return;
    isCentering = false;
    // Not 0, so that MovePlacement still has one step left in which it sets x back.
    if (fast) centerF = 0.0001f;
    inMirrorF = 0;
    // The uniform startScale takes back both Grow and the flip from PutInMirror.
    transform()->localScale = {startScale, startScale, startScale};
}

void CatScript::Grow() {
    // Computed from startScale and not from the current scale, so repeated calls do not add up.
    if (Nurse::iPadOne > 0) transform()->localScale = Vector3{1, 1, 1} * (1.15f * startScale);
}

void CatScript::PutInMirror() {
    inMirrorF = 1;
    // The negative x flips the cat. inMirrorF has to change with it, because Update reverses the
    // stroke and SwallowNow picks its fixed angle by that factor.
    transform()->localScale = {-0.8f * startScale, 0.8f * startScale, 0.8f * startScale};
}

void CatScript::ResetBtn() {
    if (catBtn && !Nurse::catAlwaysThere) catBtn->SetActive(true);
}

void CatScript::HideBtn() {
    if (catBtn) catBtn->SetActive(false);
}
