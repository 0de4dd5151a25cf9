// The mustard toast as shipped: which drawings read as the recipe's "i", the tube that
// turns instead of drawing when a stroke starts on it, the blobs that stick and the
// request for the article, the end of the sauce, and the view of a toast already eaten.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/toast/fridge_klecks.hpp"
#include "puzzles/toast/fridge_toast.hpp"
#include "puzzles/toast/letter_i.hpp"

namespace {

using LetterI::Blob;

// A line of blobs 0.1 apart from a to b, as a stroke leaves them.
void Line(std::vector<Blob>& blobs, Vector2 a, Vector2 b, bool red) {
    int n = std::max(1, int(Vector2::Distance(a, b) * 10));
    for (int i = 0; i <= n; ++i) blobs.push_back({a + (b - a) * (float(i) / float(n)), red});
}

// A stem from (0, 1) down to (0, -1.5) with a foot curving right, and a dot at `dot`.
std::vector<Blob> LetterWithDot(Vector2 dot, float dotWidth = 0.1f) {
    std::vector<Blob> blobs;
    Line(blobs, {-0.2f, 1.0f}, {0.0f, -1.4f}, false);
    Line(blobs, {0.0f, -1.4f}, {0.4f, -1.6f}, false);
    Line(blobs, dot, dot + Vector2{dotWidth, 0}, true);
    return blobs;
}

TEST(LetterITest, ReadsOnlyAYellowStemWithARedDotAboveItAsAnI) {
    struct Case {
        const char* what;
        std::vector<Blob> blobs;
        LetterI::Step step;
    };
    std::vector<Blob> yellowOnly = LetterWithDot({0, 1.6f});
    std::erase_if(yellowOnly, [](const Blob& b) { return b.red; });
    std::vector<Blob> redOnly = LetterWithDot({0, 1.6f});
    for (Blob& b : redOnly) b.red = true;
    std::vector<Blob> shortStem;
    Line(shortStem, {-0.2f, 0.2f}, {0.2f, -0.8f}, false);
    Line(shortStem, {0, 0.6f}, {0.05f, 0.6f}, true);
    std::vector<Blob> wideStem;
    Line(wideStem, {-3, 1}, {3, -1}, false);
    Line(wideStem, {0, 1.5f}, {0.1f, 1.5f}, true);
    std::vector<Blob> offCentre;
    Line(offCentre, {1.8f, 1}, {2.2f, -1}, false);
    Line(offCentre, {2.0f, 1.5f}, {2.1f, 1.5f}, true);
    std::vector<Blob> tallDot = LetterWithDot({0, 1.6f});
    Line(tallDot, {0, 1.6f}, {0, 2.8f}, true);
    const std::vector<Case> cases = {
        {"an i", LetterWithDot({0, 1.6f}), LetterI::Passed},
        {"a yellow i with no dot", yellowOnly, LetterI::BothColours},
        {"an i all in ketchup", redOnly, LetterI::BothColours},
        {"nothing at all", {}, LetterI::BothColours},
        {"the red dot below the stem", LetterWithDot({0, -2.2f}), LetterI::DotAboveStem},
        {"the red dot touching the stem's top", LetterWithDot({0, 1.0f}), LetterI::DotAboveStem},
        {"a dot wider than the stem", LetterWithDot({-0.4f, 1.6f}, 1.2f), LetterI::DotWithinStem},
        {"a red bar standing up", tallDot, LetterI::DotFlat},
        {"a short stem", shortStem, LetterI::StemTall},
        {"a stem lying across the toast", wideStem, LetterI::StemNarrow},
        {"an i at the toast's edge", offCentre, LetterI::DotCentred},
    };
    for (const Case& c : cases) EXPECT_EQ(LetterI::FirstFailedStep(c.blobs), c.step) << c.what;
}

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Log::StartCapture();
        SceneLoader::LoadSceneText(
            R"({ "name": "toast test", "objects": [ { "name": "cam", "pos": [0, 0, -8.66], "components": [ { "type": "Camera", "fieldOfView": 60 } ] } ] })",
            "toast test");
        Nurse::screenF = 10.0f / 720.0f;
        Nurse::perspectiveF = 1.1f;
        tmpl = Resources::LoadTemplate("Details/toast detail");
        ASSERT_NE(tmpl, nullptr);
    }
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
    }

    // A fresh copy of the close-up, open on the second layer as in the game.
    FridgeToast* Open() {
        Nurse::detailLayer = 2;
        view = Instantiate(tmpl);
        view->transform->localPosition = {0, 0, 10};
        SetLayer(view, 9);
        view->SetActive(true);
        Frames();
        auto* toast = view->GetComponent<FridgeToast>();
        EXPECT_NE(toast, nullptr);
        return toast;
    }
    static void SetLayer(GameObject* o, int layer) {
        o->layer = layer;
        for (Transform* c : o->transform->children()) SetLayer(c->gameObject(), layer);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++Nurse::time;
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
    // What the frame controller publishes for a finger at this place of the view (in
    // its units) that landed on nothing touchable and has moved since.
    void FingerAt(Vector2 p) {
        Nurse::touchPhase = "moved";
        Nurse::touchingEmpty = true;
        Nurse::touchPosRelative = {p.x, p.y, 10};
    }
    // A stroke along these points of the view, one a frame, then the finger lifts.
    void Stroke(FridgeToast* t, const std::vector<Vector2>& points) {
        FingerAt(points.front());
        Frames();
        Vector2 last = points.front();
        for (Vector2 p : points) {
            FingerAt(p);
            // The tube follows the finger as its drag does.
            t->tubeObject->transform->localPosition += Vector3{p.x - last.x, p.y - last.y, 0};
            last = p;
            Frames();
        }
        Lift(t);
    }
    void Lift(FridgeToast* t) {
        Nurse::touchPhase = "ended";
        Nurse::touchingEmpty = false;
        if (Nurse::beganTouchOnThingScript) Nurse::beganTouchOnThingScript->ReleaseMe();
        Nurse::beganTouchOnThingScript = nullptr;
        Frames();
        Nurse::touchPhase = "none";
        Frames();
        (void)t;
    }
    static std::vector<Vector2> Points(Vector2 a, Vector2 b, int n) {
        std::vector<Vector2> p;
        for (int i = 0; i <= n; ++i) p.push_back(a + (b - a) * (float(i) / float(n)));
        return p;
    }
    std::vector<FridgeKlecks*> Blobs() const { return World::current().FindObjectsOfType<FridgeKlecks>(); }
    // A sideways swipe over the tube's middle, as the frame controller hands it over.
    void SwipeTube(FridgeToast* t, float pixels) {
        Nurse::touchingEmpty = false;
        Nurse::touchPhase = "began";
        Nurse::beganTouchOnThingScript = t->tube;
        t->tube->TouchMe();
        Frames();
        Nurse::touchPhase = "moved";
        for (int i = 0; i < 10; ++i) {
            Nurse::touchPosOld = Nurse::touchPos;
            Nurse::touchPos.x += pixels / 10;
            Frames();
        }
        Nurse::touchPosOld = Nurse::touchPos;
        Lift(t);
        Frames(60);
    }

    World world;
    GameObject* tmpl = nullptr;
    GameObject* view = nullptr;
};

}  // namespace

