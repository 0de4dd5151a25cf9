// The frame controller's start-up: device class, layout of the interface,
// registration of the room's things, and the close-up to open first.
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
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
#include "frame/partners/story_partner.hpp"
#include "frame/things/detail_info.hpp"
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

STATIC_RESET(NurseLayout) { Nurse::layoutCount = 0; }

void Nurse::FollowScreenSize() {
    if (Device::screenWidth == laidOutWidth_ && Device::screenHeight == laidOutHeight_) return;
    LayOutForScreen();
}

void Nurse::LayOutForScreen() {
    // A minimised window reports no size; the layout waits for a real one.
    if (Device::screenWidth < 1 || Device::screenHeight < 1) return;
    const bool first = !laidOut_;
    const int iPadBefore = laidOutIPadOne_;
    const bool catAlwaysBefore = laidOutCatAlwaysThere_;
    laidOutWidth_ = Device::screenWidth;
    laidOutHeight_ = Device::screenHeight;

    // 1-4: screen and device class.
    float width = float(Device::screenWidth), height = float(Device::screenHeight);
    screenSize = {width, height};
    screenF = 10.0f / height;
    isAndroid = Device::isAndroid();
    ClassifyDevice(width, height, Device::model, Device::dpi, isAndroid);
    Log::Info("FRAME", "Screen: " + Fixed4(screenF) + " " + std::to_string(int(width)) + " " + std::to_string(int(height)) +
               " " + std::to_string(iPadOne) + " " + (catAlwaysThere ? "True" : "False"));

    // 6-7: the close-up groups stand 10 in front; the camera backs off on tablets.
    if (detailGroup) detailGroup->transform->localPosition = {0, 0, 10};
    if (detail2Group && detailGroup) detail2Group->transform->localPosition = detailGroup->transform->localPosition;
    if (Camera* cam = Camera::main()) cam->transform()->localPosition = {0, 0, -7.0f * float(iPadOne)};
    GameObject* ui = World::current().Find("UI", true);
    if (ui) ui->transform->localPosition = {0, 0, 8.75f - 7.0f * float(iPadOne)};
    perspectiveF = 1.1f;

    // 8: buttons along the screen edges. Only the start hides the back button: a
    // new layout keeps it for the close-up that is open.
    if (first) {
        backBtn = Child(ui, "back btn");
        if (backBtn) {
            backBtnSr = backBtn->GetComponent<SpriteRenderer>();
            backBtn->SetActive(false);
        }
        catBtn = Child(ui, "cat btn");
    }
    if (backBtn) {
        Vector3& p = backBtn->transform->localPosition;
        p = {1 - 0.5f * width * screenF + 0.5f * float(iPhoneXOne), p.y, 0};
    }
    if (catBtn) {
        Vector3& p = catBtn->transform->localPosition;
        p = {backBtn ? backBtn->transform->localPosition.x : p.x, p.y, 0};
    }
    GameObject* phoneGroup = Child(ui, "phone btn group");
    if (first) phoneBtn = Child(phoneGroup, "phone btn");
    if (phoneGroup && catBtn) {
        Vector3 c = catBtn->transform->localPosition;
        phoneGroup->transform->localPosition = {-c.x, c.y - 0.3f * float(iPadOne), 0};
    }

    // 9: the cat at the left edge. Its height is the cat's own (it slides down to
    // hide), so a new layout only moves it by the change of the tablet lift.
    if (catScript()) {
        Transform* ct = catScript()->transform();
        float s = 1 - 0.4f * float(iPadOne);
        ct->localScale = {s, s, s};
        float lift = first ? 0.15f * float(iPadOne) : 0.15f * float(iPadOne - iPadBefore);
        ct->localPosition = {3.5f * s - 0.45f * width * screenF - 0.5f * float(iPadOne), ct->localPosition.y + lift, 0};
    }

    // 10: where the cat is always shown, the room makes room for it.
    if (room) {
        if (first) {
            roomAuthoredPos_ = room->transform->localPosition;
            room->transform->Translate({3, 0, 0}, Space::Self);
            roomShiftForCat_ = room->transform->localPosition - roomAuthoredPos_;
        }
        room->transform->localPosition = roomAuthoredPos_ + (catAlwaysThere ? roomShiftForCat_ : Vector3{});
    }
    if (catAlwaysThere) {
        if (detailGroup && room) {
            Vector3 p = detailGroup->transform->position();
            detailGroup->transform->SetPosition({room->transform->position().x, p.y, p.z});
        }
        if (detail2Group && detailGroup) detail2Group->transform->SetPosition(detailGroup->transform->position());
    }
    if (first || catAlwaysThere != catAlwaysBefore) {
        if (catAlwaysThere) {
            HideCatBtn();
            // The cat comes up where it now always stays, unless a close-up or the story keeps it away.
            if (!first && catScript() && detailLayer == 0 && StoryPartner::phase != "dontShowCat") catScript()->Show();
        } else {
            if (catScript()) catScript()->Hide(true);
            if (!first && detailLayer == 0) ShowCatBtn();
        }
    }

    // 11: the phone at the right edge (its height, like the cat's, moves by the change only).
    if (phoneScript()) {
        Transform* pt = phoneScript()->transform();
        // A tablet's phone stays large enough for its text to be read (1.3, not the 0.8
        // that left letters of 5 px), so it rises higher to stay on the screen.
        float s = 1.6f - 0.3f * float(iPadOne) + 0.1f * float(smallSizeOne);
        int smallBefore = catAlwaysBefore ? 0 : 1;  // neither tablet nor tall phone
        float dy = first ? 0.1f - 0.28f * float(iPadOne) + 0.3f * float(smallSizeOne)
                         : -0.28f * float(iPadOne - iPadBefore) + 0.3f * float(smallSizeOne - smallBefore);
        pt->localScale = {s, s, s};
        pt->localPosition = {-2.8f * s + 0.45f * width * screenF + 0.6f * float(smallSizeOne) + 0.2f * float(iPadOne),
                             pt->localPosition.y + dy, 0};
    }

    // 12-14: rotate arrows, hint button, button scale.
    if (uiLeftRotate) uiLeftRotate->transform->localPosition = {-0.5f * width * screenF, 0, 0};
    if (uiRightRotate) uiRightRotate->transform->localPosition = {0.5f * width * screenF, 0, 0};
    if (first) {
        hintBtn = Child(ui, "hint btn");
        if (hintBtn) {
            hintBtnSr = hintBtn->GetComponent<SpriteRenderer>();
        }
    }
    if (hintBtn)
        hintBtn->transform->localPosition = {phoneGroup ? phoneGroup->transform->localPosition.x : 0,
                                             backBtn ? backBtn->transform->localPosition.y : 0, 0};
    float bs = 1 - 0.4f * float(iPadOne);
    btnScale = {bs, bs, bs};
    for (GameObject* b : {catBtn.get(), backBtn.get(), phoneGroup, hintBtn.get()})
        if (b) b->transform->localScale = btnScale;

    // 17: the tablet frame. Its beam and sill are wide enough for every tablet from 4:3 to
    // 16:10, so it needs no narrower variant.
    if (iPadFrame) iPadFrame->SetActive(iPadOne >= 1);

    if (!first) PlaceOpenViewsForScreen();
    laidOut_ = true;
    laidOutIPadOne_ = iPadOne;
    laidOutCatAlwaysThere_ = catAlwaysThere;
    layoutCount += 1;
}

