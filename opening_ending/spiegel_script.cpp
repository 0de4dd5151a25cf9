#include "opening_ending/spiegel_script.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/camera/web_cam_texture.hpp"
#include "engine/platform/data_limits.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/png.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/gl/texture.hpp"
#include "engine/render/screenshot_request.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "opening_ending/photo_share.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(SpiegelScript, ExecutionOrder::Default);

namespace {
constexpr const char* kElfFile = "elf.png";
constexpr const char* kStandInSprite = "mirror/stand_in";
constexpr float kSurfaceSide = 10;

// What --print-state tells of the mirror: the open view's, or the last one's.
struct MirrorReport {
    bool imageReady = false;
    std::string device;
    int atCountDown = -1;
    int photosTaken = 0;
};
MirrorReport report;

STATIC_RESET(SpiegelScript) { report = {}; }

const bool reportRegistered = [] {
    Statics::AddReport("SpiegelScript.imageReady", [](nlohmann::json& j) { j = report.imageReady; });
    Statics::AddReport("SpiegelScript.device", [](nlohmann::json& j) { j = report.device; });
    Statics::AddReport("SpiegelScript.atCountDown", [](nlohmann::json& j) { j = report.atCountDown; });
    Statics::AddReport("SpiegelScript.photosTaken", [](nlohmann::json& j) { j = report.photosTaken; });
    Statics::AddReport("SpiegelScript.elfPhotoPresent", [](nlohmann::json& j) { j = Storage::Exists(kElfFile); });
    return true;
}();

bool Pressed(const ThingScript* t, const char* phase) { return t && t->touchPhase == phase; }

// Top-first image rows (PNG, screen capture) into a texture's bottom-first rows.
std::shared_ptr<Texture> TextureOf(const Image& img) {
    std::vector<uint8_t> bottomUp(img.rgba.size());
    const size_t row = size_t(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(img.rgba.begin() + std::ptrdiff_t(size_t(y) * row), row,
                    bottomUp.begin() + std::ptrdiff_t(size_t(img.height - 1 - y) * row));
    return Texture::FromPixels(img.width, img.height, std::move(bottomUp));
}

void SetVisible(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

SpiegelScript::SpiegelScript() = default;

SpiegelScript::~SpiegelScript() = default;

void SpiegelScript::fields(FieldVisitor& f) {
    f("mirror", mirror);
    f("mirrorBlende", mirrorBlende);
    f("photoBtn", photoBtn);
    f("switchCameraBtn", switchCameraBtn);
    f("c1", c1);
    f("c2", c2);
    f("c3", c3);
    f("flash", flash);
    f("ausblendeGelump", ausblendeGelump);
    f("linkPic", linkPic);
    f("iPadFrame", iPadFrame);
    f("elfPhoto", elfPhoto);
    f("elfMiniPhoto", elfMiniPhoto);
    f("elfOnMirrorPhoto", elfOnMirrorPhoto);
    f("photoPreview", photoPreview);
    f("standardScale", standardScale);
    f("isImageMirrored", isImageMirrored);
    f("isBackImageRotated", isBackImageRotated);
    f.State("blendeF", blendeF);
    f.State("imageReady", imageReady);
    f.State("hasDevices", hasDevices);
    f.State("photoBtnScale", photoBtnScale);
    f.State("switchBtnScale", switchBtnScale);
    f.State("atCountDown", atCountDown);
    f.State("cat", cat);
    f.State("catShown", catShown);
    f.State("hasGoodByed", hasGoodByed);
    f.State("photosAreElf", photosAreElf);
    f.State("elfFilePath", elfFilePath);
    f.State("fuckingAndroidTimerBecauseItIsNotCapableOfGivingMeTheSimplestFuckingInformation",
            fuckingAndroidTimerBecauseItIsNotCapableOfGivingMeTheSimplestFuckingInformation);
    f.State("nurse", nurse);
    f.State("didStart", didStart);
    f.State("photosTaken", photosTaken);
}

void SpiegelScript::EnsureStandInPicture() {
    // The stand-in camera shows the room behind the player; the drawing is copied out of
    // its sprite once (it may sit on a shared atlas page).
    if (DeviceCameras::StandInPicture()) return;
    const Sprite* s = Sprite::Get(kStandInSprite);
    if (!s || !s->texture || s->rect.width < 1 || s->rect.height < 1) return;
    // A copy of its rectangle: the page itself keeps no pixels for it.
    DeviceCameras::SetStandInPicture(
        s->texture->CopyRegion(int(s->rect.x), int(s->rect.y), int(s->rect.width), int(s->rect.height)));
}

void SpiegelScript::ForcedAwake() {
    EnsureStandInPicture();
    PlaceTheElf();
}

void SpiegelScript::Awake() {
    EnsureStandInPicture();
    // 1. The frame controller; the cover starts closed; tablets see a larger picture.
    nurse = World::current().FindObjectOfType<Nurse>(true);
    blendeF = 1;
    standardScale += 0.32f * float(Nurse::iPadOne);

    // 2. The buttons: their scales, the photo button further right on wide screens, the
    //    switch above or below it.
    if (photoBtn) photoBtnScale = photoBtn->transform()->localScale.x;
    if (switchCameraBtn) switchBtnScale = switchCameraBtn->transform()->localScale.x;
    if (photoBtn) {
        Transform* t = photoBtn->transform();
        const float shift = 1.6f * float(Nurse::iPadOne + Nurse::iPhoneXOne);
        t->localPosition = t->localPosition + t->localRotation * Vector3{shift, 0, 0};
        if (switchCameraBtn) {
            Transform* s = switchCameraBtn->transform();
            s->localPosition = {t->localPosition.x, s->localPosition.y, 0};
        }
    }

    // 3. The flash and the digits leave the view's own hierarchy for the close-up group
    //    (centred on the screen, outside every mask); leaving the view destroys them.
    Transform* group = transform()->parent() ? transform()->parent() : transform();
    auto detach = [group](Transform* t, bool keepY) {
        if (!t) return;
        const Vector3 local = t->localPosition;
        t->SetParent(group, false);
        t->localPosition = {0, keepY ? local.y : 0, local.z};
        for (SpriteRenderer* sr : t->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
            sr->maskInteraction = MaskInteraction::None;
    };
    if (flash) detach(flash->transform(), false);
    detach(c1.get(), true);
    detach(c2.get(), true);
    detach(c3.get(), true);
    for (Transform* d : {c1.get(), c2.get(), c3.get()})
        if (d) SetVisible(d->gameObject(), false);

    // 4. The elf photo, the cat, the hidden surface, the link picture in its corner.
    PlaceTheElf();
    cat = Partners::Get<CatPartner>();
    if (mirror) mirror->SetEnabled(false);
    if (linkPic) {
        linkPic->transform->localPosition = {5.75f * standardScale, -4.6f * standardScale, 0};
        SetVisible(linkPic.get(), false);
    }
    if (mirrorBlende) mirrorBlende->color = {1, 1, 1, blendeF};
}

void SpiegelScript::OnDestroy() {
    if (webCamTex_) webCamTex_->Stop();
    // A view closed before its half second is up still sends the cat back.
    if (IsInvoking("PutBackLeCat")) {
        CancelInvoke("PutBackLeCat");
        PutBackLeCat();
    }
    // The digits and the flash live beside the view: a view replaced by another one
    // without being left takes them along.
    World& w = World::current();
    for (Transform* d : {c1.get(), c2.get(), c3.get()})
        if (d && !d->gameObject()->isDestroyed()) w.Destroy(d->gameObject());
    if (flash && !flash->gameObject()->isDestroyed()) w.Destroy(flash->gameObject());
    // A shot that never saw its frame drawn gives the phone back.
    for (auto& sr : hiddenPhone_)
        if (sr) sr->SetEnabled(true);
    if (hiddenPhoneGroup_) hiddenPhoneGroup_->SetActive(true);
    // The renderers keep plain sprite pointers: none may outlive the sprites owned here.
    for (SpriteRenderer* sr : {mirror.get(), elfPhoto.get(), elfMiniPhoto.get(), elfOnMirrorPhoto.get()})
        if (sr && (sr->sprite == cameraSprite_.get() || sr->sprite == elfSprite_.get())) sr->sprite = nullptr;
}

void SpiegelScript::LateStart() {
    if (!webCamTex_) webCamTex_ = std::make_unique<WebCamTexture>();
    SetSelfieCam();
    webCamTex_->requestedFPS = 60;
    webCamTex_->Play();
    FollowCameraPicture();
}

void SpiegelScript::FollowCameraPicture() {
    // The mirror's picture is the camera's texture as a sprite; the texture is replaced
    // when the camera's frame size changes, so the sprite follows it.
    if (!webCamTex_ || !mirror) return;
    std::shared_ptr<Texture> tex = webCamTex_->texture();
    if (!cameraSprite_) cameraSprite_ = Sprite::FromTexture(tex, "mirror camera");
    if (cameraSprite_->texture != tex || cameraSprite_->rect.width != float(webCamTex_->width()) ||
        cameraSprite_->rect.height != float(webCamTex_->height())) {
        cameraSprite_->texture = tex;
        cameraSprite_->rect = {0, 0, float(webCamTex_->width()), float(webCamTex_->height())};
    }
    // A square surface ten units across at scale 1, stretched by its scale to the picture's
    // shape, so the standard scale 1.12 makes the picture a little higher than the screen.
    mirror->sprite = cameraSprite_.get();
    mirror->drawMode = SpriteDrawMode::Sliced;
    mirror->size = {kSurfaceSide, kSurfaceSide};
    // The picture lies behind the cat, outside every mask: the frame drawn over it clips it.
    mirror->maskInteraction = MaskInteraction::None;
}

void SpiegelScript::SetSelfieCam() {
    devices = DeviceCameras::Devices();
    hasDevices = true;
    if (devices.empty() || !webCamTex_) return;
    webCamTex_->deviceName = devices.back().name;
    for (const CameraDevice& d : devices)
        if (d.isFrontFacing) {
            webCamTex_->deviceName = d.name;
            Log::Info("MIRROR", "set cam " + d.name);
            break;
        }
}

void SpiegelScript::CheckOrientation() {
    if (!mirror || !webCamTex_) return;
    Transform* t = mirror->transform();
    Vector3 s = t->localScale;
    s = {std::fabs(s.x), std::fabs(s.y), 1};
    t->localScale = s;
    // Android's cameras are mounted turned: the first one upright, the others upside down.
    if (Nurse::isAndroid) {
        const bool first = !devices.empty() && webCamTex_->deviceName == devices.front().name;
        t->localRotation = first ? Quaternion::identity() : Quaternion::Euler({0, 0, 180});
    }
    for (const CameraDevice& d : devices) {
        if (d.name != webCamTex_->deviceName) continue;
        if (d.isFrontFacing && isImageMirrored) t->localScale = {-s.x, s.y, 1};
        else if (!d.isFrontFacing && isBackImageRotated) t->localScale = {-s.x, -s.y, 1};
        break;
    }
}

void SpiegelScript::ShowOnly(Transform* digit) {
    for (Transform* d : {c1.get(), c2.get(), c3.get()})
        if (d) SetVisible(d->gameObject(), d == digit);
}

void SpiegelScript::Update() {
    if (!didStart) {
        didStart = true;
        LateStart();
        return;
    }
    const int t = Nurse::time;
    fuckingAndroidTimerBecauseItIsNotCapableOfGivingMeTheSimplestFuckingInformation += Time::deltaTime;
    if (webCamTex_) {
        webCamTex_->Update();
        FollowCameraPicture();
    }
    const int width = webCamTex_ ? webCamTex_->width() : 0;

    // 1. The view stands still: the picture comes, the cover fades, the cat steps in.
    if (!Nurse::isAnimatingMask) {
        if (width > 100 && hasDevices && !imageReady && webCamTex_) {
            imageReady = true;
            if (mirror) {
                mirror->SetEnabled(true);
                const float h = float(std::max(1, webCamTex_->height()));
                mirror->transform()->localScale = {standardScale * float(width) / h, standardScale, 1};
            }
            CheckOrientation();
        }
        const float timer = fuckingAndroidTimerBecauseItIsNotCapableOfGivingMeTheSimplestFuckingInformation;
        if (hasDevices && (!Nurse::isAndroid || timer < 5)) {
            Log::Debug("MIRROR", "decices " + std::to_string(devices.size()) + " " + std::to_string(timer));
            if (width < 100) SetSelfieCam();
            if ((webCamTex_ ? webCamTex_->width() : 0) < 100 && t % 60 == 0) {
                Log::Info("MIRROR", "try start again");
                if (webCamTex_) webCamTex_->Stop();
                LateStart();
            }
        }
        if (imageReady && blendeF > 0) {
            blendeF = std::max(0.0f, blendeF - 0.05f);
            if (mirrorBlende) mirrorBlende->color = {1, 1, 1, blendeF};
        }
        if (!catShown && !hasGoodByed) {
            catShown = true;
            PresentLeCat();
        }
    } else if (imageReady) {
        // 2. Opening or closing: the camera stops and the cover closes over the surface.
        if (webCamTex_ && webCamTex_->isPlaying()) webCamTex_->Stop();
        if (blendeF < 1) {
            blendeF = std::min(1.0f, blendeF + 0.1f);
            if (mirrorBlende) mirrorBlende->color = {mirrorBlende->color.r, mirrorBlende->color.g, mirrorBlende->color.b, blendeF};
            if (blendeF >= 1 && mirror) mirror->SetEnabled(false);
        }
    }

    // 3. Leaving the view.
    if (Nurse::detailLayer != 1 && !hasGoodByed) {
        catShown = false;
        hasGoodByed = true;
        World& w = World::current();
        for (Transform* d : {c1.get(), c2.get(), c3.get()})
            if (d) w.Destroy(d->gameObject());
        if (flash) w.Destroy(flash->gameObject());
        if (cat) cat->Hide();
        Invoke("PutBackLeCat", 0.5f, [this] { PutBackLeCat(); });
        if (photoPreview && (Progress::CheckInventory("elfphoto") || Progress::elfPhotoHangs))
            SetVisible(photoPreview->gameObject(), false);
    }

    // 4. The photo button starts the countdown when let go.
    if (photoBtn) {
        Transform* b = photoBtn->transform();
        if (Pressed(photoBtn.get(), "began")) b->localScale = Vector3{1, 1, 1} * (0.95f * photoBtnScale);
        if (Pressed(photoBtn.get(), "ended")) {
            b->localScale = Vector3{1, 1, 1} * photoBtnScale;
            atCountDown = 0;
        }
    }

    // 5. The flash fades.
    if (flash) flash->color = {1, 1, 1, Mathf::Lerp(flash->color.a, 0, 0.04f)};

    // 6. Three, two, one, a second each, then the shot.
    if (atCountDown >= 0) {
        if (atCountDown == 0) {
            Nurse::MakeSound("beep");
            ShowOnly(c3.get());
        } else if (atCountDown == 60) {
            Nurse::MakeSound("beep");
            ShowOnly(c2.get());
        } else if (atCountDown == 120) {
            Nurse::MakeSound("beep");
            ShowOnly(c1.get());
        } else if (atCountDown == 180) {
            ShowOnly(nullptr);
            MakePhoto();
        }
        atCountDown += 1;
    }

    // 7. The camera switch: the other camera, or the same one started again.
    if (switchCameraBtn) {
        Transform* b = switchCameraBtn->transform();
        if (Pressed(switchCameraBtn.get(), "began")) b->localScale = Vector3{1, 1, 1} * (0.9f * switchBtnScale);
        if (Pressed(switchCameraBtn.get(), "ended")) {
            b->localScale = Vector3{1, 1, 1} * switchBtnScale;
            Log::Info("MIRROR", "switch cam");
            if (webCamTex_) {
                webCamTex_->Stop();
                if (devices.size() > 1 && webCamTex_->deviceName == devices[0].name)
                    webCamTex_->deviceName = devices[1].name;
                else if (!devices.empty())
                    webCamTex_->deviceName = devices[0].name;
                CheckOrientation();
                webCamTex_->Play();
            }
        }
    }

    report.imageReady = imageReady;
    // The camera the picture really comes from: a refused or failed camera is
    // still the chosen one, but the stand-in shows.
    report.device.clear();
    if (webCamTex_)
        report.device = webCamTex_->playingDevice().empty() ? webCamTex_->deviceName : webCamTex_->playingDevice();
    report.atCountDown = atCountDown;
    report.photosTaken = photosTaken;
}

void SpiegelScript::SetIPadFrameOrder(int order) {
    if (!iPadFrame) return;
    for (SpriteRenderer* sr : iPadFrame->GetComponentsInChildren<SpriteRenderer>(true)) sr->sortingOrder = order;
}

void SpiegelScript::PresentLeCat() {
    if (cat) {
        cat->Show();
        cat->Center(true);
        cat->PutInMirror();
    }
    SetIPadFrameOrder(1);
}

void SpiegelScript::PutBackLeCat() {
    if (cat) {
        cat->ResetPosition(true);
        if (Nurse::catAlwaysThere) cat->Show();
    }
    SetIPadFrameOrder(-2);
}

void SpiegelScript::PhotoRect(int screenWidth, int screenHeight, int iPadOne, int& x, int& y, int& w, int& h) {
    h = int((1.0f - 0.25f * float(iPadOne)) * float(screenHeight));
    w = int(1.25f * float(h));
    x = screenWidth / 2 - w / 2;
    y = screenHeight / 2 - h / 2;
}

Image SpiegelScript::CropCentred(const Image& frame, int w, int h) {
    Image out;
    out.width = std::max(1, w);
    out.height = std::max(1, h);
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    const int x0 = frame.width / 2 - out.width / 2, y0 = frame.height / 2 - out.height / 2;
    for (int y = 0; y < out.height; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= frame.height) continue;
        for (int x = 0; x < out.width; ++x) {
            const int sx = x0 + x;
            if (sx < 0 || sx >= frame.width) continue;
            const size_t from = (size_t(sy) * size_t(frame.width) + size_t(sx)) * 4;
            if (from + 3 >= frame.rgba.size()) continue;
            std::copy_n(frame.rgba.begin() + std::ptrdiff_t(from), 4,
                        out.rgba.begin() + std::ptrdiff_t((size_t(y) * size_t(out.width) + size_t(x)) * 4));
        }
    }
    return out;
}

void SpiegelScript::MakePhoto() {
    if (photoRunning_) return;  // one shot at a time: the next waits for a new countdown
    photoRunning_ = true;
    // 1. Everything that must not be on the photo goes; the link picture comes.
    for (auto& sr : ausblendeGelump)
        if (sr) sr->SetEnabled(false);
    hiddenPhone_.clear();
    if (auto* phone = Partners::Get<PhonePartner>())
        for (SpriteRenderer* sr : phone->gameObject()->GetComponentsInChildren<SpriteRenderer>())
            if (sr->enabled()) {
                sr->SetEnabled(false);
                hiddenPhone_.push_back(sr);
            }
    // The phone button with its message bubble goes too (the bubble's text is no sprite).
    hiddenPhoneGroup_ = nullptr;
    if (auto* overlay = Partners::Get<PhoneOverlayPartner>())
        if (Transform* group = overlay->buttonGroup(); group && group->gameObject()->activeSelf()) {
            hiddenPhoneGroup_ = group->gameObject();
            group->gameObject()->SetActive(false);
        }
    if (linkPic) SetVisible(linkPic.get(), true);
    bool isElf = false;
    if (!Storage::Exists(kElfFile) && std::count(Progress::accessoires.begin(), Progress::accessoires.end(), "elf") > 0 &&
        !Progress::elfPhotoHangs && !Progress::CheckInventory("elfphoto")) {
        isElf = true;
        if (linkPic) SetVisible(linkPic.get(), false);
    }
    // 2. The rest once the frame is drawn.
    Ref<SpiegelScript> self = this;
    RequestFrameCapture([self, isElf](const Image& frame) {
        if (self) self->FinishPhoto(frame, isElf);
    });
}

void SpiegelScript::FinishPhoto(const Image& frame, bool isElf) {
    photoRunning_ = false;
    // 3. The centred rectangle of the drawn frame.
    int x = 0, y = 0, w = 0, h = 0;
    PhotoRect(frame.width, frame.height, Nurse::iPadOne, x, y, w, h);
    Log::Info("MIRROR", "click " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(frame.width / 2) +
                            " " + std::to_string(frame.height / 2));
    std::string png = Png::Encode(CropCentred(frame, w, h));

    // 4. The elf photo stays in the game; every other photo goes to the share sheet.
    if (isElf) {
        if (!Storage::AtomicReplace(kElfFile, png))
            Log::Warn("MIRROR", "could not store the elf photo " + Storage::PathOf(kElfFile));
    } else {
        PhotoShare::Share(png, "MIRROR");
    }
    photosTaken += 1;
    report.photosTaken = photosTaken;

    // 5. Everything back, the flash, the shutter, and the elf photo in its places.
    for (auto& sr : hiddenPhone_)
        if (sr) sr->SetEnabled(true);
    hiddenPhone_.clear();
    if (hiddenPhoneGroup_) hiddenPhoneGroup_->SetActive(true);
    hiddenPhoneGroup_ = nullptr;
    for (auto& sr : ausblendeGelump)
        if (sr) sr->SetEnabled(true);
    if (linkPic) SetVisible(linkPic.get(), false);
    if (flash) flash->color = Color::white();
    png.clear();
    Nurse::MakeSound("shutter_def");
    PlaceTheElf();
}

std::optional<Image> SpiegelScript::ReadElfPhoto(std::string& why) {
    std::string bytes;
    if (Storage::ReadExisting(kElfFile, bytes, why, DataLimits::kPhotoBytes) != Storage::ReadStatus::Read) {
        if (why.empty()) why = "not there";
        return std::nullopt;
    }
    return Png::DecodeWithin(bytes, DataLimits::kPhotoMaxSide, why);
}

void SpiegelScript::PlaceTheElf() {
    elfFilePath = Storage::PathOf(kElfFile);
    if (!elfMiniPhoto || !elfPhoto) return;
    // Anything at the name is looked at: what is no readable picture goes aside.
    if (!Storage::Present(kElfFile)) return;
    if (!photosAreElf) {
        Log::Info("MIRROR", "elf gefunden");
        std::string why;
        std::optional<Image> img = ReadElfPhoto(why);
        if (!img) {
            // A broken file keeps the drawn placeholders and goes out of the way, so
            // the next elf photo takes its place; the game goes on without the photo.
            const std::string aside = Storage::MoveAside(kElfFile);
            Log::Warn("MIRROR", elfFilePath + ": not a readable picture (" + why + "), the elf photo is left out" +
                                    (aside.empty() ? std::string() : "; kept as " + aside));
            return;
        }
        elfSprite_ = Sprite::FromTexture(TextureOf(*img), "elf photo");
        elfSprite_->pixelsPerUnit = 100;
        // Each place keeps its placeholder's width; the width is compared in scene units,
        // so a placeholder drawn at other pixels per unit than the photo keeps it too.
        const float newWidth = float(img->width) / elfSprite_->pixelsPerUnit;
        for (SpriteRenderer* sr : {elfMiniPhoto.get(), elfPhoto.get(), elfOnMirrorPhoto.get()}) {
            if (!sr) continue;
            const float oldWidth = sr->sprite ? sr->sprite->size().x : newWidth;
            sr->sprite = elfSprite_.get();
            Transform* t = sr->transform();
            const float k = oldWidth / newWidth;
            t->localScale = {t->localScale.x * k, t->localScale.y * k, 0};
        }
        photosAreElf = true;
    }
    // The photo sticks on the mirror until the cat eats it or it hangs in its frame.
    const bool onMirror = !Progress::CheckInventory("elfphoto") && !Progress::elfPhotoHangs;
    if (elfOnMirrorPhoto) SetVisible(elfOnMirrorPhoto->gameObject(), onMirror);
    if (photoPreview) SetVisible(photoPreview->gameObject(), onMirror);
}
