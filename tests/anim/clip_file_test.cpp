/*
 * Checks the clip text parser and the wrapping of time on their own, with no world or objects.
 * Text goes into AnimationClip::Parse, and the tests read the clip back through its getters,
 * curves and targets, or catch the ClipError that a mistake throws. Property strings are also
 * parsed alone by ClipProperty::Parse, which takes a string for the reason of a failure. The last
 * test gets clips by name, so it needs the demo clips to be found at run time.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/log.hpp"

// Keys may be objects with named entries or plain [time, value, interpolation] arrays, and one
// list may mix both.
TEST(ClipFile, ReadsEveryPartOfTheFormat) {
    auto clip = AnimationClip::Parse(R"(
        // comments are allowed
        { "name": "bob", "length": 2.5, "wrapMode": "pingpong",
          "curves": [
            { "path": "", "property": "localPosition.y", "interpolation": "smooth", "tangents": "flat",
              "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 2, "interpolation": "linear" }, [2, 0, "stepped"] ] },
            { "path": "shade/bulb", "property": "sprite", "keys": [ [0, "on"], [0.5, "off"] ] },
            { "path": "shade", "property": "m_IsActive", "keys": [ [0, true], [1, false] ] },
            { "path": "shade/bulb", "property": "SpriteRenderer.color.a", "keys": [ [0, 1] ] }
          ] })",
                                     "lamps/lamp_bob");
    EXPECT_EQ(clip->name(), "bob");
    EXPECT_EQ(clip->resourceName(), "lamps/lamp_bob");
    // The stated 2.5 wins over the last key's time of 2, so a clip can hold still after its final
    // key.
    EXPECT_EQ(clip->length(), 2.5f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    ASSERT_EQ(clip->curves().size(), 4u);
    const ClipCurve& y = clip->curves()[0];
    EXPECT_EQ(y.property.kind, ClipProperty::Kind::LocalPosition);
    EXPECT_EQ(y.property.channel, 1);
    // The curve's "smooth" is the default for its keys: key 0 names nothing and takes it, while
    // keys 1 and 2 override it with their own.
    EXPECT_EQ(y.curve.keys()[0].interpolation, KeyInterpolation::Smooth);
    EXPECT_EQ(y.curve.keys()[1].interpolation, KeyInterpolation::Linear);
    EXPECT_EQ(y.curve.keys()[2].interpolation, KeyInterpolation::Stepped);
    const ClipCurve& sprite = clip->curves()[1];
    EXPECT_TRUE(sprite.isNameCurve());
    // Text has nothing to blend, so "on" holds until the next key, and that key counts from
    // exactly its own time.
    EXPECT_EQ(sprite.NameAt(0.4f), "on");
    EXPECT_EQ(sprite.NameAt(0.5f), "off");
    EXPECT_EQ(clip->curves()[2].property.kind, ClipProperty::Kind::Active);
    EXPECT_EQ(clip->curves()[2].curve.Evaluate(0), 1.0f);
    const ClipProperty& alpha = clip->curves()[3].property;
    EXPECT_EQ(alpha.componentType, "SpriteRenderer");
    EXPECT_EQ(alpha.field, "color");
    EXPECT_EQ(alpha.channel, 3);
    // Curves on one path share a target.
    ASSERT_EQ(clip->targets().size(), 3u);
    EXPECT_EQ(clip->targets()[1].path, "shade/bulb");
    // The numbers are indices into curves(): 1 is the sprite curve and 3 the alpha curve, though a
    // curve on another path stands between them.
    EXPECT_EQ(clip->targets()[1].curves, (std::vector<size_t>{1, 3}));
}

// Without a name the clip takes the part of its resource name after the last slash, and the ".2"
// stays because it is not cut off as a file ending. Without a length it takes the latest key time
// of all curves, here max(0.75, 1.5) = 1.5.
TEST(ClipFile, DefaultsComeFromTheNameAndTheKeys) {
    auto clip = AnimationClip::Parse(R"({ "curves": [ { "property": "localScale.x", "keys": [ [0, 1], [0.75, 2] ] },
                                                      { "property": "alpha", "keys": [ [1.5, 0] ] } ] })",
                                     "cat/katzenklappe_fail.2");
    EXPECT_EQ(clip->name(), "katzenklappe_fail.2");
    EXPECT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Once);
    EXPECT_EQ(clip->curves()[0].curve.keys()[1].interpolation, KeyInterpolation::Linear);
}

// Channels count x, y, z or r, g, b, a from 0, and -1 stands for a property driven as a whole.
// Several spellings meet in one kind: the three rotation names all become LocalEuler, and "alpha"
// is short for channel 3 of "color".
TEST(ClipFile, PropertiesNameWhatTheyDrive) {
    struct Case {
        const char* text;
        ClipProperty::Kind kind;
        const char* type;
        const char* field;
        int channel;
    } cases[] = {
        {"localPosition.z", ClipProperty::Kind::LocalPosition, "", "", 2},
        {"localEulerAngles.x", ClipProperty::Kind::LocalEuler, "", "", 0},
        {"localRotation.z", ClipProperty::Kind::LocalEuler, "", "", 2},
        {"localEulerAnglesRaw.y", ClipProperty::Kind::LocalEuler, "", "", 1},
        {"localScale.y", ClipProperty::Kind::LocalScale, "", "", 1},
        {"m_IsActive", ClipProperty::Kind::Active, "", "", -1},
        {"active", ClipProperty::Kind::Active, "", "", -1},
        {"alpha", ClipProperty::Kind::Field, "", "color", 3},
        {"color.g", ClipProperty::Kind::Field, "", "color", 1},
        {"sprite", ClipProperty::Kind::Field, "", "sprite", -1},
        {"FridgeHeat.heatF", ClipProperty::Kind::Field, "FridgeHeat", "heatF", -1},
        {"SpriteRenderer.color.b", ClipProperty::Kind::Field, "SpriteRenderer", "color", 2},
        {"SpriteRenderer.enabled", ClipProperty::Kind::ComponentEnabled, "SpriteRenderer", "", -1},
        {"Collider2D.m_Enabled", ClipProperty::Kind::ComponentEnabled, "Collider2D", "", -1},
    };
    for (const Case& c : cases) {
        std::string why;
        auto p = ClipProperty::Parse(c.text, &why);
        // An ASSERT, since the lines below dereference p.
        ASSERT_TRUE(p) << c.text << ": " << why;
        EXPECT_EQ(p->kind, c.kind) << c.text;
        EXPECT_EQ(p->componentType, c.type) << c.text;
        EXPECT_EQ(p->field, c.field) << c.text;
        EXPECT_EQ(p->channel, c.channel) << c.text;
    }
}

// A row passes if its reason occurs somewhere in the error text, so the wording around it may
// change. The big lengths fail at different stages: 1e300 fits a double but not a float and is
// called not finite, while 4e308 is beyond a double too and is refused as JSON.
TEST(ClipFile, MistakesAreReportedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({ "wrapMode": "forever" })", "unknown wrapMode"},
        {R"({ "lenght": 1 })", "unknown entry \"lenght\""},
        {R"({ "length": -1 })", "must not be negative"},
        {R"({ "curves": [ { "property": "localPosition", "keys": [[0, 1]] } ] })", "curve 0: \"localPosition\" needs an axis"},
        {R"({ "curves": [ { "property": "color.q", "keys": [[0, 1]] } ] })", "is not a channel"},
        {R"({ "curves": [ { "property": "alpha", "keys": [] } ] })", "needs a list of keys"},
        {R"({ "curves": [ { "property": "alpha", "keys": [[0, 1], [1, "x"]] } ] })", "key 1: a curve's keys are all numbers or all text"},
        {R"({ "curves": [ { "property": "localScale.x", "keys": [[0, "big"]] } ] })", "takes numbers, not text"},
        {R"({ "curves": [ { "property": "alpha", "keys": [[-1, 1]] } ] })", "must not be negative"},
        {R"({ "curves": [ { "property": "alpha", "keys": [{ "time": 0, "value": 1, "ease": 2 }] } ] })", "unknown key entry"},
        {R"({ "curves": [ { "property": "alpha", "interpolation": "bouncy", "keys": [[0, 1]] } ] })", "unknown interpolation"},
        {R"({ "curves": [ { "path": "a", "keys": [[0, 1]] } ] })", "needs a property"},
        {R"([1, 2])", "one object"},
        {R"({ "curves": [ )", "not JSON"},
        // A lap far below a frame turned the looping event walk endless.
        {R"({ "length": 1e-30 })", "too short"},
        {R"({ "length": 1e300 })", "not finite"},
        {R"({ "length": 4e308 })", "not JSON"},
        {R"({ "curves": [ { "property": "alpha", "keys": [[0, 1], [1e-30, 0]] } ] })", "last key's time gives a length"},
        {R"({ "events": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]] })",
         "nesting deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::Parse(c.text, "broken");
            // Reached only if Parse did not throw. It records the failure without leaving the
            // loop, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ClipError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // The resource name given to Parse must be in the message, or nobody could tell which
            // clip is broken.
            EXPECT_NE(std::string(e.what()).find("clip broken"), std::string::npos) << e.what();
        }
    }
}

// The clip is 2 long in all rows. Loop takes the remainder, so 4 lands on the start and not on the
// end. PingPong repeats after 4, there and back: 2.5 is half a second into the way back, 2 - 0.5 =
// 1.5, and 4.5 is 0.5 into the next way out.
TEST(ClipFile, WrapModesMapStateTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time, expected;
    } cases[] = {
        {WrapMode::Once, 2.5f, 2}, {WrapMode::Once, -1, 0},         {WrapMode::ClampForever, 7, 2},
        {WrapMode::Loop, 2.5f, 0.5f}, {WrapMode::Loop, 4, 0},       {WrapMode::Loop, 1.5f, 1.5f},
        {WrapMode::PingPong, 1.5f, 1.5f}, {WrapMode::PingPong, 2.5f, 1.5f}, {WrapMode::PingPong, 4.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AnimationClip::WrapTime(c.time, 2, c.mode), c.expected) << int(c.mode) << " at " << c.time;
    // With no length there is no remainder to take, so the result must be a plain 0 and not NaN.
    EXPECT_EQ(AnimationClip::WrapTime(5, 0, WrapMode::Loop), 0.0f);
}

TEST(ClipFile, DemoClipsLoadByName) {
    for (const char* name : {"lamp_bob", "colour_fade", "picture_swing", "lamp_switch"}) {
        AnimationClip* c = AnimationClip::Get(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name(), name);
        EXPECT_GT(c->length(), 0.0f);
    }
    Log::StartCapture();
    EXPECT_EQ(AnimationClip::Get("no_such_clip"), nullptr);
    // The second request must fail like the first but add no line, or a clip asked for in each
    // frame would flood the log.
    EXPECT_EQ(AnimationClip::Get("no_such_clip"), nullptr);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);  // missing is logged once
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    EXPECT_EQ(lines[0].subsystem, "RESOURCE");
    EXPECT_NE(lines[0].message.find("no_such_clip"), std::string::npos);
}
