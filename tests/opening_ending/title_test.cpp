// The title scene: the page sequence by its delays, the start button that works
// only once the pages are done and only from the lower strip of the screen, the
// song fading in the main scene, the beats, the tablet layout, the English
// version, and the karaoke words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/options.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "opening_ending/title_karaoke_bit.hpp"
#include "opening_ending/title_start_controller.hpp"
#include "persistence/translation/translation.hpp"

namespace {
// Loads title scenes into a world and drives them frame by frame in steps of 1/60 s, checking
// objects and components after chosen moments. Most tests use small fixture scenes, while the last
// two run the shipped scene with its real words and song. The usual path is to set the device and
// language, load, run frames until the controller's clock reaches a time, then look at the world.
// Screen size and language are set before loading, because the tests read their effect after the
// first frame. One test at the end needs no scene and checks only which scene the game hooks
// choose for given options.
std::string Fixture(const std::string& name) { return std::string(PIMZEL_TEST_DIR) + "/fixtures/title/" + name; }

// Each test gets its own world plus a 1280x720 desktop device and German text. Tests that need
// another screen or language overwrite these values before they load a scene.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are kept here so that TearDown can put them back, and a scene loaded by one
        // test leaves no changed roots for the next.
        savedRoots_ = Resources::Roots();
        SceneManager::SetBaseRoots(savedRoots_);
        Statics::ResetAll();
        Input::Reset();
        Device::screenWidth = 1280;
        Device::screenHeight = 720;
        Device::model = "PC";
        Device::platform = "Linux";
        Device::dpi = 96;
        Translation::language = "de";
    }
    void TearDown() override {
        world.Clear();
        Input::Reset();
        Statics::ResetAll();
        Resources::SetRoots(savedRoots_);
    }
    void Load() {
        SceneManager::SwitchTo(Fixture("title.json"));
        controller = world.FindObjectOfType<StartController>(true);
        ASSERT_NE(controller, nullptr);
    }
    // One frame with pointer events at fractions of the screen ('d' down, 'u' up).
    void Frame(char kind = 0, Vector2 at = {0.5f, 0.1f}) {
        // The order matters: the input frame is opened first, then the pointer event is added, and
        // only then does the game frame run and see it. The default point, a tenth of the way up,
        // lies in the strip where a press counts.
        Input::BeginFrame();
        // Fractions are scaled by the current device size, so the same call fits a changed screen.
        // On 1280x720, {0.9, 0.25} becomes pixel (1152, 180).
        Vector2 p{at.x * float(Device::screenWidth), at.y * float(Device::screenHeight)};
        if (kind == 'd') Input::PointerDown(p);
        if (kind == 'u') Input::PointerUp(p);
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs on the title's own clock and so ends up to a frame past the given time; a time already
    // passed runs nothing. The clock stands still after the start, so from then on only the
    // controller's going would end the loop, through the first condition.
    void FramesUntil(float seconds) {
        while (controller && controller->atTime < seconds) Frame();
    }
    // An object that is not found counts as inactive. The lookup includes inactive objects, and a
    // hidden parent makes the child count as hidden too.
    bool Active(const std::string& path) {
        GameObject* o = world.Find(path, true);
        return o && o->activeInHierarchy();
    }
    // Looked up anew on each call and found even while hidden. It may be called only while the
    // title scene is loaded, since the result of the search is used without a check.
    Transform* Button() { return world.Find("mainGroup/button parent/startBtn", true)->transform; }

    World world;
    std::vector<std::string> savedRoots_;
    // Reads as false once the controller is destroyed, which the fade test relies on.
    Ref<StartController> controller;
};
}  // namespace

