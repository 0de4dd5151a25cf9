// The log file in the data folder: info lines and above, emptied at each start; a
// file that cannot be written is a warning on the terminal, and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/platform/options.hpp"
#include "engine/platform/storage.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LogFileTest : public testing::Test {
protected:
    void SetUp() override {
        Storage::SetDataPath(dir.string());
    }
    void TearDown() override {
        Log::CloseFile();
    }
    TempFolder temp{"log-file"};
    fs::path dir = temp.path();
};
}  // namespace

TEST_F(LogFileTest, InfoAndAboveGoToLogTxtInTheDataFolderFreshEachStart) {
    std::ofstream(dir / "log.txt") << "ERROR: SAVE: from the last run\n";
    ASSERT_TRUE(Storage::OpenLogFile());
    Log::StartCapture();  // the terminal stays quiet; the file still gets its lines
    Log::Debug("FRAME", "touch thing shelf");
    Log::Info("STORY", "intro > change phase one");
    Log::Warn("TEXT", "translation nicht gefunden: Neu");
    Log::Error("SAVE", "could not save the progress");
    Log::StopCapture();
    // Flushed line by line: readable while the game still runs.
    EXPECT_EQ(Slurp(dir / "log.txt"),
              "INFO: STORY: intro > change phase one\n"
              "WARNING: TEXT: translation nicht gefunden: Neu\n"
              "ERROR: SAVE: could not save the progress\n");
    Log::CloseFile();
    Log::Info("STORY", "after closing");
    EXPECT_EQ(Slurp(dir / "log.txt").find("after closing"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsAWarningAndTheLogGoesOn) {
    fs::create_directories(dir / "log.txt");  // a folder where the file should be
    testing::internal::CaptureStderr();
    Log::StartCapture(/*quiet=*/false);
    EXPECT_FALSE(Storage::OpenLogFile());
    Log::Error("SAVE", "still logged");
    Log::StopCapture();
    std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_NE(terminal.find("WARNING: LOG: cannot write the log file " + (dir / "log.txt").string()), std::string::npos)
        << terminal;
    EXPECT_NE(terminal.find("ERROR: SAVE: still logged"), std::string::npos) << terminal;
}

TEST(Options, VerboseShowsEveryLogLine) {
    EXPECT_FALSE(ParseOptions(std::vector<std::string>{}).verbose);
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--verbose", "--headless"}).verbose);
}
