// The data folder is the player's, but anything may stand in it: the storage reads
// only regular files within their kind's limit, never blocks, and never writes
// through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.hpp"
#include "engine/platform/data_limits.hpp"
#include "engine/platform/png.hpp"
#include "engine/platform/storage.hpp"
#include "tests/support/hostile_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using HostileFiles::Slurp;

namespace {
class HostileDataFolder : public testing::Test {
protected:
    void SetUp() override { Storage::SetDataPath(temp.string()); }
    void TearDown() override { Log::CloseFile(); }
    TempFolder temp{"hostile"};
    TempFolder outside{"outside"};  // where a link points: nothing may change there
};
}  // namespace

TEST_F(HostileDataFolder, WhatIsNoRegularFileOrTooBigIsRefusedUnreadAndWithoutBlocking) {
    const size_t limit = 1000;
    for (const HostileFiles::Kind& k : HostileFiles::InPlaceOfAFile(limit)) {
        SCOPED_TRACE(k.name);
        k.plant(temp / "save.json");
        HangGuard guard(20, std::string("reading ") + k.name);
        std::string bytes, why;
        EXPECT_EQ(Storage::ReadExisting("save.json", bytes, why, limit), Storage::ReadStatus::Unreadable);
        EXPECT_NE(why.find(k.why), std::string::npos) << why;
        EXPECT_TRUE(bytes.empty());
        EXPECT_FALSE(Storage::ReadFile("save.json", limit));
        EXPECT_TRUE(Storage::Present("save.json"));
        // Moved aside as it is, whatever it is.
        const std::string aside = Storage::MoveAside("save.json");
        EXPECT_EQ(aside, "save.json.broken-1");
        EXPECT_FALSE(Storage::Present("save.json"));
        fs::remove_all(temp / aside);
    }
    // A link to a regular file is refused too: the folder's files are its own.
    std::ofstream(outside / "real.json") << "{}";
    HostileFiles::LinkTo(temp / "save.json", outside / "real.json");
    std::string bytes, why;
    EXPECT_EQ(Storage::ReadExisting("save.json", bytes, why, limit), Storage::ReadStatus::Unreadable);
    fs::remove(temp / "save.json");
    // At the limit exactly it is read; nothing there is missing, not unreadable.
    HostileFiles::Huge(temp / "save.json", limit);
    EXPECT_EQ(Storage::ReadExisting("save.json", bytes, why, limit), Storage::ReadStatus::Read);
    EXPECT_EQ(bytes.size(), limit);
    EXPECT_EQ(Storage::ReadExisting("never.json", bytes, why, limit), Storage::ReadStatus::Missing);
}

TEST_F(HostileDataFolder, NoWriteFollowsALinkAtItsName) {
    struct Case {
        const char* what;
        std::function<bool()> write;  // writes "ours" at "file"
    } cases[] = {
        {"replaced atomically", [] { return Storage::AtomicReplace("file", "ours"); }},
        {"written in place", [] { return Storage::WriteFile("file", "ours"); }},
    };
    for (const Case& c : cases) {
        for (bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dangling ? ", a dangling link" : ", a link to a file"));
            fs::remove_all(outside / "target");
            if (!dangling) std::ofstream(outside / "target") << "theirs";
            HostileFiles::LinkTo(temp / "file", outside / "target");
            const bool written = c.write();
            if (dangling) {
                EXPECT_FALSE(fs::exists(outside / "target")) << "nothing was made through the link";
            } else {
                EXPECT_EQ(Slurp(outside / "target"), "theirs");
            }
            // Replaced, the name is a file of the folder; written in place, it is refused.
            if (written) {
                EXPECT_FALSE(fs::is_symlink(temp / "file"));
                EXPECT_EQ(Slurp(temp / "file"), "ours");
            } else {
                EXPECT_TRUE(fs::is_symlink(temp / "file"));
            }
            fs::remove(temp / "file");
        }
    }
    // A pipe at the name neither blocks a write nor takes it.
    HostileFiles::Pipe(temp / "file");
    {
        HangGuard guard(20, "writing over a named pipe");
        EXPECT_FALSE(Storage::WriteFile("file", "ours"));
        EXPECT_TRUE(Storage::AtomicReplace("file", "ours"));
    }
    EXPECT_EQ(Slurp(temp / "file"), "ours");
}

