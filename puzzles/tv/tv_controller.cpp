/*
 * Runs the TV close-up as a state machine whose state lives in Progress::tvChannel, so it outlasts
 * this component, while isBonus is kept here and lies over the channel. SwitchChannel changes the
 * state, UpdateChannel rebuilds the screen from it by showing the matching group, and Step, called
 * from Update, animates that group and reads the buttons. Start has to resolve the groups, angles
 * and sound before its closing UpdateChannel, which uses them all. The ball games close the loop:
 * a ball that reaches the goal, found in StepBallGame, calls SwitchChannel again.
 */
#include "puzzles/tv/tv_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "cat/item_script.hpp"
#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"
#include "puzzles/tv/tv_ball.hpp"

REGISTER_COMPONENT(TvController, ExecutionOrder::Default);

namespace {
// The scene lays the triangles out solved; these turns make the starting puzzle.
constexpr float kStartTurn[] = {270, 180, 0, 270, 0, 270, 0, 270, 180};
constexpr float kBallSpeed = 3;
// Where the ball has left the screen, in the ball game's own units.
constexpr float kScreenLeft = -6.3f, kScreenRight = 4.3f, kScreenTop = 4.2f, kScreenBottom = -4.2f;
constexpr float kGoalRadius = 0.1f;
constexpr float kQuestionBallGone = 5.2f;
constexpr float kSlitsFadeFrom = 1.0f;
// Both delays count from the second digit: a wrong number shows the error after 1 second and
// clears it after 4, so it stands for 3 seconds.
constexpr float kFindChannelDelay = 1, kResetNoiseDelay = 4;
constexpr int kFogMiddle = 7;
constexpr float kFogTop = 15;

void Say(const std::string& line) {
    Log::Debug("TV", line);
    Debugger::Write(line);
}

// Accepts null, so a group that Start could not resolve is skipped without a test at the call.
void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

GameObject* ParentOf(Component* c) {
    if (!c || !c->transform()->parent()) return nullptr;
    return c->transform()->parent()->gameObject();
}
GameObject* ParentOf(GameObject* o) {
    if (!o || !o->transform->parent()) return nullptr;
    return o->transform->parent()->gameObject();
}

// Replaces the z angle and leaves any x and y tilt as it was.
void SetZ(Transform* t, float degrees) {
    Vector3 e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}

// The screen's glass per state: off, noise, ball game, question, (4 unused), bonus.
Color ScreenLook(int state) {
    switch (state) {
        case 1: return {0.55f, 0.57f, 0.6f, 1};
        case 2: return {0.16f, 0.3f, 0.42f, 1};
        case 3: return {0.22f, 0.18f, 0.36f, 1};
        case 5: return {0.95f, 0.62f, 0.7f, 1};
        default: return {0.12f, 0.13f, 0.15f, 1};
    }
}

const char* Flag(bool b) { return b ? "True" : "False"; }

// The lambda runs while this bool is initialised, which registers the report without a call from
// elsewhere. Its inner lambda reads the state when a report is asked for, not now.
const bool reportsRegistered = [] {
    Statics::AddReport("TvController", [](nlohmann::json& j) {
        j = {{"tvChannel", Progress::tvChannel}, {"tvPowered", Progress::tvPowered}};
        // What the room's TV shows: its screen looks as the room restore left them.
        if (auto* room = World::current().FindObjectOfType<RoomObjectController>()) {
            auto shown = [](GameObject* o) { return o && o->activeSelf(); };
            j["roomTv"] = shown(room->tvBroken) ? "broken" : shown(room->tvOn) ? "on" : shown(room->tvOff) ? "off" : "dim";
        }
        TvController* tv = World::current().FindObjectOfType<TvController>();
        // With no close-up open the report ends here and holds just the saved values and, if the
        // room was found, roomTv.
        if (!tv) return;
        j["isBonus"] = tv->isBonus;
        auto on = [](GameObject* o) { return o && o->activeSelf(); };
        j["screen"] = on(tv->bonusGroup) ? "bonus" : on(tv->brokenGroup) ? "broken" : on(tv->questionGroup) ? "question"
                      : on(tv->ballGroup) ? "ball game" : on(tv->noiseGroup) ? "noise" : "off";
        j["questionLine"] = on(tv->qLine);
        j["triangleAngles"] = tv->triangleAngles;
        auto name = [](SpriteRenderer* sr) -> nlohmann::json {
            if (!sr || !sr->sprite) return nullptr;
            return sr->sprite->name;
        };
        j["digits"] = {name(tv->digit1), name(tv->digit2)};
        j["error"] = tv->error && tv->error->activeSelf();
        if (tv->activeBall) {
            Vector3 p = tv->activeBall->transform->localPosition;
            j["ball"] = {p.x, p.y};
            if (auto* b = tv->activeBall->GetComponent<TvBall>()) j["ballOnTrack"] = b->onTrack;
        }
    });
    return true;
}();
}  // namespace

