/*
 * Loads a JSON recipe into a checked Recipe. ReadJson first merges the file over its chain of
 * "base" recipes, then LoadRecipe hands each section to its own reader, which checks the keys,
 * fills in defaults and refuses bad values. Music is read before the melody, because the melody
 * lines are placed and limited by its bars and beats. Problems are thrown as runtime errors; the
 * readers pass a "where" path down, such as voices[2].filter[0].cutoff, and LoadRecipe puts the
 * file name in front.
 */
#include "recipe.hpp"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "voice.hpp"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// Every key of an object must be one we know: a typo in a recipe is an error,
// not a silently ignored setting.
void CheckKeys(const json& j, std::initializer_list<const char*> known, const std::string& where) {
    // Asking a list or a number for its keys makes the JSON library throw, which LoadRecipe also
    // reports as an error in the recipe.
    std::set<std::string> k(known.begin(), known.end());
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!k.count(it.key())) throw std::runtime_error(where + ": unknown key \"" + it.key() + "\"");
}

// The fallback is only for a missing key. A key that is there with text, true or null is an error,
// so a wrong type does not pass as the default.
double Num(const json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return j[key].get<double>();
}

// A plain number becomes a constant curve. Curve::At takes the first point whose time has not
// passed, so the times must be in order. Equal times are allowed and make a step: [[0, 200], [0.1,
// 200], [0.1, 400]] holds 200 up to 0.1 s and 400 after it.
Curve ReadCurve(const json& j, const std::string& where) {
    if (j.is_number()) return Curve(j.get<double>());
    Curve c;
    if (j.is_array())
        for (const auto& p : j) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw std::runtime_error(where + ": a curve point is [seconds, value]");
            c.points.emplace_back(p[0].get<double>(), p[1].get<double>());
        }
    if (c.points.empty()) throw std::runtime_error(where + ": expected a number or [[seconds, value], ...]");
    for (size_t i = 1; i < c.points.size(); ++i)
        if (c.points[i].first < c.points[i - 1].first) throw std::runtime_error(where + ": curve times must not go back");
    return c;
}

Lfo ReadLfo(const json& j, const std::string& where) {
    CheckKeys(j, {"rate", "depth", "delay"}, where);
    return {Num(j, "rate", 0), Num(j, "depth", 0), Num(j, "delay", 0)};
}

// Without a "cutoff" the filter keeps the one its type starts with; "type" falls back to lowpass
// and "q" to 1.
Filter ReadFilter(const json& j, const std::string& where) {
    CheckKeys(j, {"type", "cutoff", "q"}, where);
    Filter f;
    std::string type = j.value("type", "lowpass");
    if (type == "lowpass") f.type = Filter::LowPass;
    else if (type == "highpass") f.type = Filter::HighPass;
    else if (type == "bandpass") f.type = Filter::BandPass;
    else throw std::runtime_error(where + ": filter type is lowpass, highpass or bandpass, not " + type);
    if (j.contains("cutoff")) f.cutoff = ReadCurve(j["cutoff"], where + ".cutoff");
    f.q = Num(j, "q", 1.0);
    return f;
}

