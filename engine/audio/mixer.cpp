#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/wav_file.hpp"

namespace {
constexpr float kQuarterPi = 0.78539816f;
constexpr float kSqrt2 = 1.41421356f;

// Constant power: the summed power of both sides is the same at every pan, and
// the middle is unity on each side. A stereo clip is balanced instead, so that
// its middle keeps both sides untouched and a side never gets louder than it was.
void PanGains(float pan, int channels, float& l, float& r) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    float angle = (pan + 1.0f) * kQuarterPi;
    l = std::cos(angle) * kSqrt2;
    r = std::sin(angle) * kSqrt2;
    if (channels == 2) {
        l = std::min(l, 1.0f);
        r = std::min(r, 1.0f);
    }
}
// The mixers that exist, for ForgetClip. Changed on the main thread only.
std::vector<Mixer*>& LiveMixers() {
    static std::vector<Mixer*>* m = new std::vector<Mixer*>();
    return *m;
}
}  // namespace

Mixer::Guard::Guard(const Mixer& mixer) : m(mixer) {
    if (m.lock_) m.lock_(m.lockUser_);
}
Mixer::Guard::~Guard() {
    if (m.unlock_) m.unlock_(m.lockUser_);
}

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100), voices_(kMaxVoices) {
    LiveMixers().push_back(this);
}

Mixer::~Mixer() {
    auto& live = LiveMixers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Mixer::ForgetClip(const AudioClip* clip) {
    for (Mixer* m : LiveMixers()) m->StopClip(clip);
}

void Mixer::SetSampleRate(int rate) {
    Guard g(*this);
    if (rate > 0) sampleRate_ = rate;
}

void Mixer::SetLock(void (*lock)(void*), void (*unlock)(void*), void* user) {
    lock_ = lock;
    unlock_ = unlock;
    lockUser_ = user;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.busy && v.id == id) return &v;
    return nullptr;
}
const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

Mixer::VoiceId Mixer::Play(const AudioClip* clip, const PlayParams& p) {
    if (!clip || clip->samples() == 0) return 0;
    Guard g(*this);
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.busy) {
            slot = &v;
            break;
        }
    if (!slot) {
        // Full: a fading voice goes first, then the oldest one-shot.
        for (Voice& v : voices_)
            if (v.id == 0 && (!slot || v.started < slot->started)) slot = &v;
        if (!slot)
            for (Voice& v : voices_)
                if (!v.loop && (!slot || v.started < slot->started)) slot = &v;
        if (!slot) return 0;
    }
    Voice v;
    v.clip = clip;
    v.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    v.busy = true;
    v.volume = std::max(0.0f, p.volume);
    v.pitch = std::max(0.0f, p.pitch);
    v.pan = p.pan;
    v.loop = p.loop;
    v.started = ++playCount_;
    *slot = v;
    VoiceId id = slot->id;
    // SetTime's clamping and wrapping, without taking the lock again.
    double frames = double(clip->samples());
    double pos = std::max(0.0, p.startSeconds) * clip->frequency();
    slot->position = pos < frames ? pos : (p.loop ? std::fmod(pos, frames) : frames);
    return id;
}

void Mixer::Stop(VoiceId id) {
    Guard g(*this);
    if (Voice* v = Find(id)) v->id = 0;
}

void Mixer::StopAll() {
    Guard g(*this);
    for (Voice& v : voices_) v.id = 0;
}

void Mixer::StopClip(const AudioClip* clip) {
    Guard g(*this);
    // At once, not faded: the clip's samples are about to go.
    for (Voice& v : voices_)
        if (v.busy && v.clip == clip) v = Voice{};
}

bool Mixer::IsPlaying(VoiceId id) const {
    Guard g(*this);
    return Find(id) != nullptr;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    Guard g(*this);
    if (Voice* v = Find(id)) v->volume = std::max(0.0f, volume);
}
void Mixer::SetPitch(VoiceId id, float pitch) {
    Guard g(*this);
    if (Voice* v = Find(id)) v->pitch = std::max(0.0f, pitch);
}
void Mixer::SetPan(VoiceId id, float pan) {
    Guard g(*this);
    if (Voice* v = Find(id)) v->pan = pan;
}
void Mixer::SetLoop(VoiceId id, bool loop) {
    Guard g(*this);
    if (Voice* v = Find(id)) v->loop = loop;
}

double Mixer::Time(VoiceId id) const {
    Guard g(*this);
    const Voice* v = Find(id);
    return v ? v->position / v->clip->frequency() : 0.0;
}

void Mixer::SetTime(VoiceId id, double seconds) {
    Guard g(*this);
    Voice* v = Find(id);
    if (!v) return;
    double frames = double(v->clip->samples());
    double pos = std::max(0.0, seconds) * v->clip->frequency();
    if (pos >= frames) pos = v->loop ? std::fmod(pos, frames) : frames;  // past the end: it ends at the next mix
    v->position = pos;
}

int Mixer::playingVoices() const {
    Guard g(*this);
    int n = 0;
    for (const Voice& v : voices_) n += v.busy && v.id != 0;
    return n;
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const float* s = clip.pcm.samples.data();
    const size_t n = clip.samples();
    const bool stereo = clip.channels() == 2;
    const double step = double(v.pitch) * clip.frequency() / sampleRate_;

    float targetL = 0, targetR = 0;
    if (v.id != 0) {
        PanGains(v.pan, clip.channels(), targetL, targetR);
        targetL *= v.volume;
        targetR *= v.volume;
    }
    if (v.fresh) {
        v.gainL = targetL;
        v.gainR = targetR;
        v.fresh = false;
    }
    // Gains glide across the block: a volume or pan change never clicks.
    float gl = v.gainL, gr = v.gainR;
    const float dl = (targetL - gl) / float(frames), dr = (targetR - gr) / float(frames);
    double pos = v.position;
    bool ended = !v.loop && pos >= double(n);  // moved past its end by SetTime
    for (int i = 0; i < frames && !ended; ++i) {
        size_t i0 = size_t(pos);
        size_t i1 = i0 + 1;
        if (i1 >= n) i1 = v.loop ? 0 : i0;
        float frac = float(pos - double(i0));
        float l, r;
        if (stereo) {
            l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
            r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
        } else {
            l = r = s[i0] + (s[i1] - s[i0]) * frac;
        }
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        gl += dl;
        gr += dr;
        pos += step;
        if (pos >= double(n)) {
            if (!v.loop) {
                ended = true;
                break;
            }
            pos = std::fmod(pos, double(n));
        }
    }
    v.position = pos;
    v.gainL = targetL;
    v.gainR = targetR;
    if (ended || v.id == 0) v = Voice{};  // a stopped voice has faded out by now
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    for (Voice& v : voices_)
        if (v.busy) MixVoice(v, out, frames);
    Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
    // Both channels share one gain, so a loud left never shifts the picture to the right.
    const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * float(sampleRate_)));
    float g = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        g += (1.0f - g) * release;
        float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * g > kCeiling) g = kCeiling / peak;
        l = std::clamp(l * g, -kCeiling, kCeiling);  // rounding at the ceiling
        r = std::clamp(r * g, -kCeiling, kCeiling);
    }
    limiterGain_ = g;
}

void Mixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    // Mix runs on the audio thread, where nothing may allocate but the first call.
    if (scratch_.size() < size_t(frames) * 2) scratch_.resize(size_t(frames) * 2);
    Mix(scratch_.data(), frames);
    for (int i = 0; i < frames * 2; ++i) out[i] = FloatToPcm16(scratch_[size_t(i)]);
}
