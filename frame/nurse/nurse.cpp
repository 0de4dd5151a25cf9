/*
 * Holds the groundwork of the frame controller: resetting its shared statics, reporting them by
 * name, listing its fields, and a few small helpers. The touch, device and close-up state is
 * static, so the reports read it directly, while the room angle and the open views belong to an
 * instance that must be looked up first. The device flags set by ClassifyDevice feed the cat
 * button helpers here and the close-up button rules. Opening and closing views changes
 * detailLayer, which the reports use to tell an open view from a leftover one.
 */
#include "frame/nurse/nurse.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/debugger.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/early_start_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/detail_info.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"

REGISTER_COMPONENT(Nurse, ExecutionOrder::FrameController);

// The developer switches are off in a fresh game; a test that turns one on
// leaves it to the next fresh start to turn off.
STATIC_RESET(FrameSwitches) { FrameSwitches::testingEnd = FrameSwitches::testingEnglish = false; }

// Puts the shared state back to its starting values, because statics outlive the scene that filled
// them. References to scene objects are dropped too, so a fresh start does not begin with things
// from the previous one. The poof scale returns to 1 rather than 0, matching its declaration.
STATIC_RESET(Nurse) {
    Nurse::touchPhase.clear();
    Nurse::touchPos = Nurse::touchPosOld = Nurse::touchStart = {};
    Nurse::touchPosRelative = {};
    Nurse::beingTap = Nurse::touchingEmpty = false;
    Nurse::beganTouchOnThingScript = nullptr;
    Nurse::time = 0;
    Nurse::screenF = Nurse::perspectiveF = 0;
    Nurse::screenSize = {};
    Nurse::iPadOne = Nurse::iPhoneXOne = Nurse::smallSizeOne = 0;
    Nurse::catAlwaysThere = Nurse::isAndroid = false;
    Nurse::detailLayer = 0;
    Nurse::isAnimatingMask = Nurse::actionsLocked = false;
    Nurse::sameFuckingCatHeadButStatic = nullptr;
    Nurse::audioSource = nullptr;
    Nurse::poofHere = {};
    Nurse::poofScale = 1;
}

namespace {
// The constant exists only so that its initialiser runs once at program start and registers the
// reports. Each lambda reads its value when it is called, not at registration. The v2 helper is
// captured by copy because it is a local that is gone once this initialiser returns.
const bool reportsRegistered = [] {
    auto v2 = [](Vector2 v) { return nlohmann::json{v.x, v.y}; };
    Statics::AddReport("Nurse.touchPhase", [](nlohmann::json& j) { j = Nurse::touchPhase; });
    Statics::AddReport("Nurse.touchPos", [v2](nlohmann::json& j) { j = v2(Nurse::touchPos); });
    Statics::AddReport("Nurse.touchStart", [v2](nlohmann::json& j) { j = v2(Nurse::touchStart); });
    Statics::AddReport("Nurse.touchPosRelative", [](nlohmann::json& j) {
        j = {Nurse::touchPosRelative.x, Nurse::touchPosRelative.y, Nurse::touchPosRelative.z};
    });
    Statics::AddReport("Nurse.beingTap", [](nlohmann::json& j) { j = Nurse::beingTap; });
    Statics::AddReport("Nurse.touchingEmpty", [](nlohmann::json& j) { j = Nurse::touchingEmpty; });
    Statics::AddReport("Nurse.beganTouchOnThingScript", [](nlohmann::json& j) {
        // The thing is reported by name, and as null when the touch began on none.
        if (Nurse::beganTouchOnThingScript) j = Nurse::beganTouchOnThingScript->name();
        else j = nullptr;
    });
    Statics::AddReport("Nurse.time", [](nlohmann::json& j) { j = Nurse::time; });
    Statics::AddReport("Nurse.detailLayer", [](nlohmann::json& j) { j = Nurse::detailLayer; });
    Statics::AddReport("Nurse.isAnimatingMask", [](nlohmann::json& j) { j = Nurse::isAnimatingMask; });
    Statics::AddReport("Nurse.actionsLocked", [](nlohmann::json& j) { j = Nurse::actionsLocked; });
    Statics::AddReport("Nurse.iPadOne", [](nlohmann::json& j) { j = Nurse::iPadOne; });
    Statics::AddReport("Nurse.iPhoneXOne", [](nlohmann::json& j) { j = Nurse::iPhoneXOne; });
    Statics::AddReport("Nurse.smallSizeOne", [](nlohmann::json& j) { j = Nurse::smallSizeOne; });
    Statics::AddReport("Nurse.catAlwaysThere", [](nlohmann::json& j) { j = Nurse::catAlwaysThere; });
    // What the layout was last fitted to.
    Statics::AddReport("Nurse.screenSize", [v2](nlohmann::json& j) { j = v2(Nurse::screenSize); });
    Statics::AddReport("Nurse.deviceClass", [](nlohmann::json& j) {
        // ClassifyDevice leaves exactly one of the three flags at 1, so "none" means that it has
        // not run since the last reset.
        j = Nurse::iPadOne ? "tablet" : Nurse::iPhoneXOne ? "tall phone" : Nurse::smallSizeOne ? "phone" : "none";
    });
    // The room's angle and target are instance state; report the scene's frame controller.
    Statics::AddReport("Nurse.roomAngle", [](nlohmann::json& j) {
        // Looked up on each call, so no pointer is kept across scene changes; without a controller
        // or a room the report is null.
        Nurse* n = World::current().FindObjectOfType<Nurse>(true);
        // Rounded to hundredths of a degree, so scripts can compare it.
        if (n && n->room) j = std::round(n->room->transform->localEulerAngles().y * 100) / 100;
        else j = nullptr;
    });
    Statics::AddReport("Nurse.roomAt", [](nlohmann::json& j) {
        Nurse* n = World::current().FindObjectOfType<Nurse>(true);
        if (n) j = n->roomAt;
        else j = nullptr;
    });
    Statics::AddReport("Nurse.activeDetail", [](nlohmann::json& j) {
        Nurse* n = World::current().FindObjectOfType<Nurse>(true);
        // HideDetail lowers detailLayer at once but leaves activeDetail set while the mask
        // shrinks. Without the layer check a view that is already closing would still be reported
        // as open.
        if (n && n->activeDetail && Nurse::detailLayer >= 1) j = n->activeDetail->name;
        else j = nullptr;
    });
    Statics::AddReport("Nurse.activeDetail2", [](nlohmann::json& j) {
        Nurse* n = World::current().FindObjectOfType<Nurse>(true);
        // Needs layer 2: after the second view closes over an open first one, the layer is 1 and
        // this turns null while the first view is still reported.
        if (n && n->activeDetail2 && Nurse::detailLayer >= 2) j = n->activeDetail2->name;
        else j = nullptr;
    });
    return true;
}();
}  // namespace

