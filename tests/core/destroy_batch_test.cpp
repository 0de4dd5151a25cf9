// What a destroy hook makes while its batch dies: an object under a dying one or a
// component on it dies with the batch, hooks and all; an object elsewhere lives on
// whole. Clearing the world says goodbye the same way, whatever the hooks make.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "test_components.hpp"

namespace {
// What the hooks make: a Recorder that journals as "made" from its Awake on.
class Made : public Recorder {
public:
    Made() { label = "made"; }
};
REGISTER_COMPONENT(Made, 0);

// Makes something from its own OnDisable or OnDestroy.
class Spawner : public Component {
public:
    enum class Makes { ChildWithRecorder, RecorderOnItself, TopLevelObject, ChildOfChild };
    Makes makes = Makes::ChildWithRecorder;
    // Picks the one hook that calls Make: OnDisable when true, OnDestroy when false. A dying
    // spawner runs both hooks, and this keeps it from making two things.
    bool fromDisable = false;
    // Static, so a test can still read it after the spawner itself is freed, and a Ref, so it
    // turns null when the made object goes.
    static inline Ref<GameObject> made;
    void OnDisable() override {
        if (fromDisable) Make();
    }
    void OnDestroy() override {
        journal.push_back("spawner.OnDestroy");
        if (!fromDisable) Make();
    }
    void Make() {
        World& w = *gameObject()->world();
        switch (makes) {
        case Makes::ChildWithRecorder:
            made = w.CreateObject("made", transform());
            made->AddComponent<Made>();
            break;
        case Makes::RecorderOnItself:
            // Leaves made untouched, so this case can be followed through the journal and the
            // search by type, but not through made.
            gameObject()->AddComponent<Made>();
            break;
        case Makes::TopLevelObject:
            made = w.CreateObject("made");
            made->AddComponent<Made>();
            break;
        case Makes::ChildOfChild: {
            // Takes the first child when there is one, otherwise the spawner's own object. With
            // kid under doomed the new object lands under kid, two levels below the spawner and
            // still inside the dying tree.
            GameObject* under = transform()->childCount() ? transform()->GetChild(0)->gameObject() : gameObject();
            made = w.CreateObject("made", under->transform);
            made->AddComponent<Made>();
            break;
        }
        }
    }
};
REGISTER_COMPONENT(Spawner, 0);

class DestroyBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        FrameLoop::Reset();
        // The journal and made outlive a single test, so what the previous one left must go before
        // anything is counted.
        journal.clear();
        Spawner::made = nullptr;
    }
    // Checks the world right after the frame, so a hook that breaks it fails in that frame and not
    // at some later line.
    void Frame() {
        FrameLoop::RunFrame(1.0f / 60.0f);
        EXPECT_EQ(world.Validate(), std::vector<std::string>{});
    }
    size_t Count(const std::string& entry) const { return size_t(std::count(journal.begin(), journal.end(), entry)); }
    World world;
};
}  // namespace

TEST_F(DestroyBatchTest, WhatAHookMakesUnderTheDyingTreeDiesWithIt) {
    struct Case {
        const char* name;
        Spawner::Makes makes;
        bool fromDisable;
    };
    const Case cases[] = {
        {"a child from OnDestroy", Spawner::Makes::ChildWithRecorder, false},
        {"a child from OnDisable", Spawner::Makes::ChildWithRecorder, true},
        {"a component on itself from OnDestroy", Spawner::Makes::RecorderOnItself, false},
        {"a component on itself from OnDisable", Spawner::Makes::RecorderOnItself, true},
        {"a grandchild under a dying child", Spawner::Makes::ChildOfChild, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below expect exactly 1, so entries of the previous case must not add up with
        // this one's.
        journal.clear();
        GameObject* root = world.CreateObject("root");
        GameObject* doomed = world.CreateObject("doomed", root->transform);
        world.CreateObject("kid", doomed->transform);
        auto* spawner = doomed->AddComponent<Spawner>();
        spawner->makes = c.makes;
        spawner->fromDisable = c.fromDisable;
        Frame();
        // Nothing is freed here yet: the hooks run at the end of the next Frame. By then root,
        // doomed, kid and perhaps a made object exist, up to four, and one must remain.
        world.Destroy(doomed);
        Frame();
        EXPECT_EQ(world.objectCount(), 1u) << "only the root is left";
        EXPECT_EQ(Spawner::made, nullptr);
        EXPECT_EQ(root->transform->childCount(), 0);
        EXPECT_EQ(world.FindObjectOfType<Made>(true), nullptr) << "the index by type lets it go";
        // It woke when it was made, so it says goodbye as everything of the batch does.
        const std::string made = "made";
        EXPECT_EQ(Count(made + ".Awake"), 1u);
        EXPECT_EQ(Count(made + ".OnDisable"), 1u);
        EXPECT_EQ(Count(made + ".OnDestroy"), 1u);
        EXPECT_EQ(Count(made + ".Start"), 0u) << "nothing of a dead batch starts";
        for (int i = 0; i < 3; ++i) Frame();  // the start queue and the new list hold nothing freed
        // Removes root too, so the next case's objectCount starts from zero.
        world.Clear();
    }
}

TEST_F(DestroyBatchTest, AnObjectAHookMakesElsewhereLivesOnWhole) {
    GameObject* doomed = world.CreateObject("doomed");
    doomed->AddComponent<Spawner>()->makes = Spawner::Makes::TopLevelObject;
    Frame();
    world.Destroy(doomed);
    Frame();
    ASSERT_NE(Spawner::made, nullptr);
    EXPECT_EQ(Spawner::made->transform->parent(), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
    // The object was made at the end of the frame before, so its waking is already in the journal.
    // Dropping that leaves one complete ordinary frame to compare.
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"made.Start", "made.Update", "made.LateUpdate"}));
}

TEST_F(DestroyBatchTest, ClearingSaysGoodbyeInOrderWhateverTheHooksMake) {
    for (Spawner::Makes makes : {Spawner::Makes::ChildWithRecorder, Spawner::Makes::TopLevelObject,
                                 Spawner::Makes::RecorderOnItself}) {
        SCOPED_TRACE(int(makes));
        journal.clear();
        // Enough objects that the table grows while the hooks run.
        for (int i = 0; i < 40; ++i) world.CreateObject("spawner" + std::to_string(i))->AddComponent<Spawner>()->makes = makes;
        world.CreateObject("rec")->AddComponent<Recorder>();
        Frame();
        // From here on the journal holds just what Clear causes, which is what the counts of 40
        // and 0 refer to.
        journal.clear();
        world.Clear();
        EXPECT_EQ(world.objectCount(), 0u);
        EXPECT_EQ(Count("spawner.OnDestroy"), 40u);
        auto disable = std::find(journal.begin(), journal.end(), "rec.OnDisable");
        auto destroy = std::find(journal.begin(), journal.end(), "rec.OnDestroy");
        // Both entries must exist before they are compared: a missing OnDestroy would be end(),
        // which lies behind every entry, and the order check would pass.
        ASSERT_NE(disable, journal.end());
        ASSERT_NE(destroy, journal.end());
        EXPECT_LT(disable, destroy);
        EXPECT_EQ(Count("made.Awake"), 0u) << "what a goodbye makes is not woken";
    }
}
