#include "frame/debugger.hpp"

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "frame/partners/frame_partner.hpp"
#include "persistence/field_lookup.hpp"
#include "persistence/translation/text_element.hpp"

REGISTER_COMPONENT(Debugger, ExecutionOrder::Default);

STATIC_RESET(Debugger) { Debugger::sameFuckingText = nullptr; }

namespace {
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

void Debugger::OnDestroy() {
    if (sameFuckingText && sameFuckingText == TextElement::Of(text)) sameFuckingText = nullptr;
}

std::string Debugger::Appended(const std::string& text, const std::string& line, size_t keep) {
    std::string r = text + "\n" + line;
    size_t chars = 0, cut = r.size();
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

void Debugger::Update() {
    auto* frame = Partners::Get<FramePartner>();
    std::string phase = frame ? frame->TouchPhase() : "none";
    if (touchPos) {
        if (frame) {
            Vector2 p = frame->TouchPos();
            touchPos->transform->SetPosition(frame->ScreenToWorldPoint(Vector3{p.x, p.y, 100}));
        }
        Colour(touchPos, phase == "none" ? kRed : phase == "moved" ? kGreen : kYellow);
    }
    if (Component* t = TextElement::Of(timeText)) TextElement::SetText(t, std::to_string(FrameCounter()));
}

void Debugger::OnApplicationFocus(bool focus) {
    int time = FrameCounter();
    Log::Debug("FRAME", "debugggggggggg focus " + std::string(focus ? "True" : "False") + " / " + std::to_string(time));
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
    // The fields are filled before the Debugger wakes, as a scene file would.
    GameObject* holder = w.CreateObject("debugger", root->transform);
    holder->SetActive(false);
    auto* d = holder->AddComponent<Debugger>();
    d->text = lines;
    d->timeText = time;
    d->touchPos = marker;
    holder->SetActive(true);
    return d;
}