TEST_F(TitleTest, ThePagesFollowEachOtherByTheirDelays) {
    Load();
    Frame();
    EXPECT_FALSE(Active("vendrix"));
    EXPECT_FALSE(Active("olvan"));
    // Fetched while the logo is still shown and kept, because the logo is hidden later but its
    // animator is still checked.
    Animator* logo = world.Find("logo/logo anim")->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(logo->speed, 2);
    EXPECT_FALSE(logo->enabled());
    struct Moment {
        float at;
        bool logoShown, logoRunning, vendrix, olvan, ready;
    };
    // The logo at 0.5 s, the first page at 3.2 s, the second at 6.7 s, hidden at 9.7 s, ready at 10.7 s.
    for (Moment m : {Moment{0.4f, true, false, false, false, false}, Moment{0.6f, true, true, false, false, false},
                     Moment{3.1f, true, true, false, false, false}, Moment{3.3f, false, true, true, false, false},
                     Moment{6.6f, false, true, true, false, false}, Moment{6.8f, false, true, false, true, false},
                     Moment{9.8f, false, true, false, false, false}, Moment{10.6f, false, true, false, false, false},
                     Moment{10.8f, false, true, false, false, true}}) {
        // Time only runs forward, so the moments must stay in ascending order. Most changes are
        // bracketed by a moment 0.1 s before and one 0.1 s after.
        FramesUntil(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(Active("logo"), m.logoShown);
        // This is the animator's own switch, which stays on after the logo object has been hidden
        // at 3.2 s.
        EXPECT_EQ(logo->enabled(), m.logoRunning);
        EXPECT_EQ(Active("vendrix"), m.vendrix);
        EXPECT_EQ(Active("olvan"), m.olvan);
        EXPECT_EQ(controller->isReady, m.ready);
        if (m.at == 3.3f) {
            EXPECT_TRUE(world.Find("vendrix")->GetComponent<Animation>()->isPlaying());
        }
    }
}

TEST_F(TitleTest, TheWhiteFlashPlaysBeforeEachPageEnds) {
    Load();
    Animation* white = world.Find("white")->GetComponent<Animation>();
    // Each flash begins 0.25 s before a page change: 2.95 before 3.2, 6.45 before 6.7 and 9.45
    // before 9.7.
    for (float flash : {2.95f, 6.45f, 9.45f}) {
        FramesUntil(flash - 0.05f);
        // Stopped just before the expected moment, so an animation found playing 0.1 s later must
        // have begun within that window.
        white->Stop();
        FramesUntil(flash + 0.05f);
        EXPECT_TRUE(white->isPlaying()) << flash;
    }
}

// The start button is not drawn while a press on it would do nothing.
TEST_F(TitleTest, TheStartButtonShowsExactlyWhenItWorks) {
    Load();
    Frame();
    while (!controller->isReady) {
        ASSERT_FALSE(Button()->gameObject()->activeInHierarchy()) << "shown at " << controller->atTime << " s";
        Frame();
        // Ends the wait with a failure if the title never becomes ready; it is due at 10.7 s.
        ASSERT_LT(controller->atTime, 20);
    }
    EXPECT_TRUE(Button()->gameObject()->activeInHierarchy());
}

TEST_F(TitleTest, APressBeforeReadyDoesNothingEvenWhenReleasedAfterwards) {
    Load();
    FramesUntil(5);
    Frame('d');
    // 0.5 is the button's scale at rest; a press that counts shrinks it to 0.45.
    EXPECT_FLOAT_EQ(Button()->localScale.x, 0.5f);
    FramesUntil(11);
    ASSERT_TRUE(controller->isReady);
    Frame('u');
    // Two more frames give a wrongly accepted release time to show up as a start or a scene
    // change.
    Frames(2);
    EXPECT_FALSE(controller->hasStarted);
    EXPECT_EQ(SceneManager::activeScenePath(), Fixture("title.json"));
}

TEST_F(TitleTest, OnlyAPressInTheLowerStripStartsAndTheReleaseMayBeAnywhere) {
    Load();
    FramesUntil(11);
    Frame('d', {0.5f, 0.5f});  // the upper 70 percent
    Frame('u', {0.5f, 0.5f});
    Frames(2);
    EXPECT_FLOAT_EQ(Button()->localScale.x, 0.5f);
    EXPECT_FALSE(controller->hasStarted);

    // A height of 0.25 is inside the lower 30 percent, and being far to the right makes no
    // difference. The press only shrinks the button; the start comes with the release.
    Frame('d', {0.9f, 0.25f});
    EXPECT_FLOAT_EQ(Button()->localScale.x, 0.45f);
    EXPECT_FALSE(controller->hasStarted);
    Frame('u', {0.1f, 0.9f});
    EXPECT_TRUE(controller->hasStarted);
    // The main scene is there after that frame, and the controller came along.
    EXPECT_EQ(SceneManager::activeScenePath(), Fixture("main_stub.json"));
    EXPECT_NE(world.Find("room"), nullptr);
    EXPECT_EQ(world.Find("mainGroup", true), nullptr);
    ASSERT_TRUE(controller);
}

TEST_F(TitleTest, TheSongFadesInTheMainSceneAndThenTheControllerGoes) {
    Load();
    FramesUntil(11);
    Frame('d');
    Frame('u');
    ASSERT_TRUE(controller);
    AudioSource* song = controller->GetComponent<AudioSource>();
    float before = song->volume;
    Frame();
    // One step of the fade: 1 becomes 0.989. The subtraction is what brings the song to silence,
    // as multiplying alone would only approach zero. From 1 the volume is about 0.046 after 201
    // steps and below zero after 241, which is why the controller is looked for on both sides.
    EXPECT_NEAR(song->volume, before * 0.99f - 0.001f, 1e-6f);
    float atStart = controller->atTime;
    // From full volume the fade takes about 230 frames.
    Frames(200);
    ASSERT_TRUE(controller);
    EXPECT_FLOAT_EQ(controller->atTime, atStart);  // the title's clock stopped with the start
    Frames(40);
    EXPECT_FALSE(controller);
    EXPECT_NE(world.Find("room"), nullptr);
}

TEST_F(TitleTest, BeatsPulseOnlyOnceReadyAndOnePerFrame) {
    Load();
    controller->atTime = 20;  // every German beat is due by the time the pages are done
    Animation* pulse = world.Find("mainGroup/title")->GetComponent<Animation>();
    while (!controller->isReady) {
        ASSERT_EQ(controller->beatsPlayed, 0);
        ASSERT_FALSE(pulse->isPlaying());
        Frame();
    }
    // The frame that made the title ready may already have played one beat, so the count starts
    // from 0 or 1.
    int played = controller->beatsPlayed;
    EXPECT_LE(played, 1);
    for (int frame = 0; frame < 8; ++frame) {
        Frame();
        // The backlog is worked off one beat per frame up to the five there are. Starting from 1
        // the counts run 2, 3, 4, 5 and then stay at 5; eight frames go past the end on purpose.
        EXPECT_EQ(controller->beatsPlayed, std::min(played + frame + 1, 5));
    }
    EXPECT_TRUE(pulse->isPlaying());
}

TEST_F(TitleTest, TheTabletTest) {
    struct Case {
        float w, h, dpi;
        const char* model;
        bool android, tablet;
    };
    // Height over width decides first: 768/1024 is 0.75, 720/1280 is 0.5625, and 800/1160 equals
    // 20/29, the limit itself, which still counts as a tablet. The later rows keep 16:9, so only
    // the model name or the width in inches (1280/150 is about 8.5) can make them tablets.
    for (Case c : {Case{1024, 768, 96, "PC", false, true},          // 4:3
                   Case{1280, 720, 96, "PC", false, false},         // 16:9 phone
                   Case{1160, 800, 96, "PC", false, true},          // exactly 20:29
                   Case{1280, 720, 326, "iPad7,3", false, true},    // an iPad by its name
                   Case{1280, 720, 150, "Pixel", true, true},       // 8.5 inches wide
                   Case{1280, 720, 300, "Pixel", true, false},      // 4.3 inches wide
                   Case{1280, 720, 150, "Desktop", false, false}}) {  // wide, but not Android
        EXPECT_EQ(StartController::IsTablet(c.w, c.h, c.dpi, c.model, c.android), c.tablet)
            << c.w << "x" << c.h << " " << c.model;
    }
}

TEST_F(TitleTest, TheTabletLayout) {
    Device::screenWidth = 1024;
    Device::screenHeight = 768;
    Load();
    Frame();
    EXPECT_FLOAT_EQ(controller->iPadOne, 1);
    // The scale is 0.4 divided by height over width, here 768/1024, which gives about 0.533.
    EXPECT_NEAR(world.Find("mainGroup")->transform->localScale.x, 0.4f / 0.75f, 1e-5f);
    // The logo and the start button as large as on a phone, for the smaller title of a tablet.
    EXPECT_NEAR(world.Find("mainGroup/title")->transform->localScale.x, 0.7f, 1e-5f);
    EXPECT_NEAR(world.Find("mainGroup/button parent")->transform->localScale.x, 0.015f, 1e-6f);
    EXPECT_FLOAT_EQ(Button()->localPosition.y, -200);
    Vector3 loading = world.Find("mainGroup/button parent/loadingText", true)->transform->localPosition;
    EXPECT_FLOAT_EQ(loading.x, 10);
    EXPECT_FLOAT_EQ(loading.y, -258);
    Vector3 bottom = world.Find("bottom")->transform->position();
    EXPECT_NEAR(bottom.y, -3.8f, 1e-5f);
    EXPECT_NEAR(bottom.x, 0, 1e-5f);
}

TEST_F(TitleTest, ThePhoneLayout) {
    Load();
    Frame();
    EXPECT_FLOAT_EQ(controller->iPadOne, 0);
    // The same rule as on a tablet with 720/1280, giving about 0.711. The title, button parent and
    // button position below have the same values in both layouts.
    EXPECT_NEAR(world.Find("mainGroup")->transform->localScale.x, 0.4f / 0.5625f, 1e-5f);
    EXPECT_NEAR(world.Find("mainGroup/title")->transform->localScale.x, 0.7f, 1e-5f);
    EXPECT_NEAR(world.Find("mainGroup/button parent")->transform->localScale.x, 0.015f, 1e-6f);
    EXPECT_FLOAT_EQ(Button()->localPosition.y, -200);
}

TEST_F(TitleTest, EnglishTakesTheEnglishSongWordsAndCredits) {
    Translation::language = "en";
    Load();
    Frame();
    EXPECT_FALSE(Active("german"));
    EXPECT_TRUE(Active("english"));
    EXPECT_EQ(world.Find("mainGroup/subTitle")->GetComponent<TextView>()->text, "a cat in a box");
    EXPECT_EQ(world.Find("mainGroup/button parent/loadingText", true)->GetComponent<TextView>()->text, "loading...");
    EXPECT_EQ(controller->GetComponent<AudioSource>()->clip, controller->englishSong);
    // Needed beside the comparison above, which would also hold if both clips were null.
    EXPECT_NE(controller->englishSong, nullptr);
    // These objects sit on pages still hidden after the first frame, so the search has to include
    // inactive ones.
    for (const char* path : {"vendrix/commissionedBy", "vendrix/supportedBy", "olvan/olvan", "olvan/initiative"})
        EXPECT_EQ(world.Find(path, true)->GetComponent<SpriteRenderer>()->sprite, controller->enOlvan) << path;
}

TEST_F(TitleTest, GermanKeepsTheGermanVersion) {
    Load();
    Frame();
    EXPECT_TRUE(Active("german"));
    EXPECT_FALSE(Active("english"));
    EXPECT_EQ(world.Find("mainGroup/subTitle")->GetComponent<TextView>()->text, "eine Katze im Karton");
    EXPECT_EQ(world.Find("olvan/olvan", true)->GetComponent<SpriteRenderer>()->sprite, nullptr);
}

TEST_F(TitleTest, AKaraokeWordWaitsPopsSettlesAndFades) {
    Load();
    Frame();
    GameObject* word = world.Find("german/Haus");
    KaraokeBit* bit = word->GetComponent<KaraokeBit>();
    Transform* t = word->transform;
    EXPECT_NEAR(bit->startAt, 1.92f, 1e-5f);
    EXPECT_FLOAT_EQ(bit->rotation, 10);
    // The difference is taken as a signed angle that wraps at 360 degrees. The word starts with a
    // random-looking tilt of -5 to 4 degrees around its final 10, with a little room for rounding.
    float tilt = Mathf::DeltaAngle(10, t->localEulerAngles().z);
    EXPECT_GE(tilt, -5.01f);
    EXPECT_LE(tilt, 4.01f);
    EXPECT_NEAR(bit->origPos.y, 2, 1e-5f);
    // 0.1 down along its own tilted up axis.
    Vector3 moved = t->localPosition - bit->origPos;
    EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y), 0.1f, 1e-4f);
    // With a total tilt of at most about 14 degrees, the downward part is at least 0.1 * cos(14°),
    // about 0.097, so -0.09 leaves some margin.
    EXPECT_LT(moved.y, -0.09f);
    // A frame adds 1/60 s, so the last check comes at 1.917 s at most, still short of the word's
    // start at 1.92.
    while (bit->time < 1.9f) {
        Frame();
        ASSERT_FLOAT_EQ(t->localScale.x, 0);
    }
    Frames(10);
    EXPECT_GT(t->localScale.x, 0.5f);  // popping
    float alphaBefore = bit->sr->color.a;
    EXPECT_FLOAT_EQ(alphaBefore, 1);
    // Two more seconds take the word well past its pop, back to its resting place and angle, and
    // far enough into the fade.
    Frames(120);
    EXPECT_NEAR(t->localPosition.y, 2, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, 10), 0, 0.1f);
    EXPECT_LT(bit->sr->color.a, 0.5f);  // fading since a second after its start
}

