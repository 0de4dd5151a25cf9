/*
 * Takes a World through scene loading, frames, switching on and off, delayed calls and
 * destruction, and compares the hooks that ran with the order expected. Recorders write their
 * hooks into the shared journal as "object.hook", and a test clears it before a step it wants to
 * compare alone. Frames advance by a fixed 1/60 s, so a delay can be worked out as a number of
 * frames.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/game_object.hpp"

#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/time.hpp"
#include "test_components.hpp"

namespace {
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Statics::ResetAll();
    }
    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    World world;
};

// Keeps the entries that end in hook, in journal order. The length test comes first because
// j.size() - hook.size() would wrap round for a shorter entry. "Update" also matches
// "late.LateUpdate"; ".Update" leaves those out.
std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> r;
    for (auto& j : journal)
        if (j.size() > hook.size() && j.compare(j.size() - hook.size(), hook.size(), hook) == 0) r.push_back(j);
    return r;
}
}  // namespace

TEST_F(LifecycleTest, CreationThenStartUpThenFramesInExecutionOrder) {
    // late stands before early in the scene, so early coming first below is due to execution order
    // and not to the order of the text.
    SceneLoader::LoadSceneText(R"({ "objects": [
        { "name": "late", "components": [ { "type": "Recorder" } ] },
        { "name": "early", "components": [ { "type": "EarlyRecorder" } ] },
        { "name": "off", "active": false, "components": [ { "type": "Recorder" } ] } ] })",
                               "scene");
    // Creation steps run at load, in execution order; nothing else yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable"}));
    journal.clear();
    Frame();
    // Each phase runs over all components before the next begins, unlike loading, where a
    // component's Awake and OnEnable follow each other directly.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                 "early.LateUpdate", "late.LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_EQ(Only("Start").size(), 0u);

    // The inactive object wakes when it is switched on, and starts in the next frame.
    journal.clear();
    world.Find("off", true)->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    journal.clear();
    Frame();
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"off.Start"}));
}

TEST_F(LifecycleTest, EnablingDisablingAndDeferredDestroy) {
    GameObject* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    Frame();
    journal.clear();
    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"o.OnDisable"}));  // no Update while disabled
    journal.clear();
    // Three switches without a frame between them give three hooks at once: none is put off or
    // cancelled against its opposite.
    r->SetEnabled(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.OnEnable", "o.OnDisable", "o.OnEnable"}));

    // Destroy waits for the end of the frame: the object still updates this frame.
    GameObject* holder = world.CreateObject("holder");
    auto* h = holder->AddComponent<Holder>();
    h->object = o;
    h->recorder = r;
    journal.clear();
    world.Destroy(o);
    EXPECT_EQ(world.Find("o"), o);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Update", "o.LateUpdate", "o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(world.Find("o"), nullptr);
    // References to it in listed fields are cleared, so nothing points at freed memory.
    EXPECT_EQ(h->object, nullptr);
    EXPECT_EQ(h->recorder, nullptr);
}

TEST_F(LifecycleTest, FindingIncludesInactiveOnRequest) {
    GameObject* ui = world.CreateObject("UI");
    GameObject* back = world.CreateObject("back btn", ui->transform);
    back->AddComponent<Recorder>();
    // Hides back through its parent only: its own flag stays true while activeInHierarchy turns
    // false, and plain searches skip it.
    ui->SetActive(false);
    EXPECT_EQ(world.Find("back btn"), nullptr);
    EXPECT_EQ(world.Find("back btn", true), back);
    EXPECT_EQ(world.Find("UI/back btn", true), back);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(ui->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_FALSE(back->activeInHierarchy());
    EXPECT_TRUE(back->activeSelf());
}

TEST_F(LifecycleTest, DelayedCallsByNameAndTheirCancellation) {
    GameObject* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    std::vector<std::string> calls;
    r->Invoke("HideMessage", 0.5f, [&] { calls.push_back("hide@" + std::to_string(Time::frameCount)); });
    // Scheduled second but due around frame 6, ahead of HideMessage, so the results follow the
    // delays and not the order of the calls.
    r->Invoke("Other", 0.1f, [&] { calls.push_back("other"); });
    // Would be due around frame 12, well inside the 40 frames run below, so its absence is due to
    // the cancelling.
    r->Invoke("Cancelled", 0.2f, [&] { calls.push_back("cancelled"); });
    EXPECT_TRUE(r->IsInvoking("Cancelled"));
    r->CancelInvoke("Cancelled");
    EXPECT_FALSE(r->IsInvoking("Cancelled"));
    for (int i = 0; i < 40; ++i) Frame();
    // 0.5 s at 60 frames per second is due in frame 30.
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "hide@30"}));

    // Delayed calls of a destroyed component never run.
    calls.clear();
    r->Invoke("Late", 0.1f, [&] { calls.push_back("late"); });
    world.Destroy(o);
    // Ten frames run past the roughly 6 after which the call would be due; o is gone at the end of
    // the first.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, ReferencesToADestroyedTransformBecomeNull) {
    GameObject* target = world.CreateObject("target");
    auto* h = world.CreateObject("holder")->AddComponent<Holder>();
    h->place = target->transform;
    h->objects = {target, nullptr};
    world.Destroy(target);
    Frame();
    EXPECT_EQ(h->place, nullptr);
    EXPECT_EQ(h->objects[0], nullptr);
    EXPECT_EQ(h->objects[1], nullptr);
}
