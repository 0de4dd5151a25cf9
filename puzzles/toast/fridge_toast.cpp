#include "puzzles/toast/fridge_toast.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cat/item_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/toast/fridge_klecks.hpp"
#include "puzzles/toast/letter_i.hpp"

REGISTER_COMPONENT(FridgeToast, ExecutionOrder::Default);

namespace {
const char* const kArticle = "unschaerfe";
constexpr float kTurnPerUnit = -40;     // degrees of turn per unit the finger moves sideways
constexpr float kTurnOnTouch = -10;     // the tube gives a little as the finger lands on it
constexpr float kTurnEase = 0.1f;
constexpr float kBlobsPerUnit = 10;
constexpr float kAreaRight = 17, kAreaBelow = 5.5f;  // the tube's reach from the area's corner

// The step the last finished stroke failed at (LetterI::Passed once solved), -1 before any.
int lastCheck = -1;
STATIC_RESET(FridgeToastLastCheck) { lastCheck = -1; }

void Note(const std::string& line) {
    Debugger::Write(line);
    Log::Debug("TOAST", line);
}

Vector2 Local2D(const Transform* t) { return {t->localPosition.x, t->localPosition.y}; }

bool ToastEaten() { return Progress::CheckInventory("toast") || Progress::toastHangs; }

const char* StepName(int step) {
    static const char* const names[] = {"bothColours", "dotAboveStem", "dotWithinStem", "dotFlat",
                                        "stemTall",    "stemNarrow",   "dotCentred",    "passed"};
    return step >= 0 && step <= LetterI::Passed ? names[step] : nullptr;
}

// The toast for --print-state: in the open view, how many blobs were drawn and which
// colour the tube gives now, whether the toast is still there, and what the last
// finished stroke was judged (the first test it failed).
const bool reportsRegistered = [] {
    Statics::AddReport("FridgeToast.drawing", [](nlohmann::json& j) {
        auto* view = World::current().FindObjectOfType<FridgeToast>();
        if (!view) {
            j = nullptr;
            return;
        }
        j = {{"blobs", view->klecksCount},
             {"colour", view->yellowOrRed == 1 ? "ketchup" : "mustard"},
             {"victory", view->victory},
             {"toastShown", view->toast && view->toast->activeInHierarchy()}};
    });
    Statics::AddReport("FridgeToast.lastCheck", [](nlohmann::json& j) {
        const char* name = StepName(lastCheck);
        j = name ? nlohmann::json(name) : nlohmann::json(nullptr);
    });
    return true;
}();
}  // namespace

void FridgeToast::fields(FieldVisitor& f) {
    f("tubeObject", tubeObject);
    f("tubeShadow", tubeShadow);
    f("tube", tube);
    f("sideA", sideA);
    f("sideB", sideB);
    f("bg", bg);
    f("klecks", klecks);
    f("tipOffset", tipOffset);
    f("toast", toast);
    f.State("yellowOrRed", yellowOrRed);
    f.State("tubeShadowDelta", tubeShadowDelta);
    f.State("tubeThing", tubeThing);
    f.State("lastTipPos", lastTipPos);
    f.State("klecksCount", klecksCount);
    f.State("klecksGroupCount", klecksGroupCount);
    f.State("victory", victory);
}

void FridgeToast::Start() {
    if (tubeObject) {
        if (tubeShadow) tubeShadowDelta = tubeShadow->transform->position() - tubeObject->transform->position();
        tubeThing = tubeObject->GetComponent<ThingScript>();
        lastTipPos = Local2D(tubeObject->transform);
    } else {
        Log::Warn("TOAST", "the toast view '" + gameObject()->name + "' has no tube");
    }
    if (ToastEaten()) {
        if (toast) toast->SetActive(false);
        victory = true;
    }
}

void FridgeToast::Update() {
    if (tube) {
        TurnTube();
        ShowFacingSide();
    }
    if (!tubeObject || !tubeThing) return;
    StartStrokeOnEmptyTouch();
    if (tubeThing->touchPhase == "moved") Draw();
    if (tubeThing->touchPhase == "ended") CheckVictory();
}

void FridgeToast::TurnTube() {
    Transform* t = tube->transform();
    Vector3 e = t->localEulerAngles();
    if (tube->touchPhase == "moved")
        e.y += kTurnPerUnit * Nurse::perspectiveF * Nurse::screenF * (Nurse::touchPos.x - Nurse::touchPosOld.x);
    else if (tube->touchPhase == "began")
        e.y += kTurnOnTouch;
    else
        e.y = Mathf::LerpAngle(e.y, 180.0f * float(yellowOrRed), kTurnEase);
    t->SetLocalEulerAngles(e);
    if (tubeShadow) {
        float across = 0.8f + 0.2f * std::cos(2 * e.y * Mathf::Deg2Rad);
        tubeShadow->transform->localScale = {across, 1, 0};
    }
}

