#pragma once
// The mirror's close-up: the device's camera becomes the mirror's picture, the cat
// steps into the mirror beside the player, and the photo button counts down three
// seconds and photographs the mirror for the share sheet. While the cat wears the
// elf hat and there is no elf photo yet, that one photo is kept as "elf.png" in the
// data folder instead: it then sticks on the mirror, the cat can eat it, and it can
// be hung up in the elf's frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/platform/camera/camera_device.hpp"
#include "engine/platform/png.hpp"
#include "frame/partners/early_start_partner.hpp"

class CatPartner;
class Nurse;
class SpriteRenderer;
class ThingScript;
class WebCamTexture;
struct Sprite;

class SpiegelScript : public EarlyStartPartner {
public:
    SpiegelScript();
    ~SpiegelScript() override;

    // ---- set in the scene
    // The surface that shows the camera picture: a square sprite in its own XY plane, ten
    // units across at scale 1, whose width follows its x-scale and height its y-scale
    // (the z-scale stays 1).
    Ref<SpriteRenderer> mirror;
    Ref<SpriteRenderer> mirrorBlende;
    Ref<ThingScript> photoBtn, switchCameraBtn;
    Ref<Transform> c1, c2, c3;
    Ref<SpriteRenderer> flash;
    std::vector<Ref<SpriteRenderer>> ausblendeGelump;
    Ref<GameObject> linkPic;
    Ref<GameObject> iPadFrame;
    Ref<SpriteRenderer> elfPhoto, elfMiniPhoto, elfOnMirrorPhoto;
    Ref<Transform> photoPreview;
    float standardScale = 1.12f;
    bool isImageMirrored = true;
    bool isBackImageRotated = true;

    // ---- state
    float blendeF = 1;
    bool imageReady = false;
    std::vector<CameraDevice> devices;
    bool hasDevices = false;  // the camera list has been read (it may be empty)
    float photoBtnScale = 1, switchBtnScale = 1;
    int atCountDown = -1;
    Ref<CatPartner> cat;
    bool catShown = false;
    bool hasGoodByed = false;
    bool photosAreElf = false;
    std::string elfFilePath;
    float fuckingAndroidTimerBecauseItIsNotCapableOfGivingMeTheSimplestFuckingInformation = 0;
    Ref<Nurse> nurse;
    bool didStart = false;
    int photosTaken = 0;  // this opening's photos, shared or kept

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The frame controller's early start: the stored elf photo shows from the start.
    void ForcedAwake() override;

    void PlaceTheElf();
    void PresentLeCat();
    void PutBackLeCat();
    void SetSelfieCam();
    void LateStart();
    void CheckOrientation();
    void MakePhoto();

    // The camera picture, made on the first frame (null before).
    WebCamTexture* webCamTex() const { return webCamTex_.get(); }
    // The rectangle a photo reads: 1.25 times as wide as high, the screen's height (75 %
    // of it on a tablet), centred. Writes its lower left corner in framebuffer pixels.
    static void PhotoRect(int screenWidth, int screenHeight, int iPadOne, int& x, int& y, int& w, int& h);
    // The w × h rectangle of `frame` (top row first) centred on it; pixels outside are black.
    static Image CropCentred(const Image& frame, int w, int h);
    // The stored elf photo, read and decoded within its limits (DataLimits::kPhotoBytes,
    // kPhotoMaxSide); nothing, with the reason in `why`, when it is no such picture.
    static std::optional<Image> ReadElfPhoto(std::string& why);

private:
    std::unique_ptr<WebCamTexture> webCamTex_;
    std::shared_ptr<Sprite> cameraSprite_;  // the live picture as the mirror's sprite
    std::shared_ptr<Sprite> elfSprite_;     // the stored elf photo
    bool photoRunning_ = false;
    std::vector<Ref<SpriteRenderer>> hiddenPhone_;  // the phone's renderers a shot turned off
    Ref<GameObject> hiddenPhoneGroup_;                // the phone button's group a shot hid

    void FollowCameraPicture();
    void ShowOnly(Transform* digit);
    void FinishPhoto(const Image& frame, bool isElf);
    void SetIPadFrameOrder(int order);
    static void EnsureStandInPicture();
};
