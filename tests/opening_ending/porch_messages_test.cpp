// What the front door and the box's flaps say in the real intro: each says it is
// shut only while it is, so the tap that opens the door, or a flap tapped after the
// phone was answered, does not claim otherwise.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/main_scene_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The intro's gestures (as in tests/playthrough/intro_door_box_fog.txt): the door
// swung open after the bell (frames 200-260), the small phone answered (430) and the
// phone closed again (470).
const char* kDoorSwungOpen =
    "200 down 0.55 0.5\n205 move 0.65 0.5\n210 move 0.75 0.5\n215 move 0.85 0.5\n220 move 0.95 0.5\n"
    "260 up 0.95 0.5\n";
const char* kPhoneAnswered = "430 down 0.725 0.21\n431 up 0.725 0.21\n470 down 0.94 0.09\n471 up 0.94 0.09\n";

struct Case {
    const char* what;
    std::string gestures;
    int frames;
    const char* said;  // the last message shown, "" for none
};

std::string LastMessage(const std::string& state) {
    const std::string key = "\"PhoneScript.lastMessage\":\"";
    size_t at = state.find(key);
    if (at == std::string::npos) return "(not in the state)";
    at += key.size();
    return state.substr(at, state.find('"', at) - at);
}
}  // namespace

TEST(PorchMessages, TheDoorAndTheFlapsSayTheyAreShutOnlyWhileTheyAre) {
    const Case cases[] = {
        {"door tapped before the bell", "40 down 0.55 0.5\n41 up 0.55 0.5\n", 60,
         "Die Tür ist zu. Irgendwer kommt bestimmt gleich."},
        {"door tapped open after the bell", "200 down 0.55 0.5\n201 up 0.55 0.5\n", 260, ""},
        {"flap tapped before the phone is answered", std::string(kDoorSwungOpen) + "330 down 0.42 0.6\n331 up 0.42 0.6\n",
         345, "Die Klappe hält noch. Erst mal ans Telefon."},
        {"flap tapped after the phone was answered",
         std::string(kDoorSwungOpen) + kPhoneAnswered + "500 down 0.42 0.6\n501 up 0.42 0.6\n", 520, "Hallo?"},
    };
    for (const Case& c : cases) {
        TempFolder data("porch-messages");
        std::string script = (data.path() / "script.txt").string();
        std::ofstream(script) << c.gestures;
        EXPECT_EQ(LastMessage(RunMainScene(data.path(), script, c.frames, {"--lang", "de"})), c.said) << c.what;
    }
}
