#pragma once
// A fresh game in a private data folder: new-game statics, an empty world, the
// log captured. Components that the game's later families provide are stood in
// for by small test components registered under their names, unless the real
// ones exist; the partners persistence calls (the frame, the hint system, the
// app buttons) by fakes that register themselves and record the calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "frame/partners/app_partner.hpp"
#include "frame/partners/frame_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/story_partner.hpp"

struct StandInText : Component {
    std::string text;
    int fontSize = 0;
    Color color{1, 1, 1, 1};
    void fields(FieldVisitor& f) override;
};
struct StandInAccessoire : Component {
    std::string category;
    void fields(FieldVisitor& f) override;
};
struct StandInThing : Component {
    std::vector<std::string> messages0, messages1, messages2, messages3;
    void fields(FieldVisitor& f) override;
};
struct StandInSpriteRenderer : Component {
    Color color{1, 1, 1, 1};
    void fields(FieldVisitor& f) override;
};

// The frame controller as persistence sees it: the values it reports and the
// poofs it was asked for. Scene type "FakeFrame".
struct FakeFrame : Component, FramePartner {
    int frameCounter = 0;
    float iPadOne = 0;
    std::string touchPhase = "none";
    Vector2 touchPos;
    std::vector<float> poofScales;
    void Awake() override { Partners::Register<FramePartner>(this); }
    int FrameCounter() const override { return frameCounter; }
    float IPadOne() const override { return iPadOne; }
    void PoofAt(Vector3, float scale) override { poofScales.push_back(scale); }
    std::string TouchPhase() const override { return touchPhase; }
    Vector2 TouchPos() const override { return touchPos; }
    Vector3 ScreenToWorldPoint(Vector3 s) const override { return s; }
};
// The hint system: every button update (whilePlaying) and the texts it holds. Scene type "FakeHints".
struct FakeHints : HintPartner {
    std::vector<bool> updates;
    Texts texts;
    void Awake() override { Partners::Register<HintPartner>(this); }
    void Press() override {}
    void UpdateButton(bool whilePlaying) override { updates.push_back(whilePlaying); }
    Texts hintTexts() const override { return texts; }
};
// An app button that counts how often it was told to recheck the accessories chooser. Scene type "FakeAppButton".
struct FakeAppButton : AppButtonPartner {
    int chooserChecks = 0;
    void Awake() override { Partners::Register<AppButtonPartner>(this); }
    void TouchMe() override {}
    void CheckAccessoireChooserSizeAndActiveness() override { ++chooserChecks; }
};
// The story as the translators' tools see it: its lines as written. Scene type "FakeStory".
struct FakeStory : StoryPartner {
    std::vector<std::string> lines;
    void fields(FieldVisitor& f) override;
    void Awake() override { Partners::Register<StoryPartner>(this); }
    void ChangePhaseNow(const std::string&) override {}
    std::vector<std::string> storyLines() const override { return lines; }
};

// Registers the stand-ins under the partners' names where those types are missing,
// and the fakes under theirs.
void RegisterStandIns();

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads a scene text into the world (objects wake at once, start in the first frame).
    void Load(const std::string& sceneJson);
    void Frame();
    // Starts the game anew in the same data folder: statics reset, scene with a
    // Progress component (with the given fields, e.g. R"("itemKeeper": "/keeper")") loaded and started.
    void Restart(const std::string& extraObjects = "", const std::string& progressFields = "");
    std::string dataDir;
    World world;
};

// The listed fields of an object's text view or sprite renderer, whether the
// stand-in or the real component holds them (a value that acts like a pointer).
struct FieldProbe {
    std::string& text;
    Color& color;
    int fontSize;
    FieldProbe* operator->() { return this; }
};
FieldProbe TextOf(GameObject* o);
FieldProbe SpriteOf(GameObject* o);

// The file's bytes, or "<none>", once the saves handed over so far are written.
std::string FileText(const std::string& name);
