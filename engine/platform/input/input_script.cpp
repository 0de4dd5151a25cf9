/*
 * Turns script text into a list of events ordered by frame, plays that list into Input one frame
 * at a time, and writes events back out in the same line format. Parse does all the checking and
 * throws on malformed lines, so Apply trusts the values it finds. Apply keeps a cursor that only
 * moves forward, so its callers must pass frames in ascending order. Positions stay fractions of
 * the screen in the events and in recordings, and become pixels only on the way into Input.
 */
#include "engine/platform/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/objects/world.hpp"
#include "engine/platform/input/input.hpp"

namespace {
// Scripts are a line per event, written by hand or by the recorder: anything far
// beyond these is not an input script.
constexpr size_t kMaxScriptBytes = 64u << 20;
// Measured before the comment is cut off, so a long comment counts too; a line of exactly 4096
// characters still passes.
constexpr size_t kMaxLineLength = 4096;
// Positions are fractions of the screen, tilt is in g: both stay small.
constexpr float kMaxValue = 1000.0f;
// Enough hands for every key of the computer at once.
constexpr int kMaxFingers = 5;

// The limit itself is allowed: 1000 and -1000 pass, while 1000.5, NaN and the infinities do not.
bool Sane(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxValue; }
}  // namespace

// Each line is read as a frame, a verb and then whatever that verb takes. The first bad line ends
// the parse with an exception, so a caller never gets half a script. Empty text gives a script
// without events.
InputScript InputScript::Parse(const std::string& text, const std::string& label) {
    InputScript s;
    if (text.size() > kMaxScriptBytes)
        throw InputScriptError(label + ": the input script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.size() > kMaxLineLength)
            throw InputScriptError(label + ":" + std::to_string(lineNo) + ": line longer than " +
                                   std::to_string(kMaxLineLength) + " characters");
        // Cut before anything is split into words, so a '#' cannot be part of a key name or typed
        // text either.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string frameText, verb;
        if (!(ls >> frameText)) continue;  // blank or comment
        // Throws whenever it is called, so the code after a failed check can rely on the value
        // being good.
        auto fail = [&](const std::string& why) {
            throw InputScriptError(label + ":" + std::to_string(lineNo) + ": " + why);
        };
        // A fresh event for each line: finger starts at 1 and the values at their defaults, so
        // nothing carries over from the line before.
        InputEvent e;
        // Three numbers into e.value, each finite and small.
        auto readThree = [&](const std::string& names) {
            if (!(ls >> e.value.x >> e.value.y >> e.value.z)) fail("expected " + names + " after '" + verb + "'");
            if (!Sane(e.value.x) || !Sane(e.value.y) || !Sane(e.value.z))
                fail(names + " must be finite numbers within 1000");
        };
        try {
            // stoi stops at the first character that is no digit and reports how far it got. For
            // "12x" it returns 12 with used at 2, which differs from the length 3, so the line is
            // refused. A number too large for an int throws and ends in the same message.
            size_t used = 0;
            e.frame = std::stoi(frameText, &used);
            if (used != frameText.size()) throw std::invalid_argument("frame");
        } catch (const std::exception&) {
            fail("expected a frame number, found '" + frameText + "'");
        }
        if (e.frame < 1) fail("frames count from 1");
        if (!(ls >> verb)) fail("expected down, move, up, key, hold, release, tilt, focus, wheel or text after the frame");
        // A digit after down, move or up names a further finger: "down2" is the second one.
        std::string base = verb;
        // "down2" becomes base "down" with finger 2, and "down7" fails on the finger limit.
        // "down1" keeps its digit and is refused as an unknown event, because the first finger is
        // written without one.
        if (!base.empty() && base.back() >= '2' && base.back() <= '9') {
            e.finger = base.back() - '0';
            base.pop_back();
            if (e.finger > kMaxFingers) fail("fingers count from 1 to " + std::to_string(kMaxFingers));
            if (base != "down" && base != "move" && base != "up") fail("unknown event '" + verb + "'");
        }
        if (base == "down" || base == "move" || base == "up") {
            e.kind = base == "down" ? InputEvent::Down : base == "move" ? InputEvent::Move : InputEvent::Up;
            if (!(ls >> e.value.x >> e.value.y)) fail("expected x and y after '" + verb + "'");
            if (!Sane(e.value.x) || !Sane(e.value.y)) fail("x and y must be finite numbers within 1000");
        } else if (verb == "key" || verb == "hold" || verb == "release") {
            e.kind = verb == "key" ? InputEvent::Key : verb == "hold" ? InputEvent::Hold : InputEvent::Release;
            std::getline(ls, e.key);
            // Names may hold blanks, so only the ends are trimmed: " AC Back\r" becomes "AC Back".
            // When nothing but blanks follow the verb, this erases the whole string and the check
            // below reports it.
            e.key.erase(0, e.key.find_first_not_of(" \t"));
            e.key.erase(e.key.find_last_not_of(" \t\r") + 1);
            if (e.key.empty()) fail("expected a key name");
        } else if (verb == "wheel") {
            e.kind = InputEvent::Wheel;
            readThree("x, y and the notches");
        } else if (verb == "text") {
            e.kind = InputEvent::Text;
            std::string rest;
            std::getline(ls, rest);
            // One blank separates the verb from the text; the text keeps any further ones.
            if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
            // Typed text holds no control characters (nor a line end's '\r').
            for (char c : rest)
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) e.key += c;
            if (e.key.empty()) fail("expected the typed text after 'text'");
        } else if (verb == "tilt") {
            e.kind = InputEvent::Tilt;
            readThree("x, y and z");
        } else if (verb == "focus") {
            e.kind = InputEvent::Focus;
            int flag = -1;
            if (!(ls >> flag) || (flag != 0 && flag != 1)) fail("expected 0 or 1 after 'focus'");
            e.value.x = float(flag);
        } else {
            fail("unknown event '" + verb + "'");
        }
        std::string extra;
        // These kinds have already taken the rest of the line as their name or text. For the
        // others a leftover word is an error: "focus 1.5" reads 1 as the flag and then fails on
        // ".5".
        const bool restOfLine = e.kind == InputEvent::Key || e.kind == InputEvent::Hold ||
                                e.kind == InputEvent::Release || e.kind == InputEvent::Text;
        if (!restOfLine && (ls >> extra)) fail("unexpected '" + extra + "' at the end of the line");
        s.events_.push_back(e);
    }
    // Apply and lastFrame depend on ascending frames. The sort must be stable because lines of one
    // frame act in their written order, such as a move before its up.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return s;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