TEST_F(TitleTest, AWordSetInTypeFadesItsTextAndKeepsItsInk) {
    Load();
    Frame();
    KaraokeBit* bit = world.Find("lyrics in type/Katze")->GetComponent<KaraokeBit>();
    ASSERT_TRUE(bit->text);
    EXPECT_FALSE(bit->sr);
    Frames(150);  // past a second after its start
    TextView* word = bit->text;
    EXPECT_LT(word->color.a, 0.5f);
    // Only the alpha may change in the fade; the red part must still be the one set for the text.
    EXPECT_NEAR(word->color.r, 0x3b / 255.0f, 1e-3f);
}

TEST(TitleFirst, ThePlayerStartsInTheTitleAndTheMainSceneToolsInTheMainScene) {
    GameHooks hooks = PimzelGameHooks();
    EXPECT_EQ(hooks.firstScene, "scenes/title");
    // Must be set, as it is called for each case below.
    ASSERT_TRUE(hooks.firstSceneFor);
    struct Case {
        std::vector<std::string> args;
        std::string scene;  // empty: the first scene
    } cases[] = {
        {{}, ""},
        {{"--lang", "de"}, ""},
        {{"--phase", "boxBigHello"}, "scenes/main"},
        {{"--export-texts", "/tmp/texts.csv"}, "scenes/main"},
        {{"--check-translations"}, "scenes/main"},
    };
    for (const Case& c : cases) EXPECT_EQ(hooks.firstSceneFor(ParseOptions(c.args)), c.scene) << testing::PrintToString(c.args);
}