void Nurse::PlaceOpenViewsForScreen() {
    // An open close-up stands where its opening put it: in front of the camera when
    // it hides the cat, else in front of the (maybe shifted) room.
    DetailInfo* topmost = nullptr;
    for (int layer = 1; layer <= 2; ++layer) {
        GameObject* group = layer == 1 ? detailGroup : detail2Group;
        GameObject* copy = layer == 1 ? activeDetail : activeDetail2;
        if (!group || !copy || !group->activeSelf() || !detailGroup) continue;
        DetailInfo* info = InfoOf(copy);
        float x = room ? room->transform->position().x : 0;
        if (info && !info->catShown) {
            Camera* cam = Camera::main();
            x = cam ? cam->transform()->position().x : 0;
        }
        Vector3 d = detailGroup->transform->position();
        group->transform->SetPosition({x, d.y, d.z});
        if (layer <= detailLayer) topmost = info;
    }
    if (detailLayer == 0) return;
    // The topmost view's button look depends on the device class too.
    bool portraitOnPhone = topmost && !topmost->landscapeMode && iPadOne < 1;
    SetBackBtnLook(topmost, portraitOnPhone);
    if (hintBtn && portraitOnPhone) {
        hintBtn->transform->localRotation = Quaternion::AngleAxis(90, f);
        if (catBtn) hintBtn->transform->localPosition = catBtn->transform->localPosition + Vector3{0, 0.2f, 0};
    } else if (hintBtn) {
        hintBtn->transform->localRotation = Quaternion::identity();
    }
}

void Nurse::Start() {
    Log::Info("FRAME", "loading time: " + std::to_string(Time::lastFrameDuration));
    // 1-14 and 17: everything that follows the screen's size.
    LayOutForScreen();

    // 5: the frame rate, and the gyroscope where there is one.
    Device::targetFrameRate = 60;
    Input::gyroEnabled = Device::hasGyroscope;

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