// Call once per frame. Events of frames that were passed over are skipped, not made up for later.
void InputScript::Apply(int frame, Vector2 screen, InputRecorder* recorder) {
    // A "key" event lasts until the next call. Releasing comes before the new events so that the
    // same key in two successive frames counts as two presses; Input ignores a press of a key
    // still held.
    for (const auto& k : keysToRelease_) Input::Key(k, false);
    keysToRelease_.clear();
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const InputEvent& e = events_[next_];
        // A fraction of 0.5 on a screen 1920 wide gives 960. Only the pointer and wheel cases use
        // this; tilt and focus read e.value directly.
        Vector2 p{e.value.x * screen.x, e.value.y * screen.y};
        if (recorder) {
            // Indexed by the event's kind, so Down, Move and Up must remain the first three
            // enumerators, in this order.
            static const char* verbs[] = {"down", "move", "up"};
            std::string finger = e.finger > 1 ? std::to_string(e.finger) : std::string();
            if (e.kind <= InputEvent::Up) recorder->Add(frame, verbs[e.kind] + finger, {e.value.x, e.value.y});
            else if (e.kind == InputEvent::Key) recorder->AddKey(frame, e.key);
            else if (e.kind == InputEvent::Hold) recorder->AddKey(frame, e.key, "hold");
            else if (e.kind == InputEvent::Release) recorder->AddKey(frame, e.key, "release");
            else if (e.kind == InputEvent::Focus) recorder->AddFocus(frame, e.value.x != 0);
            else if (e.kind == InputEvent::Wheel) recorder->AddWheel(frame, {e.value.x, e.value.y}, e.value.z);
            else if (e.kind == InputEvent::Text) recorder->AddText(frame, e.key);
            else recorder->AddTilt(frame, e.value);
        }
        switch (e.kind) {
            // Further fingers are touches whatever the device: a mouse has no second one.
            case InputEvent::Down: e.finger > 1 ? Input::TouchDown(e.finger - 1, p) : Input::PointerDown(p); break;
            // Script fingers count from 1 and touch ids from 0, so finger 2 is touch 1. Id 0 is
            // left to the leading finger, which the Pointer functions use on a touch device.
            case InputEvent::Move: e.finger > 1 ? Input::TouchMove(e.finger - 1, p) : Input::PointerMove(p); break;
            case InputEvent::Up: e.finger > 1 ? Input::TouchUp(e.finger - 1, p) : Input::PointerUp(p); break;
            case InputEvent::Hold: Input::Key(e.key, true); break;
            case InputEvent::Release: Input::Key(e.key, false); break;
            case InputEvent::Key:
                Input::Key(e.key, true);
                keysToRelease_.push_back(e.key);
                break;
            case InputEvent::Tilt: Input::SetAcceleration(e.value); break;
            // The wheel belongs to the mouse, also on a device that otherwise has touches.
            case InputEvent::Wheel:
                // The pointer moves first, so the wheel turns over the place the script names.
                Input::MouseMove(p);
                Input::MouseWheel({0, e.value.z});
                break;
            case InputEvent::Text: Input::TypeText(e.key); break;
            case InputEvent::Focus: {
                // Delivered like the window system's focus events: to every live component.
                bool focus = e.value.x != 0;
                World::current().Broadcast([focus](Component* c) { c->OnApplicationFocus(focus); });
                break;
            }
        }
    }
}

