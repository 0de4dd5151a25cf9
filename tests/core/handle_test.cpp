// Handles: a Ref to something destroyed reads as null wherever it is kept, and
// the faults that raw pointers allowed stay gone.
#include <gtest/gtest.h>
#include "engine/core/objects/game_object.hpp"

#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"
#include "test_components.hpp"

namespace {
// Destroys another component from its own OnDestroy or OnDisable.
class Saboteur : public Component {
public:
    // A Ref and not a raw pointer: two saboteurs can name each other, and the check in the hooks
    // reads false once the other has been freed.
    Ref<Component> victim;
    bool fromDisable = false;
    int destroyed = 0;
    void OnDisable() override {
        if (fromDisable && victim) Destroy(victim);
    }
    void OnDestroy() override {
        ++destroyed;
        if (!fromDisable && victim) Destroy(victim);
    }
};
REGISTER_COMPONENT(Saboteur, 0);

// Keeps Refs in the places a component keeps references.
class Keeper : public Component {
public:
    static inline Ref<GameObject> kept;  // a static, like the frame controller's touched thing
    int calls = 0;
    // The lambda holds its own copy of the handle and looks at it when it runs, not when it is
    // scheduled. The counter goes up before that look, so a call that finds r null is counted as
    // well.
    void Later(Ref<Recorder> r) {
        Invoke("Later", 0.1f, [this, r] {
            ++calls;
            if (r) r->label = "reached";
        });
    }
};
REGISTER_COMPONENT(Keeper, 0);

class HandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        FrameLoop::Reset();
        journal.clear();
    }
    void Frame() {
        FrameLoop::RunFrame(1.0f / 60.0f);
        EXPECT_EQ(world.Validate(false), std::vector<std::string>{});
    }
    World world;
};
}  // namespace

TEST_F(HandleTest, ARefReadsNullOnceItsObjectIsFreedInFieldsStaticsListsAndCaptures) {
    ASSERT_TRUE(World::onInvariantBroken) << "every test program checks the world after each change";
    GameObject* target = world.CreateObject("target");
    auto* rec = target->AddComponent<Recorder>();
    auto* keeper = world.CreateObject("keeper")->AddComponent<Keeper>();
    auto* holder = world.CreateObject("holder")->AddComponent<Holder>();
    holder->object = target;
    holder->place = target->transform;
    holder->recorder = rec;
    // The null in the middle and the live keeper at the end show that a freed entry turns null in
    // its place: the others keep their index, so 2 still means the keeper.
    holder->objects = {target, nullptr, keeper->gameObject()};
    Keeper::kept = target;
    keeper->Later(rec);
    Ref<Component> asBase = rec;

    world.Destroy(target);
    EXPECT_EQ(holder->object, target) << "destroying takes effect at the end of the frame";
    Frame();
    EXPECT_EQ(holder->object, nullptr);
    EXPECT_EQ(holder->place, nullptr);
    EXPECT_EQ(holder->recorder, nullptr);
    EXPECT_EQ(holder->objects[0], nullptr);
    EXPECT_EQ(holder->objects[2], keeper->gameObject());
    EXPECT_EQ(Keeper::kept, nullptr);
    EXPECT_EQ(asBase, nullptr);
    EXPECT_TRUE(asBase.dangling());
    // 0.1 s is about 6 frames at 60 per second. With the frame above, 11 have run, enough for the
    // call to come due and to show that it does not repeat.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(keeper->calls, 1) << "the delayed call ran, and its captured Ref read null";

    // A new object in the freed slot is not mistaken for the old one.
    GameObject* next = world.CreateObject("next");
    EXPECT_EQ(holder->object, nullptr);
    EXPECT_EQ(Keeper::kept, nullptr);
    Keeper::kept = next;
    EXPECT_EQ(Keeper::kept, next);
    // kept is static and would otherwise carry this handle beyond the test.
    Keeper::kept = nullptr;
}

TEST_F(HandleTest, AComponentDestroyedFromAnothersHookInTheSameBatchIsDestroyedOnce) {
    struct Case {
        const char* name;
        bool sameObject, fromDisable;
    };
    for (const Case& c : {Case{"same object, OnDestroy", true, false}, Case{"same object, OnDisable", true, true},
                          Case{"other object, OnDestroy", false, false}, Case{"other object, OnDisable", false, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* a = world.CreateObject("a");
        // With sameObject both saboteurs sit on a, so one Destroy reaches both; otherwise a and b
        // are destroyed by two calls and die in one batch.
        GameObject* b = c.sameObject ? a : world.CreateObject("b");
        auto* saboteur = a->AddComponent<Saboteur>();
        auto* victim = b->AddComponent<Saboteur>();
        saboteur->victim = victim;
        saboteur->fromDisable = c.fromDisable;
        victim->victim = saboteur;  // each destroys the other: nothing may run twice
        victim->fromDisable = c.fromDisable;
        Frame();
        world.Destroy(a);
        if (b != a) world.Destroy(b);
        Frame();
        EXPECT_EQ(world.objectCount(), 0u);
        world.Clear();
    }
}

TEST_F(HandleTest, ACopyKeepsWhatItsTemplateHides) {
    // A template with a hidden child, copied under an active parent.
    GameObject* tmpl = world.CreateObject("mobile", nullptr, true);
    GameObject* food = world.CreateObject("food", tmpl->transform);
    // Added while food is still active, yet it must not wake, because food stands under a
    // template. The journal is not cleared in this test, so the empty check below covers this
    // moment too.
    food->AddComponent<Recorder>();
    food->SetActive(false);
    GameObject* parent = world.CreateObject("detail group");
    GameObject* copy = world.Instantiate(tmpl, parent->transform);
    Frame();
    GameObject* copiedFood = copy->transform->Find("food")->gameObject();
    EXPECT_FALSE(copiedFood->activeSelf());
    EXPECT_FALSE(copiedFood->activeInHierarchy());
    EXPECT_EQ(journal, std::vector<std::string>{}) << "a hidden object neither wakes nor updates";

    // Waking and enabling happen inside SetActive, the next three hooks in the frame after it. The
    // last Frame runs with food hidden again and must add nothing.
    copiedFood->SetActive(true);
    Frame();
    copiedFood->SetActive(false);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"food.Awake", "food.OnEnable", "food.Start", "food.Update",
                                                 "food.LateUpdate", "food.OnDisable"}));
}

TEST_F(HandleTest, FindingByTypeUsesTheIndexAndSkipsWhatIsGoneOrHidden) {
    GameObject* first = world.CreateObject("first");
    first->AddComponent<Recorder>();
    GameObject* second = world.CreateObject("second");
    auto* early = second->AddComponent<EarlyRecorder>();  // a subclass fits a query for its base
    // Both components fit the query, and the one made first is returned.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), first->GetComponent<Recorder>());
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    // Hiding first leaves early as the only visible match; passing true counts hidden ones again.
    first->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), early);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), first->GetComponent<Recorder>());
    // Afterwards only the hidden Recorder on first is left. The plain search therefore finds
    // nothing, and the search for EarlyRecorder finds nothing even with true, as a base component
    // does not fit a query for its subclass.
    world.Destroy(second);
    Frame();
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<EarlyRecorder>(true), nullptr);
    // A type whose components all went comes back when a new one is made.
    auto* again = world.CreateObject("again")->AddComponent<EarlyRecorder>();
    EXPECT_EQ(world.FindObjectOfType<EarlyRecorder>(), again);
}
