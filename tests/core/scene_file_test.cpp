/*
 * Feeds scene text and fixture files to SceneLoader and checks the objects, field values and
 * messages that come out. The loaded objects land in the World declared earlier in the same test,
 * though it is not passed to the loader, so it has to exist before the load call. A mistake in the
 * text surfaces as a thrown exception unless a ScopedHandler with LogOnce is in place, in which
 * case an unknown key becomes an Error line and loading goes on.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/game_object.hpp"

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/user_error.hpp"
#include "test_components.hpp"

namespace {
std::string Fixture(const std::string& name) { return std::string(PIMZEL_TEST_DIR) + "/fixtures/" + name; }

// Returns the message of the SceneError that the load threw, or an empty string if it threw
// nothing. The empty string contains none of the parts the caller looks for, so a load that
// wrongly succeeds fails the table. Exceptions of other types are not turned into text here.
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
    // ASSERT rather than EXPECT: the test must stop here, since the next line dereferences the
    // pointer.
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
    // The values expected from here on differ from Holder's own defaults (false, 3, 0.5,
    // "default"), so a field the loader skipped would show up.
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->number, 7);
    EXPECT_FLOAT_EQ(h->amount, 0.25f);
    EXPECT_EQ(h->text, "Der Kühlschrank brummt …");
    EXPECT_EQ(h->v3, (Vector3{1, 2, 0}));
    EXPECT_NEAR(h->color.r, 1.0f, 1e-6);
    // Byte 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->color.g, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(h->texts, (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(h->object, world.Find("hidden", true));
    EXPECT_EQ(h->place, room->transform);
    EXPECT_EQ(h->recorder, world.Find("cat")->GetComponent<Recorder>());
    ASSERT_EQ(h->objects.size(), 2u);
    EXPECT_EQ(h->objects[0], wall);
    // A null reference keeps its slot in the list, so the size stays 2 and later indices would not
    // shift.
    EXPECT_EQ(h->objects[1], nullptr);
    ASSERT_EQ(h->entries.size(), 1u);
    EXPECT_EQ(h->entries[0].count, 2);
    EXPECT_EQ(h->entries[0].target, fridge);
    // GetComponent returns the component even though it is disabled.
    EXPECT_FALSE(fridge->GetComponent<Recorder>()->enabled());
}

// Each message must contain every listed part, in any order. In the second case the comma after
// "a" is absent, which shows only at "pos"; two line breaks come before it, hence "bad.json:3:".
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
        {R"({ "objects": [ { "include": "missing.json" } ] })", {"cannot open included file"}},
        {R"({ "objects": [ { "name": "a", "pos": "here" } ] })", {"/objects/0/pos", "expected a vector"}},
    };
    // One World serves all the cases, so an object left by one failed load would also spoil the
    // counts of those after it.
    for (const Case& c : cases) {
        std::string e = ErrorOf(c.text);
        for (const auto& part : c.parts) EXPECT_NE(e.find(part), std::string::npos) << "'" << part << "' not in: " << e;
        // A failed load leaves nothing behind.
        EXPECT_EQ(world.objectCount(), 0u) << c.text;
    }
}

// A key that no one reads is a typo by the scene's author: the test that loads it fails.
TEST(SceneFile, UnknownKeysAreUserErrorsNamingTheFileAndThePlace) {
    World world;
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "numbr": 3 } ] } ] })",
         {"bad.json: at /objects/0/components/0", "object 'a'", "Holder", "unknown field 'numbr'"}},
        {R"({ "objects": [ { "name": "a", "children": [ { "name": "b", "posx": [1, 2] } ] } ] })",
         {"bad.json: at /objects/0/children/0", "unknown key 'posx' of object 'b'"}},
        {R"({ "objects": [ { "include": "elsewhere.json", "colour": 1 } ] })",
         {"bad.json: at /objects/0", "unknown key 'colour' beside an include"}},
    };
    for (const Case& c : cases) {
        try {
            SceneLoader::LoadSceneText(c.text, "bad.json");
            // Without this line a load that throws nothing would skip the catch block and its
            // checks, and the case could pass.
            ADD_FAILURE() << "no UserError for " << c.text;
        } catch (const UserError& e) {
            EXPECT_EQ(e.subsystem, "SCENE");
            std::string what = e.what();
            for (const auto& part : c.parts) EXPECT_NE(what.find(part), std::string::npos) << "'" << part << "' not in: " << what;
        }
        EXPECT_EQ(world.objectCount(), 0u) << c.text;
    }
}

TEST(SceneFile, InTheGameAnUnknownKeyIsAnErrorLineAndTheRestLoads) {
    World world;
    // Must be set before the load: with the default handling the first unknown key would throw and
    // nothing after it would be read.
    UserErrors::ScopedHandler game(&UserErrors::LogOnce);
    Log::StartCapture();
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "a", "colour": 1, "pos": [1, 2, 3],
        "components": [ { "type": "Holder", "numbr": 3, "number": 4 } ] } ] })",
                               "typo.json");
    auto lines = Log::StopCapture();
    GameObject* a = world.Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->transform->localPosition.x, 1);
    ASSERT_NE(a->GetComponent<Holder>(), nullptr);
    // The 4 stands after the unknown field in the text and differs from the default 3, so it
    // proves that reading went on past the mistake.
    EXPECT_EQ(a->GetComponent<Holder>()->number, 4);
    // Two unknown keys give two lines, the object's own key before the one in its component. The
    // ASSERT guards the indexing below.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.level, Log::Level::Error);
        EXPECT_EQ(l.subsystem, "SCENE");
    }
    EXPECT_NE(lines[0].message.find("typo.json: at /objects/0: unknown key 'colour'"), std::string::npos) << lines[0].message;
    EXPECT_NE(lines[1].message.find("unknown field 'numbr'"), std::string::npos) << lines[1].message;
}

// The number is spliced into the JSON as text, so its spelling reaches the parser unchanged. An
// exponent or a fraction is accepted when the value is whole: 2e3 gives 2000 and -7.0 gives -7,
// while 1.5 is refused in the error table above.
TEST(SceneFile, WholeNumbersUpToTheEndsOfAnIntAreRead) {
    struct Case {
        const char* number;
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit
        // int, and the minus sign is applied only after the literal has its type.
        int expected;
    } cases[] = {{"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2e3", 2000}, {"-7.0", -7}};
    for (const Case& c : cases) {
        // A fresh World for each case, so Find("a") cannot return the object of the case before.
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
    // The same path a second time still returns null but adds no second line, which the size check
    // below relies on.
    EXPECT_EQ(Resources::LoadTemplate("Details/does-not-exist"), nullptr);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    EXPECT_EQ(lines[0].subsystem, "RESOURCE");
    EXPECT_NE(lines[0].message.find("Details/does-not-exist"), std::string::npos);
}
