// The frame controller's start-up: device class, layout of the interface,
// registration of the room's things, and the close-up to open first.
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/early_start_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"

namespace {
GameObject* Child(GameObject* o, const std::string& name) {
    if (!o) return nullptr;
    Transform* t = o->transform->Find(name);
    return t ? t->gameObject() : nullptr;
}

void SetLayerRecursively(GameObject* o, int layer) {
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayerRecursively(c->gameObject(), layer);
}

std::string Fixed4(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", double(v));
    return buf;
}
}  // namespace

void Nurse::Start() {
    // 1-4: screen and device class.
    float width = float(Device::screenWidth), height = float(Device::screenHeight);
    screenSize = {width, height};
    screenF = 10.0f / height;
    isAndroid = Device::isAndroid();
    ClassifyDevice(width, height, Device::model, Device::dpi, isAndroid);
    Log::Info("FRAME", "loading time: " + std::to_string(Time::lastFrameDuration));
    Log::Info("FRAME", "Screen: " + Fixed4(screenF) + " " + std::to_string(int(width)) + " " + std::to_string(int(height)) +
               " " + std::to_string(iPadOne) + " " + (catAlwaysThere ? "True" : "False"));

    // 5: the frame rate, and the gyroscope where there is one.
    Device::targetFrameRate = 60;
    Input::gyroEnabled = Device::hasGyroscope;

    // 6-7: the close-up groups stand 10 in front; the camera backs off on tablets.
    if (detailGroup) detailGroup->transform->localPosition = {0, 0, 10};
    if (detail2Group && detailGroup) detail2Group->transform->localPosition = detailGroup->transform->localPosition;
    if (Camera* cam = Camera::main()) cam->transform()->localPosition = {0, 0, -7.0f * float(iPadOne)};
    GameObject* ui = World::current().Find("UI", true);
    if (ui) ui->transform->localPosition = {0, 0, 8.75f - 7.0f * float(iPadOne)};
    perspectiveF = 1.1f;

    // 8: buttons along the screen edges.
    backBtn = Child(ui, "back btn");
    if (backBtn) {
        backBtnSr = backBtn->GetComponent<SpriteRenderer>();
        backBtn->SetActive(false);
        Vector3& p = backBtn->transform->localPosition;
        p = {1 - 0.5f * width * screenF + 0.5f * float(iPhoneXOne), p.y, 0};
    }
    catBtn = Child(ui, "cat btn");
    if (catBtn) {
        Vector3& p = catBtn->transform->localPosition;
        p = {backBtn ? backBtn->transform->localPosition.x : p.x, p.y, 0};
    }
    GameObject* phoneGroup = Child(ui, "phone btn group");
    phoneBtn = Child(phoneGroup, "phone btn");
    if (phoneGroup && catBtn) {
        Vector3 c = catBtn->transform->localPosition;
        phoneGroup->transform->localPosition = {-c.x, c.y - 0.3f * float(iPadOne), 0};
    }

    // 9: the cat at the left edge.
    if (catScript()) {
        Transform* ct = catScript()->transform();
        float s = 1 - 0.4f * float(iPadOne);
        ct->localScale = {s, s, s};
        ct->localPosition = {3.5f * s - 0.45f * width * screenF - 0.5f * float(iPadOne),
                             ct->localPosition.y + 0.15f * float(iPadOne), 0};
    }

    // 10: where the cat is always shown, the room makes room for it.
    if (catAlwaysThere) {
        if (room) room->transform->Translate({3, 0, 0}, Space::Self);
        if (detailGroup && room) {
            Vector3 p = detailGroup->transform->position();
            detailGroup->transform->SetPosition({room->transform->position().x, p.y, p.z});
        }
        if (detail2Group && detailGroup) detail2Group->transform->SetPosition(detailGroup->transform->position());
        HideCatBtn();
    } else if (catScript()) {
        catScript()->Hide(true);
    }

    // 11: the phone at the right edge.
    if (phoneScript()) {
        Transform* pt = phoneScript()->transform();
        float s = 1.6f - 0.8f * float(iPadOne) + 0.1f * float(smallSizeOne);
        pt->localScale = {s, s, s};
        pt->localPosition = {-2.8f * s + 0.45f * width * screenF + 0.6f * float(smallSizeOne) + 0.2f * float(iPadOne),
                             pt->localPosition.y + 0.1f - 2.1f * float(iPadOne) + 0.3f * float(smallSizeOne), 0};
    }

    // 12-14: rotate arrows, hint button, button scale.
    if (uiLeftRotate) uiLeftRotate->transform->localPosition = {-0.5f * width * screenF, 0, 0};
    if (uiRightRotate) uiRightRotate->transform->localPosition = {0.5f * width * screenF, 0, 0};
    hintBtn = Child(ui, "hint btn");
    if (hintBtn) {
        hintBtnSr = hintBtn->GetComponent<SpriteRenderer>();
        hintBtn->transform->localPosition = {phoneGroup ? phoneGroup->transform->localPosition.x : 0,
                                             backBtn ? backBtn->transform->localPosition.y : 0, 0};
    }
    float bs = 1 - 0.4f * float(iPadOne);
    btnScale = {bs, bs, bs};
    for (GameObject* b : {catBtn.get(), backBtn.get(), phoneGroup, hintBtn.get()})
        if (b) b->transform->localScale = btnScale;

    // 15: every wall's things (a thing without a touch component gets an untouchable one).
    thingScripts.clear();
    if (room)
        for (Transform* wall : room->transform->children())
            for (Transform* child : wall->children()) {
                if (tutorial && child->gameObject() == tutorial) continue;
                auto* ts = child->gameObject()->GetComponent<ThingScript>();
                if (!ts) {
                    ts = child->gameObject()->AddComponent<ThingScript>();
                    ts->isTouchable = false;
                }
                thingScripts.push_back(ts);
            }

    // 16: the room shows the saved progress.
    sameFuckingCatHeadButStatic = catHead;
    roomObjectController = gameObject()->GetComponent<RoomObjectController>();
    if (roomObjectController) roomObjectController->UpdateObjects();

    // 17: the tablet frame, or its narrower variant.
    if (iPadFrame) {
        if (iPadOne < 1) {
            iPadFrame->SetActive(false);
        } else {
            iPadFrame->SetActive(true);
            if (height / width < 0.725f) {
                if (auto* sr = iPadFrame->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
                if (iPadFrame->transform->childCount() > 0) iPadFrame->transform->GetChild(0)->gameObject()->SetActive(true);
            }
        }
    }

    // 18: templates kept under the groups sleep until copied.
    detailGroupMask = Child(detailGroup, "mask");
    detail2GroupMask = Child(detail2Group, "mask");
    for (auto [group, layer] : {std::pair{detailGroup, 8}, std::pair{detail2Group, 9}}) {
        if (!group) continue;
        GameObject* mask = layer == 8 ? detailGroupMask : detail2GroupMask;
        SetLayerRecursively(group, layer);
        for (Transform* c : std::vector<Transform*>(group->transform->children()))
            if (c->gameObject() != mask) c->gameObject()->SetActive(false);
    }

    // 19-21: the mirror photo, the first close-up, the early arrangers.
    if (startFIngSpiegelScript) startFIngSpiegelScript->ForcedAwake();
    if (!Progress::hasSeenIntro) {
        startFromThingPress = startStart;
    } else if (Progress::tvChannel == 4 && !Progress::CheckInventory("donauwelle") && !Progress::donauwelleHangs) {
        startFromThingPress = startTV;
    }
    if (startFIngVasenController) startFIngVasenController->ForcedAwake();
    if (startFIngSchrankTopController) startFIngSchrankTopController->ForcedAwake();

    // 22: the shared sound player.
    audioSource = gameObject()->AddComponent<AudioSource>();
    Invoke("TestSomething", 3, [this] { TestSomething(); });
}
