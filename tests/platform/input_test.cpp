// The frame's input queue: every press and every release is seen by a reader that
// looks once a frame, however quickly they follow each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input/input.hpp"

namespace {
// One event of a frame: 'd'own, 'm'ove, 'u'p, 'c'ancel of a finger at x.
struct Ev {
    char kind;
    int finger;
    // Not used for 'c', since TouchCancel takes only the finger.
    float x;
};

std::string Describe(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    // Reached only by a value outside the listed phases; without it the function could end without
    // returning a string.
    return "?";
}

// What a reader of the first touch sees each frame: "<phase> <finger>@<x>" or "-".
std::vector<std::string> Replay(const std::vector<std::vector<Ev>>& frames) {
    // Input is static, so touches or waiting events from an earlier case would otherwise leak into
    // this one.
    Input::Reset();
    std::vector<std::string> seen;
    for (const auto& events : frames) {
        // The frame opens before its events are fed in, and the reader looks after them, so a
        // press is seen in the frame it arrives in.
        Input::BeginFrame();
        for (const Ev& e : events) {
            Vector2 p{e.x, 100};
            if (e.kind == 'd') Input::TouchDown(e.finger, p);
            else if (e.kind == 'm') Input::TouchMove(e.finger, p);
            else if (e.kind == 'u') Input::TouchUp(e.finger, p);
            else Input::TouchCancel(e.finger);
        }
        // With no touch there is no index 0 to read. The "-" still takes up the frame's place, so
        // the result has exactly one entry per frame.
        if (Input::touchCount() == 0) {
            seen.push_back("-");
            continue;
        }
        Touch t = Input::GetTouch(0);
        seen.push_back(Describe(t.phase) + " " + std::to_string(t.fingerId) + "@" + std::to_string(int(t.position.x)));
    }
    Input::Reset();
    return seen;
}
}  // namespace

// A finger shows one phase a frame, and whatever would hide a press or a release waits for a later
// frame. Two taps fed into one frame, down and up at 10, then down and up at 50, are read as
// began, ended, began, ended over four frames. A move ahead of the release does not wait: down at
// 10 and move to 11 read as began at 11.
TEST(InputQueue, EveryTouchIsSeenBeganAndEndedWhateverArrivesInOneFrame) {
    struct Case {
        const char* what;
        // Trailing empty frames give waiting events time to come out; seen needs one entry for
        // each frame listed here.
        std::vector<std::vector<Ev>> frames;
        std::vector<std::string> seen;
    } cases[] = {
        {"an ordinary touch",
         {{{'d', 0, 10}}, {}, {{'m', 0, 20}}, {{'u', 0, 30}}, {}},
         {"began 0@10", "stationary 0@10", "moved 0@20", "ended 0@30", "-"}},
        {"press and release in one frame: the release waits a frame",
         {{{'d', 0, 10}, {'u', 0, 12}}, {}, {}},
         {"began 0@10", "ended 0@12", "-"}},
        {"press, move and release in one frame",
         {{{'d', 0, 10}, {'m', 0, 11}, {'u', 0, 12}}, {}},
         {"began 0@11", "ended 0@12"}},
        {"release and a new press in one frame: two touches, the second where it landed",
         {{{'d', 0, 10}}, {{'u', 0, 10}, {'d', 0, 50}}, {}, {{'u', 0, 50}}},
         {"began 0@10", "ended 0@10", "began 0@50", "ended 0@50"}},
        {"two whole taps in one frame follow one another",
         {{{'d', 0, 10}, {'u', 0, 10}, {'d', 0, 50}, {'u', 0, 50}}, {}, {}, {}, {}},
         {"began 0@10", "ended 0@10", "began 0@50", "ended 0@50", "-"}},
        {"moves behind a waiting release wait with it",
         {{{'d', 0, 10}, {'u', 0, 10}, {'d', 0, 50}, {'m', 0, 60}}, {}, {}},
         {"began 0@10", "ended 0@10", "began 0@60"}},
        {"a second finger pressed as the first lifts leads as a touch of its own",
         {{{'d', 0, 10}}, {{'u', 0, 10}, {'d', 1, 70}}, {}, {}},
         {"began 0@10", "ended 0@10", "began 1@70", "stationary 1@70"}},
        {"a second finger already down takes over as a new touch",
         {{{'d', 0, 10}}, {{'d', 1, 70}}, {{'m', 1, 80}}, {{'u', 0, 10}}, {{'m', 1, 90}}, {}},
         {"began 0@10", "stationary 0@10", "stationary 0@10", "ended 0@10", "began 1@90", "stationary 1@90"}},
        {"a cancelled touch never ends; a cancel in the frame of the press waits",
         {{{'d', 0, 10}, {'c', 0, 0}}, {}, {}},
         {"began 0@10", "canceled 0@10", "-"}},
        {"a release with no finger down and a second press of a held finger change nothing",
         {{{'u', 3, 10}}, {{'d', 0, 10}}, {{'d', 0, 40}}, {}},
         {"-", "began 0@10", "stationary 0@10", "stationary 0@10"}},
    };
    // The reader follows touch 0 only. In the case of a second finger already down, finger 1 lands
    // in the second frame, but the reader sees it as began only in the fifth, at 90, once finger 0
    // has ended in the fourth.
    for (const Case& c : cases) EXPECT_EQ(Replay(c.frames), c.seen) << c.what;
}

TEST(InputQueue, TheMouseButtonChangesOnceAFrameAndMovesWithItsEvents) {
    Input::Reset();
    struct Seen {
        bool held, down, up;
        float x;
    };
    // Reads the button's state, both edges and the position together, so each Seen describes one
    // moment of one frame.
    auto look = [] {
        return Seen{Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                    Input::mousePosition().x};
    };
    // Press and release in one frame, then a new press elsewhere in the same frame.
    Input::BeginFrame();
    // The press is taken at once. The release cannot share its frame, so it waits, and the move
    // and the second press queue up behind it.
    Input::MouseButton(0, true, {10, 5});
    Input::MouseButton(0, false, {12, 5});
    Input::MouseMove({30, 5});
    Input::MouseButton(0, true, {50, 5});
    Seen f1 = look();
    // No new events are sent from here to f4; each BeginFrame only lets out what waited. f2 gets
    // the release at 12 and the move to 30, f3 the press at 50, and f4 nothing, so the button
    // stays held without an edge.
    Input::BeginFrame();
    Seen f2 = look();
    Input::BeginFrame();
    Seen f3 = look();
    Input::BeginFrame();
    Seen f4 = look();
    EXPECT_TRUE(f1.held && f1.down && !f1.up);
    EXPECT_FLOAT_EQ(f1.x, 10);  // where the press was, not where the pointer went after
    EXPECT_TRUE(!f2.held && !f2.down && f2.up);
    EXPECT_FLOAT_EQ(f2.x, 30);  // the release, and the move behind it
    EXPECT_TRUE(f3.held && f3.down && !f3.up);
    EXPECT_FLOAT_EQ(f3.x, 50);
    EXPECT_TRUE(f4.held && !f4.down && !f4.up);
    // A fresh game forgets what waited.
    Input::MouseButton(0, false, {1, 1});
    // The button is still held from f3, so this press has to wait behind the release. If Reset
    // left it in the queue, the next BeginFrame would show it.
    Input::MouseButton(0, true, {2, 2});
    Input::Reset();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));
    // Leaves the static input empty for whichever test runs next.
    Input::Reset();
}
