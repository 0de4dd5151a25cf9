// A room at rest draws nothing: the main room of a continued game, nothing touched,
// hands the renderer the same draw list frame after frame (so a window neither draws
// nor presents it again), and one tap changes it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/session.hpp"
#include "engine/render/gl/draw_list.hpp"
#include "engine/render/render_system.hpp"
#include "frame/game_hooks.hpp"
#include "frame/nurse/nurse.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
constexpr int kWidth = 1280, kHeight = 720;

// Collects each frame's draw list as the window's renderer would, without GL, and
// counts the frames whose list differs from the one before.
class DrawListWatcher : public Backend {
public:
    bool PumpEvents(int) override { return true; }
    void Draw() override {
        DrawList& now = lists_[current_];
        CollectFrame(now, MainView(kWidth, kHeight, nullptr));
        if (frames_ > 0 && !now.SameAs(lists_[1 - current_])) ++changed_;
        lastMasks_ = int(now.masks().size());
        ++frames_;
        current_ = 1 - current_;
    }
    int changed() const { return changed_; }
    int masks() const { return lastMasks_; }
    void StartCounting() { changed_ = 0; }

private:
    DrawList lists_[2];
    int current_ = 0, frames_ = 0, changed_ = 0, lastMasks_ = 0;
};

// A run of the game from its first scene (or the one named), watched by the DrawListWatcher.
struct WatchedRun {
    TempFolder data{"resting"};
    TempFolder scripts{"resting-input"};
    std::unique_ptr<Session> session;
    DrawListWatcher* watcher = nullptr;

    WatchedRun(const std::string& save, const std::string& touches, std::vector<std::string> args) {
        if (!save.empty()) std::ofstream(data / "saveFile.json") << save;
        std::string script = (scripts / "touches.txt").string();
        std::ofstream(script) << touches;
        args.insert(args.end(), {"--headless", "--frames", "100000", "--data", data.string(), "--seed", "1",
                                 "--input", script});
        session = std::make_unique<Session>(ParseOptions(args), PimzelGameHooks());
        auto backend = std::make_unique<DrawListWatcher>();
        watcher = backend.get();
        session->SetBackend(std::move(backend));
        session->LoadFirstScene();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->Step();
    }
};

// A continued game: the intro seen, the room turned before, the cat named.
constexpr const char* kContinuedGame = R"({ "hasSeenIntro": true, "tutorialVisible": false, "catName": "Minka" })";
}  // namespace

TEST(RestingRoom, DrawsTheSameListFrameAfterFrameUntilATap) {
    // Everything that settles after the start (the room's first layout, the chat's
    // first bubble, the fade of the buttons) has settled by frame 600; the tap
    // comes at frame 900, on the phone button in the lower right.
    WatchedRun room(kContinuedGame, "900 down 0.95 0.08\n902 up 0.95 0.08\n", {"--scene", "scenes/main"});
    room.Frames(600);
    room.watcher->StartCounting();
    room.Frames(290);
    EXPECT_EQ(room.watcher->changed(), 0) << "a room at rest hands the renderer a new picture";
    EXPECT_EQ(room.watcher->masks(), 0) << "no mask of the resting room clips anything drawn";
    room.Frames(30);
    EXPECT_GT(room.watcher->changed(), 0) << "a tap changes what is drawn";
}

TEST(RestingRoom, AnOpenCloseUpAtRestDrawsTheSameList) {
    // The glass cupboard above the sink, opened at frame 30; its mask has grown by 600.
    WatchedRun room(kContinuedGame, "30 down 0.5 0.75\n32 up 0.5 0.75\n", {"--scene", "scenes/main"});
    room.Frames(600);
    ASSERT_EQ(Nurse::detailLayer, 1) << "the close-up is open";
    room.watcher->StartCounting();
    room.Frames(200);
    EXPECT_EQ(room.watcher->changed(), 0);
}

TEST(RestingRoom, TheTitleAfterItsSongDrawsTheSameList) {
    // The song's last word has faded by about 33 s; the song (37.5 s) then comes
    // round again, words and all, while the start button waits.
    WatchedRun title("", "", {"--lang", "de"});
    title.Frames(2000);
    title.watcher->StartCounting();
    title.Frames(200);
    EXPECT_EQ(title.watcher->changed(), 0);
}
