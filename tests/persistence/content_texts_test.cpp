// Every German text the game has so far must have an English row in the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "persistence/translation/game_texts.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence_fixture.hpp"

namespace fs = std::filesystem;

namespace {
// Texts the code itself shows, besides the ones in scenes and templates.
const char* const kCodeTexts[] = {Translation::kPdfHint};

// Walks sub-folders too, so callers that want just the top level must filter the result. A folder
// that does not exist gives an empty list. The order is whatever the file system yields, which
// does not matter here because the texts end up in a sorted set.
std::vector<fs::path> ContentFiles(const char* folder) {
    std::vector<fs::path> files;
    fs::path root = fs::path(PIMZEL_SOURCE_DIR) / "content" / folder;
    std::error_code ec;
    if (!fs::exists(root, ec)) return files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    return files;
}
}  // namespace

TEST(ContentTexts, EveryGermanTextHasAnEnglishRow) {
    RegisterStandIns();
    World world;
    Statics::ResetAll();
    ASSERT_TRUE(Translation::LoadTable()) << "content/translation_1.1.txt is missing";
    Translation::language = "en";

    std::set<std::string> texts(std::begin(kCodeTexts), std::end(kCodeTexts));
    // All sources feed one set, so a text used in several scenes is looked up and reported once.
    auto gather = [&](GameObject* root) {
        for (const ThingMessage& m : GameTexts::ThingMessagesUnder(root)) texts.insert(m.text);
        for (const std::string& t : GameTexts::ShownTextsUnder(root)) texts.insert(t);
    };
    for (const fs::path& scene : ContentFiles("scenes")) {
        // Files in sub-folders are parts that a scene includes, not scenes of their own.
        if (scene.parent_path() != fs::path(PIMZEL_SOURCE_DIR) / "content" / "scenes") continue;
        SCOPED_TRACE(scene.string());
        // Without this the roots of the previous scene would still be there and be gathered again
        // under the wrong trace.
        world.Clear();
        try {
            SceneLoader::LoadSceneFile(scene.string());
        } catch (const SceneError& e) {
            // A scene that fails to load is a non-fatal failure, so the remaining scenes are still
            // gathered and one run shows all the problems.
            ADD_FAILURE() << e.what();
            continue;
        }
        for (GameObject* root : world.roots()) gather(root);
    }
    for (const fs::path& detail : ContentFiles("Details")) {
        SCOPED_TRACE(detail.string());
        try {
            gather(SceneLoader::LoadTemplateFile(detail.string(), detail.stem().string()));
        } catch (const SceneError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    world.Clear();

    std::vector<std::string> missing;
    for (const std::string& s : texts) {
        // The table is searched with the line breaks taken out, so where a text wraps on screen
        // does not decide whether its row is found.
        std::string plain = WithoutLineBreaks(s);
        bool found = false;
        // The two lists are paired by index. A German row whose English side is empty does not
        // count, but a second row with the same German text and a filled English side does.
        for (size_t i = 0; i < Translation::translationLinesDE.size(); ++i)
            if (Translation::translationLinesDE[i] == plain && !Translation::translationLinesEN[i].empty()) found = true;
        if (!found) missing.push_back(plain);
    }
    std::string list;
    for (auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " German texts have no English row in content/translation_1.1.txt:" << list;
}
