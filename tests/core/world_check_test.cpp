// The world check finds what it is there to find: each case breaks one invariant on
// purpose and expects Validate to name the break, and a sound world to say nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "test_components.hpp"

// Reaches behind the world's back, as only a fault in the engine would.
struct WorldTamper {
    // The object leaves the table without being freed: its children's parent is gone.
    static std::unique_ptr<GameObject> TakeOut(World& w, GameObject* o) {
        --w.objectCount_;
        return std::move(*SlotOf(w, o));
    }
    static void PutBack(World& w, std::unique_ptr<GameObject> kept) {
        ++w.objectCount_;
        for (auto& slot : w.objects_)
            if (!slot) {
                slot = std::move(kept);
                return;
            }
    }
    static std::unique_ptr<GameObject>* SlotOf(World& w, GameObject* o) {
        for (auto& slot : w.objects_)
            if (slot.get() == o) return &slot;
        return nullptr;
    }
    static void MarkDestroyed(Component* c, bool destroyed) { c->destroyed_ = destroyed; }
    static void Unindex(World& w, Component* c) { w.UnindexComponent(c); }
    static void Index(World& w, Component* c) { w.IndexComponent(c); }
    // An entry in the bucket of `like`'s type that may point at nothing alive.
    static void ListInIndex(World& w, Component* like, Component* entry) {
        w.bucketOf_.at(typeid(*like))->components.push_back(entry);
    }
    static void DropFromIndex(World& w, Component* entry) {
        for (auto& b : w.buckets_) std::erase(b->components, entry);
    }
};

namespace {
bool Names(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

class WorldCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        FrameLoop::Reset();
        journal.clear();
        // The breaks are on purpose: the check after each change collects them
        // here instead of failing the test.
        saved_ = World::onInvariantBroken;
        World::onInvariantBroken = [this](const std::string& after, const std::vector<std::string>& problems) {
            for (const std::string& p : problems) reported_.push_back(after + ": " + p);
        };
    }
    void TearDown() override { World::onInvariantBroken = saved_; }
    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    World world;
    std::vector<std::string> reported_;
    decltype(World::onInvariantBroken) saved_;
};
}  // namespace

TEST_F(WorldCheckTest, ASoundWorldSaysNothing) {
    GameObject* a = world.CreateObject("a");
    world.CreateObject("b", a->transform)->AddComponent<Recorder>();
    a->AddComponent<Holder>()->object = a;
    Frame();
    EXPECT_EQ(world.Validate(), std::vector<std::string>{});
    EXPECT_EQ(reported_, std::vector<std::string>{});
}

TEST_F(WorldCheckTest, AStaleHandleInAListedFieldIsAFindingNotANull) {
    GameObject* target = world.CreateObject("target");
    auto* rec = target->AddComponent<Recorder>();
    auto* holder = world.CreateObject("holder")->AddComponent<Holder>();
    holder->object = target;
    holder->recorder = rec;
    holder->entries = {Entry{"inside a record", 0, target}};
    Frame();
    world.Destroy(target);
    Frame();
    ASSERT_EQ(holder->object, nullptr) << "it reads as null all the same";
    auto problems = world.Validate();
    EXPECT_TRUE(Names(problems, "holder/Holder.object holds a stale handle")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Names(problems, "holder/Holder.recorder holds a stale handle"));
    EXPECT_TRUE(Names(problems, "holder/Holder.entries holds a stale handle")) << "a field of a record in a list";
    EXPECT_FALSE(Names(reported_, "stale handle")) << "the check after each change leaves stale handles out";
    EXPECT_FALSE(Names(world.Validate(false), "stale handle"));
    holder->object = nullptr;  // a cleared field is sound again
    holder->recorder = nullptr;
    holder->entries.clear();
    EXPECT_EQ(world.Validate(), std::vector<std::string>{});
}

TEST_F(WorldCheckTest, AChildWhoseParentIsGone) {
    GameObject* parent = world.CreateObject("parent");
    world.CreateObject("child", parent->transform);
    auto kept = WorldTamper::TakeOut(world, parent);
    EXPECT_TRUE(Names(world.Validate(), "parent/child: its parent is not a live object"));
    WorldTamper::PutBack(world, std::move(kept));
    EXPECT_EQ(world.Validate(), std::vector<std::string>{});
}

TEST_F(WorldCheckTest, ADestroyedComponentLeftInTheUpdateList) {
    auto* rec = world.CreateObject("obj")->AddComponent<Recorder>();
    Frame();  // now in the update list
    WorldTamper::MarkDestroyed(rec, true);
    WorldTamper::Unindex(world, rec);  // so that only the update list is at fault
    auto problems = world.Validate();
    EXPECT_TRUE(Names(problems, "the update list holds the destroyed component Recorder of obj"))
        << ::testing::PrintToString(problems);
    WorldTamper::MarkDestroyed(rec, false);
    WorldTamper::Index(world, rec);
    EXPECT_EQ(world.Validate(), std::vector<std::string>{});
}

TEST_F(WorldCheckTest, ATypeIndexEntryWithoutItsComponent) {
    auto* rec = world.CreateObject("obj")->AddComponent<Recorder>();
    auto* other = world.CreateObject("other")->AddComponent<Recorder>();
    Frame();
    world.Destroy(rec);
    Frame();
    // The freed component's pointer, listed again: the check must not follow it.
    WorldTamper::ListInIndex(world, other, rec);
    EXPECT_TRUE(Names(world.Validate(), "the index by type (Recorder) holds a component that is gone"));
    WorldTamper::DropFromIndex(world, rec);
    // And the other way round: a live component the index lost.
    WorldTamper::DropFromIndex(world, other);
    EXPECT_TRUE(Names(world.Validate(), "other: component Recorder missing from the index by type"));
    WorldTamper::ListInIndex(world, other, other);
    EXPECT_EQ(world.Validate(), std::vector<std::string>{});
}

TEST_F(WorldCheckTest, TheCheckRunsAfterSetActiveAndSetParent) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    auto* rec = world.CreateObject("obj")->AddComponent<Recorder>();
    Frame();
    WorldTamper::MarkDestroyed(rec, true);
    a->SetActive(false);
    EXPECT_TRUE(Names(reported_, "SetActive: the update list holds the destroyed component Recorder of obj"))
        << ::testing::PrintToString(reported_);
    reported_.clear();
    b->transform->SetParent(a->transform);
    EXPECT_TRUE(Names(reported_, "SetParent: the update list holds the destroyed component Recorder of obj"))
        << ::testing::PrintToString(reported_);
    WorldTamper::MarkDestroyed(rec, false);
    reported_.clear();
    b->transform->SetParent(nullptr);
    EXPECT_EQ(reported_, std::vector<std::string>{}) << "a sound world after a change says nothing";
}
