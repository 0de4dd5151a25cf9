/*
 * Checks how SampleClip writes a clip's values at one time into a tree of objects: transforms,
 * active and enabled flags, and fields of components. No player runs here; a test parses a clip,
 * samples it at chosen times and reads the objects back. Paths lead down from the object given to
 * SampleClip, so with the fixture's lamp as root "shade/bulb" reaches the object that carries the
 * ClipProbe. Values stay on the objects between samples, which several tests use to show what a
 * clip leaves alone.
 */
#include "anim_fixture.hpp"
#include "engine/anim/clip_sampler.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene/scene_loader.hpp"

namespace {
class Sampling : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // Built from the top down, since a child needs its parent's transform when it is created.
        root = world.CreateObject("lamp");
        shade = world.CreateObject("shade", root->transform);
        bulb = world.CreateObject("bulb", shade->transform);
        glow = bulb->AddComponent<ClipProbe>();
    }
    GameObject *root, *shade, *bulb;
    Ref<ClipProbe> glow;
};
}  // namespace

TEST_F(Sampling, TransformCurvesReachTheObjectAndItsDescendants) {
    AnimationClip* c = Clip(R"({ "curves": [
        { "property": "localPosition.y", "keys": [[0, 0], [2, 4]] },
        { "path": "shade", "property": "localScale.x", "keys": [[0, 1], [2, 3]] },
        { "path": "shade/bulb", "property": "localEulerAngles.z", "keys": [[0, 0], [2, 40]] } ] })");
    // The 7 and 9 are there to be kept: a sampler that wrote a whole vector for the one y curve
    // would reset them.
    root->transform->localPosition = {7, 0, 9};
    SampleClip(*c, root, 1);
    EXPECT_EQ(root->transform->localPosition, Vector3(7, 2, 9));  // x and z untouched
    EXPECT_EQ(shade->transform->localScale, Vector3(2, 1, 1));
    EXPECT_NEAR(bulb->transform->localEulerAngles().z, 20, 1e-3f);
}

TEST_F(Sampling, RotationAxesTheClipLeavesOutKeepTheirAngle) {
    AnimationClip* c = Clip(R"({ "curves": [ { "property": "localRotation.z", "keys": [[0, -30], [1, 30]] } ] })");
    root->transform->SetLocalEulerAngles({0, 40, 0});
    // Three quarters of the way from -30 to 30 is -30 + 60·0.75 = 15.
    SampleClip(*c, root, 0.75f);
    Vector3 e = root->transform->localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 40, 1e-3f);
    EXPECT_NEAR(e.z, 15, 1e-3f);
}

