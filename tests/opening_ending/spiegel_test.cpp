// The mirror's close-up: its camera picture (the stand-in camera here: tests never
// open a real one), the countdown and the photo read from the drawn frame, the one
// elf photo kept in the data folder instead of shared, the camera switch and the
// picture's orientation, and the stored elf photo shown in its places at start.
#include <filesystem>
#include <fstream>

#include "../frame/drag_fixture.hpp"
#include "../support/hostile_files.hpp"
#include "../support/temp_folder.hpp"
#include "engine/platform/camera/camera_device.hpp"
#include "engine/platform/camera/web_cam_texture.hpp"
#include "engine/platform/data_limits.hpp"
#include "engine/platform/png.hpp"
#include "engine/platform/share/share_sheet.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/screenshot_request.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "opening_ending/elf_photo_detail_script.hpp"
#include "opening_ending/photo_share.hpp"
#include "opening_ending/spiegel_script.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"

namespace fs = std::filesystem;

namespace {
// A drawn frame whose pixel (x, y) tells where it came from: red = x, green = y (mod 256).
Image PatternFrame(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x % 256);
            p[1] = uint8_t(y % 256);
            p[2] = 7;
            p[3] = 255;
        }
    return img;
}

int CountLogLines(const std::string& part) {
    int n = 0;
    for (const Log::Line& l : Log::Captured())
        if (l.message.find(part) != std::string::npos) ++n;
    return n;
}
}  // namespace

class SpiegelTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        data = std::make_unique<TempFolder>("mirror");
        Storage::SetDataPath(data->string());
        ShareSheet::SetFolderForTests((data->path() / "shared").string());
        ShareSheet::ClearShared();
        DeviceCameras::UseStandInOnly(true);
        DeviceCameras::ResetFailures();
    }
    void TearDown() override {
        ShareSheet::SetFolderForTests("");
        ShareSheet::ClearShared();
        DragTest::TearDown();
    }
    // A frame as the game runs it: a photo waiting for the drawn frame gets one.
    void Step(const std::vector<std::pair<char, Vector2>>& events = {}) {
        Frame(events);
        if (HasFrameCaptureRequests()) DeliverFrameCapture(PatternFrame(1280, 720));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void OpenMirror(int settleFrames = 60) {
        Load("mirror/room.json");
        Frames(2);
        nurse->ShowDetail(Thing("room/wall a/mirror"), 1, true);
        Step();
        view = nurse->activeDetail;
        ASSERT_NE(view, nullptr);
        mirror = view->GetComponent<SpiegelScript>();
        ASSERT_NE(mirror, nullptr);
        Steps(settleFrames);
    }
    // Presses and lets go of a button of the view; the frame of the release is the last one.
    void Press(ThingScript* button) {
        ASSERT_NE(button, nullptr);
        Vector2 at = At(button->gameObject());
        Step({{'d', at}});
        Step({{'u', at}});
    }
    GameObject* Digit(const char* name) {
        return name == std::string("c1") ? mirror->c1->gameObject()
               : name == std::string("c2") ? mirror->c2->gameObject()
                                            : mirror->c3->gameObject();
    }
    std::string ShownDigit() {
        std::string shown;
        for (const char* d : {"c1", "c2", "c3"})
            if (Digit(d)->activeSelf()) shown += d;
        return shown;
    }
    size_t SharedFiles() const {
        fs::path dir = data->path() / "shared";
        if (!fs::exists(dir)) return 0;
        return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    void WriteElfFile(const std::string& bytes) {
        std::ofstream(data->path() / "elf.png", std::ios::binary) << bytes;
    }

    std::unique_ptr<TempFolder> data;
    Ref<SpiegelScript> mirror;
};

TEST_F(SpiegelTest, TheStandInCameraMakesTheMirrorReadyAndTheCoverFades) {
    OpenMirror();
    ASSERT_NE(mirror->webCamTex(), nullptr);
    EXPECT_TRUE(mirror->imageReady);
    EXPECT_EQ(mirror->webCamTex()->deviceName, DeviceCameras::kStandInName);
    EXPECT_TRUE(mirror->mirror->enabled());
    EXPECT_GT(mirror->webCamTex()->width(), 100);
    EXPECT_FLOAT_EQ(mirror->blendeF, 0);
    EXPECT_FLOAT_EQ(mirror->mirrorBlende->color.a, 0);
    // The picture keeps the camera's shape at the standard size.
    const Vector3 s = mirror->mirror->transform()->localScale;
    EXPECT_NEAR(std::fabs(s.y), 1.12f, 1e-4f);
    EXPECT_NEAR(std::fabs(s.x) / std::fabs(s.y),
                float(mirror->webCamTex()->width()) / float(mirror->webCamTex()->height()), 1e-4f);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "MIRROR", "set cam " + std::string(DeviceCameras::kStandInName)));
}

