#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "test_components.hpp"

namespace {
std::string Fixture(const std::string& name) { return std::string(PIMZEL_TEST_DIR) + "/fixtures/" + name; }

std::string ErrorOf(const std::string& text) {
    try {
        SceneLoader::LoadSceneText(text, "bad.json");
    } catch (const SceneError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(SceneFile, ReadsTreesFieldsReferencesAndIncludes) {
    World world;
    SceneLoader::LoadSceneFile(Fixture("core/scene.json"));
    GameObject* room = world.Find("room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->transform->childCount(), 2);
    GameObject* wall = world.Find("room/wall kitchen");  // from the included file
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->transform->localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(wall->transform->localPosition.x, 5, 1e-6);  // the include's override
    GameObject* fridge = world.Find("room/wall kitchen/fridge");
    ASSERT_NE(fridge, nullptr);
    EXPECT_EQ(fridge->layer, 8);
    EXPECT_FALSE(world.Find("hidden", true)->activeSelf());

    auto* h = fridge->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->number, 7);
    EXPECT_FLOAT_EQ(h->amount, 0.25f);
    EXPECT_EQ(h->text, "Der Kühlschrank brummt …");
    EXPECT_EQ(h->v3, (Vector3{1, 2, 0}));
    EXPECT_NEAR(h->color.r, 1.0f, 1e-6);
    EXPECT_NEAR(h->color.g, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(h->texts, (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(h->object, world.Find("hidden", true));
    EXPECT_EQ(h->place, room->transform);
    EXPECT_EQ(h->recorder, world.Find("cat")->GetComponent<Recorder>());
    ASSERT_EQ(h->objects.size(), 2u);
    EXPECT_EQ(h->objects[0], wall);
    EXPECT_EQ(h->objects[1], nullptr);
    ASSERT_EQ(h->entries.size(), 1u);
    EXPECT_EQ(h->entries[0].count, 2);
    EXPECT_EQ(h->entries[0].target, fridge);
    EXPECT_FALSE(fridge->GetComponent<Recorder>()->enabled());
}

TEST(SceneFile, ErrorsNameTheFileThePlaceAndTheReason) {
    World world;
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {"{ \"objects\": [ { \"name\": \"a\", } ] }", {"bad.json:1:", "malformed JSON"}},
        {"{ \"objects\": [ {\n \"name\": \"a\"\n \"pos\": [1] } ] }", {"bad.json:3:", "malformed"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Nope" } ] } ] })",
         {"bad.json", "/objects/0/components/0/type", "unknown component type 'Nope'"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "numbr": 3 } ] } ] })",
         {"bad.json", "/objects/0/components/0", "object 'a'", "Holder", "unknown field 'numbr'"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "number": 1.5 } ] } ] })",
         {"field 'number'", "whole number"}},
        // Beyond an int: rejected before the conversion, not wrapped or undefined.
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "number": 1e10 } ] } ] })",
         {"bad.json", "field 'number'", "out of range", "10000000000"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "number": -1e10 } ] } ] })",
         {"field 'number'", "out of range"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "number": 3000000000 } ] } ] })",
         {"field 'number'", "out of range", "3000000000"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "object": "../nowhere" } ] } ] })",
         {"bad.json", "Holder", "no object at path '../nowhere'"}},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "recorder": "/a" } ] } ] })",
         {"object 'a' has no fitting component"}},
        {R"({ "objects": [ { "name": "a", "children": [ { "name": "b", "posx": [1, 2] } ] } ] })",
         {"/objects/0/children/0", "unknown key 'posx'"}},
        {R"({ "objects": [ { "include": "missing.json" } ] })", {"cannot open included file"}},
        {R"({ "objects": [ { "name": "a", "pos": "here" } ] })", {"/objects/0/pos", "expected a vector"}},
    };
    for (const Case& c : cases) {
        std::string e = ErrorOf(c.text);
        for (const auto& part : c.parts) EXPECT_NE(e.find(part), std::string::npos) << "'" << part << "' not in: " << e;
        // A failed load leaves nothing behind.
        EXPECT_EQ(world.objectCount(), 0u) << c.text;
    }
}

TEST(SceneFile, WholeNumbersUpToTheEndsOfAnIntAreRead) {
    struct Case {
        const char* number;
        int expected;
    } cases[] = {{"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2e3", 2000}, {"-7.0", -7}};
    for (const Case& c : cases) {
        World world;
        SceneLoader::LoadSceneText(std::string(R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "number": )") +
                                       c.number + " } ] } ] }",
                                   "ints.json");
        GameObject* a = world.Find("a");
        ASSERT_NE(a, nullptr) << c.number;
        EXPECT_EQ(a->GetComponent<Holder>()->number, c.expected) << c.number;
    }
}

TEST(SceneFile, MissingTemplatesAreSkippedWithOneLogLine) {
    World world;
    Log::StartCapture();
    EXPECT_EQ(Resources::LoadTemplate("Details/does-not-exist"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Details/does-not-exist"), nullptr);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Details/does-not-exist"), std::string::npos);
}
