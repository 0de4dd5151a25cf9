/*
 * Holds a World and steps it by hand for the cat tests. SetUp resets the statics and starts the
 * log capture, Build creates the objects and runs one frame, and the touch helpers write Nurse's
 * statics before each further frame. Build has to come before HoldItems, Touch and the mask
 * helpers, because they go through the cat pointer it fills. Results are read back from the cat's
 * fields, the mask's position, the captured log and the hearts folder's child count.
 */
#pragma once
// A small cat built in code: both bodies with their named parts, the mask, the
// speech bubble with the how-to picture, a heart template, the cat button and
// the clips the cat asks for by name. Touches are fed through the frame
// controller's statics, as the frame controller publishes them each frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cat/cat_script.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/story_partner.hpp"
#include "persistence/progress/progress.hpp"
#include <nlohmann/json.hpp>

class CatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests write statics such as Nurse::time and StoryPartner::phase, which outlive the test
        // object, so each test starts by resetting them. The screen factor is set afterwards so
        // that the reset cannot undo it.
        Statics::ResetAll();
        Nurse::screenF = 0.01f;  // 100 pixels to a scene unit
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        // The world is emptied here because clips and sounds are declared after it and so are
        // destroyed before it, while components may still point at them.
        world.Clear();
    }

    // A null parent makes a root object. The position is local to the parent.
    GameObject* Child(GameObject* parent, const std::string& name, Vector3 pos = {}) {
        GameObject* o = world.CreateObject(name, parent ? parent->transform : nullptr);
        o->transform->localPosition = pos;
        return o;
    }
    // Returns the transform, since that is what the cat's part fields hold. The renderer gets no
    // sprite here, so tests about pictures assign their own.
    Transform* Part(GameObject* parent, const std::string& name, Vector3 pos = {}) {
        GameObject* o = Child(parent, name, pos);
        o->AddComponent<SpriteRenderer>();
        return o->transform;
    }
    // Pastes the name and length into JSON text and parses it, so a name must not hold quotes or
    // backslashes. The single curve moves "clip target" from x 0 to x 1 over the clip's length.
    // The fixture keeps ownership and hands out a raw pointer.
    AnimationClip* Clip(const std::string& name, float seconds) {
        clips.push_back(AnimationClip::Parse(
            R"({"name": ")" + name + R"(", "length": )" + std::to_string(seconds) +
                R"(, "curves": [ { "path": "clip target", "property": "localPosition.x", "keys": [[0, 0], [)" +
                std::to_string(seconds) + R"(, 1]] } ] })",
            name));
        return clips.back().get();
    }
    // All samples are zero, so the clip is silent. Tests compare which clip is set on a source,
    // not what it sounds like.
    AudioClip* Sound(const std::string& name) {
        Pcm pcm;
        pcm.samples.assign(4410, 0.0f);
        sounds.push_back(AudioClip::FromPcm(pcm, name));
        return sounds.back().get();
    }

    // Builds the cat and runs its creation. `complete` false leaves every reference empty.
    void Build(bool complete = true) {
        // Creation is held back while the world loads, so the cat's references can be filled after
        // AddComponent and still be in place when it wakes.
        world.BeginLoad();
        GameObject* root = Child(nullptr, "cat", {-5, -3, 0});
        // The path in Clip's curve names this child, so a playing clip moves it and leaves the
        // cat's own position to the script under test.
        GameObject* target = Child(root, "clip target");
        (void)target;
        auto* anim = root->AddComponent<Animation>();
        // No clip may start by itself, because a meow is refused while one plays.
        anim->playAutomatically = false;
        for (const char* n : {"cat_meow", "cat_show", "cat_hide", "cat_show_inventory", "cat_hide_inventory",
                              "cat_lick", "cat_swallow"})
            anim->clips.push_back(Clip(n, 0.5f));
        cat = root->AddComponent<CatScript>();
        if (complete) {
            CatScript& c = *cat;
            GameObject* live = Child(root, "live body");
            c.liveBody = live->transform;
            GameObject* head = Child(live, "live head", {0, 2, 0});
            c.liveHead = head->transform;
            c.liveEyeL = Part(head, "eye l", {-0.5f, 0.3f, 0});
            c.liveEyeR = Part(head, "eye r", {0.5f, 0.3f, 0});
            // The right eye is mirrored, so its x scale is negative and has to keep that sign when
            // the cat stretches it; the resting-finger test expects -1.2.
            c.liveEyeR->localScale = {-1, 1, 1};
            c.liveBrowL = Part(head, "brow l", {-0.5f, 0.8f, 0});
            c.liveBrowR = Part(head, "brow r", {0.5f, 0.8f, 0});
            c.liveMouth = Part(head, "mouth", {0, -0.5f, 0});
            c.liveNose = Part(head, "nose", {0, -0.2f, 0});
            c.liveHairL = Part(head, "hair l");
            c.liveHairR = Part(head, "hair r");
            c.liveEarL = Part(head, "ear l");
            c.liveEarR = Part(head, "ear r");
            c.liveTail = Part(live, "tail");
            c.liveLegL = Part(live, "leg l");
            c.liveLegR = Part(live, "leg r");
            c.liveFootL = Part(c.liveLegL->gameObject(), "foot l");
            c.liveFootR = Part(c.liveLegR->gameObject(), "foot r");
            c.leftEyeImg = Part(c.liveEyeL->gameObject(), "eye img l");
            c.rightEyeImg = Part(c.liveEyeR->gameObject(), "eye img r");
            GameObject* dead = Child(root, "dead body");
            c.deadBody = dead->transform;
            GameObject* dhead = Child(dead, "dead head", {0, 2, 0});
            c.deadHead = dhead->transform;
            c.deadEyeL = Part(dhead, "eye l", {-0.5f, 0.3f, 0});
            c.deadEyeR = Part(dhead, "eye r", {0.5f, 0.3f, 0});
            c.deadBrowL = Part(dhead, "brow l", {-0.5f, 0.8f, 0});
            c.deadBrowR = Part(dhead, "brow r", {0.5f, 0.8f, 0});
            c.deadMouth = Part(dhead, "mouth", {0, -0.5f, 0});
            c.deadNose = Part(dhead, "nose", {0, -0.2f, 0});
            c.deadEarL = Part(dhead, "ear l");
            c.deadEarR = Part(dhead, "ear r");
            c.deadLegL = Part(dead, "leg l");
            c.deadLegR = Part(dead, "leg r");
            c.deadFootL = Part(dead, "foot l");
            c.deadFootR = Part(dead, "foot r");
            for (int i = 0; i < 3; ++i) c.deadTail.push_back(Part(dead, "tail " + std::to_string(i)));
            c.strokePos = Child(root, "stroke pos")->transform;
            c.strokePosClamped = Child(root, "stroke pos clamped")->transform;
            GameObject* m = Child(root, "mask");
            m->AddComponent<SpriteMask>();
            c.mask = m->GetComponent<SpriteMask>();
            // The rig is not assigned to the cat. The creation test expects the cat to find it as
            // the bubble's parent.
            GameObject* rig = Child(root, "bubble rig", {0, 5, 0});
            GameObject* bubble = Child(rig, "bubble");
            bubble->AddComponent<SpriteRenderer>();
            auto* bubbleAnim = bubble->AddComponent<Animation>();
            bubbleAnim->playAutomatically = false;
            bubbleAnim->clips.push_back(Clip("Speechbubble_show", 0.5f));
            c.speechBubble = bubble->transform;
            GameObject* hint = Child(bubble, "how to");
            hint->AddComponent<SpriteRenderer>();
            // Starts switched off, so that a test can see the cat turn it on.
            hint->SetActive(false);
            c.howToHint = hint->transform;
            heartsFolder = Child(root, "hearts");
            GameObject* heart = Child(heartsFolder, "heart", {1, 4, 0});
            heart->AddComponent<SpriteRenderer>();
            // The template stays inactive, while the copies made from it are expected to be
            // active.
            heart->SetActive(false);
            c.hearts.push_back(heart);
            c.catBtn = Child(nullptr, "cat btn");
            c.meowSound = {Sound("meow0"), Sound("meow1")};
            c.deadSound = {Sound("dead0"), Sound("dead1")};
            c.purrSound = Sound("purr");
            c.showSound = Sound("show");
        }
        world.EndLoad();
        Frame();  // creation runs at the first frame's start
    }

    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    // The cat recounts its belly every frame: `n` objects float in it from now on.
    void HoldItems(int n) {
        if (!cat->itemKeeper) cat->itemKeeper = Child(cat->gameObject(), "itemKeeper")->transform;
        for (int i = 0; i < n; ++i) Part(cat->itemKeeper->gameObject(), "item" + std::to_string(i));
        // The mouth lays them out between a first and a last slot.
        for (Ref<Transform>* layout : {&cat->inventory123, &cat->inventory45, &cat->inventory6}) {
            // A layout that is already set is kept, so a second call does not give it another pair
            // of slots.
            if (*layout) continue;
            *layout = Child(cat->gameObject(), "inventory")->transform;
            // The slots are inactive because only their positions count: the row runs from x -1 to
            // x 1.
            Child((*layout)->gameObject(), "first slot", {-1, 0, 0})->SetActive(false);
            Child((*layout)->gameObject(), "last slot", {1, 0, 0})->SetActive(false);
        }
        cat->itemCount = n;
    }
    // One frame of the touch as the frame controller publishes it.
    void Touch(const std::string& phase, Vector2 move = {}) {
        Nurse::touchPhase = phase;
        // The old position is taken before the move is added, so the difference between the two is
        // exactly this frame's movement. With the default move both are equal, which is a resting
        // finger.
        Nurse::touchPosOld = Nurse::touchPos;
        Nurse::touchPos = Nurse::touchPos + move;
        // The cat is told of the touch after the statics are written and before the frame runs, so
        // both see the same phase and position.
        if (phase == "began") cat->TouchMe();
        Nurse::time += 1;
        Frame();
        // An ended touch lasts for one frame only; without this the following frames would see it
        // end again.
        if (phase == "ended") Nurse::touchPhase = "none";
    }
    // A touch on the cat with `moving` frames of 10 pixels and `resting` still frames.
    void Stroke(int moving, int resting = 0, Vector2 step = {10, 0}) {
        // The first frame carries no movement, so Stroke(10) gives exactly ten moving frames.
        Touch("began");
        for (int i = 0; i < moving; ++i) Touch("moved", step);
        for (int i = 0; i < resting; ++i) Touch("moved");
        Touch("ended");
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            Nurse::touchPhase = "none";
            // Levelling both positions clears the last movement, so an idle frame never looks like
            // a stroke.
            Nurse::touchPosOld = Nurse::touchPos;
            Nurse::time += 1;
            Frame();
        }
    }
    // Larger values show more of the live body: the voice tests expect only the live voice at 2.5
    // and only the dead one at -2.5.
    float MaskX() const { return cat->mask->transform()->localPosition.x; }
    void SetMaskX(float x) { cat->mask->transform()->localPosition.x = x; }
    int Meows() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the message, so lines that merely
        // mention a meow are not counted. The count covers everything since SetUp began capturing.
        for (const auto& line : Log::Captured())
            if (line.subsystem == "CAT" && line.message.rfind("meow ", 0) == 0) ++n;
        return n;
    }
    // The template is the folder's first child and is subtracted. This needs a complete Build,
    // since the folder is null otherwise.
    int HeartCopies() const { return heartsFolder->transform->childCount() - 1; }

    World world;
    Ref<CatScript> cat;
    GameObject* heartsFolder = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::unique_ptr<AudioClip>> sounds;
};