TEST_F(SpiegelTest, TheCountdownShowsThreeTwoOneWithBeepsAndShootsAtThreeSeconds) {
    OpenMirror();
    Press(mirror->photoBtn.get());
    // The release frame is countdown frame 0.
    EXPECT_EQ(mirror->atCountDown, 1);
    EXPECT_EQ(ShownDigit(), "c3");
    EXPECT_EQ(CountLogLines("sound: beep"), 1);
    struct Moment {
        int frame;
        const char* digit;
        int beeps;
    };
    for (Moment m : {Moment{59, "c3", 1}, Moment{60, "c2", 2}, Moment{119, "c2", 2}, Moment{120, "c1", 3},
                     Moment{179, "c1", 3}}) {
        while (mirror->atCountDown <= m.frame) Step();
        EXPECT_EQ(ShownDigit(), m.digit) << "at " << m.frame;
        EXPECT_EQ(CountLogLines("sound: beep"), m.beeps) << "at " << m.frame;
    }
    EXPECT_EQ(mirror->photosTaken, 0);
    EXPECT_TRUE(ShareSheet::Shared().empty());
    Step();  // frame 180: the shot
    EXPECT_EQ(ShownDigit(), "");
    EXPECT_EQ(mirror->photosTaken, 1);
    ASSERT_EQ(ShareSheet::Shared().size(), 1u);
    EXPECT_EQ(ShareSheet::Shared()[0], "pimzel.png");
    EXPECT_TRUE(fs::exists(data->path() / "shared" / "pimzel.png"));
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "FRAME", "sound: shutter_def"));
    EXPECT_FLOAT_EQ(mirror->flash->color.a, 1);  // the flash, fading from here
    Step();
    EXPECT_LT(mirror->flash->color.a, 1);
    // The desktop bubble says where the photo went.
    ASSERT_FALSE(phone->messages.empty());
    EXPECT_EQ(phone->messages.back(), PhotoShare::kInPicturesFolder);
}

TEST_F(SpiegelTest, APressDuringTheCountdownStartsItAgain) {
    OpenMirror();
    Press(mirror->photoBtn.get());
    Steps(100);
    Press(mirror->photoBtn.get());
    EXPECT_EQ(mirror->atCountDown, 1);
    EXPECT_EQ(ShownDigit(), "c3");
    Steps(200);
    EXPECT_EQ(mirror->photosTaken, 1);
}

TEST_F(SpiegelTest, ThePhotoHidesTheButtonsAndShowsTheBadgeOnlyWhileTheFrameIsDrawn) {
    OpenMirror();
    Press(mirror->photoBtn.get());
    while (mirror->atCountDown < 180) Step();
    // The shot's frame, before it is drawn: the buttons are off, the badge is on.
    Frame();
    ASSERT_TRUE(HasFrameCaptureRequests());
    for (auto& sr : mirror->ausblendeGelump) EXPECT_FALSE(sr->enabled());
    EXPECT_TRUE(mirror->linkPic->activeSelf());
    DeliverFrameCapture(PatternFrame(1280, 720));
    for (auto& sr : mirror->ausblendeGelump) EXPECT_TRUE(sr->enabled());
    EXPECT_FALSE(mirror->linkPic->activeSelf());
    EXPECT_TRUE(Log::Has(Log::Level::Info, "MIRROR", "click 900 720 640 360"));
}

