/*
 * Shows debug lines, a frame counter and a touch marker through text and sprite components it
 * reaches by reference. Awake stores the text element in the static sameFuckingText, and the
 * static Write appends there, so a line written before any Debugger has woken is dropped. Update
 * refreshes counter and marker each frame, while focus and pause events only log and recolour the
 * counter. CreateOverlay builds the objects in code and makes the overlay follow the main camera.
 */
#include "frame/debugger.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/partners/frame_partner.hpp"
#include "persistence/field_lookup.hpp"
#include "persistence/translation/text_element.hpp"

REGISTER_COMPONENT(Debugger, ExecutionOrder::Default);

STATIC_RESET(Debugger) { Debugger::sameFuckingText = nullptr; }

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx: in C3 A9, the two bytes of one character, A9
// matches and C3 does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void Colour(GameObject* o, Color c) {
    if (!o) return;
    if (Component* t = TextElement::Of(o)) TextElement::SetColor(t, c);
    else if (Color* col = FindField<Color>(ComponentNamed(o, "SpriteRenderer"), "color")) *col = c;
}

// The overlay also runs in scenes without a frame controller.
int FrameCounter() {
    auto* frame = Partners::Get<FramePartner>();
    return frame ? frame->FrameCounter() : Time::frameCount;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 0.92f, 0.016f, 1}, kBlue{0, 0, 1, 1};
}  // namespace

void Debugger::fields(FieldVisitor& f) {
    f("text", text);
    f("timeText", timeText);
    f("touchPos", touchPos);
}

void Debugger::Awake() { sameFuckingText = TextElement::Of(text); }

// If another Debugger has woken since, the static points at its text and must stay.
void Debugger::OnDestroy() {
    if (sameFuckingText && sameFuckingText == TextElement::Of(text)) sameFuckingText = nullptr;
}

std::string Debugger::Appended(const std::string& text, const std::string& line, size_t keep) {
    std::string r = text + "\n" + line;
    size_t chars = 0, cut = r.size();
    // Walks back from the end, counting a character when its first byte is reached. The line break
    // counts too: "ab" plus "c" with keep 3 leaves "b", the break and "c".
    while (cut > 0 && chars < keep) {
        --cut;
        if (!IsContinuation(r[cut])) ++chars;
    }
    return cut == 0 ? r : r.substr(cut);
}

void Debugger::Write(const std::string& s) {
    if (!sameFuckingText || sameFuckingText->isDestroyed()) return;
    TextElement::SetText(sameFuckingText, Appended(TextElement::GetText(sameFuckingText), s));
}

namespace {
// The overlay's top object stands on the plane kPlaneDistance in front of the
// camera, facing it, with its lines in the upper left corner and the frame
// counter at the top, clear of the buttons along the screen's edges.
void FollowCamera(Debugger& d) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* camera = cam->transform();
    Transform* root = d.transform()->root();
    root->SetRotation(camera->rotation());
    root->SetPosition(camera->position() + camera->forward() * Debugger::kPlaneDistance);
    // Half the visible height at the plane: a 60 degree field of view gives 8.75 * 0.577, about
    // 5.05, and at 16:9 a half width of about 8.98.
    float halfHeight = Debugger::kPlaneDistance * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    float aspect = cam->pixelHeight() > 0 ? float(cam->pixelWidth()) / float(cam->pixelHeight()) : 16.0f / 9.0f;
    float halfWidth = halfHeight * aspect;
    // The offsets are in the root's space, so only direct children of the root are moved.
    if (d.text && d.text->transform->parent() == root) d.text->transform->localPosition = {-halfWidth + 1.8f, halfHeight - 0.3f, 0};
    if (d.timeText && d.timeText->transform->parent() == root) d.timeText->transform->localPosition = {0, halfHeight - 0.3f, 0};
}
}  // namespace

void Debugger::Update() {
    // Comes before the marker is placed: in the built overlay the marker hangs under the root, and
    // moving the root later would carry it off the touch.
    if (followsCamera) FollowCamera(*this);
    auto* frame = Partners::Get<FramePartner>();
    std::string phase = frame ? frame->TouchPhase() : "none";
    if (touchPos) {
        if (frame) {
            Vector2 p = frame->TouchPos();
            touchPos->transform->SetPosition(frame->ScreenToWorldPoint(Vector3{p.x, p.y, kPlaneDistance}));
        }
        Colour(touchPos, phase == "none" ? kRed : phase == "moved" ? kGreen : kYellow);
    }
    if (Component* t = TextElement::Of(timeText)) TextElement::SetText(t, std::to_string(FrameCounter()));
}

void Debugger::OnApplicationFocus(bool focus) {
    int time = FrameCounter();
    Log::Debug("FRAME", "debugggggggggg focus " + std::string(focus ? "True" : "False") + " / " + std::to_string(time));
    // Up to frame 10 the event is only logged. The colour stays until a later focus or pause
    // event, as Update changes just the counter's text.
    if (time > 10) Colour(timeText, focus ? kRed : kYellow);
}

void Debugger::OnApplicationPause(bool paused) {
    if (!paused) return;
    int time = FrameCounter();
    Log::Debug("FRAME", "debugggggggggg pause " + std::to_string(time));
    if (time > 10) Colour(timeText, kBlue);
}

Debugger* Debugger::CreateOverlay() {
    World& w = World::current();
    GameObject* root = w.CreateObject("debug overlay");
    auto part = [&](const char* name, const char* type) {
        GameObject* o = w.CreateObject(name, root->transform);
        if (type) o->AddComponentByTypeName(type);  // skipped while the type does not exist
        return o;
    };
    GameObject* lines = part("debug text", "TextView");
    GameObject* time = part("debug time", "TextView");
    GameObject* marker = part("debug touch", "SpriteRenderer");
    // Over everything, the phone included, small enough to leave the room visible.
    for (GameObject* o : {lines, time})
        if (auto* tv = o->GetComponent<TextView>()) {
            tv->fontSize = 0.3f;
            tv->sortingLayerName = "Phone";
            tv->sortingOrder = 1000;
            tv->color = Color{0.1f, 0.1f, 0.1f, 1};
        }
    if (auto* tv = time->GetComponent<TextView>()) tv->alignment = TextAnchor::UpperCenter;
    // The fields are filled before the Debugger wakes, as a scene file would.
    GameObject* holder = w.CreateObject("debugger", root->transform);
    // Awake reads text, so on an active holder it would run before the field is set and leave
    // Write without a target.
    holder->SetActive(false);
    auto* d = holder->AddComponent<Debugger>();
    d->text = lines;
    d->timeText = time;
    d->touchPos = marker;
    d->followsCamera = true;
    holder->SetActive(true);
    // Placed at once, without waiting for the first Update.
    FollowCamera(*d);
    Write("debug overlay");
    return d;
}