void Nurse::fields(FieldVisitor& fv) {
    fv("room", room);
    fv("detailGroup", detailGroup);
    fv("detail2Group", detail2Group);
    fv("darknessMain", darknessMain);
    fv("darknessObjects", darknessObjects);
    fv("lePoof", lePoof);
    fv("catHead", catHead);
    fv("iPadFrame", iPadFrame);
    fv("backBtnSpriteNormal", backBtnSpriteNormal);
    fv("backBtnSpriteU", backBtnSpriteU);
    fv("backBtnSpriteDark", backBtnSpriteDark);
    fv("backBtnSpriteUDark", backBtnSpriteUDark);
    fv("uiLeftRotate", uiLeftRotate);
    fv("uiRightRotate", uiRightRotate);
    fv("tutorial", tutorial);
    fv("startStart", startStart);
    fv("startTV", startTV);
    fv("startFIngVasenController", startFIngVasenController);
    fv("startFIngSchrankTopController", startFIngSchrankTopController);
    fv("startFIngSpiegelScript", startFIngSpiegelScript);
    fv("detailGroupMaskMaxScale", detailGroupMaskMaxScale);
    // From here on the members are found at start or change during play; the ones above are set in
    // the scene.
    fv.State("backBtn", backBtn);
    fv.State("catBtn", catBtn);
    fv.State("phoneBtn", phoneBtn);
    fv.State("hintBtn", hintBtn);
    fv.State("backBtnSr", backBtnSr);
    fv.State("hintBtnSr", hintBtnSr);
    fv.State("roomObjectController", roomObjectController);
    fv.State("detailGroupMask", detailGroupMask);
    fv.State("detail2GroupMask", detail2GroupMask);
    fv.State("thingScripts", thingScripts);
    fv.State("startFromThingPress", startFromThingPress);
    fv.State("activeDetail", activeDetail);
    fv.State("activeDetail2", activeDetail2);
    fv.State("roomAt", roomAt);
}

void Nurse::Awake() { Partners::Register<FramePartner>(this); }

// These three lookups can return null, so callers test the result before using it, as the close-up
// code does.
CatPartner* Nurse::catScript() { return Partners::Get<CatPartner>(); }
PhonePartner* Nurse::phoneScript() { return Partners::Get<PhonePartner>(); }
HintPartner* Nurse::hintBtnScript() { return Partners::Get<HintPartner>(); }

Vector3 Nurse::ScreenToWorldPoint(Vector3 s) const {
    Camera* cam = Camera::main();
    // Without a main camera the screen point comes back unchanged, still in screen units.
    return cam ? cam->ScreenToWorldPoint(s) : s;
}

// Soft limit: the result follows small values closely and approaches the amplitude without
// reaching it. With amplitude 10, a value of 10 gives 5, 30 gives 7.5 and -30 gives -7.5. The
// amplitude takes the sign of the value, which keeps the divisor away from zero; it must be passed
// as a positive number.
float Nurse::Rubber(float value, float amplitude) {
    float a = value >= 0 ? amplitude : -amplitude;
    return a - a * a / (a + value);
}

// Expects landscape sizes, since the ratio is height over width: 1024 by 768 gives 0.75, a tablet;
// 2436 by 1125 gives about 0.46, a tall phone; 1920 by 1080 gives about 0.56, a plain phone. The
// flags are cleared first so that it can run again after a screen change.
void Nurse::ClassifyDevice(float width, float height, const std::string& model, float dpi, bool android) {
    iPadOne = iPhoneXOne = smallSizeOne = 0;
    catAlwaysThere = false;
    float ratio = height / width;
    std::string lower = model;
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Tested before the tall phone case, so a wide Android screen counts as a tablet whatever its
    // ratio: 2000 pixels at 240 dpi are about 8.3 inches, above the 6.5 limit.
    if (ratio >= 0.6896552f || lower.find("ipad") != std::string::npos || (android && width / dpi > 6.5f)) {
        Log::Info("FRAME", "tablet " + std::to_string(width / dpi) + " " + Device::platform);
        iPadOne = 1;
        catAlwaysThere = true;
    } else if (ratio <= 0.5f) {
        iPhoneXOne = 1;
        catAlwaysThere = true;
    }
    if (iPadOne < 1 && iPhoneXOne < 1) smallSizeOne = 1;
}

void Nurse::HideCatBtn() {
    if (catBtn) catBtn->SetActive(false);
}

void Nurse::ShowCatBtn() {
    // Where the cat is always there the button stays as it is, so callers can ask for it without
    // checking the device class.
    if (catBtn && !catAlwaysThere) catBtn->SetActive(true);
}

