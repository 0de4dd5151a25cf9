// Everything we ship loads: every scene and every template under content/ reads
// without error, and every sprite, sound and clip it names exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = fs::path(PIMZEL_SOURCE_DIR) / "content";

// Keeps only the captured lines that are both at Error level and from the RESOURCE subsystem, so
// warnings and errors of other subsystems do not fail the tests below.
std::vector<std::string> MissingLines(const std::vector<Log::Line>& log) {
    std::vector<std::string> missing;
    for (const auto& line : log)
        if (line.level == Log::Level::Error && line.subsystem == "RESOURCE") missing.push_back(line.message);
    return missing;
}

// A folder that does not exist gives an empty list instead of the exception the iterator would
// throw. The paths are sorted because directory iteration has no fixed order, and failures should
// come out in the same order on each run.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

TEST(Content, EverySceneLoadsWithEverythingItNames) {
    // Included files (scenes/main/...) load as parts of their scene.
    for (const fs::path& scene : JsonFilesUnder(kContent / "scenes")) {
        // The search goes into subfolders too: scenes/main/x.json is dropped here because its
        // parent is scenes/main, while scenes/main.json stays.
        if (scene.parent_path() != kContent / "scenes") continue;
        World world;
        Statics::ResetAll();
        Log::StartCapture();
        try {
            SceneLoader::LoadSceneFile(scene.string());
        } catch (const SceneError& e) {
            // Recorded without leaving the loop, so the capture is still stopped below and the
            // scenes after this one are checked too.
            ADD_FAILURE() << e.what();
        }
        auto missing = MissingLines(Log::StopCapture());
        EXPECT_TRUE(missing.empty()) << scene.filename() << ":\n  " << testing::PrintToString(missing);
        world.Clear();
    }
}

TEST(Content, EveryTemplateLoadsWithEverythingItNames) {
    for (const fs::path& file : JsonFilesUnder(kContent / "Details")) {
        World world;
        Log::StartCapture();
        std::string name = "Details/" + file.stem().string();
        Ref<GameObject> t;
        try {
            // If this throws, t stays null: the null check below then fails as well, and the name
            // comparison is skipped.
            t = SceneLoader::LoadTemplateFile(file.string(), name);
        } catch (const SceneError& e) {
            ADD_FAILURE() << e.what();
        }
        auto missing = MissingLines(Log::StopCapture());
        EXPECT_NE(t, nullptr) << name;
        // A copy's name is the template's name, and the hint tables compare it.
        if (t) {
            EXPECT_EQ(t->name, file.stem().string()) << name;
        }
        EXPECT_TRUE(missing.empty()) << name << ":\n  " << testing::PrintToString(missing);
        world.Clear();
    }
}
