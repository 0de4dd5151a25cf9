// Mixer speed: 32 voices playing at once, with the mixes of a real game: mono
// and stereo clips, pitches that need resampling, pans, loops. The counter
// "core%" is the share of one core that mixing in real time takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"

namespace {
std::unique_ptr<AudioClip> Tone(int channels, int rate, double seconds) {
    Pcm p;
    p.channels = channels;
    p.sampleRate = rate;
    size_t frames = size_t(seconds * rate);
    for (size_t i = 0; i < frames * size_t(channels); ++i) p.samples.push_back(0.1f * float(std::sin(0.01 * double(i))));
    return AudioClip::FromPcm(std::move(p));
}

void Mix32Voices(benchmark::State& state) {
    const int outRate = int(state.range(0));
    const int block = 1024;  // what the device asks for at a time
    auto mono = Tone(1, 44100, 2.0), stereo = Tone(2, 44100, 2.0), low = Tone(1, 22050, 2.0);
    const AudioClip* clips[] = {mono.get(), stereo.get(), low.get()};
    Mixer m(outRate);
    for (int i = 0; i < 32; ++i) {
        Mixer::PlayParams p;
        p.loop = true;  // all 32 sound for the whole run
        p.pitch = 0.8f + 0.05f * float(i % 9);
        p.pan = -1.0f + float(i) / 16.0f;
        p.volume = 0.5f;
        m.Play(clips[i % 3], p);
    }
    std::vector<float> out(2 * block);
    for (auto _ : state) {
        m.Mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * block);
    // Seconds of sound mixed per second of CPU, turned around: the share of a core.
    state.counters["core%"] = benchmark::Counter(double(block) / outRate * double(state.iterations()) / 100.0,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Mix32Voices)->Arg(44100)->Arg(48000)->Unit(benchmark::kMicrosecond);
}  // namespace
