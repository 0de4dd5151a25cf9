/*
 * Takes one file through write, replace and delete in a data folder, tries names that would lead
 * out of it, and sends a small image through PNG encoding and back. The steps of the storage test
 * build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/png.hpp"
#include "engine/platform/storage.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

TEST(Storage, FilesStayInsideTheDataFolder) {
    TempFolder temp("storage");
    fs::path dir = temp / "data";  // not there yet: the storage makes it
    Storage::SetDataPath(dir.string());
    EXPECT_TRUE(Storage::WriteFile("a.txt", "eins"));
    EXPECT_EQ(Storage::ReadFile("/a.txt").value_or(""), "eins");  // "/name" is a name in the folder
    EXPECT_TRUE(Storage::AtomicReplace("a.txt", "zwei"));
    EXPECT_EQ(Storage::ReadFile("a.txt").value_or(""), "zwei");
    EXPECT_FALSE(fs::exists(dir / "a.txt.tmp"));
    for (const char* bad : {"../x", "sub/x", "..", ""}) {
        EXPECT_FALSE(Storage::WriteFile(bad, "no")) << bad;
        EXPECT_TRUE(Storage::PathOf(bad).empty()) << bad;
    }
    EXPECT_TRUE(Storage::DeleteFile("a.txt"));
    // Deleting a file that is not there counts as success, so no Exists check is needed first.
    EXPECT_TRUE(Storage::DeleteFile("never-there.txt"));
    EXPECT_FALSE(Storage::Exists("a.txt"));
}

TEST(Png, EncodeDecodeRoundTrip) {
    Image img{3, 2, {}};
    // Six pixels for 3 x 2. Red runs from 0 to 200 and alpha from 255 down to 250, so swapped
    // pixels or a lost alpha channel would show.
    for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(i * 40), 10, 200, uint8_t(255 - i)});
    auto back = Png::Decode(Png::Encode(img));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, img.rgba);
    EXPECT_FALSE(Png::Decode("not a png"));
}
