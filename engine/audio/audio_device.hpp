#pragma once
// The sound card through SDL: its callback pulls stereo float samples from the
// mixer. SDL runs the callback on its own audio thread (the browser: on the main
// thread); we start no threads ourselves.
#include <string>

class Mixer;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output at `sampleRate` (the mixer follows when SDL offers
    // another rate) and starts it. False with a reason when there is no device.
    bool Open(Mixer& mixer, int sampleRate, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    unsigned device_ = 0;  // SDL_AudioDeviceID
    Mixer* mixer_ = nullptr;
    bool ownsSubsystem_ = false;
};