// State marks the members this class assigns itself while running; the plain entries are
// references it reads but does not reassign. A new member should be sorted the same way.
void TvController::fields(FieldVisitor& f) {
    f("buttons", buttons);
    f("btnSprite", btnSprite);
    f.State("btnPressedPos", btnPressedPos);
    f("screenBg", screenBg);
    f.State("noiseGroup", noiseGroup);
    f("waves", waves);
    f("digit1", digit1);
    f("digit2", digit2);
    f.State("dashSprite1", dashSprite1);
    f.State("dashSprite2", dashSprite2);
    f("error", error);
    f("ball", ball);
    f.State("activeBall", activeBall);
    f.State("ballGroup", ballGroup);
    f("triangles", triangles);
    f.State("triangleAngles", triangleAngles);
    f("ballGoal", ballGoal);
    f.State("questionGroup", questionGroup);
    f("qBall", qBall);
    f("phoneSprite", phoneSprite);
    f("qLine", qLine);
    f("deviceSpriteRenderer", deviceSpriteRenderer);
    f("questionSpalte", questionSpalte);
    f.State("brokenGroup", brokenGroup);
    f("donauwelle", donauwelle);
    f("fog", fog);
    f.State("brokenLastBtnPush", brokenLastBtnPush);
    f("two", two);
    f.State("bonusGroup", bonusGroup);
    f("mouths", mouths);
    f.State("isBonus", isBonus);
    f.State("audioSource", audioSource);
    f("glitchAudio", glitchAudio);
}

// Any index outside the list, negative ones included, gives null. DigitsAre relies on that to
// refuse a missing sprite.
Sprite* TvController::BtnSprite(int i) const {
    return i >= 0 && size_t(i) < btnSprite.size() ? btnSprite[size_t(i)] : nullptr;
}

static void SetLayerRecursively(GameObject* o, int layer) {
    if (!o) return;
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayerRecursively(c->gameObject(), layer);
}

void TvController::Awake() {
    // The ball layer is skipped in the loop because balls must still hit the triangles and slits,
    // which Start puts on that same layer.
    for (int l = 0; l < Physics2D::kLayerCount; ++l)
        if (l != kBallLayer) Physics2D::IgnoreLayerCollision(kBallLayer, l);
}