TEST_F(HostileDataFolder, TemporaryFilesHaveNamesOfTheirOwnSoNothingAtTheOldNameBlocksASave) {
    // What once was the one temporary name: a folder with a file in it, and a link.
    fs::create_directory(temp / "saveFile.json.tmp");
    std::ofstream(temp / "saveFile.json.tmp" / "inside.txt") << "kept";
    HostileFiles::LinkTo(temp / "saveFile.backup.json.tmp", outside / "target");
    EXPECT_TRUE(Storage::AtomicReplace("saveFile.json", "one"));
    EXPECT_TRUE(Storage::AtomicReplace("saveFile.backup.json", "two"));
    EXPECT_EQ(Slurp(temp / "saveFile.json"), "one");
    EXPECT_EQ(Slurp(temp / "saveFile.backup.json"), "two");
    EXPECT_FALSE(fs::exists(outside / "target"));
    EXPECT_EQ(Slurp(temp / "saveFile.json.tmp" / "inside.txt"), "kept") << "a folder is no file of ours";
    // What a killed save leaves (its own temporary name) goes with the next save.
    std::ofstream(temp / "saveFile.json.tmp-Ab12Cd") << "half a sa";
    EXPECT_TRUE(Storage::AtomicReplace("saveFile.json", "three"));
    EXPECT_FALSE(fs::exists(temp / "saveFile.json.tmp-Ab12Cd"));
    for (const auto& e : fs::directory_iterator(temp.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(HostileDataFolder, TheLogReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
    std::ofstream(outside / "target") << "theirs";
    HostileFiles::LinkTo(temp / "log.txt", outside / "target");
    ASSERT_TRUE(Storage::OpenLogFile());
    Log::StartCapture();
    Log::Info("STORY", "a line of ours");
    Log::StopCapture();
    Log::CloseFile();
    EXPECT_EQ(Slurp(outside / "target"), "theirs");
    EXPECT_FALSE(fs::is_symlink(temp / "log.txt"));
    EXPECT_NE(Slurp(temp / "log.txt").find("a line of ours"), std::string::npos);
    // A pipe in its place: the log goes to the terminal only, and the start goes on.
    fs::remove(temp / "log.txt");
    HostileFiles::Pipe(temp / "log.txt");
    HangGuard guard(20, "opening the log over a named pipe");
    Log::StartCapture();
    EXPECT_FALSE(Storage::OpenLogFile());
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "LOG", "named pipe"));
    Log::StopCapture();
}

TEST_F(HostileDataFolder, AScreenshotIsNeverWrittenThroughALink) {
    std::ofstream(outside / "target") << "theirs";
    HostileFiles::LinkTo(temp / "pimzo_screenshot_1.png", outside / "target");
    Image img{2, 2, std::vector<uint8_t>(16, 200)};
    EXPECT_FALSE(Png::Save(Storage::PathOf("pimzo_screenshot_1.png"), img));
    EXPECT_EQ(Slurp(outside / "target"), "theirs");
}

TEST(PngWithin, APictureOverTheLimitIsRefusedFromItsHeaderBeforeDecoding) {
    const int side = DataLimits::kPhotoMaxSide;
    std::string why;
    // A real picture just over the limit, and just within it.
    Image wide{side + 1, 2, std::vector<uint8_t>(size_t(side + 1) * 2 * 4, 90)};
    EXPECT_FALSE(Png::DecodeWithin(Png::Encode(wide), side, why));
    EXPECT_NE(why.find(std::to_string(side + 1) + " x 2 pixels"), std::string::npos) << why;
    Image fits{side, 2, std::vector<uint8_t>(size_t(side) * 2 * 4, 90)};
    auto back = Png::DecodeWithin(Png::Encode(fits), side, why);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, side);
    // A few bytes claiming 16384 x 16384 pixels (a gigabyte decoded): refused from
    // its header alone.
    std::string claim = Png::Encode(Image{1, 1, {1, 2, 3, 4}});
    for (int at : {16, 20}) {  // the width and the height in the header, big-endian
        const uint32_t v = 16384;
        for (int i = 0; i < 4; ++i) claim[size_t(at + i)] = char((v >> (24 - 8 * i)) & 0xFF);
    }
    EXPECT_FALSE(Png::DecodeWithin(claim, side, why));
    EXPECT_NE(why.find("16384 x 16384"), std::string::npos) << why;
    // Not a PNG at all, or another format the decoder knows: no photo of this game.
    EXPECT_FALSE(Png::DecodeWithin("BM not a bitmap either", side, why));
    EXPECT_FALSE(Png::DecodeWithin("", side, why));
}
