// The sink close-up as shipped: the crank and the sponge move the water one level on even
// frames only, within 0..47; a cockroach with no water's edge in reach stays put; the drain
// opens only with the water high and both cockroaches by it; after that the water runs out
// whatever the player does; and a sink whose key was taken opens solved.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/sink/kakerlake_script.hpp"
#include "puzzles/sink/spuele_script.hpp"

namespace {

class SinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        tmpl = Resources::LoadTemplate("Details/spuele");
        ASSERT_NE(tmpl, nullptr);
    }
    void TearDown() override { world.Clear(); }

    SpueleScript* Open() {
        Nurse::detailLayer = 2;
        view = Instantiate(tmpl);
        view->SetActive(true);
        Frames();
        auto* sink = view->GetComponentInChildren<SpueleScript>();
        EXPECT_NE(sink, nullptr);
        EXPECT_EQ(sink->kakerlaken.size(), 2u);
        return sink;
    }
    // The frame counter runs as the frame controller would run it.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++Nurse::time;
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
    // The finger stays on a thing: its flag reads "moved" until let go.
    static void Hold(const Ref<ThingScript>& t) { t->touchPhase = "moved"; }
    static void LetGo(const Ref<ThingScript>& t) { t->touchPhase.clear(); }
    void FillUp(SpueleScript* sink) {
        Hold(sink->crank);
        Frames(2 * SpueleScript::kLevels);
        LetGo(sink->crank);
        Frames();
    }
    static Vector3 Pos(const Ref<KakerlakeScript>& k) { return k->transform()->localPosition; }

    World world;
    GameObject* tmpl = nullptr;
    GameObject* view = nullptr;
};

}  // namespace

TEST_F(SinkTest, TheLevelMovesOneStepOnEvenFramesOnlyAndStaysWithin0To47) {
    SpueleScript* sink = Open();
    struct Phase {
        Ref<ThingScript> thing;
        int step;  // +1 for the crank, −1 for the sponge
    };
    for (const Phase& p : {Phase{sink->crank, +1}, Phase{sink->sponge, -1}}) {
        Hold(p.thing);
        int before = sink->atWater, changes = 0;
        for (int i = 0; i < 130; ++i) {
            Frames();
            int change = sink->atWater - before;
            if (change != 0) {
                ++changes;
                EXPECT_EQ(change, p.step) << "frame " << Nurse::time;
                EXPECT_EQ(Nurse::time % 2, 0) << "the level moved on an odd frame";
            }
            EXPECT_GE(sink->atWater, 0);
            EXPECT_LE(sink->atWater, SpueleScript::kLevels - 1);
            before = sink->atWater;
        }
        EXPECT_EQ(changes, SpueleScript::kLevels - 1) << "the level did not move on every even frame";
        EXPECT_EQ(sink->atWater, p.step > 0 ? SpueleScript::kLevels - 1 : 0);
        EXPECT_EQ(sink->wasserSprite->sprite, Sprite::Get(SpueleScript::PictureName(sink->atWater)));
        LetGo(p.thing);
        Frames(4);
        EXPECT_EQ(sink->atWater, p.step > 0 ? SpueleScript::kLevels - 1 : 0) << "the level moved untouched";
    }
    EXPECT_FALSE(sink->victory);
}

// At level 0 the only water is a puddle in the hollow on the left: neither the cockroach on
// the drain nor the one on the floor has its edge in reach.
TEST_F(SinkTest, ACockroachWithNoEdgeInReachStaysWhereItIs) {
    SpueleScript* sink = Open();
    Vector3 a = Pos(sink->kakerlaken[0]), b = Pos(sink->kakerlaken[1]);
    Frames(120);
    ASSERT_EQ(sink->atWater, 0);
    EXPECT_EQ(Pos(sink->kakerlaken[0]), a);
    EXPECT_EQ(Pos(sink->kakerlaken[1]), b);
    // And on an edge map without any water, at any place.
    auto dry = Sprite::FromTexture(std::make_shared<Texture>(256, 256));
    EXPECT_FALSE(sink->kakerlaken[1]->Step(*dry, 2));
    EXPECT_EQ(Pos(sink->kakerlaken[1]), b);
}