void TvController::Start() {
    // 1. Buttons stand up at rest; the scene places them pressed.
    btnPressedPos.clear();
    // btnPressedPos must stay index for index with buttons, so a null button still gets an empty
    // entry.
    for (ThingScript* b : buttons) {
        if (!b) {
            btnPressedPos.push_back({});
            continue;
        }
        // The pressed spot is stored before the button is raised. One placed at y = -2 rests at
        // -1.92 and returns to -2 when touched.
        Vector3 p = b->transform()->localPosition;
        btnPressedPos.push_back({p.x, p.y});
        b->transform()->localPosition = {p.x, p.y + kButtonTravel, 0};
    }
    // 2. The channel groups are the parents of their first pieces.
    noiseGroup = waves.empty() ? nullptr : ParentOf(waves[0].get());
    ballGroup = triangles.empty() ? nullptr : ParentOf(triangles[0].get());
    questionGroup = ParentOf(deviceSpriteRenderer.get());
    brokenGroup = ParentOf(donauwelle.get());
    bonusGroup = mouths.empty() ? nullptr : ParentOf(mouths[0].get());
    // The view was copied onto its close-up layer; the ball games keep to their own.
    SetLayerRecursively(ballGroup, kBallLayer);
    SetLayerRecursively(questionGroup, kBallLayer);
    // Kept before any digit is typed: PressButton takes a digit as empty when it still shows
    // exactly this sprite, and ResetNoise puts it back.
    if (digit1) dashSprite1 = digit1->sprite;
    if (digit2) dashSprite2 = digit2->sprite;
    Show(error, false);
    // 3. Triangles.
    triangleAngles.assign(triangles.size(), 0.0f);
    // The start turn is added to the scene angle and wrapped: 90 + 270 gives 360, stored as 0.
    // Since a push adds 90, a start turn of 270 is undone by one push and 180 by two. Triangles
    // beyond the table keep their scene angle.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (!triangles[i]) continue;
        float a = triangles[i]->transform->localEulerAngles().z;
        if (i < std::size(kStartTurn)) a += kStartTurn[i];
        triangleAngles[i] = Mathf::Repeat(a, 360);
    }
    // 4. Templates, the device picture and the pieces already taken.
    if (ball) Show(ball->gameObject(), false);
    if (Nurse::iPadOne < 1 && deviceSpriteRenderer && phoneSprite) deviceSpriteRenderer->sprite = phoneSprite;
    if (qBall) Show(qBall->gameObject(), false);
    // When the ball arrives here from channel 2 during this visit, the line is hidden and
    // ShootBall sends a question ball. If the view opens on channel 3 already, the line keeps its
    // scene state, and while it is active no ball is shot.
    if (Progress::tvChannel != 3) Show(qLine, false);
    if (Progress::donauwelleHangs && donauwelle) Show(donauwelle->gameObject(), false);
    const auto& placed = Progress::cupboardPositions;
    // The piece counts as taken both while it is carried and once it lies in the cupboard, so both
    // places are checked.
    if (Progress::CheckInventory("two") || std::find(placed.begin(), placed.end(), "two") != placed.end())
        Show(two, false);
    // 5. The TV's own sound, then the screen.
    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    // Starts silent; Step raises the volume while the view is open, so the noise fades in instead
    // of cutting in.
    audioSource->volume = 0;
    UpdateChannel();
}

void TvController::UpdateChannel() {
    // Hiding all the groups first means that whichever branch runs below leaves at most one of
    // them visible.
    for (GameObject* g : {noiseGroup.get(), ballGroup.get(), questionGroup.get(), brokenGroup.get(), bonusGroup.get()})
        Show(g, false);
    if (audioSource) audioSource->Stop();
    auto setScreen = [this](int state) {
        if (!screenBg) return;
        screenBg->SetState(state);
        if (auto* sr = screenBg->GetComponent<SpriteRenderer>()) sr->color = ScreenLook(state);
    };
    int channel = Progress::tvChannel;
    // Tested before the power, so the broken picture shows whether or not the TV is powered.
    if (channel == 4) {
        if (isBonus) {
            Show(bonusGroup, true);
            setScreen(5);
        } else {
            Show(brokenGroup, true);
            if (screenBg) Show(screenBg->gameObject(), false);
        }
    } else if (Progress::tvPowered) {
        // Undoes the hiding of the glass in the broken branch, in case that ran earlier.
        if (screenBg) Show(screenBg->gameObject(), true);
        setScreen(channel);
        if (isBonus) {
            Show(bonusGroup, true);
            setScreen(5);
        } else if (channel == 1) {
            Show(noiseGroup, true);
            if (audioSource && glitchAudio) {
                audioSource->clip = glitchAudio;
                audioSource->loop = true;
                audioSource->Play();
            }
        } else if (channel == 2) {
            Show(ballGroup, true);
            ShootBall();
        } else if (channel == 3) {
            Show(questionGroup, true);
            ShootBall();
        }
    } else {
        // Without power no group is shown, though tvChannel keeps its value and PressButton still
        // acts on it.
        setScreen(0);
    }
    // Poses the new content at once, so triangles, waves and cake do not show a frame in their
    // scene pose.
    Step();
}

