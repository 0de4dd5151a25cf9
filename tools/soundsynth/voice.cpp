#include "voice.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "dsp.hpp"

namespace {
enum class Kind { Vowel, Plosive, Fricative, Nasal, Liquid, Aspirate };

// How a consonant sounds. Times are seconds at an unhurried pace; a short note
// squeezes them. Formants of 0 take the vowel's, so the mouth is already shaped
// for the vowel while the consonant sounds (as it is when we speak).
struct Consonant {
    const char* name;
    Kind kind;
    double length;
    double voice;     // voicing level while it sounds (voice bar, nasal or liquid)
    double hiss;      // level of the noise burst or hiss
    double centre;    // Hz of the hiss
    double q;         // how narrow the hiss is
    double f1, f2, f3;
    double muffle;    // 0..1: sound through the nose rather than the open mouth
    double closure;   // plosives: the share of the length spent closed
    double breath;    // aspiration through the vocal tract after the burst
};

// The longer names first: the spelling is read greedily.
const Consonant kConsonants[] = {
    {"sch", Kind::Fricative, 0.09, 0.0, 0.42, 3000, 1.3, 0, 0, 0, 0, 0, 0},
    {"sh", Kind::Fricative, 0.09, 0.0, 0.42, 3000, 1.3, 0, 0, 0, 0, 0, 0},
    {"ch", Kind::Fricative, 0.08, 0.0, 0.30, 3800, 1.0, 0, 0, 0, 0, 0, 0},
    {"ng", Kind::Nasal, 0.07, 0.6, 0, 0, 1, 250, 2100, 2700, 0.75, 0, 0},
    {"th", Kind::Fricative, 0.06, 0.35, 0.07, 5500, 0.6, 280, 1600, 2600, 0.3, 0, 0},
    {"p", Kind::Plosive, 0.07, 0.0, 0.50, 1200, 0.8, 0, 0, 0, 0, 0.45, 0.35},
    {"t", Kind::Plosive, 0.07, 0.0, 0.55, 4500, 1.2, 0, 0, 0, 0, 0.45, 0.30},
    {"k", Kind::Plosive, 0.075, 0.0, 0.45, 2300, 1.6, 0, 0, 0, 0, 0.45, 0.35},
    {"b", Kind::Plosive, 0.05, 0.3, 0.22, 1000, 0.8, 220, 900, 2400, 0.85, 0.6, 0},
    {"d", Kind::Plosive, 0.05, 0.3, 0.26, 4000, 1.2, 220, 1700, 2600, 0.85, 0.6, 0},
    {"g", Kind::Plosive, 0.055, 0.3, 0.24, 2200, 1.6, 220, 2000, 2500, 0.85, 0.6, 0},
    {"f", Kind::Fricative, 0.08, 0.0, 0.22, 6500, 0.6, 0, 0, 0, 0, 0, 0},
    {"v", Kind::Fricative, 0.065, 0.4, 0.10, 5000, 0.7, 260, 1400, 2500, 0.3, 0, 0},
    {"s", Kind::Fricative, 0.09, 0.0, 0.40, 7500, 1.5, 0, 0, 0, 0, 0, 0},
    {"z", Kind::Fricative, 0.075, 0.35, 0.22, 7000, 1.5, 260, 1700, 2600, 0.3, 0, 0},
    {"h", Kind::Aspirate, 0.06, 0.0, 0, 0, 1, 0, 0, 0, 0, 0, 0.55},
    {"m", Kind::Nasal, 0.07, 0.6, 0, 0, 1, 250, 1100, 2300, 0.8, 0, 0},
    {"n", Kind::Nasal, 0.065, 0.6, 0, 0, 1, 250, 1600, 2500, 0.7, 0, 0},
    {"l", Kind::Liquid, 0.055, 0.75, 0, 0, 1, 360, 1200, 2700, 0.2, 0, 0},
    {"r", Kind::Liquid, 0.05, 0.7, 0, 0, 1, 450, 1250, 1750, 0.2, 0, 0},
    {"w", Kind::Liquid, 0.05, 0.7, 0, 0, 1, 320, 700, 2300, 0.1, 0, 0},
    {"j", Kind::Liquid, 0.05, 0.7, 0, 0, 1, 290, 2300, 3000, 0.1, 0, 0},
    {"y", Kind::Liquid, 0.05, 0.7, 0, 0, 1, 290, 2300, 3000, 0.1, 0, 0},
};

const Consonant* Named(const char* name) {
    for (const Consonant& k : kConsonants)
        if (std::string(k.name) == name) return &k;
    return nullptr;
}

struct Phone {
    char vowel = 0;  // a vowel, or 0 for a consonant
    const Consonant* consonant = nullptr;
};

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The syllable's sounds: its onset consonants, the vowels of its nucleus (two or
// more make a glide: "au", "ai"), its closing consonants.
struct Parsed {
    std::vector<const Consonant*> onset, coda;
    std::string nucleus;
};

Parsed ParseSound(const std::string& sound) {
    std::vector<Phone> phones;
    for (size_t i = 0; i < sound.size();) {
        char c = sound[i];
        if (IsVowel(c)) {
            phones.push_back({c, nullptr});
            ++i;
            continue;
        }
        const Consonant* found = nullptr;
        for (const Consonant& k : kConsonants) {
            size_t n = std::char_traits<char>::length(k.name);
            if (sound.compare(i, n, k.name) == 0) {
                found = &k;
                break;
            }
        }
        size_t n = found ? std::char_traits<char>::length(found->name) : 1;
        if (!found && (c == 'c' || c == 'q')) found = Named("k");  // as they sound
        if (!found && c == 'x') {
            phones.push_back({0, Named("k")});
            phones.push_back({0, Named("s")});
            ++i;
            continue;
        }
        if (!found)
            throw std::runtime_error("the singer cannot say \"" + std::string(1, c) + "\" in \"" + sound +
                                     "\" (write how it sounds in brackets: Haus[haus])");
        // A doubled letter is one sound; an h after a vowel only lengthens it.
        bool doubled = !phones.empty() && phones.back().consonant == found;
        bool silentH = found->kind == Kind::Aspirate && !phones.empty() && phones.back().vowel &&
                       (i + 1 >= sound.size() || !IsVowel(sound[i + 1]));
        if (!doubled && !silentH) phones.push_back({0, found});
        i += n;
    }
    Parsed p;
    size_t i = 0;
    for (; i < phones.size() && !phones[i].vowel; ++i) p.onset.push_back(phones[i].consonant);
    for (; i < phones.size() && phones[i].vowel; ++i) p.nucleus += phones[i].vowel;
    for (; i < phones.size(); ++i) {
        if (phones[i].vowel)
            throw std::runtime_error("\"" + sound + "\" sings two syllables: split it, or write how it sounds in brackets");
        p.coda.push_back(phones[i].consonant);
    }
    if (p.nucleus.empty()) throw std::runtime_error("\"" + sound + "\" has no vowel to sing");
    if (p.nucleus.size() > 3) throw std::runtime_error("\"" + sound + "\" glides over too many vowels");
    return p;
}

// What the voice does during a stretch of time; the synthesis glides towards it.
struct Target {
    double t0 = 0, t1 = 0;
    double voice = 0, breath = 0, hiss = 0, centre = 5000, q = 1, muffle = 0;
    double f[3] = {500, 1500, 2500};
    double fade = 0;  // the vowel's level falls by this much over the stretch (a soft note end)
};

void SetFormants(Target& t, const Consonant* c, const VowelFormants& vowel, double shift) {
    bool own = c && c->f1 > 0;
    t.f[0] = (own ? c->f1 : vowel.f1) * shift;
    t.f[1] = (own ? c->f2 : vowel.f2) * shift;
    t.f[2] = (own ? c->f3 : vowel.f3) * shift;
}

// A lullaby is sung softly: its hisses and bursts stay well below the vowels.
constexpr double kHiss = 0.45, kBurst = 0.3;

// Lays the consonants from `at` on, each stretch scaled by `scale`.
void LayConsonants(const std::vector<const Consonant*>& list, double at, double scale, const VowelFormants& vowel,
                   double shift, std::vector<Target>& out) {
    for (const Consonant* c : list) {
        double len = c->length * scale;
        Target t;
        SetFormants(t, c, vowel, shift);
        t.muffle = c->muffle;
        if (c->hiss > 0) t.centre = c->centre, t.q = c->q;
        if (c->kind == Kind::Plosive) {
            // Closed (silence, or a hum behind the lips), a burst, then breath.
            double closed = len * c->closure, burst = std::min(0.018 * scale + 0.004, len * 0.3);
            Target a = t;
            a.t0 = at, a.t1 = at + closed, a.voice = c->voice;
            Target b = t;
            b.t0 = a.t1, b.t1 = a.t1 + burst, b.hiss = c->hiss * kBurst, b.voice = c->voice * 0.5, b.muffle = 0;
            Target d = t;
            d.t0 = b.t1, d.t1 = at + len, d.breath = c->breath, d.hiss = c->hiss * kBurst * 0.2, d.muffle = 0;
            out.push_back(a);
            out.push_back(b);
            if (d.t1 > d.t0) out.push_back(d);
        } else {
            t.t0 = at, t.t1 = at + len;
            t.voice = c->voice;
            t.hiss = c->hiss * kHiss;
            t.breath = c->breath;
            out.push_back(t);
        }
        at += len;
    }
}

double Total(const std::vector<const Consonant*>& list) {
    double s = 0;
    for (const Consonant* c : list) s += c->length;
    return s;
}

std::vector<Target> Plan(const Singer& singer, const std::vector<SungNote>& notes) {
    std::vector<Target> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        const SungNote& n = notes[i];
        Parsed p = ParseSound(n.sound);
        double gate = n.length * singer.legato;
        // A syllable that the next one follows closely is sung through to it: the
        // words of a line join rather than stutter.
        bool joined = i + 1 < notes.size() && notes[i + 1].start - (n.start + gate) < 0.08;
        if (joined) gate = notes[i + 1].start - n.start;
        VowelFormants first = FormantsOf(p.nucleus.front()), last = FormantsOf(p.nucleus.back());
        double onset = Total(p.onset), coda = Total(p.coda);
        double onsetScale = onset > 0 ? std::min(1.0, 0.35 * gate / onset) : 1.0;
        double codaScale = coda > 0 ? std::min(1.0, 0.3 * gate / coda) : 1.0;
        LayConsonants(p.onset, n.start, onsetScale, first, singer.formants, out);
        double v0 = n.start + onset * onsetScale, v1 = n.start + gate - coda * codaScale;
        // A glide lingers on its first vowel and slides into the last late.
        for (size_t k = 0; k < p.nucleus.size(); ++k) {
            Target t;
            double a = k == 0 ? 0.0 : (k == 1 && p.nucleus.size() == 2 ? 0.6 : double(k) / double(p.nucleus.size()));
            double b = k + 1 == p.nucleus.size() ? 1.0 : (k == 0 && p.nucleus.size() == 2 ? 0.6 : double(k + 1) / double(p.nucleus.size()));
            t.t0 = v0 + (v1 - v0) * a;
            t.t1 = v0 + (v1 - v0) * b;
            VowelFormants f = FormantsOf(p.nucleus[k]);
            SetFormants(t, nullptr, f, singer.formants);
            t.voice = 1.0;
            // Long notes soften towards their end, as a lullaby is sung.
            t.fade = std::clamp((t.t1 - t.t0) * 0.35, 0.0, 0.3);
            out.push_back(t);
        }
        LayConsonants(p.coda, v1, codaScale, last, singer.formants, out);
    }
    return out;
}

