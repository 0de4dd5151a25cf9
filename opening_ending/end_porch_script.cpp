#include "opening_ending/end_porch_script.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/png.hpp"
#include "engine/render/screenshot_request.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/render/sprites/sprite_sheet.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "opening_ending/end_controller.hpp"
#include "opening_ending/end_porch_resume.hpp"
#include "opening_ending/photo_share.hpp"
#include "opening_ending/spiegel_script.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"

REGISTER_COMPONENT(EndPorchScript, ExecutionOrder::Default);

namespace {
// What --print-state shows of the end porch: the last one that ran.
struct EndPorchReport {
    int countDown = -1;  // −1: the end porch has not been opened
    int detailTime = 0;
    int closingTime = 0;
    bool catIsOut = false;
    int photosTaken = 0;
};
EndPorchReport report;

const bool reportsAdded = [] {
    Statics::AddReport("EndPorchScript.countDown", [](nlohmann::json& j) { j = report.countDown; });
    Statics::AddReport("EndPorchScript.detailTime", [](nlohmann::json& j) { j = report.detailTime; });
    Statics::AddReport("EndPorchScript.closingTime", [](nlohmann::json& j) { j = report.closingTime; });
    Statics::AddReport("EndPorchScript.catIsOut", [](nlohmann::json& j) { j = report.catIsOut; });
    Statics::AddReport("EndPorchScript.photosTaken", [](nlohmann::json& j) { j = report.photosTaken; });
    // The decision itself lives in the running game only; the ending shows it here.
    Statics::AddReport("Progress.isFinallyAlive", [](nlohmann::json& j) { j = Progress::isFinallyAlive; });
    return true;
}();

// The iris's night (ending/iris_ring, ui/darkness: #1d1620), over the membrane's ivory #fffaf0.
constexpr Color kIrisNight{0x1d / 250.0f, 0x16 / 250.0f, 0x20 / 240.0f, 1};

void ChangePhase(const std::string& name) {
    if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow(name);
}

// The membrane darkens as the iris narrows: alpha (1 − (s − 0.03))⁴, in the night of the
// iris itself, so the closed iris is one even night without a dot in its middle (its
// hole still shows a few pixels across there, right on the end text).
Color MembraneColor(float s) {
    const float a = std::pow(1 - (s - 0.03f), 4.0f);
    return {kIrisNight.r, kIrisNight.g, kIrisNight.b, Mathf::Clamp01(a)};
}

float EaseAngle(float from, float to, float t) { return Mathf::LerpAngle(from, to, t); }
}  // namespace

STATIC_RESET(EndPorchScript) { report = {}; }

void EndPorchScript::fields(FieldVisitor& f) {
    f("box", box);
    f("boxAnim", boxAnim);
    f("countDown", countDown);
    f("deckel", deckel);
    f("pfote", pfote);
    f("poof", poof);
    f("atmoSound", atmoSound);
    f("finalSong", finalSong);
    f("detailSpeed", detailSpeed);
    f("ausblendeGelump", ausblendeGelump);
    f("flash", flash);
    f("behindCat", behindCat);
    f("closedTop", closedTop);
    f("openInside", openInside);
    f.State("boxThing", boxThing);
    f.State("endMask", endMask);
    f.State("endMembrane", endMembrane);
    f.State("endTextCanvasGroup", endTextCanvasGroup);
    f.State("topEndLines", topEndLines);
    f.State("nurse", nurse);
    f.State("nurseAudioSource", nurseAudioSource);
    f.State("cat", cat);
    f.State("pfoteX", pfoteX);
    f.State("detailTime", detailTime);
    f.State("closingTime", closingTime);
    f.State("catIsOut", catIsOut);
    f.State("photosTaken", photosTaken);
}

void EndPorchScript::Awake() { Partners::Register<EndPorchPartner>(this); }

float EndPorchScript::WaitFrames() const { return 120.0f / std::max(detailSpeed, 0.01f); }