namespace {
// The reader refuses values beyond ±1000, so the recorder never writes one: a
// recording always reads back. (Room for the widest float in the buffers too.)
double Recordable(float v) { return std::isfinite(v) ? std::clamp(double(v), -1000.0, 1000.0) : 0.0; }
}  // namespace

// The verb arrives with its finger digit already attached, as in "down2".
void InputRecorder::Add(int frame, const std::string& what, Vector2 f) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d %s %.6f %.6f\n", frame, what.c_str(), Recordable(f.x), Recordable(f.y));
    text_ += buf;
}

void InputRecorder::AddKey(int frame, const std::string& key, const std::string& verb) {
    text_ += std::to_string(frame) + " " + verb + " " + key + "\n";
}

void InputRecorder::AddTilt(int frame, Vector3 t) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d tilt %.4f %.4f %.4f\n", frame, Recordable(t.x), Recordable(t.y), Recordable(t.z));
    text_ += buf;
}

void InputRecorder::AddFocus(int frame, bool focus) {
    text_ += std::to_string(frame) + " focus " + (focus ? "1" : "0") + "\n";
}

void InputRecorder::AddWheel(int frame, Vector2 f, float notches) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d wheel %.6f %.6f %.6f\n", frame, Recordable(f.x), Recordable(f.y), Recordable(notches));
    text_ += buf;
}

void InputRecorder::AddText(int frame, const std::string& utf8) {
    // One line each: what would end the line or start a comment stays out.
    std::string clean;
    // The cast to unsigned keeps bytes from 0x80 up, so UTF-8 letters pass through whole.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != '#' && c != 0x7F) clean += c;
    // Text that is empty after cleaning writes no line, since Parse refuses "text" with nothing
    // behind it.
    if (!clean.empty()) text_ += std::to_string(frame) + " text " + clean + "\n";
}

bool InputRecorder::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << text_;
    return bool(out);
}