// Accepts a single filter object or a list of them, and keeps the order of the list. Only list
// entries get an index in error messages.
std::vector<Filter> ReadFilters(const json& j, const std::string& where) {
    std::vector<Filter> out;
    if (j.is_object()) out.push_back(ReadFilter(j, where));
    else
        for (size_t i = 0; i < j.size(); ++i) out.push_back(ReadFilter(j[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

Wave ReadWave(const std::string& s, const std::string& where) {
    static const std::map<std::string, Wave> names = {{"sine", Wave::Sine}, {"square", Wave::Square},
        {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}, {"pink", Wave::Pink},
        {"brown", Wave::Brown}};
    auto it = names.find(s);
    if (it == names.end()) throw std::runtime_error(where + ": unknown wave \"" + s + "\"");
    return it->second;
}

// Starts from a default Voice and overwrites what the JSON names. Most fields pass their present
// value as the fallback, so the defaults stay in one place, the Voice type. A "comment" is
// accepted but not read.
Voice ReadVoice(const json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + ": a voice is an object");
    CheckKeys(j, {"wave", "freq", "duty", "start", "duration", "volume", "pan", "env", "filter", "fm", "vibrato",
                  "tremolo", "repeat", "seed", "comment"}, where);
    Voice v;
    if (j.contains("wave")) v.wave = ReadWave(j["wave"].get<std::string>(), where);
    if (j.contains("freq")) v.freq = ReadCurve(j["freq"], where + ".freq");
    v.duty = Num(j, "duty", v.duty);
    v.start = Num(j, "start", v.start);
    v.duration = Num(j, "duration", v.duration);
    v.volume = Num(j, "volume", v.volume);
    v.pan = Num(j, "pan", v.pan);
    if (j.contains("env")) {
        const json& e = j["env"];
        CheckKeys(e, {"a", "d", "s", "r"}, where + ".env");
        // Each stage falls back on its own, so {"r": 0.5} changes the release and leaves attack,
        // decay and sustain as they were.
        v.env = {Num(e, "a", v.env.attack), Num(e, "d", v.env.decay), Num(e, "s", v.env.sustain), Num(e, "r", v.env.release)};
    }
    if (j.contains("filter")) v.filters = ReadFilters(j["filter"], where + ".filter");
    if (j.contains("fm")) {
        const json& f = j["fm"];
        CheckKeys(f, {"ratio", "index"}, where + ".fm");
        // The ratio of 1 applies only when there is an "fm" object; without one the voice keeps
        // its default ratio and index.
        v.fmRatio = Num(f, "ratio", 1.0);
        if (f.contains("index")) v.fmIndex = ReadCurve(f["index"], where + ".fm.index");
    }
    if (j.contains("vibrato")) v.vibrato = ReadLfo(j["vibrato"], where + ".vibrato");
    if (j.contains("tremolo")) v.tremolo = ReadLfo(j["tremolo"], where + ".tremolo");
    if (j.contains("repeat")) {
        const json& r = j["repeat"];
        CheckKeys(r, {"count", "every", "falloff", "jitter"}, where + ".repeat");
        // The count is cut to a whole number: 2.7 repeats become 2.
        v.repeat = {int(Num(r, "count", 1)), Num(r, "every", 0.1), Num(r, "falloff", 1.0), Num(r, "jitter", 0.0)};
    }
    v.seed = unsigned(Num(j, "seed", 1));
    // Checked after everything is read, so the defaults and the written values go through the same
    // test.
    if (v.duration < 0 || v.env.attack < 0 || v.env.decay < 0 || v.env.release < 0)
        throw std::runtime_error(where + ": times must not be negative");
    return v;
}

std::vector<Voice> ReadVoices(const json& j, const std::string& where) {
    std::vector<Voice> out;
    if (!j.is_array()) throw std::runtime_error(where + ": expected a list of voices");
    for (size_t i = 0; i < j.size(); ++i) out.push_back(ReadVoice(j[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// Instruments are read before tracks, because each track's instrument is looked up among them.
Music ReadMusic(const json& j) {
    CheckKeys(j, {"tempo", "beatsPerBar", "bars", "swing", "instruments", "tracks"}, "music");
    Music m;
    // A "music" object without a tempo gets 100, so its tempo is always above 0 once read.
    // LoadRecipe relies on that to tell whether a recipe has music.
    m.tempo = Num(j, "tempo", 100);
    m.beatsPerBar = int(Num(j, "beatsPerBar", 4));
    m.bars = int(Num(j, "bars", 4));
    m.swing = Num(j, "swing", 0);
    // Tested after the cut to whole numbers, so half a bar becomes 0 and is refused. Later code
    // divides by the tempo.
    if (m.tempo <= 0 || m.beatsPerBar < 1 || m.bars < 1) throw std::runtime_error("music: tempo, beatsPerBar and bars must be positive");
    if (j.contains("instruments"))
        for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
            std::string where = "music.instruments." + it.key();
            // An instrument is one voice, or {"layers": [voices]}.
            if (it->is_object() && it->contains("layers")) {
                CheckKeys(*it, {"layers"}, where);
                m.instruments[it.key()] = ReadVoices((*it)["layers"], where + ".layers");
            } else {
                // A single voice is stored as a list of one, so PlaceMusic can treat both forms
                // alike.
                m.instruments[it.key()] = {ReadVoice(*it, where)};
            }
        }
    if (j.contains("tracks"))
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            const json& t = j["tracks"][i];
            std::string where = "music.tracks[" + std::to_string(i) + "]";
            CheckKeys(t, {"instrument", "notes", "volume", "pan", "legato", "transpose", "comment"}, where);
            Track tr;
            tr.instrument = t.value("instrument", "");
            // PlaceMusic fetches the instrument with at(), which would throw without naming the
            // track; a wrong name is caught here instead.
            if (!m.instruments.count(tr.instrument)) throw std::runtime_error(where + ": no instrument \"" + tr.instrument + "\"");
            // Long patterns read better as a list of bars.
            if (t.contains("notes") && t["notes"].is_array()) {
                // The space keeps the bars apart: "C4 E4" and "G4" would otherwise run together as
                // "C4 E4G4".
                for (const auto& bar : t["notes"]) tr.notes += bar.get<std::string>() + " ";
            } else {
                tr.notes = t.value("notes", "");
            }
            tr.volume = Num(t, "volume", 1.0);
            tr.pan = Num(t, "pan", 0.0);
            tr.legato = Num(t, "legato", 0.9);
            // Whole semitones only; a fraction is dropped.
            tr.transpose = int(Num(t, "transpose", 0));
            m.tracks.push_back(tr);
        }
    return m;
}

Singer ReadSinger(const json& j) {
    // Needed besides CheckKeys, which finds no keys in a null or an empty list and would let them
    // pass as a singer with default settings.
    if (!j.is_object()) throw std::runtime_error("singer: expected an object");
    CheckKeys(j, {"volume", "pan", "legato", "breath", "softness", "formants", "transpose", "vibrato", "seed", "comment"},
              "singer");
    Singer s;
    s.volume = Num(j, "volume", s.volume);
    s.pan = Num(j, "pan", s.pan);
    s.legato = Num(j, "legato", s.legato);
    s.breath = Num(j, "breath", s.breath);
    s.softness = Num(j, "softness", s.softness);
    s.formants = Num(j, "formants", s.formants);
    s.transpose = int(Num(j, "transpose", s.transpose));
    if (j.contains("vibrato")) {
        const json& v = j["vibrato"];
        CheckKeys(v, {"rate", "depth", "delay"}, "singer.vibrato");
        // Not read with ReadLfo, whose fallbacks are 0: a singer who sets only the depth keeps the
        // default rate and delay.
        s.vibrato = {Num(v, "rate", s.vibrato.rate), Num(v, "depth", s.vibrato.depth), Num(v, "delay", s.vibrato.delay)};
    }
    s.seed = unsigned(Num(j, "seed", 1));
    if (s.legato <= 0 || s.legato > 1) throw std::runtime_error("singer: legato must be above 0 and at most 1");
    if (s.breath < 0 || s.breath > 1) throw std::runtime_error("singer: breath must be 0..1");
    if (s.softness <= 0 || s.formants <= 0) throw std::runtime_error("singer: softness and formants must be positive");
    return s;
}

// Reads the whole text as one finite number. stod stops at the first character it cannot use, so
// for "0.5x" it reports 3 of 4 characters used, and that difference is the error. It also accepts
// "inf" and "nan", which would slip through the later range checks, so isfinite refuses them.
double BeatNumber(const std::string& text, const std::string& what) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        // Text that stod rejects or that is out of range is reported by the same message below.
        used = 0;
    }
    if (text.empty() || used != text.size() || !std::isfinite(v)) throw std::runtime_error(what + " is not a number: \"" + text + "\"");
    return v;
}

// The lowercase letters of a shown syllable, as the sound when none is written:
// umlauts say their vowel, sharp s an s; punctuation and hyphens are not sung.
std::string SoundOfText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            // In UTF-8 these letters are 0xC3 and a second byte, and upper and lower case differ
            // in bit 0x20: a capital A umlaut ends in 0x84, and 0x84 | 0x20 = 0xA4 is the small
            // one. The ++i consumes the second byte, so the loop does not see it again.
            unsigned char d = static_cast<unsigned char>(text[++i]) | 0x20;  // the lower-case form
            out += d == 0xA4 ? "e" : d == 0xB6 ? "o" : d == 0xBC ? "u" : d == 0x9F || d == 0xBF ? "s" : "?";
            continue;
        }
        // Anything else in ASCII is dropped, so "Haus-" gives "haus".
        if (std::isalpha(c)) out += char(std::tolower(c));
        else if (c >= 0x80) out += '?';  // a letter the singer does not know: CheckSound names it
    }
    return out;
}

