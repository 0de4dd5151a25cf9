// The kitchen's poster frame: empty until the cat has hung the poster, then the poster
// shows and the pale patch behind it says what it shows, at once when it is hung while
// the frame is open.
#include <gtest/gtest.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/dice/poster_controller.hpp"

TEST(PosterFrame, ThePosterShowsOnceItHangsAndThePatchTellsHowToRoll) {
    for (bool hangsAtStart : {false, true}) {
        Statics::ResetAll();
        World world;
        Nurse::detailLayer = 1;
        Progress::posterHangs = hangsAtStart;
        GameObject* tmpl = Resources::LoadTemplate("Details/poster detail");
        ASSERT_NE(tmpl, nullptr);
        GameObject* view = Instantiate(tmpl);
        view->SetActive(true);
        FrameLoop::RunFrame(1.0f / 60);
        auto* frame = view->GetComponent<PosterController>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->poster->activeSelf(), hangsAtStart);
        EXPECT_EQ(frame->posterShadow->state, hangsAtStart ? 1 : 0);
        // Hung while the frame is open: it shows in the next frame.
        Progress::posterHangs = true;
        FrameLoop::RunFrame(1.0f / 60);
        EXPECT_TRUE(frame->victory);
        EXPECT_TRUE(frame->poster->activeSelf());
        EXPECT_EQ(frame->posterShadow->state, 1);
        EXPECT_FALSE(frame->posterShadow->messages1.empty());
        world.Clear();
    }
}