// Authored at x 100, z 30, the rotation reads back from its quaternion as 80, 180, 210.
// A clip turning z must go on from 100, 0 and not from that other triple: there the
// same z values make other rotations, and the object would flip as the clip starts.
TEST_F(Sampling, AClipTurningOneAxisKeepsTheAuthoredAnglesOfTheOthers) {
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "flap", "rot": [100, 0, 30],
        "children": [ { "name": "hinge", "rot": [0, 200, 0] } ] } ] })", "tilted flap");
    GameObject* flap = world.Find("flap");
    GameObject* hinge = world.Find("flap/hinge");
    ASSERT_TRUE(flap && hinge);
    // Compared exactly and before any sampling, because the rest of the test relies on the
    // transform remembering the angles it was given.
    EXPECT_EQ(flap->transform->localEulerAngles(), Vector3(100, 0, 30));
    // The three spellings must act alike. The objects are not reset between them, so an x or y
    // that drifted in one pass would show in the next.
    for (const char* property : {"localEulerAnglesRaw.z", "localEulerAngles.z", "localRotation.z"}) {
        AnimationClip* c = Clip(std::string(R"({ "curves": [ { "property": ")") + property +
                                R"(", "keys": [[0, 30], [1, -60]] },
            { "path": "hinge", "property": ")" + property + R"(", "keys": [[0, 0], [1, 400]] } ] })");
        struct Case {
            float time, flapZ, hingeZ;
        } cases[] = {{0, 30, 0}, {0.5f, -15, 200}, {1, -60, 400}, {0.25f, 7.5f, 100}};
        // The times jump back at the end, so a sample may not depend on the one before. At 0.25
        // the flap is at 30 - 90·0.25 = 7.5 and the hinge at 400·0.25 = 100.
        for (const Case& k : cases) {
            SampleClip(*c, flap, k.time);
            std::string at = std::string(property) + " at " + std::to_string(k.time);
            Vector3 e = flap->transform->localEulerAngles();
            EXPECT_NEAR(e.x, 100, 1e-4f) << at;
            EXPECT_NEAR(e.y, 0, 1e-4f) << at;
            EXPECT_NEAR(e.z, k.flapZ, 1e-3f) << at;
            // The rotation is the one those angles make, and the one the author meant.
            EXPECT_EQ(flap->transform->localRotation, Quaternion::Euler(e)) << at;
            // Measured as an angle between rotations, with some room for rounding; the line above
            // only shows that angles and quaternion agree with each other, not that they are
            // right.
            EXPECT_LT(Quaternion::Angle(flap->transform->localRotation, Quaternion::Euler(100, 0, k.flapZ)), 0.01f) << at;
            // Past a full turn and beyond y 180 the angles stay as the clip gives them.
            Vector3 h = hinge->transform->localEulerAngles();
            EXPECT_NEAR(h.x, 0, 1e-4f) << at;
            EXPECT_NEAR(h.y, 200, 1e-4f) << at;
            // 400 must not come back as 40, although both make the same rotation.
            EXPECT_NEAR(h.z, k.hingeZ, 1e-3f) << at;
            EXPECT_EQ(hinge->transform->localRotation, Quaternion::Euler(h)) << at;
        }
    }
}

TEST_F(Sampling, ActiveFlagCurveSwitchesAChild) {
    // Flags may be written as true and false or as numbers, even within one curve.
    AnimationClip* c = Clip(R"({ "curves": [ { "path": "shade", "property": "m_IsActive",
                                               "keys": [[0, true], [0.5, false], [1, 1]] } ] })");
    // Between a true and a false key the child is still active; it goes off at the false key
    // itself.
    SampleClip(*c, root, 0.25f);
    EXPECT_TRUE(shade->activeSelf());
    SampleClip(*c, root, 0.5f);
    EXPECT_FALSE(shade->activeSelf());
    // The bulb's own flag is not touched. It is inactive through its parent, and so comes back
    // with it below.
    EXPECT_FALSE(bulb->activeInHierarchy());
    // An inactive child is still found and switched back on.
    SampleClip(*c, root, 1);
    EXPECT_TRUE(bulb->activeInHierarchy());
}

// The component's name may be left out, as for "depth" and "lit"; the field is then looked for on
// the components of the object at the path.
TEST_F(Sampling, FieldsOfAGameComponentByName) {
    AnimationClip* c = Clip(R"({ "curves": [
        { "path": "shade/bulb", "property": "ClipProbe.glow", "keys": [[0, 0], [1, 0.5]] },
        { "path": "shade/bulb", "property": "depth", "keys": [[0, 0], [1, 4]] },
        { "path": "shade/bulb", "property": "ClipProbe.level", "keys": [[0, 0], [1, 5]] },
        { "path": "shade/bulb", "property": "lit", "keys": [[0, 0], [1, 1]] },
        { "path": "shade/bulb", "property": "alpha", "keys": [[0, 1], [1, 0]] },
        { "path": "shade/bulb", "property": "ClipProbe.color.g", "keys": [[0, 0], [1, 1]] },
        { "path": "shade/bulb", "property": "offset.z", "keys": [[0, 0], [1, -2]] } ] })");
    SampleClip(*c, root, 0.5f);
    EXPECT_FLOAT_EQ(glow->glow, 0.25f);
    EXPECT_DOUBLE_EQ(glow->depth, 2.0);
    EXPECT_EQ(glow->level, 3);  // 2.5 rounds away from zero
    // A bool is true from 0.5 upwards, so this sample sits on the limit and the one at 0.4 falls
    // below it.
    EXPECT_TRUE(glow->lit);
    // Two curves drive one channel each, green and alpha, and red and blue must keep their 1.
    EXPECT_EQ(glow->color, Color(1, 0.5f, 1, 0.5f));
    EXPECT_EQ(glow->offset, Vector3(0, 0, -1));
    SampleClip(*c, root, 0.4f);
    // 5·0.4 is 2, with nothing to round.
    EXPECT_EQ(glow->level, 2);
    EXPECT_FALSE(glow->lit);
}

