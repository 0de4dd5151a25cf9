// The cat flap's close-up in the main scene, stepped frame by frame: the neon after the
// unlock, a tap while the cat is on its way, the lump set in while the cat is inside, the
// scene's switch against climbing, and the flap's cat in each of the cat's colours.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_state.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/feedback/poof.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/catflap/katzenklappe_script.hpp"
#include "tests/support/frames_on_demand.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

const char* const kLocked = R"({ "hasSeenIntro": true, "inventory": ["mnbite"] })";
const char* const kUnlocked = R"({ "hasSeenIntro": true, "hallStairsUnlocked": true })";

class FlapView {
public:
    explicit FlapView(const std::string& save, const std::string& device = "phone")
        : temp_("katzenklappe"), run_(Args(temp_, save, device)) {}
    bool ok() const { return run_.ok(); }
    // Opens the close-up as a tap on the flap in the room would, fully open at once.
    KatzenklappeScript* Open() {
        run_.Step();
        Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
        auto* thing = World::current().CreateObject("opener")->AddComponent<ThingScript>();
        thing->linksToAsName = "katzenklappe";
        nurse->ShowDetail(thing, 1, true);
        run_.Step();  // the view's components start
        return World::current().FindObjectOfType<KatzenklappeScript>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) run_.Step();
    }
    // A tap on the flap ends in the next frame, as the frame controller hands it over.
    void TapFlap(KatzenklappeScript* flap) {
        flap->klappe->touchPhase = "ended";
        run_.Step();
    }

private:
    static std::vector<std::string> Args(const TempFolder& temp, const std::string& save, const std::string& device) {
        std::ofstream(temp / "saveFile.json") << save;
        return {"--headless", "--device", device, "--frames", "100000", "--data", temp.string(), "--seed", "1",
                "--lang", "de", "--scene", "scenes/main"};
    }
    TempFolder temp_;
    FramesOnDemand run_;
};

int PoofsUnder(GameObject* o) { return int(o->GetComponentsInChildren<Poof>(true).size()); }

}  // namespace

class Katzenklappe : public ::testing::Test {
protected:
    // The main scene from this save, with the flap's close-up open.
    void OpenWith(const std::string& save) {
        view.reset();  // one game at a time: the last one finishes first
        view = std::make_unique<FlapView>(save);
        ASSERT_TRUE(view->ok());
        flap = view->Open();
        ASSERT_NE(flap, nullptr);
    }
    void ExpectTheLumpInItsFrame() const {
        EXPECT_FALSE(flap->einsetzDingLeer->activeSelf());
        EXPECT_TRUE(flap->einsetzDingVoll->activeSelf());
    }
    std::unique_ptr<FlapView> view;
    KatzenklappeScript* flap = nullptr;
};

TEST_F(Katzenklappe, TheNeonIsFullOnThe150thFrameAfterTheUnlock) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(kLocked));
    EXPECT_EQ(flap->neonF, 0);
    Progress::hallStairsUnlocked = true;  // as the lump dropped into the frame does
    view->Steps(1);
    ExpectTheLumpInItsFrame();
    EXPECT_EQ(flap->unlit->state, 1);
    view->Steps(148);
    EXPECT_LT(flap->neonF, 1) << "after 149 frames";
    view->Steps(1);
    EXPECT_EQ(flap->neonF, 1) << "after 150 frames";
    view->Steps(3);  // the next flicker step shows the whole neon and no stage of the line
    EXPECT_TRUE(flap->neon->gameObject()->activeSelf());
    EXPECT_EQ(flap->ShownStage(), -1);
}

TEST_F(Katzenklappe, OpenedAgainLaterTheNeonIsFullAndTheLumpInItsFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(kUnlocked));
    EXPECT_EQ(flap->neonF, 1);
    ExpectTheLumpInItsFrame();
}

TEST_F(Katzenklappe, ATapWhileTheCatIsOnItsWayDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(kLocked));
    view->TapFlap(flap);
    ASSERT_TRUE(flap->Crawling());
    EXPECT_EQ(PoofsUnder(flap->flatKatze), 1);
    view->Steps(60);
    const float at = (*flap->krabbelKatze)[std::string(KatzenklappeScript::kFail) + ".2"]->time();
    view->TapFlap(flap);
    EXPECT_GT((*flap->krabbelKatze)[std::string(KatzenklappeScript::kFail) + ".2"]->time(), at) << "the crawl started over";
    EXPECT_EQ(PoofsUnder(flap->flatKatze), 1) << "a second poof waits for the flat cat";
}

// The lump can go in while the cat is still inside the flap (it lay outside, taken from the
// tongue before the tap): that cat found no stairs, so it comes back flat, not at the computer.
TEST_F(Katzenklappe, ALumpSetInWhileTheCatIsInsideStillBringsItBackFlat) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(kLocked));
    view->TapFlap(flap);
    view->Steps(60);
    Progress::hallStairsUnlocked = true;
    view->Steps(200);
    EXPECT_FALSE(flap->Crawling());
    EXPECT_EQ(Nurse::detailLayer, 1) << "the computer opened for a cat that never climbed";
    ASSERT_NE(Nurse::catScript(), nullptr);
    EXPECT_TRUE(Nurse::catScript()->available);
    // Now it climbs, and arrives.
    view->TapFlap(flap);
    EXPECT_TRUE(flap->krabbelKatze->IsPlaying(std::string(KatzenklappeScript::kClimb) + ".2"));
    view->Steps(230);
    EXPECT_EQ(Nurse::detailLayer, 2);
}

TEST_F(Katzenklappe, WithClimbingSwitchedOffTheCatNeverClimbs) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(kUnlocked));
    flap->doesBlorpSuck = false;
    view->TapFlap(flap);
    EXPECT_FALSE(flap->Crawling());
    view->Steps(240);
    EXPECT_EQ(Nurse::detailLayer, 1);
}

// The flap's cat is drawn from the cat's second sheet: the view wears the cat's colour, and
// the clips, which move the parts and never name a picture, keep it on the way.
TEST_F(Katzenklappe, TheFlapsCatWearsEachOfTheCatsColours) {
    for (const char* colour : {"normal", "black", "white"}) {
        SCOPED_TRACE(colour);
        ASSERT_NO_FATAL_FAILURE(OpenWith(std::string(R"({ "hasSeenIntro": true, "catColor": ")") + colour + R"(" })"));
        view->TapFlap(flap);
        view->Steps(40);  // on its way to the flap
        ASSERT_TRUE(flap->gameObject()->transform->Find("cat/walker")->gameObject()->activeSelf());
        const std::string sheet = std::string("cat_parts_b_") + colour + "/";
        for (const char* part : {"cat/walker/body", "cat/walker/body/head", "cat/walker/tail", "cat/flatKatze/img"}) {
            Transform* t = flap->gameObject()->transform->Find(part);
            ASSERT_NE(t, nullptr) << part;
            SpriteRenderer* sr = t->gameObject()->GetComponent<SpriteRenderer>();
            ASSERT_TRUE(sr && sr->sprite) << part;
            EXPECT_EQ(sr->sprite->name.rfind(sheet, 0), 0u) << part << " shows " << sr->sprite->name;
        }
    }
}
