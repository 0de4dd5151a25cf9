/*
 * Opens an SDL output device whose callback pulls sound from a mixer, and lends that mixer the
 * device's lock so that voice changes wait for a running callback. Both sides keep a bare pointer
 * to the mixer, so it must outlive the open device.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>

#include "engine/audio/mixer.hpp"

namespace {
void Callback(void* user, Uint8* stream, int bytes) {
    // SDL holds the device lock while it calls us, so voices cannot change mid-mix.
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
// The device id travels inside the pointer value itself, so there is no object to keep alive.
void Lock(void* user) { SDL_LockAudioDevice(SDL_AudioDeviceID(reinterpret_cast<uintptr_t>(user))); }
void Unlock(void* user) { SDL_UnlockAudioDevice(SDL_AudioDeviceID(reinterpret_cast<uintptr_t>(user))); }
}  // namespace

bool AudioDevice::Open(Mixer& mixer, int sampleRate, std::string* error) {
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        // Remembered so that Close shuts down the subsystem only if this object started it.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for taps, long enough for slow machines
    want.callback = Callback;
    want.userdata = &mixer;
    // Only the rate may differ from the request; SDL converts the rest, so the callback can count
    // on stereo floats.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    device_ = id;
    mixer_ = &mixer;
    SDL_LockAudioDevice(id);
    // SetSampleRate locks through the installed functions. They are cleared because the device
    // lock is already held here.
    mixer.SetLock(nullptr, nullptr, nullptr);
    mixer.SetSampleRate(have.freq);
    mixer.SetLock(Lock, Unlock, reinterpret_cast<void*>(uintptr_t(id)));
    SDL_UnlockAudioDevice(id);
    // SDL opens a device paused, so the first callback comes after the rate and lock are set.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    if (mixer_) mixer_->SetLock(nullptr, nullptr, nullptr);
    device_ = 0;
    mixer_ = nullptr;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}