void EndPorchScript::Start() {
    World& world = World::current();
    // 1. The frame controller and its own player.
    nurse = world.FindObjectOfType<Nurse>(true);
    nurseAudioSource = Nurse::audioSource;
    if (!nurseAudioSource && nurse) nurseAudioSource = nurse->gameObject()->GetComponent<AudioSource>();
    cat = Partners::Get<CatPartner>();

    // 2. The iris and the lines belong to the final mirror's scene; without them those steps wait.
    if (GameObject* mask = world.Find("round end mask", true)) {
        endMask = mask->transform;
        if (Transform* m = mask->transform->Find("membrane")) endMembrane = m->gameObject()->GetComponent<SpriteRenderer>();
        endTextCanvasGroup = mask->GetComponentInChildren<CanvasGroup>(true);
        // Where the final mirror left it; a porch opened again without it places it itself.
        EndController::PlaceIris(endMask);
        Invoke("ChangeSound", 0.45f, [this] { ChangeSound(); });
    } else {
        Log::Info("END", "no round end mask: the end porch opens without its iris");
    }
    if (GameObject* lines = world.Find("top end lines", true))
        topEndLines = Refs(lines->GetComponentsInChildren<SpriteRenderer>(true));

    // 3. The tablet's frame is drawn in front of the porch.
    SetTabletFrameOrder(2);

    // 4. The box's thing; the phone goes down.
    if (box) boxThing = box->gameObject()->GetComponent<ThingScript>();
    if (auto* overlay = Partners::Get<PhoneOverlayPartner>()) overlay->Hide(false);

    // 5. Where the paws rest.
    pfoteX.clear();
    for (auto& p : pfote) pfoteX.push_back(p ? p->localPosition.x : 0);

    // 6. The paws of the decided cat.
    DressPaws();
    // A game closed from here on opens here again, the cat decided as now.
    EndPorchResume::KeepDecision(Progress::isFinallyAlive);

    // 7. The flash lies over the whole picture, free of the view's mask.
    if (flash) {
        Transform* t = flash->transform();
        t->SetParent(nullptr, true);
        t->localPosition = {0, 0, t->localPosition.z};
        flash->maskInteraction = MaskInteraction::None;
    }
    for (auto& sr : behindCat)
        if (sr) sr->maskInteraction = MaskInteraction::None;
    // What stands in front of the cat on its layer (the box's front and top, the lids, the
    // poof) lies within the range of the cat's own mask between its bodies: drawn inside it,
    // the box would show only where the living cat does, and vanish around a dead one.
    const SortingLayer catLayer("Cat");
    for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        if (sr->sortingLayerName.value == catLayer.value) sr->maskInteraction = MaskInteraction::None;
    report = {countDown, detailTime, closingTime, catIsOut, photosTaken};
}

