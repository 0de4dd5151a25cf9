// The chips close-up as shipped: when the jigsaw counts as laid, that it snaps together,
// saves and asks for its article, and what the chips show when the view opens again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/chips/chips_controller.hpp"

namespace {

Vector2 Local2D(Transform* t) { return {t->localPosition.x, t->localPosition.y}; }

class ChipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        tmpl = Resources::LoadTemplate("Details/chips detail");
        ASSERT_NE(tmpl, nullptr);
    }
    void TearDown() override { world.Clear(); }

    // Opens a fresh copy of the close-up on the second layer and runs its first frame.
    ChipsController* Open() {
        Close();
        Nurse::detailLayer = 2;
        view = Instantiate(tmpl);
        view->SetActive(true);
        Frames();
        auto* chips = view->GetComponent<ChipsController>();
        EXPECT_NE(chips, nullptr);
        EXPECT_EQ(chips->chips.size(), 8u);
        return chips;
    }
    // Away with the open copy (while it is still the open view: it stores nothing).
    void Close() {
        if (!view) return;
        Nurse::detailLayer = 2;
        Destroy(view);
        Frames();
        view = nullptr;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // Where the scene lays chip i out: its solved place.
    Vector2 SceneLayout(ChipsController* c, size_t i) {
        return c->chips[i]->toPos;
    }
    void LayRight(ChipsController* c, Vector2 slip = {}) {
        Vector2 main = Local2D(c->theMainChip->transform);
        for (const Ref<DragScript>& chip : c->chips) {
            Vector2 p = main + chip->deltaFromMain + slip;
            chip->transform()->localPosition = {p.x, p.y, 0};
        }
    }

    World world;
    GameObject* tmpl = nullptr;
    GameObject* view = nullptr;
};

}  // namespace

// Every chip lies within reach of its place, but one is still under the finger: nothing
// counts until it is let go; then the chips glide exactly into place, the solve is kept
// and the article asked for.
TEST_F(ChipsTest, AChipHeldByTheFingerNeverCountsAndTheReleaseSnapsTheJigsawTogether) {
    ChipsController* c = Open();
    LayRight(c, {0.2f, -0.2f});
    ThingScript* held = c->chips[5]->thing;
    held->touchPhase = "moved";
    Frames(3);
    EXPECT_EQ(c->CountRightChips(), 7);
    EXPECT_FALSE(c->victory);
    EXPECT_FALSE(Progress::chipsArranged);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "");

    held->touchPhase = "";
    Frames();
    EXPECT_TRUE(c->victory);
    EXPECT_TRUE(Progress::chipsArranged);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "kalte chips");
    Frames(25);
    Vector2 main = Local2D(c->theMainChip->transform);
    for (const Ref<DragScript>& chip : c->chips)
        EXPECT_LT(Vector2::Distance(Local2D(chip->transform()) - main, chip->deltaFromMain), 1e-4f);
}

// Just beyond the reach of its place a chip does not count.
TEST_F(ChipsTest, AChipJustOutOfReachOfItsPlaceKeepsThePuzzleOpen) {
    ChipsController* c = Open();
    LayRight(c);
    Vector3& p = c->chips[0]->transform()->localPosition;
    p.x += ChipsController::kRightPlace + 0.02f;
    Frames(2);
    EXPECT_EQ(c->CountRightChips(), 7);
    EXPECT_FALSE(Progress::chipsArranged);
}

// Solved chips keep the scene's layout on every later opening, whatever was stored.
TEST_F(ChipsTest, SolvedChipsDoNotScatterOnALaterOpening) {
    Progress::chipsArranged = true;
    Progress::chipPositions.fill({3, -2});
    ChipsController* c = Open();
    EXPECT_TRUE(c->victory);
    for (size_t i = 0; i < c->chips.size(); ++i)
        EXPECT_EQ(Local2D(c->chips[i]->transform()), SceneLayout(c, i)) << i;
}

// What the chips show when the view opens: scattered when nothing was stored (or what was
// stored is no number), else the arrangement stored when it last closed.
TEST_F(ChipsTest, AnUnsolvedArrangementReappearsAtTheNextOpeningUnlessNothingWasStored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool closeFirst;
        float spoil;     // written into the stored position of chip 3 before opening again
        bool kept;
    } cases[] = {
        {"nothing stored", false, 0, false},
        {"stored at closing", true, 0, true},
        {"stored, then spoilt", true, nan, false},
        {"stored, then infinite", true, std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& k : cases) {
        Close();
        Statics::ResetAll();
        ChipsController* c = Open();
        std::vector<Vector2> scattered;
        for (const Ref<DragScript>& chip : c->chips) scattered.push_back(Local2D(chip->transform()));
        std::vector<Vector2> arranged;
        for (size_t i = 0; i < c->chips.size(); ++i) {
            Vector2 p{-4.0f + float(i), 1.5f - 0.25f * float(i)};
            c->chips[i]->transform()->localPosition = {p.x, p.y, 0};
            arranged.push_back(p);
        }
        if (k.closeFirst) {
            Nurse::detailLayer = 1;  // the close-up is closing
            Frames();
        }
        if (k.spoil != 0) Progress::chipPositions[3].x = k.spoil;
        c = Open();
        for (size_t i = 0; i < c->chips.size(); ++i) {
            Vector2 at = Local2D(c->chips[i]->transform());
            EXPECT_LT(Vector2::Distance(at, k.kept ? arranged[i] : scattered[i]), 1e-4f) << k.what << " chip " << i;
        }
        EXPECT_FALSE(Progress::chipsArranged) << k.what;
        if (k.spoil != 0) {
            EXPECT_EQ(Progress::chipPositions[3], Vector2{}) << k.what;
        }
    }
}
