#pragma once
// A sound clip: float samples at the clip's own rate, mono or stereo. Scene
// fields name clips as resources: "poof1" is sounds/poof1.wav (or .ogg) under
// the asset folders.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/pcm.hpp"

class AudioClip {
public:
    std::string name;
    Pcm pcm;

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();  // stops whatever still plays it

    int frequency() const { return pcm.sampleRate; }
    int channels() const { return pcm.channels; }
    size_t samples() const { return pcm.frames(); }  // frames, as the engine counts them
    float length() const { return float(pcm.seconds()); }

    // The clip of that name, loaded once; null (logged once) when there is none.
    static AudioClip* Get(const std::string& name);
    static std::unique_ptr<AudioClip> Load(const std::string& name);
    static constexpr const char* kResourceKind = "sound";
    const std::string& resourceName() const { return name; }

    // WAV or OGG, told apart by their bytes. Null for anything else.
    static std::unique_ptr<AudioClip> FromMemory(const uint8_t* data, size_t size, std::string name = {});
    static std::unique_ptr<AudioClip> FromFile(const std::string& path, std::string name = {});
    static std::unique_ptr<AudioClip> FromPcm(Pcm pcm, std::string name = {});
};
