/*
 * Plays a component's clip and one-shots through the shared mixer, keeping voice ids rather than
 * voices. The public fields are plain data: Play copies them into a new voice, and Sync copies
 * them again on each call and drops the ids of voices that have ended. Play and PlayOneShot
 * register the source for that hand-over, and its destruction takes it out.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/objects/component_registry.hpp"

REGISTER_COMPONENT(AudioSource, ExecutionOrder::Default);

// Does the same as OnDestroy; whichever runs second finds no ids and no registration left and
// changes nothing.
AudioSource::~AudioSource() {
    StopVoices();
    Audio::Unregister(this);
}

void AudioSource::fields(FieldVisitor& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("panStereo", panStereo);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("mute", mute);
}

void AudioSource::Awake() { Audio::Register(this); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    StopVoices();
    Audio::Unregister(this);
}

Mixer::PlayParams AudioSource::Params(float volumeScale) const {
    Mixer::PlayParams p;
    // Mute only zeroes the volume, so the voice moves on silently and is further along when
    // unmuted. The clamp covers the field and not the scale: volume 1.5 at scale 0.5 gives 0.5.
    p.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    p.pitch = pitch;
    p.pan = panStereo;
    p.loop = loop;
    return p;
}

void AudioSource::Play() {
    Mixer& m = Audio::mixer();
    // Comes before the checks below, so Play without a clip still cuts off the old sound. An id of
    // 0 matches no voice.
    m.Stop(voice_);
    voice_ = 0;
    playingClip_ = nullptr;
    // Like any player: no sound from one that is switched off.
    if (!clip || !isActiveAndEnabled()) return;
    Audio::Register(this);  // added at run time, perhaps before its Awake
    Mixer::PlayParams p = Params(1.0f);
    p.startSeconds = startTime_;
    // The start position serves one Play; the next begins at 0 unless SetTime is called again.
    startTime_ = 0;
    voice_ = m.Play(clip, p);
    playingClip_ = clip;
}

void AudioSource::Stop() {
    StopVoices();
    startTime_ = 0;
}

void AudioSource::StopVoices() {
    Mixer& m = Audio::mixer();
    m.Stop(voice_);
    for (const OneShot& o : oneShots_) m.Stop(o.voice);
    voice_ = 0;
    playingClip_ = nullptr;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    Audio::Register(this);
    Mixer::PlayParams p = Params(std::max(0.0f, volumeScale));
    p.loop = false;
    // The mixer gives 0 for a clip without samples or when looping voices fill every slot; there
    // is then nothing to track.
    if (Mixer::VoiceId id = Audio::mixer().Play(oneShot, p)) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    const Mixer& m = Audio::mixer();
    if (m.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return m.IsPlaying(o.voice); });
}

float AudioSource::time() const {
    const Mixer& m = Audio::mixer();
    return m.IsPlaying(voice_) ? float(m.Time(voice_)) : startTime_;
}

void AudioSource::SetTime(float seconds) {
    Mixer& m = Audio::mixer();
    if (m.IsPlaying(voice_)) m.SetTime(voice_, seconds);
    else startTime_ = std::max(0.0f, seconds);
}

void AudioSource::Sync() {
    Mixer& m = Audio::mixer();
    if (voice_ && clip != playingClip_) {
        // A new clip stops the old one; Play starts the new.
        m.Stop(voice_);
        voice_ = 0;
        playingClip_ = nullptr;
    }
    if (voice_) {
        // A voice may have run out, lost its slot to a newer sound in a full mixer, or gone with
        // its clip. In each case its id no longer matches.
        if (!m.IsPlaying(voice_)) {
            voice_ = 0;
            playingClip_ = nullptr;
        } else {
            Mixer::PlayParams p = Params(1.0f);
            m.SetVolume(voice_, p.volume);
            m.SetPitch(voice_, p.pitch);
            m.SetPan(voice_, p.pan);
            m.SetLoop(voice_, p.loop);
        }
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& o) { return !m.IsPlaying(o.voice); }),
                    oneShots_.end());
    // The stored scale is applied afresh, so a volume change reaches one-shots too. Looping is
    // left out, since they start with it off.
    for (const OneShot& o : oneShots_) {
        Mixer::PlayParams p = Params(o.volumeScale);
        m.SetVolume(o.voice, p.volume);
        m.SetPitch(o.voice, p.pitch);
        m.SetPan(o.voice, p.pan);
    }
}
