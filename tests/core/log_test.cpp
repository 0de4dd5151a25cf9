// Every log line names its level and subsystem; the terminal shows warnings and
// errors unless told to show everything; tests see every line through the capture.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {
// Restores the terminal level a test changes.
struct TerminalLevelGuard {
    // Read when the guard is built, so the guard has to be declared before the test sets a level.
    // The destructor puts the level back even when a failed ASSERT leaves the test early.
    Log::Level saved = Log::TerminalLevel();
    ~TerminalLevelGuard() { Log::SetTerminalLevel(saved); }
};

// One line for each level in rising order, each under its own subsystem. The tests below compare
// these texts word for word, so a change here has to be made there too.
void WriteOneOfEach() {
    Log::Debug("ANIM", "a debug line");
    Log::Info("SAVE", "an info line");
    Log::Warn("SCENE", "a warning line");
    Log::Error("AUDIO", "an error line");
}
}  // namespace

TEST(Log, LinesReadLevelSubsystemMessage) {
    // Colons inside a message pass through unchanged, and an empty message still leaves the
    // separator with its trailing space.
    struct Case {
        Log::Line line;
        const char* text;
    } cases[] = {
        {{Log::Level::Debug, "ANIM", "clip ev"}, "DEBUG: ANIM: clip ev"},
        {{Log::Level::Info, "SAVE", "save /tmp/x"}, "INFO: SAVE: save /tmp/x"},
        {{Log::Level::Warning, "TEXTURE", "[ID 3] Failed to load"}, "WARNING: TEXTURE: [ID 3] Failed to load"},
        {{Log::Level::Error, "SCENE", "a.json: at /: unknown key"}, "ERROR: SCENE: a.json: at /: unknown key"},
        {{Log::Level::Info, "TEXT", ""}, "INFO: TEXT: "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line.Text(), c.text);
}

TEST(Log, TheTerminalShowsWarningsAndErrorsUnlessVerbose) {
    TerminalLevelGuard guard;
    struct Case {
        Log::Level terminal;
        const char* expected;
    } cases[] = {
        {Log::Level::Warning, "WARNING: SCENE: a warning line\nERROR: AUDIO: an error line\n"},
        {Log::Level::Debug,
         "DEBUG: ANIM: a debug line\nINFO: SAVE: an info line\nWARNING: SCENE: a warning line\n"
         "ERROR: AUDIO: an error line\n"},
    };
    for (const Case& c : cases) {
        Log::SetTerminalLevel(c.terminal);
        // GoogleTest holds one stderr capture at a time, so GetCapturedStderr must end this one
        // before the loop comes round again.
        testing::internal::CaptureStderr();
        WriteOneOfEach();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << Log::LevelName(c.terminal);
    }
}

TEST(Log, TheCaptureKeepsEveryLevelAndMatchesOnLevelAndSubsystem) {
    TerminalLevelGuard guard;
    Log::SetTerminalLevel(Log::Level::Warning);
    testing::internal::CaptureStderr();
    // At the Warning level two of the four lines would normally reach the terminal, so the empty
    // output below is due to the quiet flag.
    Log::StartCapture(/*quiet=*/true);
    WriteOneOfEach();
    auto lines = Log::StopCapture();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a quiet capture keeps the terminal clean
    // An ASSERT, because the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text(), "DEBUG: ANIM: a debug line");
    EXPECT_EQ(lines[3].Text(), "ERROR: AUDIO: an error line");

    Log::StartCapture();
    WriteOneOfEach();
    Log::Warn("SCENE", "another warning");
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "ANIM", "debug"));
    // One warning comes from WriteOneOfEach and one from the line above. A total of 2 also shows
    // that the earlier capture's lines were not carried over. The optional text narrows the count
    // to messages that contain it.
    EXPECT_EQ(Log::Count(Log::Level::Warning, "SCENE"), 2);
    EXPECT_EQ(Log::Count(Log::Level::Warning, "SCENE", "another"), 1);
    // The same words under another level or subsystem are another line.
    EXPECT_FALSE(Log::Has(Log::Level::Error, "SCENE", "a warning line"));
    EXPECT_FALSE(Log::Has(Log::Level::Warning, "AUDIO", "a warning line"));
    // The subsystem has to match as a whole, while a message matches on a part of it, as "debug"
    // did above.
    EXPECT_FALSE(Log::Has(Log::Level::Warning, "SCEN", "a warning line"));
    Log::StopCapture();
    EXPECT_TRUE(Log::Captured().empty());
}
