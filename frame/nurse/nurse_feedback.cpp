// Feedback any component can ask for: poofs, haptics, one-shot sounds, screenshots.
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/screenshot_request.hpp"
#include "frame/nurse/nurse.hpp"

// Turns requests from other components into engine effects. A poof is only noted here, as a
// position and a scale; ShowPendingPoof, called late in Update, spawns it and empties the slot.
// Vibrations and sounds start at once, inside the call.
void Nurse::Poof(Vector3 position) { Poof(position, 1); }

void Nurse::Poof(Vector3 position, float scale) {
    // One slot: a second request in the same frame replaces the first.
    poofHere = position;
    poofScale = scale;
}

void Nurse::Poof(const std::string& s) {
    // Any other name, or a missing head, leaves a poof already waiting untouched.
    if (s == "cat" && sameFuckingCatHeadButStatic) Poof(sameFuckingCatHeadButStatic->transform->position(), 1.8f);
}

int Nurse::PulseMilliseconds(const std::string& name) {
    if (name == "selection" || name == "light") return 5;
    if (name == "medium" || name == "heavy" || name == "rigid" || name == "soft") return 10;
    // Success, warning and failure land here, and so does an unknown name.
    return 20;
}

void Nurse::Vibrate(const std::string& s) {
    Log::Debug("FRAME", "v " + s);
    if (isAndroid) {
        Haptics::Vibrate(PulseMilliseconds(s));
        return;
    }
    static const char* patterns[] = {"selection", "light", "medium", "heavy", "rigid", "soft", "success", "warning", "failure"};
    // An unknown name matches nothing and stays silent here, while on Android it still pulses for
    // 20 ms.
    for (const char* p : patterns)
        if (s == p) Haptics::PlayPattern(s);
}

void Nurse::MakeSound(const std::string& name) {
    Log::Debug("FRAME", "sound: " + name + " / " + (audioSource ? audioSource->name() : std::string("null")));
    // Start adds the source near its end; until then a request is only logged.
    if (!audioSource) return;
    audioSource->volume = 1;
    audioSource->clip = AudioClip::Get(name);
    audioSource->Play();
}

void Nurse::ShowPendingPoof() {
    // Zero means no request, so a position within 0.00001 of the origin shows nothing.
    if (poofHere.sqrMagnitude() < 1e-10f) return;
    if (lePoof) {
        GameObject* p = Instantiate(lePoof);
        p->transform->SetPosition(poofHere);
        p->transform->localScale = {poofScale, poofScale, poofScale};
        p->SetActive(true);
    }
    // Emptied even without a template; otherwise the same poof would spawn again every frame.
    poofHere = {};
}

void Nurse::TakeScreenshotOnKey() {
    if (!Input::GetKeyDown("s")) return;
    Log::Debug("FRAME", "make screenshot");
    screenshotCount += 1;
    // Taken once the frame is drawn; it goes into the data folder.
    RequestScreenshot(Storage::PathOf("pimzo_screenshot_" + std::to_string(screenshotCount) + ".png"));
}