// The photo is the centred rectangle of the drawn frame, 1.25 times as wide as high; on a
// tablet 75 % of the screen's height.
struct RectCase {
    int width, height, iPadOne;
    int x, y, w, h;
};
class SpiegelRect : public ::testing::TestWithParam<RectCase> {};
TEST_P(SpiegelRect, CentredAndSized) {
    const RectCase c = GetParam();
    int x = 0, y = 0, w = 0, h = 0;
    SpiegelScript::PhotoRect(c.width, c.height, c.iPadOne, x, y, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(x + w / 2, c.width / 2);  // centred
}
INSTANTIATE_TEST_SUITE_P(Screens, SpiegelRect,
                         ::testing::Values(RectCase{1280, 720, 0, 190, 0, 900, 720},     // phone
                                           RectCase{1560, 720, 0, 330, 0, 900, 720},     // tall phone
                                           RectCase{1024, 768, 1, 152, 96, 720, 576},    // tablet: 75 % high
                                           RectCase{2048, 1536, 1, 304, 192, 1440, 1152},
                                           RectCase{801, 601, 0, 25, 0, 751, 601}));     // odd sizes round down

TEST(SpiegelCrop, TakesTheCentreOfTheFrameAndPadsWhatLiesOutside) {
    const Image frame = PatternFrame(1024, 768);
    const Image photo = SpiegelScript::CropCentred(frame, 720, 576);
    ASSERT_EQ(photo.width, 720);
    ASSERT_EQ(photo.height, 576);
    // The photo's corner is the frame's pixel (152, 96).
    EXPECT_EQ(photo.rgba[0], 152);
    EXPECT_EQ(photo.rgba[1], 96);
    // Wider than the frame: the columns beyond its edges are black, never read past it.
    const Image wide = SpiegelScript::CropCentred(PatternFrame(100, 80), 120, 80);
    EXPECT_EQ(wide.rgba[0], 0);
    EXPECT_EQ(wide.rgba[3], 255);
    EXPECT_EQ(wide.rgba[size_t(10) * 4], 0);  // frame column 0 lands at photo column 10
}

// The one elf photo: worn elf hat, no elf.png yet, the photo neither hung nor eaten. It
// is stored and not shared; every other photo is shared and nothing is stored.
struct ElfCase {
    const char* name;
    bool wearsElf;
    bool fileExists;
    bool hangs;
    bool eaten;
    bool stored;
};
class SpiegelElfPhoto : public SpiegelTest, public ::testing::WithParamInterface<ElfCase> {};
TEST_P(SpiegelElfPhoto, StoredOrShared) {
    const ElfCase c = GetParam();
    const std::string earlier = Png::Encode(PatternFrame(4, 5));
    if (c.fileExists) WriteElfFile(earlier);
    OpenMirror();
    if (c.wearsElf) Progress::accessoires = {"krone", "elf"};
    Progress::elfPhotoHangs = c.hangs;
    if (c.eaten) Progress::inventory = {"elfphoto"};
    Press(mirror->photoBtn.get());
    Steps(185);
    ASSERT_EQ(mirror->photosTaken, 1);
    std::string bytes, why;
    const bool haveFile = Storage::ReadExisting("elf.png", bytes, why, DataLimits::kPhotoBytes) == Storage::ReadStatus::Read;
    if (c.stored) {
        ASSERT_TRUE(haveFile);
        std::optional<Image> img = Png::Decode(bytes);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 900);
        EXPECT_EQ(img->height, 720);
        EXPECT_TRUE(ShareSheet::Shared().empty());
        EXPECT_EQ(SharedFiles(), 0u);
        // From now on the photo shows in its places, on the mirror first.
        EXPECT_TRUE(mirror->photosAreElf);
        EXPECT_TRUE(mirror->elfOnMirrorPhoto->gameObject()->activeSelf());
        EXPECT_TRUE(Log::Has(Log::Level::Info, "MIRROR", "elf gefunden"));
    } else {
        EXPECT_EQ(haveFile, c.fileExists);
        if (c.fileExists) {
            EXPECT_EQ(bytes, earlier);  // an earlier elf photo stays as it was
        }
        ASSERT_EQ(ShareSheet::Shared().size(), 1u);
        EXPECT_EQ(ShareSheet::Shared()[0], "pimzel.png");
        EXPECT_EQ(SharedFiles(), 1u);
    }
}
INSTANTIATE_TEST_SUITE_P(Conditions, SpiegelElfPhoto,
                         ::testing::Values(ElfCase{"elfFirstPhoto", true, false, false, false, true},
                                           ElfCase{"noElfHat", false, false, false, false, false},
                                           ElfCase{"elfPhotoExists", true, true, false, false, false},
                                           ElfCase{"elfPhotoHangs", true, false, true, false, false},
                                           ElfCase{"elfPhotoEaten", true, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpiegelTest, TwoCamerasAlternateAndOneRestartsTheSame) {
    OpenMirror();
    // Two cameras: the switch goes to the second and back to the first. The names are
    // not there on this machine, so the picture itself comes from the stand-in.
    mirror->devices = {{"front cam", true}, {"back cam", false}};
    mirror->webCamTex()->deviceName = "front cam";
    Press(mirror->switchCameraBtn.get());
    EXPECT_EQ(mirror->webCamTex()->deviceName, "back cam");
    EXPECT_TRUE(mirror->webCamTex()->isPlaying());
    Press(mirror->switchCameraBtn.get());
    EXPECT_EQ(mirror->webCamTex()->deviceName, "front cam");
    EXPECT_EQ(CountLogLines("switch cam"), 2);
    // One camera: the same one again, started anew.
    mirror->devices = {{DeviceCameras::kStandInName, true}};
    mirror->webCamTex()->deviceName = DeviceCameras::kStandInName;
    Press(mirror->switchCameraBtn.get());
    EXPECT_EQ(mirror->webCamTex()->deviceName, DeviceCameras::kStandInName);
    EXPECT_TRUE(mirror->webCamTex()->isPlaying());
    EXPECT_EQ(CountLogLines("switch cam"), 3);
    // The button came back to its size.
    EXPECT_FLOAT_EQ(mirror->switchCameraBtn->transform()->localScale.x, mirror->switchBtnScale);
}

// The front camera's picture is mirror-inverted, the back camera's turned by 180°.
struct OrientationCase {
    const char* name;
    bool frontFacing;
    bool mirrored, rotated;  // the component's switches
    float signX, signY;
};
class SpiegelOrientation : public SpiegelTest, public ::testing::WithParamInterface<OrientationCase> {};
TEST_P(SpiegelOrientation, ScaleSigns) {
    const OrientationCase c = GetParam();
    OpenMirror();
    mirror->isImageMirrored = c.mirrored;
    mirror->isBackImageRotated = c.rotated;
    mirror->devices = {{"cam", c.frontFacing}};
    mirror->webCamTex()->deviceName = "cam";
    mirror->CheckOrientation();
    const Vector3 s = mirror->mirror->transform()->localScale;
    EXPECT_GT(s.x * c.signX, 0);
    EXPECT_GT(s.y * c.signY, 0);
    EXPECT_NEAR(std::fabs(s.y), 1.12f, 1e-4f);  // the size stays, only the signs change
}
INSTANTIATE_TEST_SUITE_P(Cameras, SpiegelOrientation,
                         ::testing::Values(OrientationCase{"frontMirrored", true, true, true, -1, 1},
                                           OrientationCase{"backTurned", false, true, true, -1, -1},
                                           OrientationCase{"frontAsIs", true, false, true, 1, 1},
                                           OrientationCase{"backAsIs", false, true, false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever stands as elf.png and is no picture within the limits: logged, the
// drawings stay, it goes aside (never written over), and the next elf photo takes
// its place. A link is replaced, never written through.
TEST_F(SpiegelTest, ABrokenElfPhotoIsSetAsideAndTheNextElfPhotoTakesItsPlace) {
    TempFolder outside("outside");
    const std::string outsidePicture = Png::Encode(PatternFrame(8, 8));
    std::string claim = Png::Encode(PatternFrame(1, 1));  // the header says 16384 x 16384
    for (int at : {16, 20})
        for (int i = 0; i < 4; ++i) claim[size_t(at + i)] = char((16384u >> (24 - 8 * i)) & 0xFF);
    static const char kGarbage[] = "\x89PNG garbage, not a picture \x00\x01\x02";
    std::vector<HostileFiles::Kind> kinds = {
        {"garbage", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(kGarbage, sizeof kGarbage - 1); },
         "not a PNG picture"},
        {"a huge picture's header", [claim](const fs::path& p) { std::ofstream(p, std::ios::binary) << claim; },
         "16384 x 16384 pixels"},
        {"a real picture over the size", [](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << Png::Encode(PatternFrame(DataLimits::kPhotoMaxSide + 1, 4));
         }, "pixels, more than"},
        {"a link to a picture elsewhere", [&](const fs::path& p) {
             std::ofstream(outside / "theirs.png", std::ios::binary) << outsidePicture;
             HostileFiles::LinkTo(p, outside / "theirs.png");
         }, "link"},
    };
    for (const HostileFiles::Kind& k : HostileFiles::InPlaceOfAFile(DataLimits::kPhotoBytes)) kinds.push_back(k);
    for (const HostileFiles::Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        k.plant(data->path() / "elf.png");
        Log::StartCapture();
        {
            HangGuard guard(30, std::string("the mirror with ") + k.name + " as elf.png");
            Load("mirror/room.json");
            Frames(2);  // the frame controller's early start places the elf photo
        }
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "MIRROR", k.why));
        EXPECT_TRUE(Storage::Present("elf.png.broken-1")) << "kept as it was";
        nurse->ShowDetail(Thing("room/wall a/mirror"), 1, true);
        Steps(60);
        mirror = nurse->activeDetail->GetComponent<SpiegelScript>();
        ASSERT_NE(mirror, nullptr);
        EXPECT_FALSE(mirror->photosAreElf);
        EXPECT_EQ(mirror->elfOnMirrorPhoto->sprite, Sprite::Get("house/elf_photo"));
        EXPECT_TRUE(mirror->imageReady);  // the mirror works as ever
        // The next photo with the elf hat is the elf photo.
        Progress::accessoires = {"elf"};
        Press(mirror->photoBtn.get());
        Steps(185);
        std::string bytes, why;
        ASSERT_EQ(Storage::ReadExisting("elf.png", bytes, why, DataLimits::kPhotoBytes), Storage::ReadStatus::Read) << why;
        std::optional<Image> img = Png::Decode(bytes);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 900);
        EXPECT_TRUE(mirror->photosAreElf);
        EXPECT_TRUE(ShareSheet::Shared().empty());
        if (fs::exists(outside / "theirs.png")) {
            EXPECT_EQ(HostileFiles::Slurp(outside / "theirs.png"), outsidePicture) << "never written through";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SpiegelTest, AStoredElfPhotoShowsFromTheStartAtThePlaceholdersSize) {
    WriteElfFile(Png::Encode(PatternFrame(200, 160)));
    Load("mirror/room.json");
    Frames(2);
    // The frame in the room shows it at once (the early start), sized like the drawing.
    auto* kitchen = world.Find("room/wall a/elf rahmen/elfPhotoInKitchen", true)->GetComponent<SpriteRenderer>();
    ASSERT_NE(kitchen->sprite, nullptr);
    EXPECT_EQ(kitchen->sprite->rect.width, 200);
    // Drawn at the placeholder's width in scene units, whatever either's pixels per unit.
    const float placeholderWidth = Sprite::Get("house/elf_photo")->size().x;
    EXPECT_NEAR(kitchen->transform()->localScale.x * kitchen->sprite->size().x, placeholderWidth, 1e-5f);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "MIRROR", "elf gefunden"));
    nurse->ShowDetail(Thing("room/wall a/mirror"), 1, true);
    Steps(5);
    auto* m = nurse->activeDetail->GetComponent<SpiegelScript>();
    EXPECT_TRUE(m->photosAreElf);
    EXPECT_TRUE(m->elfOnMirrorPhoto->gameObject()->activeSelf());
    EXPECT_TRUE(m->photoPreview->gameObject()->activeSelf());
}

TEST_F(SpiegelTest, AnEatenElfPhotoNoLongerSticksOnTheMirror) {
    WriteElfFile(Png::Encode(PatternFrame(20, 25)));
    Progress::inventory = {"elfphoto"};
    OpenMirror(5);
    EXPECT_TRUE(mirror->photosAreElf);
    EXPECT_FALSE(mirror->elfOnMirrorPhoto->gameObject()->activeSelf());
    EXPECT_FALSE(mirror->photoPreview->gameObject()->activeSelf());
}

TEST_F(SpiegelTest, LeavingDestroysTheDigitsAndFlashAndStopsTheCamera) {
    OpenMirror();
    Ref<GameObject> c1 = mirror->c1->gameObject(), flash = mirror->flash->gameObject();
    nurse->HideDetail();
    Steps(40);
    EXPECT_EQ(c1.get(), nullptr);
    EXPECT_EQ(flash.get(), nullptr);
    EXPECT_FALSE(Log::Has(Log::Level::Warning, "MIRROR"));
}

TEST_F(SpiegelTest, AViewReplacedWithoutLeavingTakesItsDigitsAndFlashAlong) {
    OpenMirror();
    Ref<GameObject> c3 = mirror->c3->gameObject(), flash = mirror->flash->gameObject();
    nurse->ShowDetail(Thing("room/wall a/mirror"), 1, true);  // a new copy in its place
    Steps(2);
    EXPECT_EQ(mirror.get(), nullptr);
    EXPECT_EQ(c3.get(), nullptr);
    EXPECT_EQ(flash.get(), nullptr);
    auto* fresh = nurse->activeDetail->GetComponent<SpiegelScript>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->c3.get(), nullptr);
}

