#pragma once
// The lucky cat up close is a small slot machine: its raised arm is the lever, three
// endless reels run behind the window on its coin, each with its own stop button. It
// works only while the magnets behind its belly lid were left solved; until then a pull
// only makes sparks and a buzz. Two lines win: 3 3 3 pops the poster out, the numbers
// the dice show make the rig hand out "mnbite", which solves the machine for good.
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/objects/component.hpp"

class Animation;
class AudioClip;
class AudioSource;
class SpriteRenderer;
class ThingScript;

class LuckyCatScript : public Component {
public:
    static constexpr int kReels = 3;

    Ref<ThingScript> arm;                 // the lever
    Ref<Animation> armAnim;               // "lucky_pull", "lucky_release"
    Ref<GameObject> armWobble;            // the part of the arm that wobbles
    std::vector<Ref<ThingScript>> wStopper;
    Color glowColor{1, 0.85f, 0.4f, 1};   // glow behind a spinning reel
    Color wColor{1, 0.93f, 0.78f, 1};     // a spinning reel's tint
    Color offColor{0.55f, 0.52f, 0.6f, 1};  // the look of a machine without power
    std::vector<Ref<SpriteRenderer>> wGlow;
    float wMargin = 1.9f;                 // symbol spacing on a reel
    std::vector<float> wTarget = std::vector<float>(kReels, 0.0f);
    std::vector<Ref<GameObject>> w;       // the reels; their children are the symbols
    Ref<SpriteRenderer> scrollBg;         // the window's background
    std::vector<bool> wTurning = std::vector<bool>(kReels, false);
    int turnTimer = 0;                    // frames since the last pull
    std::vector<Ref<GameObject>> winSegment;        // the second prize's symbols
    Ref<Animation> mnbiteRig;             // the parent of `mnbite`, found at start
    Ref<GameObject> victoryLine;
    Ref<GameObject> mnbite;
    std::vector<Ref<GameObject>> posterWinSegment;  // the first prize's symbols
    Ref<GameObject> poster;
    Ref<ThingScript> body;                // the belly lid, which opens the magnets
    Ref<Animation> funken;                // the sparks of a machine without power
    bool inFocus = false;
    bool waitedAnotherFuckingFrameForFocus = false;
    bool isOn = false;
    Ref<AudioSource> audioSource;         // created at start
    AudioClip* buzzSound = nullptr;
    AudioClip* gameSound = nullptr;       // the running reels, looped
    AudioClip* winSound = nullptr;
    // Drawn in this view only: the crossed-out eyes while the machine has no power.
    Ref<GameObject> deadEyes;
    // Symbols farther than this from the line lie wholly behind the figure round the
    // window; they are not drawn, so a long reel never shows beyond the figure.
    float windowReach = 2.0f;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The machine takes its power from the saved progress of the magnets.
    void Focus();

    // Where a reel stopped at local y `y` settles: the nearest symbol position, less 0.1.
    static float StopTarget(float y, float margin);
    // The reel symbol standing on the line now, or null.
    GameObject* SymbolOnLine(int reel) const;
    bool AnyReelSpins() const;

private:
    void PullLever();
    void EaseSound();
    void TurnReel(int i);
    void CheckPrizes();
    bool OnLine(const std::vector<Ref<GameObject>>& segment) const;
    bool PosterShows() const;
    void Tint(int reel, Color c);
};