// The shipped title, both languages: while its words pop and settle, two neighbours in
// a line keep about a space between them, so "shadow" and "and" never read as one word.
TEST_F(TitleTest, TheSongsWordsNeverRunTogether) {
    for (const char* language : {"de", "en"}) {
        // SetUp resets the statics only once, so the second language needs its own reset.
        Statics::ResetAll();
        Translation::language = language;
        SceneManager::SwitchTo(std::string(PIMZEL_SOURCE_DIR) + "/content/scenes/title.json");
        controller = world.FindObjectOfType<StartController>(true);
        ASSERT_NE(controller, nullptr);
        // Comparing with a std::string compares the letters; two char pointers would compare
        // addresses.
        GameObject* set = language == std::string("de") ? controller->germanKaraoke.get() : controller->englishKaraoke.get();
        ASSERT_NE(set, nullptr);
        int touching = 0, shown = 0;
        // Covers up to 32 seconds of song, and stops after the frame that brings the fifth failure
        // to keep the output short.
        for (int frame = 0; frame < 60 * 32 && touching < 5; ++frame) {
            Frame();
            std::map<std::string, std::vector<GameObject*>> lines;
            for (Transform* t : set->transform->children()) {
                GameObject* w = t->gameObject();
                auto* text = w->GetComponent<TextView>();
                // Words that have barely popped in or have nearly faded out cannot be read, so
                // they do not count as neighbours.
                if (w->transform->localScale.x <= 0.05f || (text && text->color.a < 0.2f)) continue;
                // The part of the name before the first dot is the line: a word named "1.1 ..."
                // goes into line "1".
                lines[w->name.substr(0, w->name.find('.'))].push_back(w);
            }
            for (auto& [line, words] : lines) {
                // Neighbours are found by position, so the order of the children in the scene does
                // not matter.
                std::sort(words.begin(), words.end(), [](GameObject* a, GameObject* b) {
                    return a->transform->localPosition.x < b->transform->localPosition.x;
                });
                for (size_t i = 0; i + 1 < words.size(); ++i, ++shown) {
                    GameObject *a = words[i], *b = words[i + 1];
                    auto *ta = a->GetComponent<TextView>(), *tb = b->GetComponent<TextView>();
                    ASSERT_TRUE(ta && tb) << a->name << " " << b->name;
                    float sa = a->transform->localScale.x, sb = b->transform->localScale.x;
                    // The position is the word's centre, so half the scaled width reaches its
                    // edge: centre 0, width 2 and scale 0.5 put the right edge at 0.5.
                    float aRight = a->transform->localPosition.x + 0.5f * ta->preferredWidth() * sa;
                    float bLeft = b->transform->localPosition.x - 0.5f * tb->preferredWidth() * sb;
                    // Read as two words: at least about a space between them (a quarter em).
                    if (bLeft - aRight < 0.25f * ta->fontSize * std::max(sa, sb)) {
                        ++touching;
                        ADD_FAILURE() << language << ": \"" << a->name << "\" touches \"" << b->name << "\" at frame " << frame;
                    }
                }
            }
        }
        // Without this the test would pass if no two words were ever visible together. The count
        // is of pairs per frame.
        EXPECT_GT(shown, 100) << language << ": the words were never seen side by side";
        world.Clear();
    }
}

