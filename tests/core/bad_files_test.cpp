// Scene and template files are read from disk and may be anything: each fault
// must come back as a SceneError naming the file, the place and the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/json_limits.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "test_components.hpp"

namespace fs = std::filesystem;

namespace {
std::string Fixture(const std::string& name) { return std::string(PIMZEL_TEST_DIR) + "/fixtures/" + name; }

// A fresh folder of its own for each test, removed at the end.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // mkdtemp overwrites the six X in place, so the pattern has to be a writable string that
        // outlives the call.
        std::string pattern = (fs::temp_directory_path() / "pimzel-bad-files-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code remove_all reports trouble without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the caller gets the path.
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// Gives the text of the SceneError, or an empty text when the file loads. The callers look for the
// path or the reason in it, so a fault that goes unnoticed fails there. Any other exception passes
// through and fails the test.
std::string ErrorOfFile(const std::string& path) {
    try {
        SceneLoader::LoadSceneFile(path);
    } catch (const SceneError& e) {
        return e.what();
    }
    return "";
}

// Children nested `depth` deep, as one JSON object.
std::string NestedObjects(int depth, const std::string& innermost = R"({ "name": "leaf" })") {
    // The result holds depth + 1 objects, the innermost included. Each wrapper opens an object and
    // a list, so it costs two levels of JSON nesting but one level of objects.
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({ "name": "n", "children": [ )";
    s += innermost;
    for (int i = 0; i < depth; ++i) s += " ] }";
    return s;
}
}  // namespace

TEST(BadSceneFiles, EveryFaultIsAnErrorNamingTheFileThePlaceAndTheReason) {
    World world;
    struct Case {
        const char* file;
        // Pieces that must each occur somewhere in the message, in any order. A place is written
        // as a path from the file's root: /objects/0/name is the name of the first object.
        std::vector<std::string> parts;
    } cases[] = {
        {"name_is_number.json", {"/objects/0/name", "expected a text", "number 5"}},
        {"name_is_list.json", {"/objects/0/name", "expected a text"}},
        {"name_is_true.json", {"/objects/0/name", "expected a text"}},
        {"name_is_null.json", {"/objects/0/name", "expected a text"}},
        {"number_beyond_double.json", {"malformed JSON", "4e308"}},
        {"int_out_of_range.json", {"/objects/0/components/0", "field 'number'", "out of range"}},
        {"float_out_of_range.json", {"/objects/0/components/0", "field 'amount'", "out of range"}},
        {"scale_out_of_range.json", {"/objects/0/scale", "out of range"}},
        {"tile_pixels_zero.json", {"TileWall", "field 'tilePixels'", "out of range", "between 1 and 4096"}},
        {"children_not_a_list.json", {"/objects/0/children", "expected a list of objects"}},
        {"component_type_number.json", {"/objects/0/components/0", "needs a \"type\""}},
        {"enabled_not_bool.json", {"/objects/0/components/0", "'enabled' expects true or false"}},
        {"deep_brackets.json", {"nesting deeper than 64 levels"}},
    };
    for (const Case& c : cases) {
        std::string path = Fixture(std::string("bad/") + c.file);
        std::string e = ErrorOfFile(path);
        EXPECT_NE(e.find(path), std::string::npos) << c.file << ": the error does not name the file: '" << e << "'";
        for (const auto& part : c.parts) EXPECT_NE(e.find(part), std::string::npos) << c.file << ": '" << part << "' not in: " << e;
        // One world serves all the cases, so an object left behind by a refused file would show up
        // here.
        EXPECT_EQ(world.objectCount(), 0u) << c.file;
    }
}

TEST(BadSceneFiles, TemplatesReportTheSameFaults) {
    World world;
    TempFolder dir;
    std::string path = dir.Write("broken.json", R"({ "name": "fridge", "children": [ { "name": 5 } ] })");
    try {
        SceneLoader::LoadTemplateFile(path, "Details/broken");
        ADD_FAILURE() << "a broken template loaded";
    } catch (const SceneError& e) {
        std::string what = e.what();
        // The place is counted from the template's own root object, hence no /objects/0 in front,
        // and the message names the file on disk rather than the template name passed in.
        EXPECT_NE(what.find(path + ": at /children/0/name: expected a text"), std::string::npos) << what;
    }
    EXPECT_EQ(world.objectCount(), 0u);
}

// Ten thousand nested children once took the builder (and the parser) down by recursion.
TEST(BadSceneFiles, DeeplyNestedChildrenAreRefusedBeforeTheyAreBuilt) {
    World world;
    TempFolder dir;
    std::string path = dir.Write("deep.json", R"({ "objects": [ )" + NestedObjects(10000) + " ] }");
    // The whole message is compared: 10000 wrappers make over 20000 levels, and the refusal gives
    // the limit but no place.
    EXPECT_EQ(ErrorOfFile(path), path + ": nesting deeper than 64 levels");
    EXPECT_EQ(world.objectCount(), 0u);
    // Just inside the limit the tree loads whole.
    std::string fine = dir.Write("fine.json", R"({ "objects": [ )" + NestedObjects(30) + " ] }");
    // 30 wrappers make 60 levels, the leaf one more, the outer object and its list two: 63 of the
    // 64 allowed. One more wrapper would make 65.
    SceneLoader::LoadSceneFile(fine);
    EXPECT_EQ(world.objectCount(), 31u);
}

TEST(BadSceneFiles, IncludesCannotStackObjectsWithoutBound) {
    // Each file is shallow, but a chain of them nests 20 x 30 objects.
    World world;
    TempFolder dir;
    for (int i = 0; i < 20; ++i) {
        // Parts 0 to 18 end in an include of the next part and part 19 in a plain leaf. Each file
        // stays at 61 levels of JSON, so the limit per file never triggers, while the chain asks
        // for about 600 nested objects against the 256 allowed.
        std::string inner = i == 19 ? R"({ "name": "leaf" })" : R"({ "include": "part)" + std::to_string(i + 1) + R"(.json" })";
        dir.Write("part" + std::to_string(i) + ".json", NestedObjects(30, inner));
    }
    std::string path = dir.Write("top.json", R"({ "objects": [ { "include": "part0.json" } ] })");
    std::string e = ErrorOfFile(path);
    EXPECT_NE(e.find("objects nest deeper than 256 levels"), std::string::npos) << e;
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(JsonLimits, CountsOnlyTheNestingOfValues) {
    auto nested = [](int n) { return std::string(size_t(n), '[') + std::string(size_t(n), ']'); };
    // Both sides of the default limit are pinned: 64 levels pass and 65 do not.
    EXPECT_NO_THROW(ParseJsonLimited(nested(64), "f.json"));
    try {
        ParseJsonLimited(nested(65), "f.json");
        ADD_FAILURE() << "65 levels accepted";
    } catch (const JsonLimitError& e) {
        EXPECT_STREQ(e.what(), "f.json: nesting deeper than 64 levels");
    }
    // The third argument replaces the default limit, so three levels are already too many for a
    // limit of 2.
    EXPECT_THROW(ParseJsonLimited(nested(3), "f.json", 2), JsonLimitError);
    // Brackets inside text (escaped quotes included) and comments are no nesting.
    std::string many(200, '[');
    // Each run of 200 brackets would break the limit by itself if it were counted; only the outer
    // object is real nesting. The escaped quote stands before the brackets, so a scan that took it
    // for the end of the text would count them.
    nlohmann::json j = ParseJsonLimited("// " + many + "\n/* " + many + " */ { \"a\": \"\\\"" + many + "\" }", "f.json");
    EXPECT_EQ(j["a"].get<std::string>(), "\"" + many);
    // Text that is not JSON is the parser's to describe.
    EXPECT_THROW(ParseJsonLimited("{ \"a\": ", "f.json"), nlohmann::json::parse_error);
    // 4e308 is well-formed but beyond the largest double, about 1.8e308. The parser reports that
    // with another type than parse_error, so the common base class is expected.
    EXPECT_THROW(ParseJsonLimited("[4e308]", "f.json"), nlohmann::json::exception);
}
