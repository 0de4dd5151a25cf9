/*
 * Records and logs haptic requests and, where a rumble device can be opened, plays them there.
 * PlayPattern turns a name into strength and length, Vibrate uses a fixed strength, and both reach
 * the hardware through Rumble, which has Device open it on first use.
 */
#include "engine/platform/haptics.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace {
std::vector<std::string> played;
SDL_Haptic* device = nullptr;
bool probed = false;

// Only a real window session has SDL's haptic subsystem; headless runs just log.
SDL_Haptic* Device() {
    if (probed) return device;
    // Set before the checks, so a failed probe is remembered too and later calls return null at
    // once.
    probed = true;
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
    device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleInit(device) != 0) {
        SDL_HapticClose(device);
        device = nullptr;
    }
    return device;
}

void Rumble(float strength, int ms) {
    if (SDL_Haptic* d = Device()) SDL_HapticRumblePlay(d, strength, Uint32(ms));
}

int PatternLength(const std::string& name, float& strength) {
    strength = 0.5f;
    // The comma sets strength and then returns the length: "light" gives 0.3 for 8 ms.
    if (name == "selection" || name == "light") return strength = 0.3f, 8;
    if (name == "medium" || name == "soft") return 15;
    if (name == "heavy" || name == "rigid") return strength = 0.8f, 15;
    if (name == "success" || name == "warning" || name == "failure") return 30;
    return 0;
}
}  // namespace

void Haptics::PlayPattern(const std::string& name) {
    played.push_back("pattern " + name);
    Log::Debug("HAPTICS", "haptic pattern " + name);
    float strength;
    // An unknown name has length 0: it is recorded but does not rumble.
    if (int ms = PatternLength(name, strength)) Rumble(strength, ms);
}

void Haptics::Vibrate(int ms) {
    played.push_back("pulse " + std::to_string(ms));
    Log::Debug("HAPTICS", "vibrator pulse " + std::to_string(ms) + " ms");
    Rumble(0.6f, ms);
}

const std::vector<std::string>& Haptics::Played() { return played; }
void Haptics::ClearPlayed() { played.clear(); }
