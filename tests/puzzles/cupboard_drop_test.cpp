// A piece handed back from the cat's tongue lands on the shelf place where the player
// let go of it, on every device class: the tongue stands nearer the camera than the
// shelf (on a tablet, whose camera backs off, about half as far), so the place is found
// along the camera's ray, as the player sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/objects/world.hpp"
#include "engine/platform/session.hpp"
#include "engine/render/camera.hpp"
#include "frame/game_hooks.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/cupboard/schrank_top_controller.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
class CupboardDrop : public ::testing::TestWithParam<const char*> {};

TEST_P(CupboardDrop, APieceFromTheCatLandsWhereItWasDropped) {
    TempFolder temp(std::string("cupboard-drop-") + GetParam());
    std::ofstream(temp.path() / "saveFile.json") << R"({ "hasSeenIntro": true, "cupboardLeftClosed": false,
        "cupboardRightClosed": false, "inventory": ["zero"] })";
    Session session(ParseOptions({"--headless", "--device", GetParam(), "--data", temp.path().string(), "--scene",
                                  "scenes/main", "--frames", "400"}),
                    PimzelGameHooks());
    session.LoadFirstScene();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.Step());
    Nurse* nurse = World::current().FindObjectOfType<Nurse>();
    GameObject* room = World::current().Find("room/wall kitchen/schrank oben", true);
    ASSERT_TRUE(nurse && room);
    nurse->ShowDetail(room->GetComponent<ThingScript>(), 1, true);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(session.Step());
    auto* cupboard = nurse->activeDetail ? nurse->activeDetail->GetComponent<SchrankTopController>() : nullptr;
    ASSERT_NE(cupboard, nullptr);
    Transform* rig = cupboard->bowl->transform->parent();
    Camera* cam = Camera::main();
    GameObject* cat = World::current().Find("UI/cat", true);
    ASSERT_TRUE(rig && cam && cat);

    // Each empty place in turn: the piece let go on the tongue's plane, over the place as seen.
    for (int place : {0, 1, 3, 4, 5}) {
        Progress::cupboardPositions = {"", "", "bowl", "", "", ""};
        Vector3 seen = cam->WorldToScreenPoint(rig->TransformPoint(cupboard->positions[size_t(place)]));
        Ray ray = cam->ScreenPointToRay(seen);
        float tongueZ = cat->transform->position().z;
        Vector3 onTongue = ray.origin + ray.direction * ((tongueZ - ray.origin.z) / ray.direction.z);
        SchrankTopController::PutIn("zero", rig->InverseTransformPoint(onTongue));
        ASSERT_TRUE(session.Step());
        EXPECT_EQ(Progress::cupboardPositions[size_t(place)], "zero") << GetParam() << ", place " << place;
    }
    session.Finish();
}

INSTANTIATE_TEST_SUITE_P(Devices, CupboardDrop, ::testing::Values("phone", "tall", "tablet"),
                         [](const auto& info) { return std::string(info.param); });
}  // namespace
