#include "engine/platform/input/random_touch.hpp"

#include <algorithm>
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
            if (action < 40) f = Tap(f);
            else if (action < 70) f = Drag(f, frames);
            else if (action < 82) f = Burst(f);
            else if (action < 94) f = Escape(f);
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
    int Escape(int f) {
        int presses = Int(1, 3);
        for (int i = 0; i < presses; ++i) Add(f + i * Int(1, 20), "key Escape");
        return f + presses * 20;
    }

    std::mt19937_64 rng_;
    std::string text_ = "# random touch\n";
};
}  // namespace

std::string RandomTouch::Script(int frames, unsigned long long seed) { return Storm(seed).Play(frames); }