// The bonus number is not stored in Progress: tvChannel keeps the channel below it, which is what
// a later visit finds. Any other number ends the bonus and is saved immediately. With doUpdate
// false the saved channel moves on while the screen stays as it is until someone calls
// UpdateChannel.
void TvController::SwitchChannel(int newChannel, bool doUpdate) {
    Say("switch channel " + std::to_string(newChannel) + " " + Flag(doUpdate));
    if (newChannel == kBonusChannel) {
        isBonus = true;
    } else {
        isBonus = false;
        Progress::tvChannel = newChannel;
        Progress::Save();
        if (newChannel == 3) PhonePartner::iWantToUnlockPurrapedia = "dualismus";
    }
    if (doUpdate) UpdateChannel();
}

void TvController::ShootBall() {
    // Clearing the old ball before choosing a template keeps at most one ball alive, and leaves
    // activeBall null if nothing is shot below.
    if (activeBall) {
        Destroy(activeBall.get());
        activeBall = nullptr;
    }
    int channel = Progress::tvChannel;
    Rigidbody2D* tmpl = nullptr;
    if (channel == 2) tmpl = ball;
    else if (channel == 3 && !(qLine && qLine->activeSelf())) tmpl = qBall;
    if (!tmpl) return;
    Transform* parent = tmpl->transform()->parent();
    // The template stays hidden and unmoved; its copy gets the same parent, so the local position
    // copied next means the same spot. The copy has to be activated because Start switched the
    // template off.
    GameObject* copy = Instantiate(tmpl->gameObject(), parent);
    copy->transform->localPosition = tmpl->transform()->localPosition;
    copy->SetActive(true);
    activeBall = copy;
    if (auto* rb = copy->GetComponent<Rigidbody2D>()) rb->velocity = {kBallSpeed, 0};
}

// Digits are compared by sprite pointer, as no number is stored. The two last tests matter when a
// button sprite is missing: a digit without a sprite would otherwise equal it, null to null.
bool TvController::DigitsAre(int first, int second) const {
    return digit1 && digit2 && digit1->sprite == BtnSprite(first) && digit2->sprite == BtnSprite(second) &&
           BtnSprite(first) && BtnSprite(second);
}

void TvController::FindChannel() {
    if (DigitsAre(8, 2)) SwitchChannel(2);
    else if (DigitsAre(4, 8)) SwitchChannel(kBonusChannel);
    else Show(error, true);
}

// Also fires after a correct entry. "82" is left standing, while "48" goes back to dashes, so the
// noise channel is ready for a new entry after the bonus.
void TvController::ResetNoise() {
    if (DigitsAre(8, 2)) return;
    if (digit1) digit1->sprite = dashSprite1;
    if (digit2) digit2->sprite = dashSprite2;
    Show(error, false);
}

void TvController::Update() { Step(); }

void TvController::PressButton(int i) {
    int channel = Progress::tvChannel;
    // Comes first because the bonus leaves tvChannel untouched; otherwise the press would also be
    // handled by the channel below.
    if (isBonus) {
        if (size_t(i) < mouths.size() && mouths[size_t(i)]) {
            mouths[size_t(i)]->Play();
            if (auto* src = mouths[size_t(i)]->GetComponent<AudioSource>()) src->Play();
        }
    } else if (channel == 4) {
        // The check runs before the press is stored, so it sees the previous button: 4, 8 matches,
        // but 4, 5, 8 does not. The field starts at -1, so a first press cannot match.
        if (i == 8 && brokenLastBtnPush == 4) SwitchChannel(kBonusChannel, true);
        brokenLastBtnPush = i;
    } else if (channel == 1) {
        // Without power the digits are typed blind: the screen shows nothing, the number counts.
        if (digit1 && digit1->sprite == dashSprite1) {
            digit1->sprite = BtnSprite(i);
        } else if (digit2 && digit2->sprite == dashSprite2) {
            digit2->sprite = BtnSprite(i);
            // Both timers start with the second digit, so a single digit waits without limit.
            // Until ResetNoise restores the dashes, neither slot is empty and further presses do
            // nothing.
            Invoke("FindChannel", kFindChannelDelay, [this] { FindChannel(); });
            Invoke("ResetNoise", kResetNoiseDelay, [this] { ResetNoise(); });
        }
    } else if (channel == 2) {
        if (size_t(i) < triangles.size() && triangles[size_t(i)]) {
            triangleAngles[size_t(i)] = Mathf::Repeat(triangleAngles[size_t(i)] + 90, 360);
            // The child turns back as far, so the triangle first keeps its look and then turns smoothly.
            Transform* t = triangles[size_t(i)]->transform;
            // Example: a triangle at 270 goes to 0 while its child goes from 0 to -90, so together
            // they still look like 270. StepBallGame, later in the same Step, already eases the
            // child to -72.
            if (t->childCount() > 0) {
                Transform* child = t->GetChild(0);
                SetZ(child, child->localEulerAngles().z - 90);
            }
        }
    }
}