// A line of the melody: {"bar": 2, "sing": "Ein[ain]:E4@0/0.5 Haus:G4@0.5/1 ..."}. A
// syllable is TEXT[SOUND]:NOTE@BEAT/BEATS, its beat counted from the line's bar; the
// text is what the lyrics show (a trailing '-' joins the next syllable to the word),
// the sound in brackets how it is sung when the spelling does not say it.
void ReadMelodyLine(const json& line, const Music& music, std::vector<Syllable>& out, const std::string& where) {
    if (!line.is_object()) throw std::runtime_error(where + ": a melody line is {\"bar\": N, \"sing\": \"...\"}");
    CheckKeys(line, {"bar", "sing", "comment"}, where);
    if (!line.contains("bar") || !line["bar"].is_number_integer() || !line.contains("sing") || !line["sing"].is_string())
        throw std::runtime_error(where + ": a melody line needs a whole \"bar\" and a \"sing\" text");
    int bar = line["bar"].get<int>();
    // Bars count from 0, so a song of 4 bars takes 0 to 3.
    if (bar < 0 || bar >= music.bars) throw std::runtime_error(where + ": bar " + std::to_string(bar) + " is outside the song");
    std::stringstream tokens(line["sing"].get<std::string>());
    std::string tok;
    int count = 0;
    while (tokens >> tok) {
        ++count;
        std::string at = where + ": \"" + tok + "\"";
        // Searched from the end, so the shown text may itself contain a colon. The order test
        // below then makes sure that the three marks enclose a note and a beat.
        size_t colon = tok.rfind(':');
        size_t atSign = tok.rfind('@');
        size_t slash = tok.rfind('/');
        if (colon == std::string::npos || atSign == std::string::npos || slash == std::string::npos || colon == 0 ||
            !(colon < atSign && atSign < slash))
            throw std::runtime_error(at + ": a syllable is TEXT:NOTE@BEAT/BEATS");
        Syllable s;
        s.text = tok.substr(0, colon);
        if (!s.text.empty() && s.text.back() == ']') {
            size_t open = s.text.rfind('[');
            if (open == std::string::npos) throw std::runtime_error(at + ": the sound in brackets has no '['");
            // The 2 stands for the two brackets: "Ein[ain]" has 8 characters with '[' at 3, so the
            // sound is the 8 - 3 - 2 = 3 characters "ain", and the text is cut to "Ein".
            s.sound = s.text.substr(open + 1, s.text.size() - open - 2);
            s.text.resize(open);
        } else {
            s.sound = SoundOfText(s.text);
        }
        // Catches a token such as "[la]:C4@0/1", whose text is empty once the brackets are gone.
        if (s.text.empty()) throw std::runtime_error(at + ": the syllable shows no text");
        s.note = tok.substr(colon + 1, atSign - colon - 1);
        try {
            // Both calls throw without knowing the syllable, so the handler adds the line and the
            // token to their message. BeatNumber gets that prefix as an argument and stays outside
            // the try.
            s.freq = NoteFrequency(s.note);
            CheckSound(s.sound);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(at + ": " + e.what());
        }
        double inBar = BeatNumber(tok.substr(atSign + 1, slash - atSign - 1), at + ": the beat");
        s.beats = BeatNumber(tok.substr(slash + 1), at + ": the length");
        if (inBar < 0 || s.beats <= 0) throw std::runtime_error(at + ": the beat must not be negative and the length must be positive");
        // Counted from the start of the song: bar 2 of four beats and beat 0.5 give 2 * 4 + 0.5 =
        // 8.5. The beat may lie beyond its own bar, as only the end of the song limits it.
        s.beat = bar * music.beatsPerBar + inBar;
        if (s.beat + s.beats > music.bars * music.beatsPerBar + 1e-9) throw std::runtime_error(at + ": sung past the end of the song");
        // One syllable at a time, in order of time. The list is shared by all melody lines, so
        // this also compares the first syllable of a line with the last of the line before. The
        // tolerance lets lengths such as 0.1 add up with small rounding errors.
        if (!out.empty() && s.beat < out.back().beat + out.back().beats - 1e-9)
            throw std::runtime_error(at + ": starts before the syllable \"" + out.back().text + "\" has ended");
        out.push_back(std::move(s));
    }
    // A text of spaces alone gives no tokens and ends up here.
    if (!count) throw std::runtime_error(where + ": the line sings nothing");
}