// The shipped title waits with its song going round: at the end it begins again and the
// first line's words pop in again with it.
TEST_F(TitleTest, TheSongLoopsWhileTheTitleWaitsAndItsWordsComeAgain) {
    Translation::language = "en";
    SceneManager::SwitchTo(std::string(PIMZEL_SOURCE_DIR) + "/content/scenes/title.json");
    controller = world.FindObjectOfType<StartController>(true);
    ASSERT_NE(controller, nullptr);
    Frame();  // the English song is chosen at start
    AudioSource* song = controller->GetComponent<AudioSource>();
    ASSERT_TRUE(song && song->clip);
    EXPECT_EQ(song->clip, controller->englishSong);
    GameObject* first = nullptr;
    for (Transform* t : controller->englishKaraoke->transform->children())
        if (t->gameObject()->name.rfind("1.1 ", 0) == 0) first = t->gameObject();
    ASSERT_NE(first, nullptr);
    KaraokeBit* bit = first->GetComponent<KaraokeBit>();
    const float length = song->clip->length();
    // Long enough for one full round plus the word's start and 0.8 s, before its fade begins a
    // second after the start. With a 30 s song and a start at 1 s that is 31.8 * 60 = 1908 frames.
    int frames = int((length + bit->startAt + 0.8f) * 60);  // popped, not yet fading
    float previous = 0;
    bool wrapped = false;
    for (int i = 0; i < frames; ++i) {
        Frame();
        // Only a fall of more than a second counts as a new round, so a small step back in the
        // playing position does not. The comparison must come before the previous time is
        // overwritten.
        wrapped = wrapped || song->time() + 1 < previous;
        previous = song->time();
    }
    EXPECT_TRUE(song->isPlaying()) << "the song goes on after its end";
    EXPECT_TRUE(wrapped);
    EXPECT_GT(first->transform->localScale.x, 0.5f) << "the first word popped in again";
    // By now the first showing would have faded, so a visible alpha means the fade was undone for
    // the second round.
    EXPECT_GT(first->GetComponent<TextView>()->color.a, 0.5f);
}
