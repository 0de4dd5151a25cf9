#pragma once
// Our mixer: voices that each play one clip with volume, pitch (resampled with
// linear interpolation), constant-power stereo pan and looping, mixed into a
// stereo buffer at the output rate (44.1 or 48 kHz). Overlapping sounds can add up
// past full scale; a peak limiter on the sum keeps every sample at or below kCeiling
// (it turns the whole mix down the moment a sample would pass it and lets it back up
// over kReleaseSeconds), so a busy moment ducks instead of clipping and anything
// quieter passes untouched.
//
// With an audio device the device's callback calls Mix on SDL's audio thread;
// every other call changes voices, so it takes the lock the device installs
// (SetLock). Headless, nobody installs one and the engine calls Mix itself once
// per 1/60 s frame, which keeps a run's sound the same on every run.
#include <cstdint>
#include <vector>

class AudioClip;

class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice
    static constexpr int kMaxVoices = 64;
    static constexpr float kCeiling = 0.89f;  // about -1 dBFS
    static constexpr float kReleaseSeconds = 0.2f;

    struct PlayParams {
        float volume = 1.0f;
        float pitch = 1.0f;  // 2 plays twice as fast and an octave higher
        float pan = 0.0f;    // -1 left .. 1 right
        bool loop = false;
        double startSeconds = 0;
    };

    explicit Mixer(int sampleRate = 44100);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    int sampleRate() const { return sampleRate_; }
    void SetSampleRate(int rate);  // when a device gave us another rate

    // A new voice for the clip; 0 when there is no clip or it has no samples. When
    // all voices are busy, the oldest voice that does not loop makes room.
    VoiceId Play(const AudioClip* clip, const PlayParams& params);
    VoiceId Play(const AudioClip* clip) { return Play(clip, PlayParams{}); }
    // Stopped voices fade out over a few milliseconds instead of clicking.
    void Stop(VoiceId id);
    void StopAll();
    void StopClip(const AudioClip* clip);
    // Every mixer drops the clip's voices at once; a clip calls it as it goes away,
    // so no voice (not even one fading out) ever reads freed samples.
    static void ForgetClip(const AudioClip* clip);
    bool IsPlaying(VoiceId id) const;

    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetPan(VoiceId id, float pan);
    void SetLoop(VoiceId id, bool loop);
    // Playback position in seconds of the clip (not of the output: pitch 2 moves it twice as fast).
    double Time(VoiceId id) const;
    void SetTime(VoiceId id, double seconds);

    int playingVoices() const;

    // Interleaved stereo, `frames` frames, overwritten (not added to).
    void Mix(float* out, int frames);
    void Mix(int16_t* out, int frames);

    // The device's lock around voice changes; null functions: no locking.
    void SetLock(void (*lock)(void*), void (*unlock)(void*), void* user);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        VoiceId id = 0;          // 0 once stopped, while it fades
        bool busy = false;
        double position = 0;     // in clip frames
        float volume = 1, pitch = 1, pan = 0;
        bool loop = false;
        float gainL = 0, gainR = 0;  // the gains the last block ended with
        bool fresh = true;           // first block: no ramp from silence
        uint64_t started = 0;
    };
    struct Guard {
        const Mixer& m;
        explicit Guard(const Mixer& mixer);
        ~Guard();
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixVoice(Voice& v, float* out, int frames);
    void Limit(float* out, int frames);

    int sampleRate_;
    float limiterGain_ = 1.0f;  // the limiter's gain where the last block ended
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    uint32_t nextId_ = 1;
    uint64_t playCount_ = 0;
    void (*lock_)(void*) = nullptr;
    void (*unlock_)(void*) = nullptr;
    void* lockUser_ = nullptr;
};