void EndPorchScript::DressPaws() {
    const std::string sheet = "cat_parts_" + Progress::catColor;
    const std::string wanted = PawSpriteName(Progress::isFinallyAlive);
    Sprite* sprite = nullptr;
    for (const SpriteSheet::Entry& e : SpriteSheet::LoadAll(sheet))
        if (e.name == wanted) sprite = e.sprite;
    if (!sprite) Log::Warn("END", "the sheet " + sheet + " has no " + wanted + ": the paws keep their picture");
    for (auto& p : pfote) {
        if (!p) continue;
        if (sprite) {
            if (auto* sr = p->gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
            if (auto* thing = p->gameObject()->GetComponent<ThingScript>(); thing && thing->cloneInFrontOfCat)
                if (auto* sr = thing->cloneInFrontOfCat->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
        }
        // The paw's animated child grows when the cat comes out.
        if (p->childCount() > 0) p->GetChild(0)->localScale = Vector3{0, 0, 0};
    }
}

void EndPorchScript::ChangeSound() {
    if (!nurseAudioSource) return;
    nurseAudioSource->clip = atmoSound;
    nurseAudioSource->pitch = 1;
    nurseAudioSource->Play();
}

void EndPorchScript::Update() {
    const float w = WaitFrames();
    // 1. The final mirror locked the actions; the porch gives them back after its wait.
    detailTime += 1;
    if (detailTime == 120) Nurse::actionsLocked = false;
    const bool waited = float(detailTime) > w;

    // 2. The box answers a new touch, one wiggle at a time.
    if (waited && boxThing && boxThing->touchPhase == "began" && countDown > 0 &&
        !(boxAnim && boxAnim->IsPlaying("box_wiggle"))) {
        if (boxAnim) boxAnim->Play();
        countDown -= 1;
        Log::Info("END", "box tapped, " + std::to_string(countDown) + " to go");
        if (countDown == 0) ShowCat();
    }

    // 3. The lines of the mirror's top fade out.
    if (waited)
        for (auto& line : topEndLines)
            if (line && line->color.a > 0) line->color = {1, 1, 1, std::max(0.0f, line->color.a - 0.05f)};

    // 4. The iris opens on the porch; 5. at the very end it closes over the end text.
    if (closingTime == 0) {
        if (waited && endMask && endMembrane && endMask->gameObject()->activeSelf()) {
            const float s = endMask->localScale.x + 0.05f;
            endMask->localScale = {s, s, s};
            endMask->localPosition.y = Mathf::Lerp(0.18f, 0, s);
            endMembrane->color = MembraneColor(s);
            if (s > 1) endMask->gameObject()->SetActive(false);
        }
    } else {
        closingTime += 1;
        if (endMask) {
            const float s = Mathf::Clamp(endMask->localScale.x - 0.00625f, 0.03f * detailSpeed, 10000.0f);
            endMask->localScale = {s, s, s};
            if (endMembrane) {
                endMembrane->color = MembraneColor(s);
                if (endTextCanvasGroup) endTextCanvasGroup->alpha = endMembrane->color.a;
            }
        }
    }

    // 6. The paws follow the stroke.
    FollowStroke();

    // 7. The photo's flash fades.
    if (flash) {
        Color c = flash->color;
        flash->color = {1, 1, 1, Mathf::Lerp(c.a, 0, 0.04f)};
    }
    report = {countDown, detailTime, closingTime, catIsOut, photosTaken};
}

void EndPorchScript::FollowStroke() {
    if (pfote.size() < 2 || pfoteX.size() < 2) return;
    const float x = cat ? cat->strokeX() : 0;
    const float d = Progress::isFinallyAlive ? 0 : 10;
    const float turn[2] = {d + Mathf::Clamp(2 - x, 0.0f, 10.0f), Mathf::Clamp(2 - x, -10.0f, 0.0f) - d};
    const float shift[2] = {Mathf::Clamp(0.03f * x, 0.0f, 3.0f), Mathf::Clamp(0.03f * x, -3.0f, 0.0f)};
    for (int i = 0; i < 2; ++i) {
        Transform* p = pfote[size_t(i)].get();
        if (!p) continue;
        Vector3 e = p->localEulerAngles();
        e.z = EaseAngle(e.z, turn[i], 0.1f);
        p->SetLocalEulerAngles(e);
        Vector3 to{pfoteX[size_t(i)] + shift[i], p->localPosition.y, p->localPosition.z};
        p->localPosition = Vector3::Lerp(p->localPosition, to, 0.3f);
        // The paws stay in the box until the cat is out (their copies in front of the cat too).
        if (auto* sr = p->gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(catIsOut);
        if (auto* thing = p->gameObject()->GetComponent<ThingScript>(); thing && thing->cloneInFrontOfCat)
            if (auto* sr = thing->cloneInFrontOfCat->GetComponent<SpriteRenderer>()) sr->SetEnabled(catIsOut);
    }
}

void EndPorchScript::ShowCat() {
    Log::Info("END", Progress::isFinallyAlive ? "the cat comes out alive" : "the cat comes out dead");
    catIsOut = true;
    if (cat) {
        cat->SetEndMode(true);
        cat->Show();
        cat->Center(true);
    }
    Invoke("OpenBox", 0.4f, [this] { OpenBox(); });
    for (auto& p : pfote)
        if (p)
            if (auto* anim = p->gameObject()->GetComponent<Animation>()) anim->Play();
    ChangePhase(Progress::isFinallyAlive ? "end_alive" : "end_dead");
}

void EndPorchScript::OpenBox() {
    for (auto& lid : deckel)
        if (lid) lid->SetActualAngle(-2);
    if (poof) poof->SetActive(true);
    if (closedTop) closedTop->SetActive(false);
    if (openInside) openInside->SetActive(true);
    if (nurseAudioSource) {
        nurseAudioSource->clip = finalSong;
        nurseAudioSource->loop = false;
        nurseAudioSource->volume = 1;
        nurseAudioSource->pitch = 1;
        nurseAudioSource->Play();
    }
}

void EndPorchScript::FinalClose() {
    Log::Info("END", "final close");
    closingTime = 1;
    // The story is told: the next start is in the house, where the computer can drop the hammer again.
    EndPorchResume::ForgetDecision();
    if (!endMask) return;
    endMask->gameObject()->SetActive(true);
    // The final mirror names the cat in the end text; a porch opened again without it does so
    // here (a text already named is left as it is).
    if (endTextCanvasGroup)
        for (TextView* text : endTextCanvasGroup->gameObject()->GetComponentsInChildren<TextView>(true))
            text->text = Translation::Check(text->text);
    // Drawn over the cat and over the whole porch: the box's front lies on the close-ups'
    // layer, above the cat's, so the interface layer is the first above both.
    for (SpriteRenderer* sr : endMask->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        sr->sortingLayerName = "UI";
}

void EndPorchScript::TakePhoto() {
    if (photoRunning_) return;  // the story asks once; a second ask waits for the first shot
    photoRunning_ = true;
    // 1. What must not be on the photo goes: the view's own bits, the tablet frame, the phone.
    for (auto& sr : ausblendeGelump)
        if (sr) sr->SetEnabled(false);
    GameObject* frame = nurse ? nurse->iPadFrame.get() : nullptr;
    tabletFrameWasActive_ = frame && frame->activeSelf();
    if (frame) frame->SetActive(false);
    // The phone fades out whole, its texts with its pictures, through a group of its own.
    phoneFade_ = nullptr;
    if (auto* phone = Partners::Get<PhonePartner>()) {
        phoneFade_ = phone->gameObject()->AddComponent<CanvasGroup>();
        phoneFade_->alpha = 0;
    }
    hiddenPhoneGroup_ = nullptr;
    if (auto* overlay = Partners::Get<PhoneOverlayPartner>())
        if (Transform* group = overlay->buttonGroup(); group && group->gameObject()->activeSelf()) {
            hiddenPhoneGroup_ = group->gameObject();
            group->gameObject()->SetActive(false);
        }
    // 2. The rest once this frame is drawn.
    Ref<EndPorchScript> self = this;
    RequestFrameCapture([self](const Image& drawn) {
        if (self) self->FinishPhoto(drawn);
    });
}

void EndPorchScript::FinishPhoto(const Image& drawn) {
    photoRunning_ = false;
    // 3. The centred rectangle, 1.25 times as wide as high, as the mirror's photos.
    int x = 0, y = 0, w = 0, h = 0;
    SpiegelScript::PhotoRect(drawn.width, drawn.height, Nurse::iPadOne, x, y, w, h);
    Log::Info("END", "click " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(drawn.width / 2) +
                         " " + std::to_string(drawn.height / 2));
    std::string png = Png::Encode(SpiegelScript::CropCentred(drawn, w, h));
    // 4. Straight to the share sheet; the game keeps no copy.
    PhotoShare::Share(png, "END");
    photosTaken += 1;
    report.photosTaken = photosTaken;
    // 5. Everything back as it was, and the flash.
    if (GameObject* frame = nurse ? nurse->iPadFrame.get() : nullptr) frame->SetActive(tabletFrameWasActive_);
    if (phoneFade_) Destroy(phoneFade_.get());
    phoneFade_ = nullptr;
    if (hiddenPhoneGroup_) hiddenPhoneGroup_->SetActive(true);
    hiddenPhoneGroup_ = nullptr;
    for (auto& sr : ausblendeGelump)
        if (sr) sr->SetEnabled(true);
    if (flash) flash->color = Color::white();
    Nurse::MakeSound("shutter_def");
}

void EndPorchScript::SetTabletFrameOrder(int order) {
    GameObject* frame = nurse ? nurse->iPadFrame.get() : nullptr;
    if (!frame) return;
    for (SpriteRenderer* sr : frame->GetComponentsInChildren<SpriteRenderer>(true)) sr->sortingOrder = order;
}

void EndPorchScript::OnDisable() {
    if (!nurse || !nurse->iPadFrame) return;
    if (cat) cat->SetEndMode(false);
    SetTabletFrameOrder(-2);
}

void EndPorchScript::OnDestroy() {
    // The flash was taken out of the view; it goes with it.
    if (flash && flash->gameObject()) Destroy(flash->gameObject());
}
