// Misuse of the engine fails the test that commits it; in the game it is one error
// line per place in the code and the caller goes on.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/user_error.hpp"
#include "engine/core/objects/world.hpp"

namespace {
int built = 0;
std::string Built(const std::string& s) {
    ++built;
    return s;
}

// Two call sites, each recovering by returning -1.
int PopFont(int depth) {
    if (!PIMZEL_USER_ERROR(depth > 0, "TEXT", Built("PopFont() called more often than PushFont()"))) return -1;
    return depth - 1;
}
int PopColor(int depth) {
    if (!PIMZEL_USER_ERROR(depth > 0, "RENDER", "PopColor() called more often than PushColor()")) return -1;
    return depth - 1;
}
}  // namespace

TEST(UserError, FailsInTestsWithTheSubsystemTheMessageAndTheSourcePlace) {
    built = 0;
    EXPECT_EQ(PopFont(2), 1);
    EXPECT_EQ(built, 0);  // the message is only built when the check fails
    try {
        PopFont(0);
        ADD_FAILURE() << "no UserError";
    } catch (const UserError& e) {
        EXPECT_EQ(e.subsystem, "TEXT");
        std::string what = e.what();
        EXPECT_EQ(what.rfind("TEXT: PopFont() called more often than PushFont() (user_error_test.cpp:", 0), 0u) << what;
    }
}

TEST(UserError, InTheGameLogsOnceACallSiteAndTheCallerRecovers) {
    UserErrors::ScopedHandler game(&UserErrors::LogOnce);
    Log::StartCapture();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PopFont(0), -1);
        EXPECT_EQ(PopColor(0), -1);
    }
    EXPECT_EQ(PopFont(1), 0);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);  // one for each place, however often it fails
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    EXPECT_EQ(lines[0].subsystem, "TEXT");
    EXPECT_NE(lines[0].message.find("PopFont() called more often"), std::string::npos);
    EXPECT_NE(lines[0].message.find("user_error_test.cpp:"), std::string::npos);
    EXPECT_EQ(lines[1].level, Log::Level::Error);
    EXPECT_EQ(lines[1].subsystem, "RENDER");
}

TEST(UserError, TheScopedHandlerPutsThePreviousOneBack) {
    {
        UserErrors::ScopedHandler game(&UserErrors::LogOnce);
        EXPECT_EQ(UserErrors::CurrentHandler(), &UserErrors::LogOnce);
    }
    EXPECT_EQ(UserErrors::CurrentHandler(), &UserErrors::Throw);
    EXPECT_THROW(PopColor(0), UserError);
}

namespace {
class FirstLamp : public Component {};
class SecondLamp : public Component {};
}  // namespace

TEST(ComponentRegistry, ASecondTypeUnderATakenNameIsAUserErrorAndScenesKeepTheFirst) {
    ComponentRegistry::Register<FirstLamp>("ClashingLamp", 0);
    EXPECT_THROW(ComponentRegistry::Register<SecondLamp>("ClashingLamp", 0), UserError);
    UserErrors::ScopedHandler game(&UserErrors::LogOnce);
    Log::StartCapture();
    ComponentRegistry::Register<SecondLamp>("ClashingLamp", 0);  // registered once already: nothing new
    struct ThirdLamp : Component {};
    ComponentRegistry::Register<ThirdLamp>("ClashingLamp", 0);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    EXPECT_NE(lines[0].message.find("'ClashingLamp'"), std::string::npos);
    EXPECT_EQ(ComponentRegistry::Find("ClashingLamp")->id, std::type_index(typeid(FirstLamp)));
}
