/*
 * Turns written music into a flat list of voices to play. PlaceMusic splits the notes of a track
 * into tokens, ParseToken reads them as chords, rests or hits, NoteFrequency gives the pitches and
 * BeatSeconds the start times. A pattern repeats until the bars are full, and each pitch yields
 * one entry per voice of the instrument. The entries point to voices inside the Music passed in,
 * so it must outlive them unchanged.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "render.hpp"

double NoteFrequency(const std::string& s) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    char letter = s.empty() ? '?' : char(std::toupper(static_cast<unsigned char>(s[i])));
    if (letter < 'A' || letter > 'G') throw std::runtime_error("not a note: \"" + s + "\"");
    int semi = semis[letter - 'A'];
    ++i;
    // Only a 'b' after the letter is a flat: "bb3" is B flat 3.
    if (i < s.size() && s[i] == '#') semi += 1, ++i;
    else if (i < s.size() && s[i] == 'b') semi -= 1, ++i;
    if (i >= s.size()) throw std::runtime_error("note without octave: \"" + s + "\"");
    bool minus = s[i] == '-';
    if (minus) ++i;
    // At most two digits, which also keeps stoi in range.
    if (i >= s.size() || i + 2 < s.size() || !std::all_of(s.begin() + long(i), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        throw std::runtime_error("not a note: \"" + s + "\"");
    int octave = std::stoi(s.substr(i)) * (minus ? -1 : 1);
    // A4 is 5 * 12 + 9 = 69, which gives 440 Hz; Cb4 is 60 - 1 = 59, the same as B3.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Beat 1.5 at swing 0.4 moves to 1.6, so at tempo 120 it starts at 0.8 s instead of 0.75. The
// tolerance absorbs rounding in summed note lengths. The tempo must not be 0.
double BeatSeconds(const Music& music, double beat) {
    // Swing: the second eighth of each beat comes a little late.
    if (music.swing > 0 && std::fabs(std::fmod(beat, 1.0) - 0.5) < 1e-6) beat += music.swing * 0.25;
    return beat * 60.0 / music.tempo;
}

namespace {
struct Note {
    std::vector<double> freqs;  // empty: a rest; {0}: an unpitched hit
    double beats = 1.0, velocity = 1.0;
};

double ParsePitch(const std::string& s) { return s == "x" ? 0.0 : NoteFrequency(s); }

// "C4+E4/2*0.7": a chord of two beats at velocity 0.7; "-" or "r" rests; "x" a hit.
Note ParseToken(const std::string& token) {
    Note n;
    std::string pitches = token;
    size_t star = pitches.find('*');
    if (star != std::string::npos) {
        n.velocity = std::stod(pitches.substr(star + 1));
        pitches.resize(star);
    }
    size_t slash = pitches.find('/');
    if (slash != std::string::npos) {
        n.beats = std::stod(pitches.substr(slash + 1));
        pitches.resize(slash);
    }
    if (n.beats <= 0) throw std::runtime_error("note length must be positive: \"" + token + "\"");
    // A rest keeps its length, so it moves the beat on without placing anything.
    if (pitches == "-" || pitches == "r") return n;
    std::stringstream parts(pitches);
    std::string p;
    while (std::getline(parts, p, '+'))
        if (!p.empty()) n.freqs.push_back(ParsePitch(p));
    return n;
}
}  // namespace

std::vector<Placed> PlaceMusic(const Music& music) {
    std::vector<Placed> out;
    if (music.tempo <= 0) return out;
    const double secPerBeat = 60.0 / music.tempo;
    const double totalBeats = double(music.bars * music.beatsPerBar);
    unsigned seed = 1;
    for (const Track& track : music.tracks) {
        std::vector<Note> pattern;
        std::stringstream tokens(track.notes);
        std::string tok;
        double patternBeats = 0;
        while (tokens >> tok) {
            if (tok == "|") continue;  // bar lines are for the reader
            try {
                pattern.push_back(ParseToken(tok));
            } catch (const std::exception& e) {
                throw std::runtime_error("track \"" + track.instrument + "\": " + e.what());
            }
            // ParseToken refuses lengths of 0 or less, so the sum grows and the repeat loop below
            // gets ahead.
            patternBeats += pattern.back().beats;
        }
        if (pattern.empty()) continue;
        const auto& layers = music.instruments.at(track.instrument);
        double transpose = std::pow(2.0, track.transpose / 12.0);
        // A pattern shorter than the loop repeats until the loop is full.
        for (double base = 0; base < totalBeats - 1e-9; base += patternBeats) {
            double beat = base;
            for (const Note& n : pattern) {
                // The last repeat is cut where the bars end; a note that starts before that keeps
                // its full gate.
                if (beat >= totalBeats - 1e-9) break;
                double at = BeatSeconds(music, beat);
                for (double f : n.freqs)
                    for (const Voice& v : layers) {
                        // Pitch is passed on as a ratio to the first frequency of the voice: a
                        // voice at 220 Hz plays A4 at ratio 2. A hit keeps ratio 1 and ignores the
                        // transpose.
                        double own = v.freq.first() > 0 ? v.freq.first() : 440.0;
                        double gate = n.beats * secPerBeat * track.legato;
                        // Percussive voices sound their whole decay however short the note.
                        if (v.env.sustain <= 0) gate = std::max(gate, v.env.attack + v.env.decay);
                        // The seed counts up per entry in a fixed order, so entries differ but the
                        // same music always gets the same seeds.
                        out.push_back({&v, at, gate, f > 0 ? f * transpose / own : 1.0,
                                       track.volume * n.velocity, track.pan, seed++});
                    }
                beat += n.beats;
            }
        }
    }
    return out;
}
