/*
 * Mixes a recipe down to finished samples. Render gathers placed voices and music notes into one
 * list, fixes the length, then has RenderOne add each entry to a shared Buffer, with the sung
 * melody laid on top. Master filters, echo and gain then work on that whole mix, in this order, so
 * the echo repeats already filtered sound and the peak is measured after both. For loops, the
 * buffer wraps and the filters and echo run over it more than once, so the end carries into the
 * start.
 */
#include "render.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp.hpp"
#include "voice.hpp"

namespace {
// Samples are interleaved, so `s` must hold frames * channels values before Add is called.
struct Buffer {
    int channels;
    size_t frames;
    bool wrap;
    std::vector<double> s;
    void Add(long long frame, double l, double r) {
        // The second modulo brings negative frames into range: with 100 frames, -1 becomes 99 and
        // 205 becomes 5.
        if (wrap) frame = ((frame % (long long)frames) + (long long)frames) % (long long)frames;
        else if (frame < 0 || frame >= (long long)frames) return;
        if (channels == 1) s[size_t(frame)] += l;
        else {
            s[2 * size_t(frame)] += l;
            s[2 * size_t(frame) + 1] += r;
        }
    }
};

// Returns the bare swing, -1..1, without the depth; callers multiply that in. The phase counts
// from the end of the delay, so the sine starts at zero.
double LfoValue(const Lfo& lfo, double t) {
    if (lfo.rate <= 0 || lfo.depth == 0 || t < lfo.delay) return 0.0;
    double fadeIn = std::min(1.0, (t - lfo.delay) / 0.15);  // LFOs ease in rather than switch on
    return fadeIn * std::sin(kTwoPi * lfo.rate * (t - lfo.delay));
}

void RenderOne(const Recipe& r, const Placed& p, Buffer& out) {
    const Voice& v = *p.voice;
    Oscillator osc(p.seed * 7919u + v.seed);
    Oscillator mod(p.seed * 104729u + v.seed + 17);
    // Filter memory belongs to this one note, so overlapping notes of the same voice don't disturb
    // each other.
    std::vector<FilterState> filters(v.filters.size());
    const double sr = kSynthRate;
    const double total = p.gate + v.env.release;
    const long long first = std::llround(p.start * sr);
    const long long count = std::llround(total * sr);
    // Constant-power pan, unity in the middle.
    double pan = std::clamp(p.pan + v.pan, -1.0, 1.0);
    // Pan -1..1 becomes an angle of 0 to a quarter turn. In the middle both gains are cos(45°) *
    // sqrt(2) = 1; hard right gives 0 and about 1.41.
    double angle = (pan + 1.0) * kTwoPi / 8.0;
    double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
    double level = v.volume * p.level;
    double pitch = r.pitch * p.freqScale;
    for (long long n = 0; n < count; ++n) {
        double t = double(n) / sr;
        double semis = v.vibrato.depth * LfoValue(v.vibrato, t) + r.vibrato.depth * LfoValue(r.vibrato, t);
        double f = v.freq.At(t) * pitch * std::pow(2.0, semis / 12.0);
        double pm = 0;
        // The modulator's pitch is a multiple of the already bent `f`, so the timbre keeps its
        // shape under vibrato and pitch changes.
        if (v.fmRatio > 0) pm = v.fmIndex.At(t) * mod.Next(Wave::Sine, f * v.fmRatio, sr, 0.5, 0) / kTwoPi;
        double s = osc.Next(v.wave, f, sr, v.duty, pm);
        for (size_t k = 0; k < filters.size(); ++k)
            s = filters[k].Process(v.filters[k], s, v.filters[k].cutoff.At(t) * r.pitch, sr);
        // Tremolo only lowers the level: a depth of 0.4 swings between 0.6 and 1.0, and rests at
        // 0.8 while the LFO is delayed.
        double trem = 1.0 - v.tremolo.depth * 0.5 * (1.0 + LfoValue(v.tremolo, t));
        s *= EnvelopeAt(v.env, t, p.gate) * trem * level;
        out.Add(first + n, s * gl, s * gr);
    }
}

// The recipe's own voices with their repeats, placed in time.
std::vector<Placed> PlaceVoices(const Recipe& r) {
    std::vector<Placed> out;
    for (const Voice& v : r.voices) {
        Rng rng(v.seed + 99);
        double level = 1.0;
        for (int i = 0; i < std::max(1, v.repeat.count); ++i) {
            // Both random numbers are drawn for the first repeat too, although it ignores them;
            // skipping the draws would change how every later repeat sounds.
            double jitterT = v.repeat.jitter * rng.Signed() * v.repeat.every * 0.5;
            double jitterF = 1.0 + v.repeat.jitter * rng.Signed() * 0.2;
            double start = v.start + i * v.repeat.every + (i > 0 ? jitterT : 0.0);
            // Keeps a pointer into the recipe's voices, so the recipe must outlive the list and
            // its voices must not be moved.
            out.push_back({&v, std::max(0.0, start), v.duration, i > 0 ? jitterF : 1.0, level, 0.0, unsigned(i + 1)});
            level *= v.repeat.falloff;
        }
    }
    return out;
}

void ApplyFilters(const std::vector<Filter>& filters, Buffer& b, int passes) {
    for (int c = 0; c < b.channels; ++c)
        for (const Filter& f : filters) {
            // One state runs through all passes. Earlier passes only warm it up and leave the
            // samples alone; the last one writes, so a loop's start is filtered as if its end had
            // just played.
            FilterState st;
            for (int pass = 0; pass < passes; ++pass)
                for (size_t i = 0; i < b.frames; ++i) {
                    double& s = b.s[i * size_t(b.channels) + size_t(c)];
                    double y = st.Process(f, s, f.cutoff.At(double(i) / kSynthRate), kSynthRate);
                    if (pass == passes - 1) s = y;
                }
        }
}

// Feedback delay with a damped repeat path. For loops it runs over the buffer
// several times, so the echoes of the loop's end sound at its start.
void ApplyEcho(const Echo& e, Buffer& b) {
    size_t d = size_t(std::llround(e.delay * kSynthRate));
    if (d == 0 || e.mix <= 0) return;
    int ch = b.channels;
    std::vector<double> line(d * size_t(ch), 0.0);
    std::vector<double> dampState(size_t(ch), 0.0);
    double a = 1.0 - std::exp(-kTwoPi * e.damp / kSynthRate);
    // Each pass overwrites `b.s`, so the input is kept apart; otherwise later passes would echo
    // the echoes again.
    std::vector<double> dry = b.s;
    int passes = b.wrap ? 4 : 1;
    size_t pos = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < b.frames; ++i) {
            double tap[2] = {0, 0};
            for (int c = 0; c < ch; ++c) {
                double& st = dampState[size_t(c)];
                // The slot at `pos` was written `d` frames ago, so it has to be read here before
                // the new input replaces it below.
                st += a * (line[pos * size_t(ch) + size_t(c)] - st);
                tap[c] = st;
            }
            for (int c = 0; c < ch; ++c) {
                double x = dry[i * size_t(ch) + size_t(c)];
                b.s[i * size_t(ch) + size_t(c)] = x + e.mix * tap[c];
            }
            if (ch == 2 && e.pingPong) {
                // The input enters the left line only and the sides swap on each trip: a delay of
                // 0.25 s sounds left at 0.25, right at 0.5, left at 0.75.
                double mono = 0.5 * (dry[2 * i] + dry[2 * i + 1]);
                line[pos * 2] = mono + e.feedback * tap[1];
                line[pos * 2 + 1] = e.feedback * tap[0];
            } else {
                for (int c = 0; c < ch; ++c)
                    line[pos * size_t(ch) + size_t(c)] = dry[i * size_t(ch) + size_t(c)] + e.feedback * tap[c];
            }
            pos = (pos + 1) % d;
        }
}