TEST_F(SpiegelTest, TheElfFrameShowsThePhotoOnceItHangs) {
    Load("mirror/room.json");
    GameObject* detail = world.CreateObject("elf foto detail");
    GameObject* photo = world.CreateObject("photo", detail->transform);
    GameObject* frame = world.CreateObject("frame", detail->transform);
    GameObject* drawing = world.CreateObject("zeichnung >elfphoto", detail->transform);
    auto* drawingThing = drawing->AddComponent<ThingScript>();
    auto* script = detail->AddComponent<ElfPhotoDetailScript>();
    script->photo = photo->transform;
    script->frame = frame->transform;
    script->drawingThing = drawingThing;
    script->Awake();
    Step();
    EXPECT_FALSE(photo->activeSelf());
    EXPECT_FALSE(script->victory);
    Progress::elfPhotoHangs = true;
    Step();
    EXPECT_TRUE(script->victory);
    EXPECT_TRUE(photo->activeSelf());
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(drawingThing->state, 1);
}

TEST(SpiegelTexts, TheSharedPhotosBubbleHasItsEnglishRow) {
    Log::StartCapture();
    ASSERT_TRUE(Translation::LoadTable());
    Translation::language = "en";
    EXPECT_EQ(Translation::Translate(PhotoShare::kInPicturesFolder), "The photo is now in your Pictures folder.");
    Log::StopCapture();
    Statics::ResetAll();
}
