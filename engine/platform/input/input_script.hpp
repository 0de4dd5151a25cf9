#pragma once
// Input scripts: one event a line,
//   <frame> down|move|up <x> <y>     x, y as fractions of the screen, origin lower left
//   <frame> down2|move2|up2 <x> <y>  another finger at the same time (2 to 5): a touch of its own
//   <frame> hold|release <name>      a key held down over several frames, and let go again
//   <frame> key <name>               a key pressed in that frame (SDL's name, any case)
//   <frame> tilt <x> <y> <z>         the accelerometer from that frame on
//   <frame> focus 0|1                the app loses (0) or regains (1) the focus, as when
//                                    the player switches the screen off and on
//   <frame> wheel <x> <y> <notches>  the mouse moves to x, y and its wheel turns (notches > 0
//                                    away from the player: towards the top of a page)
//   <frame> text <characters>        typed into the focused text field (the rest of the line)
// '#' starts a comment. Frames count from 1. Replaying a script feeds Input as
// if a finger (or the mouse, where there is no touch) had done it.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math/math.hpp"

struct InputEvent {
    int frame = 0;
    enum Kind { Down, Move, Up, Key, Tilt, Hold, Release, Focus, Wheel, Text } kind = Down;
    int finger = 1;     // 1 the leading finger (or the mouse); 2 to 5 further fingers
    Vector3 value;      // x, y fractions (and z the wheel's notches); or the tilt vector; or x 0/1 for the focus
    std::string key;    // the key's name, or the typed text
};

struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    static InputScript Parse(const std::string& text, const std::string& label);  // throws InputScriptError
    static InputScript Load(const std::string& path);                             // throws InputScriptError

    // Feeds the events of this frame into Input (after Input::BeginFrame), and
    // into the recorder when one is given, so a replay can be recorded again.
    void Apply(int frame, Vector2 screenSize, class InputRecorder* recorder = nullptr);
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
    std::vector<std::string> keysToRelease_;
};

// Writes what the player did as a script that replays to the same state.
class InputRecorder {
public:
    void Add(int frame, const std::string& what, Vector2 fraction);
    void AddKey(int frame, const std::string& key, const std::string& verb = "key");
    void AddTilt(int frame, Vector3 tilt);
    void AddFocus(int frame, bool focus);
    void AddWheel(int frame, Vector2 fraction, float notches);
    void AddText(int frame, const std::string& utf8);
    bool Save(const std::string& path) const;
    const std::string& text() const { return text_; }

private:
    std::string text_ = "# recorded input\n";
};
