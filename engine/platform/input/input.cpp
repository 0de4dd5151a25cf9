#include "engine/platform/input/input.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/statics.hpp"

namespace {
std::vector<Touch> touches;
Vector2 mouse;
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

Touch* FindTouch(int finger) {
    for (Touch& t : touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}
}  // namespace

int Input::touchCount() { return int(touches.size()); }
Touch Input::GetTouch(int index) { return touches.at(size_t(index)); }
Vector3 Input::mousePosition() { return {mouse.x, mouse.y, 0}; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && buttonsUp[b]; }
bool Input::GetKey(const std::string& name) { return keysHeld.count(Lower(name)) > 0; }
bool Input::GetKeyDown(const std::string& name) { return keysDown.count(Lower(name)) > 0; }

void Input::BeginFrame() {
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (int i = 0; i < 3; ++i) buttonsDown[i] = buttonsUp[i] = false;
    keysDown.clear();
}

void Input::TouchDown(int finger, Vector2 pos) {
    if (!Finite(pos)) return;
    if (FindTouch(finger)) return;
    touches.push_back(Touch{finger, pos, {}, TouchPhase::Began});
}

void Input::TouchMove(int finger, Vector2 pos) {
    if (!Finite(pos)) return;
    Touch* t = FindTouch(finger);
    if (!t) return;
    t->deltaPosition += pos - t->position;
    t->position = pos;
    // A touch that began this frame reports "began" until the next frame.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int finger, Vector2 pos) {
    if (!Finite(pos)) return;
    Touch* t = FindTouch(finger);
    if (!t) return;
    t->position = pos;
    t->phase = TouchPhase::Ended;
}

void Input::MouseMove(Vector2 pos) {
    if (Finite(pos)) mouse = pos;
}

void Input::MouseButton(int b, bool down) {
    if (b < 0 || b >= 3 || buttons[b] == down) return;
    buttons[b] = down;
    (down ? buttonsDown : buttonsUp)[b] = true;
}

void Input::PointerDown(Vector2 pos) {
    if (!Finite(pos)) return;
    if (touchSupported) TouchDown(0, pos);
    else { MouseMove(pos); MouseButton(0, true); }
}

void Input::PointerMove(Vector2 pos) {
    if (!Finite(pos)) return;
    if (touchSupported) TouchMove(0, pos);
    else MouseMove(pos);
}

void Input::PointerUp(Vector2 pos) {
    if (!Finite(pos)) return;
    if (touchSupported) TouchUp(0, pos);
    else { MouseMove(pos); MouseButton(0, false); }
}

void Input::PointerCancel() {
    if (Touch* t = FindTouch(0)) t->phase = TouchPhase::Canceled;
}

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
    mouse = {};
    for (int i = 0; i < 3; ++i) buttons[i] = buttonsDown[i] = buttonsUp[i] = false;
    keysHeld.clear();
    keysDown.clear();
    acceleration = {0, 0, -1};
    gyroRotationRate = {};
}