TEST_F(ToastTest, AStrokeThatStartsOnTheTubeTurnsItToKetchupAndDrawsNothing) {
    FridgeToast* t = Open();
    EXPECT_EQ(t->yellowOrRed, 0);
    EXPECT_TRUE(t->sideA->enabled());
    // The finger lands on the tube (not on nothing) and moves a quarter of the screen sideways.
    SwipeTube(t, -200);
    EXPECT_EQ(t->klecksCount, 0);
    EXPECT_TRUE(Blobs().empty());
    EXPECT_EQ(t->yellowOrRed, 1);
    EXPECT_FALSE(t->sideA->enabled());
    EXPECT_TRUE(t->sideB->enabled());
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(t->tube->transform()->localEulerAngles().y, 180)), 0, 1);
    // A small swipe back does not get it past the side: it settles on ketchup again.
    SwipeTube(t, 40);
    EXPECT_EQ(t->yellowOrRed, 1);
}

TEST_F(ToastTest, TheRecipesIStaysOnTheToastAndAsksForItsArticle) {
    FridgeToast* t = Open();
    // The stem in mustard, top to bottom with a foot to the right.
    std::vector<Vector2> stem = Points({-0.2f, 1.0f}, {0.0f, -1.4f}, 24);
    for (Vector2 p : Points({0.0f, -1.4f}, {0.4f, -1.6f}, 4)) stem.push_back(p);
    Stroke(t, stem);
    EXPECT_FALSE(t->victory);
    ASSERT_FALSE(Blobs().empty());
    for (FridgeKlecks* b : Blobs()) EXPECT_FALSE(b->isRed);
    // The blobs lie where the finger went (the tube's tip), not at the tube.
    EXPECT_NEAR(Blobs().front()->transform()->localPosition.y, 1.0f, 0.15f);
    SwipeTube(t, -200);
    ASSERT_EQ(t->yellowOrRed, 1);
    Stroke(t, Points({0.05f, 1.7f}, {0.1f, 1.7f}, 3));
    EXPECT_TRUE(t->victory);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "unschaerfe");
    int red = 0;
    for (FridgeKlecks* b : Blobs()) {
        EXPECT_EQ(b->transform()->parent(), t->toast->transform) << "every blob sticks to the toast";
        red += b->isRed;
    }
    EXPECT_GT(red, 0);
    EXPECT_FALSE(Blobs().front()->mainSprite->color == Blobs().front()->redColor) << "mustard stays mustard";
}