// A formant resonator with unity gain at 0 Hz (the classic cascade form): the
// cascade shapes the source without changing its loudness much.
struct Resonator {
    double y1 = 0, y2 = 0;
    double Process(double x, double freq, double bandwidth, double sr) {
        double r = std::exp(-0.5 * kTwoPi * bandwidth / sr);
        double c = -r * r;
        double b = 2.0 * r * std::cos(kTwoPi * std::min(freq, sr * 0.45) / sr);
        double a = 1.0 - b - c;
        double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// RBJ band-pass for the hiss of a consonant.
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0, centre = -1, q = -1;
    double Process(double x, double f, double qq, double sr) {
        if (f != centre || qq != q) {
            double w = kTwoPi * std::clamp(f, 50.0, sr * 0.45) / sr, alpha = std::sin(w) / (2.0 * qq);
            double a0 = 1.0 + alpha;
            b0 = alpha / a0, b2 = -alpha / a0, a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
            centre = f, q = qq;
        }
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// How much louder the resonators make the source at pitch f0: the power of its
// harmonics through the cascade over their power without it. Without this an "i",
// whose first formant lies below a high note, would sound far quieter than an "a".
double CascadePower(double f0, const double* f, const double* bandwidth, int count, double softness, double sr) {
    double through = 0, plain = 0;
    for (int h = 1; h * f0 < 6000.0; ++h) {
        double fh = h * f0;
        double soft = 1.0 / (1.0 + (fh / softness) * (fh / softness));  // the two rounding poles
        double source = soft / double(h * h);                             // a sawtooth falls as 1/h
        double gain = 1.0;
        for (int k = 0; k < count; ++k) {
            double r = std::exp(-0.5 * kTwoPi * bandwidth[k] / sr);
            double b = 2.0 * r * std::cos(kTwoPi * f[k] / sr), c = -r * r, a = 1.0 - b - c;
            double w = kTwoPi * fh / sr;
            double re = 1.0 - b * std::cos(w) - c * std::cos(2 * w), im = b * std::sin(w) + c * std::sin(2 * w);
            gain *= a * a / (re * re + im * im);
        }
        through += source * gain;
        plain += source;
    }
    return plain > 0 ? through / plain : 1.0;
}

double Coefficient(double seconds, double sr) { return 1.0 - std::exp(-1.0 / (seconds * sr)); }
}  // namespace

VowelFormants FormantsOf(char vowel) {
    // A light, young voice (a woman's formants); German long vowels.
    switch (vowel) {
    case 'a': return {850, 1250, 2800};
    case 'e': return {470, 2050, 2900};
    case 'i': return {320, 2500, 3200};
    case 'o': return {480, 850, 2800};
    case 'u': return {340, 750, 2600};
    }
    throw std::runtime_error(std::string("not a vowel: \"") + vowel + "\"");
}

void CheckSound(const std::string& sound) { ParseSound(sound); }

std::vector<SungNote> PlaceMelody(const Recipe& r) {
    std::vector<SungNote> out;
    double transpose = std::pow(2.0, r.singer.transpose / 12.0) * r.pitch;
    for (const Syllable& s : r.melody) {
        double start = BeatSeconds(r.music, s.beat);
        out.push_back({s.sound, s.freq * transpose, start, BeatSeconds(r.music, s.beat + s.beats) - start});
    }
    return out;
}

std::vector<SungWord> SungWords(const Recipe& r) {
    std::vector<SungWord> out;
    bool goesOn = false;
    for (const Syllable& s : r.melody) {
        std::string letters;
        for (char c : s.text)
            if (static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c))) letters += c;
        if (goesOn && !out.empty()) out.back().text += letters;
        else out.push_back({letters, BeatSeconds(r.music, s.beat)});
        goesOn = !s.text.empty() && s.text.back() == '-';
    }
    return out;
}