TEST_F(SinkTest, HighWaterWithOneCockroachAwaySolvesNothingUntilItComesToTheDrain) {
    SpueleScript* sink = Open();
    const Ref<KakerlakeScript>& away = sink->kakerlaken[1];
    away->SetEnabled(false);  // it keeps to its place on the floor
    FillUp(sink);
    ASSERT_GE(sink->atWater, SpueleScript::kSolvingLevel);
    Frames(300);
    ASSERT_GT(sink->DistanceToDrain(*away), SpueleScript::kNearDrain);
    ASSERT_LE(sink->DistanceToDrain(*sink->kakerlaken[0]), SpueleScript::kNearDrain) << "the drain's cockroach left it";
    EXPECT_FALSE(sink->victory);
    EXPECT_FALSE(sink->key->gameObject()->activeSelf());
    EXPECT_TRUE(PhonePartner::iWantToUnlockPurrapedia.empty());

    Vector3 drain = sink->abfluss->transform()->localPosition;
    away->transform()->localPosition = {drain.x + 0.5f, drain.y + 0.4f, drain.z};
    Frames();
    EXPECT_TRUE(sink->victory);
    EXPECT_TRUE(sink->key->gameObject()->activeSelf());
    EXPECT_EQ(sink->abfluss->state, 1);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "rand");
}

// Filled up, the two cockroaches meet at the drain by themselves; from then on the crank and
// the sponge change nothing, the drain does not rattle, and the water runs out through the
// pictures 47 to 79.
TEST_F(SinkTest, AfterTheSolutionTheWaterRunsOutWhateverThePlayerDoes) {
    SpueleScript* sink = Open();
    FillUp(sink);
    for (int i = 0; i < 1200 && !sink->victory; ++i) Frames();
    ASSERT_TRUE(sink->victory) << "both cockroaches never came to the drain";
    Hold(sink->sponge);
    Frames(60);
    EXPECT_EQ(sink->atWater, SpueleScript::kLevels - 1) << "the water ran out before 100 frames";
    LetGo(sink->sponge);
    Hold(sink->crank);
    Frames(100);
    EXPECT_GT(sink->atWater, SpueleScript::kLevels - 1);
    sink->abfluss->touchPhase = "began";
    Frames();
    EXPECT_FALSE(sink->abfluss->gameObject()->GetComponent<Animation>()->IsPlaying("abfluss_ruetteln"));
    Frames(80);
    EXPECT_EQ(sink->atWater, SpueleScript::kHighestPicture);
    EXPECT_EQ(sink->wasserSprite->sprite, Sprite::Get("Rand-Becken/79"));
    // The edge map stays the one of the highest level.
    EXPECT_EQ(sink->theWaterTexture, Sprite::Get("Rand-Becken/47"));
}

TEST_F(SinkTest, WithTheKeyTakenTheSinkOpensSolvedWithoutDrainCockroachesOrKey) {
    for (bool keyInCat : {true, false}) {
        Statics::ResetAll();
        if (keyInCat) Progress::inventory = {"key"};
        else Progress::spueleDoorsUnlocked = true;
        SpueleScript* sink = Open();
        EXPECT_TRUE(sink->victory);
        EXPECT_FALSE(sink->abfluss->gameObject()->activeSelf());
        EXPECT_FALSE(sink->key->gameObject()->activeSelf());
        for (const Ref<KakerlakeScript>& k : sink->kakerlaken) EXPECT_FALSE(k->gameObject()->activeSelf());
        Hold(sink->crank);
        Frames(20);
        EXPECT_EQ(sink->atWater, 0);
        Destroy(view);
        Frames();
    }
}