// The end that faces the player gives its colour: mustard while the tube's forward
// axis points away from the camera (more than 90 degrees from it), ketchup otherwise.
void FridgeToast::ShowFacingSide() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = tube->transform();
    Vector3 toCamera = cam->transform()->position() - t->position();
    bool mustard = Vector3::Dot(t->forward(), toCamera) < 0;
    yellowOrRed = mustard ? 0 : 1;
    if (sideA && sideA->enabled() != mustard) sideA->SetEnabled(mustard);
    if (sideB && sideB->enabled() == mustard) sideB->SetEnabled(!mustard);
}

// A finger that lands on nothing touchable and moves draws: the tube jumps to it and
// takes the touch, as if the stroke had begun on the tube's tip.
void FridgeToast::StartStrokeOnEmptyTouch() {
    if (Nurse::touchPhase != "moved" || !Nurse::touchingEmpty) return;
    if (!tubeThing->touchPhase.empty() || (tube && !tube->touchPhase.empty())) return;
    // Only in the view in front of the player, not one closing under the finger.
    if (Nurse::ViewLayerOf(gameObject()) != Nurse::detailLayer) return;
    tubeThing->TouchMe();
    Nurse::beganTouchOnThingScript = tubeThing;
    Vector3 at = Nurse::touchPosRelative;
    tubeObject->transform->SetPosition({at.x + tipOffset.x, at.y + tipOffset.y, at.z});
}

void FridgeToast::Draw() {
    if (!klecks || klecksCount >= kMaxBlobs) return;
    klecksGroupCount += 1;
    Vector2 tip = Local2D(tubeObject->transform);
    int n = int(kBlobsPerUnit * Vector2::Distance(tip, lastTipPos));
    for (int k = 0; k <= n && klecksCount < kMaxBlobs; ++k)
        MakeBlob(tip + (lastTipPos - tip) * (float(k) / float(n + 1)) - tipOffset);
}

void FridgeToast::MakeBlob(Vector2 at) {
    GameObject* copy = Instantiate(klecks->gameObject(), klecks->transform()->parent());
    copy->transform->localPosition = {at.x, at.y, 0};
    auto* blob = copy->GetComponent<FridgeKlecks>();
    if (!blob) return;
    blob->highlightSize = 0.8f + 0.3f * std::sin(0.1f * float(klecksGroupCount));
    blob->isRed = yellowOrRed == 1;
    // The last blobs run thin, so the end of the sauce shows before it stops.
    int over = klecksCount - (kMaxBlobs - kShrinkingBlobs);
    if (over > 0) blob->size = Mathf::Lerp(1, 0.3f, float(over) / float(kShrinkingBlobs));
    copy->SetActive(true);
    blob->Dress();
    klecksCount += 1;
}

void FridgeToast::LateUpdate() {
    if (!tubeObject) return;
    Transform* t = tubeObject->transform;
    if (bg) {
        Vector3 corner = bg->transform->position();
        Vector3 p = t->position();
        p.x = Mathf::Clamp(p.x, corner.x + tipOffset.x, corner.x + kAreaRight);
        p.y = Mathf::Clamp(p.y, corner.y - kAreaBelow, corner.y + tipOffset.y);
        t->SetPosition(p);
    }
    if (tubeShadow) tubeShadow->transform->SetPosition(t->position() + tubeShadowDelta);
    lastTipPos = Local2D(t);
}

void FridgeToast::CheckVictory() {
    if (victory) return;
    std::vector<FridgeKlecks*> all = World::current().FindObjectsOfType<FridgeKlecks>();
    std::vector<LetterI::Blob> blobs;
    blobs.reserve(all.size());
    for (FridgeKlecks* b : all) blobs.push_back({Local2D(b->transform()), b->isRed});
    std::vector<std::string> passed;
    LetterI::Step step = LetterI::FirstFailedStep(blobs, &passed);
    for (const std::string& line : passed) Note(line);
    lastCheck = step;
    if (step != LetterI::Passed) return;
    // Right: the drawing sticks to the toast, and goes into the cat with it.
    if (toast)
        for (FridgeKlecks* b : all) b->transform()->SetParent(toast->transform, true);
    victory = true;
    PhonePartner::iWantToUnlockPurrapedia = kArticle;
    if (auto* item = toast ? toast->GetComponent<ItemScript>() : nullptr) item->ConsumeMe();
    else Log::Warn("TOAST", "the toast has no item: nobody eats it");
}
