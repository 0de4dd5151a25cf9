#include "engine/platform/input/input.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <set>

#include "engine/core/statics.hpp"

namespace {
std::vector<Touch> touches;
Vector2 mouse, mouseAtFrameStart, wheel;
std::string typed;
bool buttons[3] = {}, buttonsDown[3] = {}, buttonsUp[3] = {};
std::set<std::string> keysHeld, keysDown;

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Positions from outside (a driver, a script, the browser) may be NaN or infinite;
// such a value would travel on into physics, so it goes no further than here.
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

Touch* FindTouch(int finger) {
    for (Touch& t : touches)
        if (t.fingerId == finger && !IsOver(t)) return &t;
    return nullptr;
}

// The game reads the input once a frame, so each touch and each button changes at
// most once a frame: a change that would hide the previous one (a release in the
// frame of its press, a press in the frame the leading touch lifted) waits for the
// next frame, and so does everything that arrived after it, in order.
struct TouchEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    int finger;
    Vector2 pos;
};
struct MouseEvent {
    bool isButton;
    int button;
    bool down;
    bool hasPos;
    Vector2 pos;
};
std::deque<TouchEvent> waitingTouches;
std::deque<MouseEvent> waitingMouse;

// False when the event must wait for the next frame.
bool ApplyTouch(const TouchEvent& e) {
    Touch* t = FindTouch(e.finger);
    switch (e.kind) {
        case TouchEvent::Down:
            if (t) return true;  // that finger is down already
            // The leading touch lifted this frame: the new one leads from the next
            // frame on, as a touch of its own, not as the old one continued.
            if (!touches.empty() && IsOver(touches.front())) return false;
            touches.push_back(Touch{e.finger, e.pos, {}, TouchPhase::Began});
            return true;
        case TouchEvent::Move:
            if (!t) return true;
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // A touch that began this frame reports "began" until the next frame.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        case TouchEvent::Up:
        case TouchEvent::Cancel:
            if (!t) return true;
            if (t->phase == TouchPhase::Began) return false;  // a tap: its press is seen first
            if (e.kind == TouchEvent::Up) {
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
            }
            t->phase = e.kind == TouchEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

void FeedTouch(const TouchEvent& e) {
    if (!waitingTouches.empty() || !ApplyTouch(e)) waitingTouches.push_back(e);
}

bool ApplyMouse(const MouseEvent& e) {
    if (!e.isButton) {
        mouse = e.pos;
        return true;
    }
    if (e.button < 0 || e.button >= 3) return true;
    if (buttons[e.button] != e.down) {
        if (buttonsDown[e.button] || buttonsUp[e.button]) return false;  // changed this frame already
        buttons[e.button] = e.down;
        (e.down ? buttonsDown : buttonsUp)[e.button] = true;
    }
    if (e.hasPos) mouse = e.pos;
    return true;
}

void FeedMouse(const MouseEvent& e) {
    if (!waitingMouse.empty() || !ApplyMouse(e)) waitingMouse.push_back(e);
}
}  // namespace

int Input::touchCount() { return int(touches.size()); }
Touch Input::GetTouch(int index) { return touches.at(size_t(index)); }
Vector3 Input::mousePosition() { return {mouse.x, mouse.y, 0}; }
Vector2 Input::mouseScrollDelta() { return wheel; }
const std::string& Input::typedText() { return typed; }

std::vector<Touch> Input::Pointers() {
    std::vector<Touch> all = touches;
    if (buttons[0] || buttonsUp[0]) {
        TouchPhase phase = buttonsDown[0]                 ? TouchPhase::Began
                           : buttonsUp[0]                 ? TouchPhase::Ended
                           : mouse == mouseAtFrameStart   ? TouchPhase::Stationary
                                                          : TouchPhase::Moved;
        all.push_back(Touch{kMouseFinger, mouse, mouse - mouseAtFrameStart, phase});
    }
    return all;
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && buttonsUp[b]; }
bool Input::GetKey(const std::string& name) { return keysHeld.count(Lower(name)) > 0; }
bool Input::GetKeyDown(const std::string& name) { return keysDown.count(Lower(name)) > 0; }

void Input::BeginFrame() {
    bool leaderLifted = !touches.empty() && IsOver(touches.front());
    std::erase_if(touches, IsOver);
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A finger that takes over as the leading one lifts leads as a touch of its
    // own: it begins again, from where it is now.
    if (leaderLifted && !touches.empty()) touches.front().phase = TouchPhase::Began;
    for (int i = 0; i < 3; ++i) buttonsDown[i] = buttonsUp[i] = false;
    keysDown.clear();
    mouseAtFrameStart = mouse;
    wheel = {};
    typed.clear();
    // What waited for this frame comes in first, up to the next change that must wait again.
    while (!waitingTouches.empty() && ApplyTouch(waitingTouches.front())) waitingTouches.pop_front();
    while (!waitingMouse.empty() && ApplyMouse(waitingMouse.front())) waitingMouse.pop_front();
}

void Input::TouchDown(int finger, Vector2 pos) {
    if (Finite(pos)) FeedTouch({TouchEvent::Down, finger, pos});
}
void Input::TouchMove(int finger, Vector2 pos) {
    if (Finite(pos)) FeedTouch({TouchEvent::Move, finger, pos});
}
void Input::TouchUp(int finger, Vector2 pos) {
    if (Finite(pos)) FeedTouch({TouchEvent::Up, finger, pos});
}
void Input::TouchCancel(int finger) { FeedTouch({TouchEvent::Cancel, finger, {}}); }

void Input::MouseMove(Vector2 pos) {
    if (Finite(pos)) FeedMouse({false, 0, false, true, pos});
}
void Input::MouseButton(int b, bool down) { FeedMouse({true, b, down, false, {}}); }
void Input::MouseButton(int b, bool down, Vector2 at) {
    if (Finite(at)) FeedMouse({true, b, down, true, at});
}

void Input::MouseWheel(Vector2 notches) {
    if (Finite(notches)) wheel += notches;
}

void Input::TypeText(const std::string& utf8) { typed += utf8; }

void Input::PointerDown(Vector2 pos) {
    if (!Finite(pos)) return;
    if (touchSupported) TouchDown(0, pos);
    else MouseButton(0, true, pos);
}

void Input::PointerMove(Vector2 pos) {
    if (!Finite(pos)) return;
    if (touchSupported) TouchMove(0, pos);
    else MouseMove(pos);
}

void Input::PointerUp(Vector2 pos) {
    if (!Finite(pos)) return;
    if (touchSupported) TouchUp(0, pos);
    else MouseButton(0, false, pos);
}

void Input::PointerCancel() { TouchCancel(0); }

void Input::SetAcceleration(Vector3 a) {
    if (Finite(a)) acceleration = a;
}

void Input::Key(const std::string& name, bool down) {
    std::string k = Lower(name);
    if (down) {
        if (keysHeld.insert(k).second) keysDown.insert(k);
    } else {
        keysHeld.erase(k);
    }
}

// A fresh game starts with no finger down and no key held.
STATIC_RESET(Input) { Input::Reset(); }

void Input::Reset() {
    touches.clear();
    waitingTouches.clear();
    waitingMouse.clear();
    mouse = mouseAtFrameStart = wheel = {};
    typed.clear();
    for (int i = 0; i < 3; ++i) buttons[i] = buttonsDown[i] = buttonsUp[i] = false;
    keysHeld.clear();
    keysDown.clear();
    acceleration = {0, 0, -1};
    gyroRotationRate = {};
}