// Buttons are read before the content is stepped, so a press takes effect in the frame it arrives.
void TvController::Step() {
    float t = float(Nurse::time);
    // 1. Buttons.
    for (size_t i = 0; i < buttons.size(); ++i) {
        ThingScript* b = buttons[i];
        if (!b) continue;
        Vector2 pressed = i < btnPressedPos.size() ? btnPressedPos[i] : Vector2{};
        if (b->touchPhase == "began") {
            b->transform()->localPosition = {pressed.x, pressed.y, 0};
            PressButton(int(i));
        } else if (b->touchPhase == "ended") {
            b->transform()->localPosition = {pressed.x, pressed.y + kButtonTravel, 0};
        }
    }
    // 2. The channel's content.
    if (!isBonus) {
        switch (Progress::tvChannel) {
            case 1: StepNoise(t); break;
            case 2: StepBallGame(); break;
            case 3: StepQuestion(); break;
            case 4: StepBroken(t); break;
            default: break;
        }
    }
    // 3. The TV is heard only while it is the open view.
    if (audioSource) {
        float target = Nurse::detailLayer == 1 ? 1.0f : 0.0f;
        // Covers a fifth of the remaining way per frame: 0, 0.2, 0.36 and so on. On leaving the
        // view it falls the same way while the clip plays on.
        audioSource->volume += (target - audioSource->volume) * 0.2f;
    }
}

void TvController::StepNoise(float t) {
    for (size_t i = 0; i < waves.size(); ++i) {
        GameObject* w = waves[i];
        if (!w) continue;
        float fi = float(i);
        Transform* tr = w->transform;
        // The poses are computed from the time and the index, not added up, so they cannot drift.
        // A higher index tilts more slowly: wave 0 uses the factor 0.01, wave 1 uses 0.008.
        SetZ(tr, 7 * std::sin((0.01f - 0.002f * fi) * t));
        // The width swings between 2.1 and 2.7 and the height between 2.1 and 2.4; the index
        // shifts the phase so the waves do not move in step.
        tr->localScale = {3 * (0.8f + 0.1f * std::sin(0.023f * t - 0.1f * fi)),
                          3 * (0.75f + 0.05f * std::sin(0.017f * t - 456 * fi)), 0};
        tr->localPosition = {0.5f * std::sin(0.03f * t - 0.2f * fi), tr->localPosition.y, 0};
    }
    if (error) {
        Transform* tr = error->transform;
        SetZ(tr, 4 * std::sin(0.01f * t));
        tr->localScale = {1 + 0.1f * std::sin(0.023f * t), 1 + 0.1f * std::sin(0.017f * t), 0};
        tr->localPosition = {0.2f * std::sin(0.03f * t), -0.73f, 0};
    }
}

void TvController::StepBallGame() {
    for (size_t i = 0; i < triangles.size(); ++i) {
        GameObject* tri = triangles[i];
        if (!tri) continue;
        Transform* tr = tri->transform;
        if (tr->childCount() > 0) {
            Transform* child = tr->GetChild(0);
            float z = child->localEulerAngles().z;
            // DeltaAngle takes the short way round, so a child at 270 turns forward by 18 towards
            // 360 instead of back through 180.
            SetZ(child, z + Mathf::DeltaAngle(z, 0) * 0.2f);
        }
        // triangleAngles is the truth and is written to the transform each frame, so a turn made
        // directly on the transform would be lost.
        SetZ(tr, i < triangleAngles.size() ? triangleAngles[i] : 0.0f);
    }
    if (!activeBall) return;
    Vector3 p = activeBall->transform->localPosition;
    // A ball past any edge is replaced by a fresh one from the start spot. The return is needed
    // because p still describes the old ball.
    if (p.x < kScreenLeft || p.x > kScreenRight || p.y > kScreenTop || p.y < kScreenBottom) {
        ShootBall();
        return;
    }
    if (ballGoal) {
        Vector3 g = ballGoal->transform->localPosition;
        // Both positions are local, so goal and ball must sit in the same parent space for this
        // distance to mean anything.
        if (Vector2::Distance({p.x, p.y}, {g.x, g.y}) < kGoalRadius) SwitchChannel(3, true);
    }
}