double EchoTail(const Echo& e) {
    if (e.delay <= 0 || e.mix <= 0) return 0.0;
    if (e.feedback <= 0.001) return e.delay;
    // Counts the repeats until the echo falls to 0.001. With mix and feedback both 0.3 that is
    // about 4.7, so a 0.25 s delay rings for about 1.4 s.
    double repeats = std::log(0.001 / e.mix) / std::log(e.feedback);
    return std::min(3.0, e.delay * (1.0 + std::max(0.0, repeats)));
}
}  // namespace

Pcm Render(const Recipe& r) {
    std::vector<Placed> placed = PlaceVoices(r);
    std::vector<Placed> notes = PlaceMusic(r.music);
    placed.insert(placed.end(), notes.begin(), notes.end());

    // An explicit length wins, then the music's; otherwise the last release to end decides, plus
    // the echo's tail.
    double length = r.length;
    if (length <= 0 && r.music.tempo > 0) length = r.music.seconds();
    if (length <= 0) {
        if (r.loop) throw std::runtime_error("a loop needs a \"length\" or a music section");
        for (const Placed& p : placed) length = std::max(length, p.start + p.gate + p.voice->env.release);
        length += EchoTail(r.echo);
    }
    if (length <= 0 || length > 120) throw std::runtime_error("the sound must last between 0 and 120 seconds");

    Buffer b{r.stereo ? 2 : 1, size_t(std::llround(length * kSynthRate)), r.loop, {}};
    b.s.assign(b.frames * size_t(b.channels), 0.0);
    for (const Placed& p : placed) RenderOne(r, p, b);
    if (!r.melody.empty()) {
        std::vector<double> sung = Sing(r.singer, PlaceMelody(r), length, kSynthRate);
        double pan = std::clamp(r.singer.pan, -1.0, 1.0), angle = (pan + 1.0) * kTwoPi / 8.0;
        double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
        for (size_t i = 0; i < sung.size(); ++i) b.Add((long long)i, sung[i] * gl, sung[i] * gr);
    }
    ApplyFilters(r.master, b, r.loop ? 2 : 1);
    ApplyEcho(r.echo, b);

    double peak = 0;
    for (double s : b.s) peak = std::max(peak, std::fabs(s));
    double gain = std::pow(10.0, r.peakDb / 20.0);
    // A silent mix has no peak to divide by and keeps a gain of 1. At -3 dB the loudest sample
    // lands near 0.708.
    if (r.normalize) gain = peak > 0 ? gain / peak : 1.0;

    // One-shots end in silence, never on a click.
    size_t fade = r.loop ? 0 : std::min(b.frames, size_t(std::max(r.fadeOut, 0.005) * kSynthRate));
    Pcm pcm;
    pcm.sampleRate = kSynthRate;
    pcm.channels = b.channels;
    pcm.samples.resize(b.s.size());
    for (size_t i = 0; i < b.frames; ++i) {
        double g = gain;
        // Falls in a straight line to exactly 0 on the last frame; the minimum of 0.005 s is 220
        // frames.
        if (i + fade >= b.frames && fade > 0) g *= double(b.frames - i - 1) / double(fade);
        for (int c = 0; c < b.channels; ++c) {
            size_t k = i * size_t(b.channels) + size_t(c);
            pcm.samples[k] = float(std::clamp(b.s[k] * g, -1.0, 1.0));
        }
    }
    return pcm;
}
