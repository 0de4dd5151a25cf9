// The demo room shows every drawing feature at once; this keeps it that way as the
// scene changes: turned walls, masks whose ranges keep apart, sliced sprites, clips
// that play, a line, German rich text and a scrolled view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/lines/line_renderer.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_view.hpp"

namespace {
// Each test gets a new fixture, so the scene is loaded and run afresh and no test sees what
// another changed.
class DemoFeatures : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        SceneLoader::LoadSceneFile(std::string(PIMZEL_SOURCE_DIR) + "/content/scenes/demo.json");
        // Thirty steps of 1/60 s make 0.5 s of play. The swing angle and lamp height checked below
        // are those of that moment, so another frame count can break them.
        for (int i = 0; i < 30; ++i) FrameLoop::RunFrame(1 / 60.0f);
    }
    // Searches the raw text, tags included, and skips views without rich text; one matching view
    // is enough.
    bool AnyText(const std::string& part) {
        for (TextView* t : world.FindObjectsOfType<TextView>())
            if (t->richText && t->text.find(part) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(DemoFeatures, WallsStandTurnedInPerspective) {
    float turn = world.Find("room")->transform->localEulerAngles().y;
    // A turn of 45 passes both checks, being 45 degrees from 0 and from 90; a turn of 85 fails the
    // second, only 5 away.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(turn, 0)), 10) << "a wall seen square on shows no perspective";
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(turn, 90)), 10);
    EXPECT_EQ(world.Find("room")->transform->childCount(), 4);
}

TEST_F(DemoFeatures, EveryMaskedThingMeetsExactlyOneMask) {
    auto masks = world.FindObjectsOfType<SpriteMask>();
    ASSERT_GE(masks.size(), 3u);
    // Counts the masks whose range holds this sorting key. With none, no mask reaches the thing;
    // with two, their ranges overlap there.
    auto countMasks = [&](SortingKey k) {
        int n = 0;
        for (SpriteMask* m : masks) n += m->range().Contains(k) ? 1 : 0;
        return n;
    };
    int masked = 0;
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>())
        if (r->maskInteraction != MaskInteraction::None) {
            ++masked;
            EXPECT_EQ(countMasks({r->sortingLayerName.value, r->sortingOrder}), 1) << r->gameObject()->name;
        }
    for (TextView* t : world.FindObjectsOfType<TextView>())
        if (t->maskInteraction != MaskInteraction::None) {
            ++masked;
            EXPECT_EQ(countMasks({t->sortingLayerName.value, t->sortingOrder}), 1) << t->gameObject()->name;
        }
    // Without this floor a scene with nothing masked would pass, as the loops above would check
    // nothing.
    EXPECT_GE(masked, 4);
    // Inside and outside both appear.
    bool outside = false;
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) outside |= r->maskInteraction == MaskInteraction::VisibleOutsideMask;
    EXPECT_TRUE(outside);
}

TEST_F(DemoFeatures, SlicedSpritesAtTwoSizes) {
    int sliced = 0;
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) sliced += r->drawMode == SpriteDrawMode::Sliced;
    EXPECT_GE(sliced, 2);
    // Only widths are compared, so two bubbles that differ in height alone fail.
    EXPECT_NE(world.Find("bubble")->GetComponent<SpriteRenderer>()->size.x,
              world.Find("small bubble")->GetComponent<SpriteRenderer>()->size.x);
}

TEST_F(DemoFeatures, ClipsPlayHalfASecondIn) {
    for (const char* path : {"room/wall front/picture nail", "room/wall front/lamp stand/lamp", "detail/clock close-up"}) {
        GameObject* o = world.Find(path);
        // Stops the test before a null object is used, here or in the lookups of the same paths
        // below.
        ASSERT_TRUE(o) << path;
        EXPECT_TRUE(o->GetComponent<Animation>()->isPlaying()) << path;
    }
    // A swing to either side counts, but it must be over 1 degree at this instant.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(world.Find("room/wall front/picture nail")->transform->localEulerAngles().z, 0)), 1)
        << "the picture swings on its nail";
    float lampY = world.Find("room/wall front/lamp stand/lamp")->transform->localPosition.y;
    EXPECT_GT(lampY, 0.0f);
    EXPECT_LE(lampY, 0.06f);
}

TEST_F(DemoFeatures, ALineGermanRichTextAndAScrolledChat) {
    auto lines = world.FindObjectsOfType<LineRenderer>();
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(lines.front()->positionCount(), 3);

    for (const char* part : {"<b>", "<i>", "ö", "ß", "ü", "„", "“", "…"}) EXPECT_TRUE(AnyText(part)) << part;

    ScrollView* chat = world.FindObjectOfType<ScrollView>();
    ASSERT_TRUE(chat && chat->content);
    // For a viewport 10 high the content must be higher than 14.
    EXPECT_GT(chat->contentHeight(), chat->viewportHeight() * 1.4f);
    EXPECT_GT(chat->contentY(), 0.0f) << "scrolled part way";
    // With the check above, the chat rests neither at the start nor at the end of its range.
    EXPECT_LT(chat->contentY(), chat->scrollRange());
}