TEST_F(ToastTest, TheRedDotBelowTheStemSticksNowhere) {
    FridgeToast* t = Open();
    Stroke(t, Points({0.0f, 1.0f}, {0.3f, -1.4f}, 24));
    SwipeTube(t, -200);
    Stroke(t, Points({0.1f, -2.2f}, {0.15f, -2.2f}, 3));
    EXPECT_FALSE(t->victory);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "");
    for (FridgeKlecks* b : Blobs()) EXPECT_NE(b->transform()->parent(), t->toast->transform);
}

TEST_F(ToastTest, TheSauceEndsAfter1500BlobsAndTheLastFiftyRunThin) {
    FridgeToast* t = Open();
    // The world checks itself after every copy; 1,500 copies in a world that grows to
    // 3,000 objects would take seconds, so it is checked once at the end instead.
    auto check = std::exchange(World::onInvariantBroken, nullptr);
    // Quick zigzags across the toast (eleven blobs a frame): far more than 1,500 blobs' worth.
    std::vector<Vector2> path;
    for (int i = 0; i < 40; ++i) {
        float y = 2.0f - 0.1f * float(i);
        for (Vector2 p : Points({-2.5f, y}, {2.5f, y}, 5)) path.push_back(p);
        for (Vector2 p : Points({2.5f, y - 0.05f}, {-2.5f, y - 0.05f}, 5)) path.push_back(p);
    }
    Stroke(t, path);
    EXPECT_EQ(t->klecksCount, FridgeToast::kMaxBlobs);
    std::vector<FridgeKlecks*> blobs = Blobs();
    ASSERT_EQ(blobs.size(), size_t(FridgeToast::kMaxBlobs));
    EXPECT_FLOAT_EQ(blobs[1449]->size, 1);
    EXPECT_LT(blobs[1451]->size, 1);
    EXPECT_NEAR(blobs.back()->size, 0.3f + 0.7f / 50, 0.001f);
    // A blob is grown once it has lived its frames, and then holds still.
    Frames(60);
    EXPECT_NEAR(blobs.front()->transform()->localScale.x, FridgeKlecks::kFullScale, 0.001f);
    EXPECT_NEAR(blobs.back()->transform()->localScale.x, FridgeKlecks::kFullScale * blobs.back()->size, 0.001f);
    World::onInvariantBroken = check;
    EXPECT_EQ(world.Validate(false), std::vector<std::string>{});
}

TEST_F(ToastTest, WithTheToastEatenTheViewShowsNoToastAndAnIChangesNothing) {
    Progress::inventory = {"toast"};
    FridgeToast* t = Open();
    EXPECT_FALSE(t->toast->activeSelf());
    EXPECT_TRUE(t->victory);
    Stroke(t, Points({-0.2f, 1.0f}, {0.4f, -1.6f}, 24));
    SwipeTube(t, -200);
    Stroke(t, Points({0.05f, 1.7f}, {0.1f, 1.7f}, 3));
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "");
    EXPECT_FALSE(Blobs().empty()) << "the tube still draws";
}