// Calls itself for the "base" recipe and returns the merged object, with depth counting the
// levels. readFiles may be null; otherwise it receives absolute paths, the recipe first and its
// bases after it.
json ReadJson(const fs::path& path, std::vector<std::string>* readFiles, int depth) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot read");
    // Noted as soon as the file opens, before it is parsed.
    if (readFiles) readFiles->push_back(fs::absolute(path).string());
    json j;
    try {
        j = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(path.string() + ": a recipe is a JSON object");
    if (j.contains("base")) {
        // Also ends the recursion when recipes name each other, or themselves, as base.
        if (depth > 8) throw std::runtime_error(path.string() + ": \"base\" recipes nest too deep");
        // The name has no extension and is looked up from the folder of the recipe that names it,
        // not from the working directory.
        fs::path basePath = path.parent_path() / (j["base"].get<std::string>() + ".json");
        json merged = ReadJson(basePath, readFiles, depth + 1);
        // Removed before the merge, or it would return in the result and LoadRecipe would refuse
        // it as an unknown key.
        j.erase("base");
        // With a base echo of delay 0.2 and mix 0.3, a recipe that sets only mix 0.5 gets delay
        // 0.2 and mix 0.5, but its "voices" list replaces the whole list of the base. A null
        // removes the key, so the default applies again.
        merged.merge_patch(j);  // objects merge key by key; lists and values replace
        return merged;
    }
    return j;
}
}  // namespace

