#pragma once
// The input of one frame: touches, the mouse, keys and motion sensors. Filled by
// the SDL event pump or by an input script; read by the frame controller (and
// the few puzzles that read keys or sensors).
#include <string>
#include <vector>

#include "engine/core/math/math.hpp"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin lower left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
// Phones and tablets report touches; a desktop reports the mouse instead.
inline bool touchSupported = false;

int touchCount();
Touch GetTouch(int index);

Vector3 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// The wheel's turn this frame, in notches: y > 0 turned away from the player (towards
// the top of a page), x > 0 to the right.
Vector2 mouseScrollDelta();

// Every pointer this frame, for the controls that a finger and the mouse both work
// (scroll views, text fields): the touches, then the left mouse button as a touch of
// finger kMouseFinger while it is down and in the frame it goes up.
inline constexpr int kMouseFinger = -1000;
std::vector<Touch> Pointers();

// Text typed this frame (UTF-8), for the focused text field.
const std::string& typedText();

// Keys by SDL name, without regard to case: "escape", "s", "f11", "AC Back".
bool GetKey(const std::string& name);
bool GetKeyDown(const std::string& name);

// Acceleration in g (device lying flat: (0, 0, -1)); gyroscope rate in radians per second.
inline Vector3 acceleration{0, 0, -1};
inline Vector3 gyroRotationRate;
inline bool gyroEnabled = false;

// ---- feeding (event pump, input scripts, tests)
// Called once at the start of each frame before new events: ended touches
// leave, began/moved ones become stationary, down/up flags clear, and the events
// that waited for this frame come in.
//
// Each touch and each mouse button changes at most once a frame, so the frame's
// reader sees every press and every release: a release in the frame of its press
// (a quick tap) waits for the next frame, and so does a press in the frame the
// leading touch (index 0) lifted, which then leads as a touch of its own. Events
// behind a waiting one wait with it, in order. A finger already down that becomes
// the leading one as the leader lifts reports "began" again in its first frame as
// leader, so a reader of the first touch never takes it for the old touch moving.
void BeginFrame();
void PointerDown(Vector2 pos);  // a touch or the left mouse button, by touchSupported
void PointerMove(Vector2 pos);
void PointerUp(Vector2 pos);
void PointerCancel();
void TouchDown(int finger, Vector2 pos);
void TouchMove(int finger, Vector2 pos);
void TouchUp(int finger, Vector2 pos);
void TouchCancel(int finger);
void MouseMove(Vector2 pos);
void MouseButton(int button, bool down);
void MouseButton(int button, bool down, Vector2 at);  // the pointer moves there with the change
void MouseWheel(Vector2 notches);
void TypeText(const std::string& utf8);
void Key(const std::string& name, bool down);
void SetAcceleration(Vector3 a);  // a reading that is not finite is dropped
void Reset();
}  // namespace Input
