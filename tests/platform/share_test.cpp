/*
 * Exercises photo saving against real temporary folders: which file name a photo gets, which names
 * are turned down, and where the pictures folder is looked up. The sharing tests point ShareSheet
 * at their own TempFolder before the first SharePng, then check both the returned result and the
 * files on disk. That folder setting is static and outlives a test, so each of them sets it again
 * at its end. The last test leaves it alone and steers the lookup through environment variables
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/share/share_sheet.hpp"
#include "tests/support/hostile_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as written. A file that can't be opened reads as an empty string, so
// a missing photo fails the comparison instead of throwing.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(ShareSheet, PhotosGoIntoThePicturesFolderAndNeverOverwriteAnEarlierOne) {
    TempFolder temp("share");
    ShareSheet::SetFolderForTests(temp.string());
    // The list of shared photos is static too; the count of 3 below holds only if it starts empty.
    ShareSheet::ClearShared();
    auto first = ShareSheet::SharePng("first", "pimzel.png");
    auto second = ShareSheet::SharePng("second", "pimzel.png");
    auto third = ShareSheet::SharePng("third", "pimzel.png");
    ASSERT_TRUE(first.ok && second.ok && third.ok);
    EXPECT_EQ(fs::path(first.path).filename(), "pimzel.png");
    EXPECT_EQ(fs::path(second.path).filename(), "pimzel (2).png");
    EXPECT_EQ(fs::path(third.path).filename(), "pimzel (3).png");
    EXPECT_EQ(Read(temp / "pimzel.png"), "first");
    EXPECT_EQ(Read(temp / "pimzel (2).png"), "second");
    EXPECT_NE(first.message.find(first.path), std::string::npos);  // the player is told where
    EXPECT_EQ(ShareSheet::Shared().size(), 3u);
    ShareSheet::SetFolderForTests("");
}

TEST(ShareSheet, ANameTakenByALinkOrAFolderPassesThePhotoOnToTheNextName) {
    TempFolder temp("share");
    TempFolder outside("outside");
    ShareSheet::SetFolderForTests(temp.string());
    // fs::exists follows links and says false here, so the name looks free, yet a plain write
    // would create the target in the other folder.
    HostileFiles::LinkTo(temp / "pimzel.png", outside / "nothing yet.png");  // a dangling link
    fs::create_directory(temp / "pimzel (2).png");
    std::ofstream(outside / "theirs.png") << "theirs";
    HostileFiles::LinkTo(temp / "pimzel (3).png", outside / "theirs.png");
    auto r = ShareSheet::SharePng("ours", "pimzel.png");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(fs::path(r.path).filename(), "pimzel (4).png");
    EXPECT_EQ(Read(temp / "pimzel (4).png"), "ours");
    EXPECT_FALSE(fs::exists(outside / "nothing yet.png")) << "nothing is written through a link";
    EXPECT_EQ(Read(outside / "theirs.png"), "theirs");
    ShareSheet::SetFolderForTests("");
}

TEST(ShareSheet, NamesWithAPathAreRefused) {
    TempFolder temp("share");
    ShareSheet::SetFolderForTests(temp.string());
    // The backslash is an ordinary file name character on Linux, but it is refused as well.
    for (const char* bad : {"../pimzel.png", "sub/pimzel.png", "", "..", "a\\b.png"}) {
        Log::StartCapture();
        EXPECT_FALSE(ShareSheet::SharePng("x", bad).ok) << bad;
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "SHARE", "refused")) << bad;
    }
    EXPECT_TRUE(fs::is_empty(temp.path()));
    ShareSheet::SetFolderForTests("");
}

TEST(ShareSheet, AFolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    TempFolder temp("share");
    // Nothing can be created beneath a regular file, whatever rights the user running the test
    // has.
    std::ofstream(temp / "not a folder") << "a file in the way";
    ShareSheet::SetFolderForTests((temp / "not a folder").string());
    Log::StartCapture();
    auto r = ShareSheet::SharePng("x", "pimzel.png");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "SHARE", "pimzel.png"));
    ShareSheet::SetFolderForTests("");
}

TEST(ShareSheet, ThePicturesFolderComesFromXdgThenTheHomeFolder) {
    TempFolder temp("share");
    fs::create_directories(temp / "home" / "Bilder");
    fs::create_directories(temp / "config");
    std::ofstream(temp / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const char* oldHome = std::getenv("HOME");
    // Copied because a later setenv may invalidate the pointer from getenv.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (temp / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
    // The variable wins over the file, as the second check shows, so it must be gone for the file
    // to be read.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(ShareSheet::PicturesFolder(), (temp / "home" / "Bilder").string());
    setenv("XDG_PICTURES_DIR", (temp / "elsewhere").c_str(), 1);
    EXPECT_EQ(ShareSheet::PicturesFolder(), (temp / "elsewhere").string());
    unsetenv("XDG_PICTURES_DIR");
    fs::remove(temp / "config" / "user-dirs.dirs");
    EXPECT_EQ(ShareSheet::PicturesFolder(), (temp / "home").string());
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}