Recipe LoadRecipe(const std::string& pathText, std::vector<std::string>* readFiles) {
    fs::path path(pathText);
    // Outside the try, because the messages of ReadJson already name the file, which may be a base
    // and not this one.
    json j = ReadJson(path, readFiles, 0);
    try {
        CheckKeys(j, {"length", "stereo", "loop", "normalize", "peakDb", "pitch", "fadeOut", "voices", "music", "filter",
                      "echo", "vibrato", "singer", "melody", "comment"}, "recipe");
        Recipe r;
        r.length = Num(j, "length", 0);
        r.stereo = j.value("stereo", false);
        r.loop = j.value("loop", false);
        r.normalize = j.value("normalize", true);
        // These fallbacks apply after the merge, so a value from a base recipe comes before them.
        r.peakDb = Num(j, "peakDb", -3.0);
        r.pitch = Num(j, "pitch", 1.0);
        r.fadeOut = Num(j, "fadeOut", 0.0);
        if (j.contains("voices")) r.voices = ReadVoices(j["voices"], "voices");
        if (j.contains("music")) r.music = ReadMusic(j["music"]);
        if (j.contains("filter")) r.master = ReadFilters(j["filter"], "filter");
        if (j.contains("echo")) {
            const json& e = j["echo"];
            CheckKeys(e, {"delay", "feedback", "mix", "pingPong", "damp"}, "echo");
            r.echo = {Num(e, "delay", 0.25), Num(e, "feedback", 0.3), Num(e, "mix", 0.3), e.value("pingPong", false),
                      Num(e, "damp", 3000)};
        }
        if (j.contains("vibrato")) r.vibrato = ReadLfo(j["vibrato"], "vibrato");
        if (j.contains("singer")) r.singer = ReadSinger(j["singer"]);
        if (j.contains("melody")) {
            // The melody is counted in the music's beats, so it needs the music's tempo.
            if (r.music.tempo <= 0) throw std::runtime_error("a \"melody\" is sung over \"music\", and there is none");
            if (!j["melody"].is_array()) throw std::runtime_error("melody: expected a list of lines");
            for (size_t i = 0; i < j["melody"].size(); ++i)
                ReadMelodyLine(j["melody"][i], r.music, r.melody, "melody[" + std::to_string(i) + "]");
        }
        if (r.voices.empty() && r.music.tempo <= 0) throw std::runtime_error("a recipe needs \"voices\" or \"music\"");
        if (r.pitch <= 0) throw std::runtime_error("\"pitch\" must be positive");
        // Each repeat is multiplied by the feedback, so at 1 or more the echo would never die
        // away.
        if (r.echo.feedback >= 1.0) throw std::runtime_error("echo feedback must stay below 1");
        return r;
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions do not derive from std::runtime_error, so a value of the wrong
        // type needs this handler of its own.
        throw std::runtime_error(pathText + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(pathText + ": " + e.what());
    }
}
