#include "engine/platform/input/random_touch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {
// Its own generator, not the game's Random: the storm leaves the game's draws as they are.
class Storm {
public:
    explicit Storm(unsigned long long seed) : rng_(seed) {}

    std::string Play(int frames) {
        int f = 1;
        while (f < frames) {
            int action = Int(0, 99);
            if (action < 32) f = Tap(f);
            else if (action < 56) f = Drag(f, frames);
            else if (action < 65) f = Burst(f);
            else if (action < 75) f = Escape(f);
            else if (action < 84) f = Fingers(f);
            else if (action < 90) f = Tilt(f);
            else if (action < 95) f = HoldKey(f);
            else if (action < 97) f = FocusLost(f);
            else f += Int(20, 120);  // a pause: views open, turns end
            f += Int(0, 12);
        }
        // Back presses far enough apart for each close-up and turn to finish.
        f = std::max(f, frames) + 1;
        for (int i = 0; i < 12; ++i) Add(f + 45 * i, "key Escape");
        return text_;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Fraction() {
        // Now and then right on an edge, where the room turns and the buttons sit.
        int pick = Int(0, 19);
        if (pick == 0) return 0.0f;
        if (pick == 1) return 1.0f;
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
    }
    void Add(int frame, const std::string& what) { text_ += std::to_string(frame) + " " + what + "\n"; }
    static std::string FingerVerb(const char* verb, int finger) {
        return finger > 1 ? verb + std::to_string(finger) : std::string(verb);
    }
    // Always 1 g long, also on the way between two lies.
    void TiltTo(int frame, float x, float y, float z) {
        const float length = std::sqrt(x * x + y * y + z * z);
        if (length > 1e-4f) x /= length, y /= length, z /= length;
        else x = 0, y = 0, z = -1;
        char line[64];
        std::snprintf(line, sizeof line, "tilt %.4f %.4f %.4f", double(x), double(y), double(z));
        Add(frame, line);
    }
    void Pointer(int frame, const char* verb, float x, float y) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %.4f %.4f", verb, double(x), double(y));
        Add(frame, line);
    }

    int Tap(int f) {
        float x = Fraction(), y = Fraction();
        Pointer(f, "down", x, y);
        int held = Int(0, 10);  // 0: down and up in one frame
        Pointer(f + held, "up", x, y);
        return f + held + 1;
    }
    int Drag(int f, int frames) {
        float x = Fraction(), y = Fraction();
        float tx = Fraction(), ty = Fraction();
        int steps = Int(1, 30);
        Pointer(f, "down", x, y);
        for (int i = 1; i <= steps && f + i < frames; ++i) {
            float t = float(i) / float(steps);
            Pointer(f + i, "move", x + (tx - x) * t, y + (ty - y) * t);
        }
        Pointer(f + steps + 1, "up", tx, ty);
        return f + steps + 2;
    }
    // Several events in one frame: taps on top of each other, a move without a
    // finger down, an up nobody pressed, Escape in the middle of it.
    int Burst(int f) {
        int n = Int(2, 8);
        for (int i = 0; i < n; ++i) {
            int kind = Int(0, 4);
            float x = Fraction(), y = Fraction();
            if (kind == 0) Pointer(f, "down", x, y);
            else if (kind == 1) Pointer(f, "move", x, y);
            else if (kind == 2) Pointer(f, "up", x, y);
            else if (kind == 3) Add(f, "key Escape");
            else {
                Pointer(f, "down", x, y);
                Pointer(f, "up", x, y);
            }
        }
        // Whatever the burst left pressed comes up again.
        Pointer(f + 1, "up", Fraction(), Fraction());
        return f + 2;
    }
    // Two to five fingers at once, as the computer's password wants them: each
    // comes down in its own frame or with the others, some move, and all of them
    // come up again, in any order.
    int Fingers(int f) {
        const int n = Int(2, 5);
        float x[6], y[6];
        for (int i = 1; i <= n; ++i) {
            x[i] = Fraction();
            y[i] = Fraction();
            Pointer(f, FingerVerb("down", i).c_str(), x[i], y[i]);
            f += Int(0, 3);
        }
        const int held = Int(0, 40);
        for (int t = 1; t <= held; t += Int(1, 4)) {
            int i = Int(1, n);
            x[i] = std::clamp(x[i] + float(Int(-20, 20)) / 400.0f, 0.0f, 1.0f);
            y[i] = std::clamp(y[i] + float(Int(-20, 20)) / 400.0f, 0.0f, 1.0f);
            Pointer(f + t, FingerVerb("move", i).c_str(), x[i], y[i]);
        }
        f += held + 1;
        int order[5] = {1, 2, 3, 4, 5};
        std::shuffle(order, order + n, rng_);
        for (int k = 0; k < n; ++k) {
            Pointer(f, FingerVerb("up", order[k]).c_str(), x[order[k]], y[order[k]]);
            f += Int(0, 2);
        }
        return f + 1;
    }
    // The device turned toward a new lie over some frames (the accelerometer in g,
    // gravity pointing away from the screen when it lies flat), held there, and now
    // and then back flat.
    int Tilt(int f) {
        const float pitch = float(Int(-80, 80)), roll = float(Int(-80, 80));
        const float rad = 3.14159265f / 180.0f;
        const float tx = std::sin(roll * rad), ty = std::sin(pitch * rad);
        const float tz = -std::sqrt(std::max(0.01f, 1.0f - tx * tx - ty * ty));
        const int steps = Int(1, 30);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            TiltTo(f + i, tiltX_ + (tx - tiltX_) * t, tiltY_ + (ty - tiltY_) * t, tiltZ_ + (tz - tiltZ_) * t);
        }
        f += steps + 1;
        const float length = std::sqrt(tx * tx + ty * ty + tz * tz);
        tiltX_ = tx / length, tiltY_ = ty / length, tiltZ_ = tz / length;
        if (Int(0, 2) == 0) {
            f += Int(0, 60);
            TiltTo(f, 0, 0, -1);
            tiltX_ = 0, tiltY_ = 0, tiltZ_ = -1;
        }
        return f + 1;
    }
    // A key held over some frames: the space bar is the desktop's second finger
    // (often with a tap or drag beside it), the arrows tilt a desktop.
    int HoldKey(int f) {
        static const char* const kKeys[] = {"space", "left", "right", "up", "down", "escape"};
        const char* key = kKeys[Int(0, 5)];
        Add(f, std::string("hold ") + key);
        const int held = Int(1, 90);
        if (Int(0, 1) == 0) {
            if (Int(0, 1) == 0) Tap(f + 1);
            else Drag(f + 1, f + held);
        }
        Add(f + held + 31, std::string("release ") + key);  // past any tap or drag beside it
        return f + held + 32;
    }
    // The app loses the focus (the screen off, another app) and comes back.
    int FocusLost(int f) {
        Add(f, "focus 0");
        const int away = Int(1, 120);
        Add(f + away, "focus 1");
        return f + away + 1;
    }
    int Escape(int f) {
        int presses = Int(1, 3);
        for (int i = 0; i < presses; ++i) Add(f + i * Int(1, 20), "key Escape");
        return f + presses * 20;
    }

    std::mt19937_64 rng_;
    float tiltX_ = 0, tiltY_ = 0, tiltZ_ = -1;  // the lie the last tilt left
    std::string text_ = "# random touch\n";
};
}  // namespace

std::string RandomTouch::Script(int frames, unsigned long long seed) { return Storm(seed).Play(frames); }
