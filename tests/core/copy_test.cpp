/*
 * Checks what World::Instantiate does with a tree of objects. The first test fills a Holder with
 * references to things inside and outside the tree, copies it, and compares the copy's fields with
 * the original's. The second copies a template and reads the shared journal, where Recorder writes
 * its hook calls, to see which hooks ran and when. The journal outlives a single test, so it has
 * to be cleared before anything is compared with it.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/game_object.hpp"

#include "engine/core/scene/scene_loader.hpp"
#include "test_components.hpp"

TEST(Copy, ReferencesInsideTheTemplatePointIntoTheCopyAndOthersStay) {
    World world;
    GameObject* outside = world.CreateObject("outside");
    auto* outsideRecorder = outside->AddComponent<Recorder>();

    GameObject* view = world.CreateObject("view");
    GameObject* mask = world.CreateObject("mask", view->transform);
    GameObject* button = world.CreateObject("button", view->transform);
    auto* rec = button->AddComponent<Recorder>();
    rec->label = "button";
    auto* h = view->AddComponent<Holder>();
    h->number = 42;
    h->texts = {"a", "b"};
    h->object = mask;             // inside
    h->place = outside->transform;  // outside
    h->recorder = rec;            // inside, a component
    h->objects = {mask, outside, nullptr};
    h->entries = {Entry{"e", 1, button}};
    h->counter = 99;              // working state is not copied
    // Switched off before the copy is made, so that the copy's own active flag can be checked
    // below.
    button->SetActive(false);

    GameObject* copy = world.Instantiate(view);
    ASSERT_NE(copy, view);
    GameObject* copyMask = copy->transform->Find("mask")->gameObject();
    GameObject* copyButton = copy->transform->Find("button")->gameObject();
    auto* ch = copy->GetComponent<Holder>();
    EXPECT_EQ(ch->number, 42);
    EXPECT_EQ(ch->texts, h->texts);
    EXPECT_EQ(ch->object, copyMask);
    EXPECT_EQ(ch->place, outside->transform);
    EXPECT_EQ(ch->recorder, copyButton->GetComponent<Recorder>());
    EXPECT_EQ(ch->recorder->label, "button");
    EXPECT_EQ(LivePointers(ch->objects), (std::vector<GameObject*>{copyMask, outside}));
    // LivePointers leaves out the null entry, so the size is checked apart: the copy keeps all
    // three slots, the empty one included.
    EXPECT_EQ(ch->objects.size(), 3u);
    EXPECT_EQ(ch->entries[0].target, copyButton);
    EXPECT_EQ(ch->counter, 0);
    EXPECT_FALSE(copyButton->activeSelf());
    EXPECT_EQ(outsideRecorder->gameObject(), outside);
    // The original is untouched.
    EXPECT_EQ(h->object, mask);
    EXPECT_EQ(h->recorder, rec);
}

TEST(Copy, TemplatesStaySilentAndCopiesWake) {
    World world;
    journal.clear();
    GameObject* tmpl = world.CreateObject("poof", nullptr, /*asTemplate=*/true);
    GameObject* cloud = world.CreateObject("cloud", tmpl->transform);
    cloud->AddComponent<Recorder>()->label = "cloud";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.Find("cloud", true), nullptr);  // templates are not in the scene
    GameObject* parent = world.CreateObject("parent");
    parent->transform->localPosition = {1, 0, 0};
    // The parent is active, so the copy wakes inside this call; the journal is compared below
    // without a frame being run.
    GameObject* copy = world.Instantiate(tmpl, parent->transform);
    EXPECT_EQ(copy->transform->parent(), parent->transform);
    EXPECT_EQ(journal, (std::vector<std::string>{"cloud.Awake", "cloud.OnEnable"}));
    // The copy keeps its template's name, which is why the path goes through "poof".
    EXPECT_NE(world.Find("parent/poof/cloud"), nullptr);
}