void TvController::StepQuestion() {
    // Unlike in the ball game, a question ball that has left is not replaced.
    if (activeBall && activeBall->transform->localPosition.x > kQuestionBallGone) {
        Destroy(activeBall.get());
        activeBall = nullptr;
    }
    // The slits start fading once the ball is past them and go on when it is gone. With no ball at
    // all they fade from the first frame. At 0.96 per frame the alpha halves in about 17 frames.
    if (!activeBall || activeBall->transform->localPosition.x > kSlitsFadeFrom) {
        for (SpriteRenderer* s : questionSpalte)
            if (s) s->color = Color(1, 1, 1, s->color.a * 0.96f);
    }
}

void TvController::StepBroken(float t) {
    // The cake is swayed only while it still hangs in the broken group; under another parent its
    // position is left alone, so this code does not pull it back.
    if (donauwelle && brokenGroup && donauwelle->transform()->parent() == brokenGroup->transform) {
        Transform* cake = donauwelle->transform();
        SetZ(cake, 2 * std::sin(0.04f * t));
        cake->localPosition = {0, 0.1f * std::sin(0.03f * t) - 0.7f, 0};
    }
    for (size_t i = 0; i < fog.size(); ++i) {
        SpriteRenderer* puff = fog[i];
        if (!puff) continue;
        // b is the signed distance from the middle puff and fans the smoke out: puff 7 rises
        // straight, puff 0 (b = -7) starts at x = 2.1 and drifts further right, and higher ones go
        // left.
        float fi = float(i), b = fi - kFogMiddle;
        Transform* tr = puff->transform();
        tr->SetPosition(tr->position() + Vector3{-0.001f * b, 0.01f + 0.002f * fi, 0});
        SetZ(tr, tr->localEulerAngles().z + 0.05f * b);
        tr->localScale = tr->localScale + (Vector3{5, 5, 5} - tr->localScale) * 0.001f;
        // Higher puffs aim for more opacity: puff 0 for 0.3, puff 10 for 0.8.
        Color c = puff->color, target{1, 1, 1, 0.3f + 0.05f * fi};
        puff->color = Color(c.r + (target.r - c.r) * 0.005f, c.g + (target.g - c.g) * 0.005f,
                            c.b + (target.b - c.b) * 0.005f, c.a + (target.a - c.a) * 0.005f);
        // A puff above the top starts again at the bottom, small and with alpha 0, so the jump is
        // not seen and it fades in anew.
        if (tr->localPosition.y > kFogTop) {
            tr->localScale = {1.5f, 1.5f, 1.5f};
            tr->localPosition = {-0.3f * b, -1, 0};
            puff->color = Color(1, 0.8f, 0.85f, 0);
        }
    }
}

// Saves the broken channel without redrawing the screen; OnApplicationFocus draws it on return.
// Focus loss, pause and quit may all arrive for one departure, which does no harm: after the first
// the channel is 4 and the test fails.
void TvController::BreakIfWatching() {
    if (Nurse::detailLayer == 1 && Progress::tvChannel == 3) SwitchChannel(4, false);
}

void TvController::OnApplicationFocus(bool focus) {
    Say(std::string("focus ") + Flag(focus) + " " + std::to_string(Nurse::time));
    // Redraws on return while the close-up is open, which is when the player first sees the broken
    // screen.
    if (!focus) BreakIfWatching();
    else if (Nurse::detailLayer == 1 && Progress::tvChannel == 4) UpdateChannel();
}

// Resuming does nothing here; the redraw is left to the focus event.
void TvController::OnApplicationPause(bool paused) {
    Say("pause " + std::to_string(Nurse::time));
    if (paused) BreakIfWatching();
}

void TvController::OnApplicationQuit() {
    Say("quit");
    BreakIfWatching();
}
