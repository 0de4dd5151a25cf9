/*
 * Turns a finished tap on a phone element into its action. TouchMe only marks the button; Update
 * waits for the touch to end and calls Press if it was a tap, and Press branches on the type.
 * Choosers and settings keep no selection of their own but draw themselves from Progress, so they
 * must be refreshed after it changes. Chat answers instead run through their state, from "waiting"
 * to "pressed" or "disabled", and steer the story by changing its phase.
 */
#include "story/phone/app_button.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/links.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/purrapedia_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "story/story_controller.hpp"

REGISTER_COMPONENT(AppButton, ExecutionOrder::Default);

namespace {
const Color kPressedGreen{148 / 255.0f, 200 / 255.0f, 76 / 255.0f, 1};
const Color kDisabledGrey{221 / 255.0f, 223 / 255.0f, 230 / 255.0f, 1};

bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

void AppButton::fields(FieldVisitor& f) {
    // "type" in a scene file names the component itself, so the field goes by "buttonType" there.
    f("buttonType", type);
    f("name", name);
    f("state", state);
    f("triggersPhase", triggersPhase);
    f("connectedToOtherButton", connectedToOtherButton);
    f("sound", sound);
    f.State("bornInPhase", bornInPhase);
    f.State("bornInPhaseGiven", bornInPhaseGiven);
    f.State("collider", collider);
    f.State("startScale", startScale);
    f.State("spriteRenderer", spriteRenderer);
    f.State("beingTouched", beingTouched);
    f.State("audioSource", audioSource);
    f.State("nurse", nurse);
}

void AppButton::Awake() {
    // Every button answers the progress when the accessories change.
    Partners::Register<AppButtonPartner>(this);
    if (!nurse) {
        nurse = World::current().FindObjectOfType<Nurse>(true);
        spriteRenderer = GetComponent<SpriteRenderer>();
    }
}

void AppButton::Start() {
    // Taken before anything resizes the button. Update multiplies this value anew each frame;
    // reading the current scale there instead would let the changes pile up.
    startScale = transform()->localScale;
    // Start can run later than the button was made, perhaps in another phase already, so a phase
    // given by the maker has priority.
    if (!bornInPhaseGiven) bornInPhase = StoryPartner::phase;
    collider = GetComponent<BoxCollider2D>();
    if (!collider) {
        Log::Info("APP", "add collider " + name);
        auto* box = gameObject()->AddComponent<BoxCollider2D>();
        // A button without a text keeps the new collider's own default size.
        if (auto* text = GetComponent<TextView>()) {
            // Over the text from the rectangle's top left corner, a little larger.
            Vector2 size{text->preferredWidth(), text->preferredHeight()};
            Vector2 rectSize{0, 0};
            if (auto* rect = GetComponent<RectTransform>()) rectSize = rect->size;
            // For a text of 100 by 20 in a rectangle of 300 by 40 the offset is -100, 10 and the
            // size 110 by 30. The box then reaches from -155 to -45 across, five units beyond the
            // text on either side.
            box->offset = {size.x / 2 - rectSize.x / 2, rectSize.y / 2 - size.y / 2};
            box->size = {size.x + 10, size.y + 10};
        }
        collider = box;
    }
    if (type == "changeColor") CheckColorChooserSize();
    // An accessory chooser shows from the start whether it is unlocked and worn.
    if (type == "accessoire") CheckAccessoireChooserSizeAndActiveness();
    // Only these two functions have a label that depends on a setting; the others keep the text
    // from the scene.
    if (type == "function" && (name == "toggleHints" || name == "changeTextSize")) UpdateText();
    if (sound) {
        audioSource = gameObject()->AddComponent<AudioSource>();
        // Otherwise the button could sound on appearing instead of on being pressed.
        audioSource->playOnAwake = false;
        audioSource->clip = sound;
    }
}

void AppButton::Update() {
    if (type == "catsAppAnswer") {
        Transform* t = transform();
        if (state == "waiting") {
            // A slow breathing while the answer waits.
            float b = 0.7f + 0.05f * std::sin(float(Nurse::time) * 0.045f);
            // b swings between 0.65 and 0.75, so the target size below runs from 0.95 to 1.05 of
            // the starting scale, and the colour brightens and darkens along with it.
            Colour({b + 0.06f, b + 0.1f, b, 1});
            t->localScale = Vector3::Lerp(t->localScale, startScale * (b + 0.3f), 0.2f);
        } else if (state == "pressed") {
            // Each frame covers a fifth of the remaining way, so a change of state eases into the
            // new size instead of jumping.
            t->localScale = Vector3::Lerp(t->localScale, startScale * 1.1f, 0.2f);
        } else if (state == "disabled") {
            t->localScale = Vector3::Lerp(t->localScale, startScale * 0.9f, 0.2f);
        }
    }
    // The mark is cleared at the end of any touch, but only a tap presses: a touch that turned
    // into something else leaves the button ready for the next one.
    if (beingTouched && Nurse::touchPhase == "ended") {
        beingTouched = false;
        if (Nurse::beingTap) Press();
    }
}

void AppButton::TouchMe() { beingTouched = true; }

void AppButton::Colour(const Color& c) {
    if (spriteRenderer) spriteRenderer->color = c;
}

// Once disabled, the button ignores presses, because Press accepts an answer only while it is
// "waiting". The emoji is found by its object name among the direct children and fades to 30
// percent.
void AppButton::Disable() {
    state = "disabled";
    Colour(kDisabledGrey);
    for (Transform* child : transform()->children())
        if (child->gameObject()->name == "emoji")
            if (auto* sr = child->gameObject()->GetComponent<SpriteRenderer>()) sr->color = {1, 1, 1, 0.3f};
}

float AppButton::DistanceBelowHeader() const {
    auto* phone = Partners::Get<PhoneOverlayPartner>();
    Transform* header = phone ? phone->headerBackground() : nullptr;
    Camera* cam = Camera::main();
    // Without a header or camera nothing can cover the button, so the distance is made large
    // enough to pass the test in Press.
    if (!header || !cam) return 1e6f;
    float yh = cam->WorldToScreenPoint(header->position()).y;
    float yb = cam->WorldToScreenPoint(transform()->position()).y;
    // Positive while the button is lower on the screen than the header, negative once it has
    // scrolled past it; screenF turns screen units into scene units.
    return (yh - yb) * Nurse::screenF;
}

void AppButton::Press() {
    float distance = DistanceBelowHeader();
    // Measured at the centres of the two objects. Colour, accessory and link buttons use it to
    // ignore a tap that lands on them through the header.
    bool underHeader = distance < 0.5f;
    Log::Info("APP", "touch appbtn " + type + " " + name + " " + std::to_string(distance) + " " +
                         (underHeader ? "True" : "False"));
    // Has to come before the state changes below: an answer sounds only while it is still
    // "waiting", so pressing it again stays silent.
    if (audioSource && !(type == "catsAppAnswer" && state != "waiting")) audioSource->Play();

    if (type == "catsAppAnswer") {
        if (state != "waiting") return;
        state = "pressed";
        Colour(kPressedGreen);
        // Of two linked answers only one can be chosen: the other leaves "waiting" before the
        // story moves on.
        if (connectedToOtherButton) connectedToOtherButton->Disable();
        // Without a phase the answer only changes its look. An answer born in "hintQuestion" and
        // tapped after the story has moved on still turns green, but is merely logged. An empty
        // birth phase is accepted at any time.
        if (!triggersPhase.empty()) {
            // A choice only acts in the phase that offered it.
            if (bornInPhase.empty() || bornInPhase == StoryPartner::phase) StoryController::ChangePhase(triggersPhase);
            else Log::Info("APP", "answer from phase " + bornInPhase + " is too late for " + StoryPartner::phase);
        }
    } else if (type == "changeColor") {
        if (underHeader) return;
        if (auto* cat = Partners::Get<CatPartner>()) cat->ChangeColor(name);
        // Each chooser compares its own name with the cat's colour in Progress, so all siblings
        // are refreshed, and only after the change: one has to shrink as another grows.
        if (Transform* parent = transform()->parent())
            for (AppButton* b : parent->gameObject()->GetComponentsInChildren<AppButton>(true)) b->CheckColorChooserSize();
    } else if (type == "accessoire") {
        // "allowed" is set by CheckAccessoireChooserSizeAndActiveness once the accessory is
        // unlocked; a locked one cannot be put on.
        if (underHeader || state != "allowed") return;
        Progress::ToggleAccessoire(name);
        Progress::Save();  // worn from now on, even if the game ends with the app open
    } else if (type == "phoneBackButton") {
        if (auto* phone = Partners::Get<PhoneOverlayPartner>()) phone->BackInApp();
    } else if (type == "phoneCloseButton") {
        auto* phone = Partners::Get<PhoneOverlayPartner>();
        // Acts only on the home screen of the phone; with an app open the press does nothing.
        if (phone && phone->openAppName().empty()) phone->Hide(false);
    } else if (type == "link") {
        if (underHeader) return;
        auto* pedia = Partners::Get<PurrapediaPartner>();
        if (!pedia) {
            Log::Info("APP", "no encyclopedia for the link " + name);
            return;
        }
        // These values apply when the link's object carries no encyclopedia detail component;
        // otherwise the first one found replaces them all.
        float height = 1000;
        std::vector<std::string> seeAlso;
        std::string page = "1";
        for (auto& c : gameObject()->components())
            if (auto* detail = dynamic_cast<PurrapediaDetailPartner*>(c.get())) {
                // Any language other than German uses the English measurements and pages.
                height = Translation::language == "de" ? detail->detailHeight() : detail->detailHeightEn();
                seeAlso = detail->detailSeeAlso();
                page = std::to_string(Translation::language == "de" ? detail->detailPdfPage()
                                                                    : detail->detailPdfPageEn());
                break;
            }
        pedia->OpenLink(name, height, seeAlso, page);
    } else if (type == "function") {
        PressFunction();
    } else if (type == "url") {
        // For this type the name is the address itself.
        Links::Open(name);
    }
}

void AppButton::PressFunction() {
    if (name == "toggleHints") {
        Progress::ToggleHints();
        UpdateText();
    } else if (name == "changeTextSize") {
        float& s = Progress::textSize;
        // Steps from 1.0 to 1.3 to 1.6 and back to 1.0. The limits lie between the steps, so a
        // slightly inexact number from a save still finds its place. TextSizeLabel uses the same
        // limits and has to change with them.
        s = s < 1.1f ? 1.3f : s < 1.4f ? 1.6f : 1.0f;
        Progress::Save();
        if (nurse)
            if (auto* translation = nurse->gameObject()->GetComponent<Translation>()) translation->MakeTextBig();
        UpdateText();
    } else if (name == "deleteProgress") {
        // Pressing again while the question is open does not start its phase over.
        if (StoryPartner::phase != "deleteProgress") StoryController::ChangePhase("deleteProgress");
    } else if (name == "submitInput") {
        // The send arrow ends the editing as Return does; the chat then takes the name.
        Log::Info("APP", "submit input");
        // With no field being edited the arrow does nothing.
        if (InputField* field = InputField::focused()) field->DeactivateInputField();
    } else if (name == "mail") {
        Links::Open(Links::ContactMail());
    } else if (name == "zelquor") {
        // Every platform other than Android gets the iOS page.
        Links::Open(Nurse::isAndroid ? Links::AndroidStorePage() : Links::IosStorePage());
    }
}

std::string AppButton::HintsLabel() { return Progress::hintsOn ? "Hinweise: ein" : "Hinweise: aus"; }

std::string AppButton::TextSizeLabel() {
    if (Progress::textSize < 1.1f) return "Textgröße: normal";
    if (Progress::textSize < 1.4f) return "Textgröße: groß";
    return "Textgröße: größer";
}

// Press calls this after each change of a setting. Other functions return before their text is
// touched, and the German label is translated anew each time.
void AppButton::UpdateText() {
    if (type != "function") return;
    std::string label;
    if (name == "toggleHints") label = HintsLabel();
    else if (name == "changeTextSize") label = TextSizeLabel();
    else return;
    if (auto* text = gameObject()->GetComponentInChildren<TextView>(true)) text->text = Translation::Translate(label);
}

void AppButton::CheckColorChooserSize() {
    if (type != "changeColor") return;
    // The chosen colour is shown by size alone, 55 against 35.
    float s = Progress::catColor == name ? 55.0f : 35.0f;
    transform()->localScale = {s, s, 0};
}

void AppButton::CheckAccessoireChooserSizeAndActiveness() {
    if (type != "accessoire") return;
    // Not an either-or with the block below: a chooser found unlocked here goes on at once to its
    // visible look. A locked one stays at a tenth of its opacity and keeps its size. Nothing here
    // takes "allowed" back.
    if (state != "allowed") {
        Colour({1, 1, 1, 0.1f});
        if (Has(Progress::unlockedAccessoires, name)) state = "allowed";
    }
    if (state == "allowed") {
        Colour({1, 1, 1, 0.8f});
        transform()->localScale = {40, 40, 0};
        // Worn accessories override the look just set: full white and 65 instead of 40.
        if (Has(Progress::accessoires, name)) {
            Colour(Color::white());
            transform()->localScale = {65, 65, 0};
        }
    }
}