std::vector<double> Sing(const Singer& singer, const std::vector<SungNote>& notes, double seconds, double sr) {
    std::vector<double> out(size_t(std::max(0.0, seconds) * sr), 0.0);
    if (notes.empty() || out.empty()) return out;
    std::vector<Target> plan = Plan(singer, notes);
    Rng noise(singer.seed * 31u + 7u), drift(singer.seed * 57u + 3u);
    Resonator formant[4];
    BandPass hissFilter;
    const double bandwidth[4] = {90, 110, 170, 260};
    const double f4 = 3700 * singer.formants;
    // The smoothed state: pitch (log Hz), levels and formants.
    double logF = std::log(notes.front().freq), phase = 0, vibPhase = 0, wander = 0, wanderTarget = 0;
    double voice = 0, breath = 0, hiss = 0, muffle = 0, fade = 1;
    double f[3] = {plan.front().f[0], plan.front().f[1], plan.front().f[2]};
    double soft1 = 0, soft2 = 0, nose = 0, dcIn = 0, dcOut = 0;
    const double riseK = Coefficient(0.008, sr), fallK = Coefficient(0.02, sr), hissRise = Coefficient(0.0015, sr),
                 hissFall = Coefficient(0.006, sr), glideK = Coefficient(0.03, sr), formantK = Coefficient(0.018, sr),
                 slowK = Coefficient(0.01, sr), wanderK = Coefficient(0.25, sr);
    const double softA = 1.0 - std::exp(-kTwoPi * singer.softness / sr), noseA = 1.0 - std::exp(-kTwoPi * 450.0 / sr);
    const double dcR = std::exp(-kTwoPi * 70.0 / sr);
    double level = 1.0, hissSoft = 0;
    const double hissA = 1.0 - std::exp(-kTwoPi * 9000.0 / sr);
    size_t note = 0, seg = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sr;
        while (note + 1 < notes.size() && notes[note + 1].start <= t) ++note;
        while (seg < plan.size() && plan[seg].t1 <= t) ++seg;
        const Target* now = seg < plan.size() && plan[seg].t0 <= t ? &plan[seg] : nullptr;

        // Pitch: a short slide into each note, the vibrato easing in once the note is held.
        const SungNote& n = notes[note];
        double held = t - n.start;
        logF += (std::log(n.freq) - logF) * glideK;
        double vib = 0;
        if (singer.vibrato.rate > 0 && held > singer.vibrato.delay)
            vib = singer.vibrato.depth * std::min(1.0, (held - singer.vibrato.delay) / 0.35) * std::sin(kTwoPi * vibPhase);
        vibPhase += singer.vibrato.rate / sr;
        if (i % 2205 == 0) wanderTarget = drift.Signed() * 0.06;  // no voice holds a pitch perfectly
        wander += (wanderTarget - wander) * wanderK;
        double f0 = std::exp(logF) * std::pow(2.0, (vib + wander) / 12.0);

        // Levels and mouth shape glide towards the current target.
        double tv = now ? now->voice : 0.0, tb = now ? now->breath : 0.0, th = now ? now->hiss : 0.0;
        double tm = now ? now->muffle : muffle;
        double tf = 1.0;
        if (now && now->fade > 0) tf = 1.0 - now->fade * (t - now->t0) / std::max(1e-6, now->t1 - now->t0);
        voice += (tv - voice) * (tv > voice ? riseK : fallK);
        breath += (tb - breath) * (tb > breath ? riseK : fallK);
        hiss += (th - hiss) * (th > hiss ? hissRise : hissFall);
        muffle += (tm - muffle) * slowK;
        fade += (tf - fade) * slowK;
        if (now)
            for (int k = 0; k < 3; ++k) f[k] *= std::exp((std::log(now->f[k]) - std::log(f[k])) * formantK);

        // The source: a band-limited sawtooth rounded off twice (a glottal pulse's
        // falling spectrum), with breath noise mostly in the open half of each cycle.
        double dt = std::min(f0 / sr, 0.5);
        double saw = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        soft1 += softA * (saw - soft1);
        soft2 += softA * (soft1 - soft2);
        double white = noise.Signed();
        double airy = white * (phase < 0.5 ? 1.0 : 0.35);
        if (i % 16 == 0) {
            double all[4] = {f[0], f[1], f[2], f4};
            double want = 1.0 / std::sqrt(std::max(1e-4, CascadePower(f0, all, bandwidth, 4, singer.softness, sr)));
            level += (std::clamp(want, 0.1, 8.0) - level) * 0.5;
        }
        double excitation = soft2 * 1.6 * voice * fade + airy * (breath + singer.breath * voice);
        double y = excitation;
        for (int k = 0; k < 3; ++k) y = formant[k].Process(y, f[k], bandwidth[k], sr);
        y = formant[3].Process(y, f4, bandwidth[3], sr);
        y *= level;
        nose += noseA * (y - nose);
        double mouth = y * (1.0 - muffle) + nose * muffle * 1.4;
        double h = hissFilter.Process(white, now ? now->centre : 5000.0, now ? now->q : 1.0, sr) * hiss;
        hissSoft += hissA * (h - hissSoft);  // no hiss above the voice's air: it would whistle
        double s = mouth + hissSoft;
        // Nothing below the voice's range: no rumble, no offset.
        double hp = s - dcIn + dcR * dcOut;
        dcIn = s, dcOut = hp;
        out[i] = hp * singer.volume;
    }
    return out;
}