TEST_F(Sampling, TextKeysSwapPicturesAndTextsAsASceneWouldSetThem) {
    AnimationClip* c = Clip(R"({ "curves": [
        { "path": "shade/bulb", "property": "sprite", "keys": [[0, "lamp_on"], [0.5, "lamp_off"]] },
        { "path": "shade/bulb", "property": "ClipProbe.label", "keys": [[0, "an"], [0.5, "aus"]] } ] })");
    SampleClip(*c, root, 0.2f);
    // The text of a key is looked up as a sprite here, while for the label below it is stored as
    // it stands.
    ASSERT_NE(glow->sprite, nullptr);
    EXPECT_EQ(glow->sprite->name, "lamp_on");
    EXPECT_EQ(glow->label, "an");
    SampleClip(*c, root, 0.7f);
    EXPECT_EQ(glow->sprite->name, "lamp_off");
    EXPECT_EQ(glow->label, "aus");
}

TEST_F(Sampling, ComponentEnabledFlag) {
    AnimationClip* c = Clip(R"({ "curves": [ { "path": "shade/bulb", "property": "ClipProbe.enabled", "keys": [[0, 1], [1, 0]] } ] })");
    SampleClip(*c, root, 1);
    EXPECT_FALSE(glow->enabled());
    // The component is off by now, and the clip must still find it to switch it on again.
    SampleClip(*c, root, 0);
    EXPECT_TRUE(glow->enabled());
}

// Four of the five curves cannot be applied: no such object, no such field, an axis on a plain
// number, and text for a reference to an object.
TEST_F(Sampling, WhatTheTreeLacksIsSkippedAndLoggedOnce) {
    AnimationClip* c = Clip(R"({ "curves": [
        { "path": "nowhere", "property": "localPosition.x", "keys": [[0, 1]] },
        { "path": "shade/bulb", "property": "ClipProbe.nothing", "keys": [[0, 1]] },
        { "path": "shade/bulb", "property": "ClipProbe.glow.x", "keys": [[0, 1]] },
        { "path": "shade/bulb", "property": "buddy", "keys": [[0, "lamp"]] },
        { "path": "shade/bulb", "property": "ClipProbe.glow", "keys": [[0, 0.75]] } ] })",
                            "gaps");
    Log::StartCapture();
    SampleClip(*c, root, 0);
    // The second sample misses the same four again, so a log line per miss would make eight
    // instead of four.
    SampleClip(*c, root, 0);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "ANIM", "animation clip gaps: nothing at \"nowhere:localPosition.x\" on lamp"));
    // The wording tells the cases apart: "nothing at" means the path led to no object, "nothing
    // takes" that the object is there but has no place for the value.
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "ANIM", "animation clip gaps: nothing takes \"shade/bulb:ClipProbe.nothing\" on lamp"));
    EXPECT_EQ(Log::StopCapture().size(), 4u);
    EXPECT_FLOAT_EQ(glow->glow, 0.75f);  // the rest still applies
    EXPECT_EQ(glow->buddy, nullptr);     // references by path are not for clips
}
