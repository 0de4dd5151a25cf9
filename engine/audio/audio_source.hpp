#pragma once
// An audio player on a scene object: one clip with volume, pitch, stereo pan and
// looping, plus any number of one-shots on top. Settings changed during a frame
// reach the mixer at the end of that frame.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/objects/component.hpp"

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;  // by name: "poof1" is sounds/poof1.wav
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // 2: twice as fast, an octave up
    float panStereo = 0.0f;     // -1 left .. 1 right
    bool loop = false;
    bool playOnAwake = true;    // plays the clip whenever the player becomes active and enabled
    bool mute = false;

    AudioSource() = default;
    ~AudioSource() override;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays the clip from the position set while stopped (or from the start),
    // cutting off what the player played before.
    void Play();
    // Stops the clip and the one-shots; the position goes back to 0.
    void Stop();
    // The clip at the player's settings (times volumeScale), alongside whatever plays.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    // True while the clip or a one-shot sounds.
    bool isPlaying() const;
    // Playback position of the clip in seconds; while stopped, where Play will start.
    float time() const;
    void SetTime(float seconds);

    // Hands the fields to the mixer (the audio system calls it every frame).
    void Sync();

private:
    struct OneShot {
        Mixer::VoiceId voice;
        float volumeScale;
    };
    Mixer::PlayParams Params(float volumeScale) const;
    void StopVoices();

    Mixer::VoiceId voice_ = 0;
    const AudioClip* playingClip_ = nullptr;
    float startTime_ = 0;
    std::vector<OneShot> oneShots_;
};
