// Nothing outside the game may cost the player's progress: files it cannot read,
// numbers it cannot hold, texts it cannot write, absurd nesting, a kill at any
// moment of a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/data_limits.hpp"
#include "engine/platform/storage.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence_fixture.hpp"
#include "tests/support/hostile_files.hpp"

namespace fs = std::filesystem;

namespace {
// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which is why the tests using fixtures assert that the text is not empty.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(PIMZEL_TEST_DIR) + "/fixtures/saves/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Adds helpers that put something unusable where a save belongs and then look whether it is still
// there. They work through std::filesystem on the data folder, not through Storage, so they do not
// depend on the code under test.
class SaveFaultsTest : public PersistenceTest {
protected:
    // A folder with one file in it where `name` should be.
    void FolderInPlaceOf(const std::string& name) {
        fs::create_directories(fs::path(dataDir) / name);
        // The file makes the folder a non-empty one, which a rename or a plain remove cannot
        // replace, and its text shows later that the folder was kept.
        std::ofstream(fs::path(dataDir) / name / "inside.txt") << "kept";
    }
    // Gives an empty string if the folder or its file is gone, so comparing with "kept" fails in
    // that case.
    std::string InFolder(const std::string& name) {
        std::ifstream in(fs::path(dataDir) / name / "inside.txt");
        std::string s;
        in >> s;
        return s;
    }
    // Every name a broken file could be moved to is taken.
    void FillAsides(const std::string& name) {
        // Takes the numbers 1 to 999, which leaves no free name to move a broken file to.
        for (int n = 1; n < 1000; ++n)
            std::ofstream(fs::path(dataDir) / (name + ".broken-" + std::to_string(n))) << n;
    }
    // Looks for files set aside from the main save and from the backup alike, in the top level of
    // the data folder only.
    bool AnyBroken() {
        for (auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
        return false;
    }
};
}  // namespace

// ---- Files the game cannot read ------------------------------------------------

TEST_F(SaveFaultsTest, AFolderInPlaceOfTheSaveIsMovedAsideNotReplaced) {
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with backup" : "no backup");
        // Lets the writer finish the round before; a write still waiting could otherwise land in
        // the emptied folder.
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        FolderInPlaceOf("saveFile.json");
        AbsolutelyUnneccessaryFuck backup = AbsolutelyUnneccessaryFuck::NewGame();
        // A new game has channel 1, so channel 3 after the start can come only from the backup.
        backup.tvChannel = 3;
        if (withBackup) Storage::WriteFile("saveFile.backup.json", backup.ToJson());
        Restart();
        EXPECT_EQ(Progress::tvChannel, withBackup ? 3 : 1);
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "a folder is in its place"));
        EXPECT_EQ(InFolder("saveFile.json.broken-1"), "kept");
        Progress::hasSeenIntro = true;
        Progress::Save();
        Restart();
        EXPECT_TRUE(Progress::hasSeenIntro);
        // Asked again after a save and another start: the folder set aside must outlast both.
        EXPECT_EQ(InFolder("saveFile.json.broken-1"), "kept");
    }
}

TEST_F(SaveFaultsTest, AFileWithoutReadPermissionIsMovedAsideNotReplaced) {
    Storage::WriteFile("saveFile.json", R"({"tvChannel": 3})");
    fs::permissions(Storage::PathOf("saveFile.json"), fs::perms::none);
    // A user such as root can read the file in spite of its permissions, and then there is nothing
    // to test.
    if (Storage::ReadFile("saveFile.json")) GTEST_SKIP() << "permissions do not stop this user from reading";
    Restart();
    EXPECT_EQ(Progress::tvChannel, 1);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "cannot be read"));
    Progress::Save();
    // The file took its permissions along when it was moved, so reading must be allowed again
    // before its text can be compared.
    fs::permissions(Storage::PathOf("saveFile.json.broken-1"), fs::perms::owner_all);
    EXPECT_EQ(FileText("saveFile.json.broken-1"), R"({"tvChannel": 3})");
}

TEST_F(SaveFaultsTest, ASaveThatCanNeitherBeReadNorMovedIsNeverWrittenOver) {
    // Each row leaves the store no way out: the save cannot be used and the names for setting it
    // aside are all taken. The game must then run without saving.
    struct Case {
        const char* what;
        bool folder;        // a folder in its place, else a text that is not a save
        bool withBackup;
    } cases[] = {
        {"a folder, no backup", true, false},
        {"a folder, with backup", true, true},
        {"not JSON, no backup", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        if (c.folder) FolderInPlaceOf("saveFile.json");
        else Storage::WriteFile("saveFile.json", "{ half a save");
        FillAsides("saveFile.json");
        AbsolutelyUnneccessaryFuck backup = AbsolutelyUnneccessaryFuck::NewGame();
        backup.tvChannel = 2;
        const std::string backupText = backup.ToJson();
        if (c.withBackup) Storage::WriteFile("saveFile.backup.json", backupText);
        Restart();
        EXPECT_TRUE(Log::Has(Log::Level::Error, "SAVE", "could not be moved aside"));
        // Refusing to save does not mean refusing to play: the backup is still read where there is
        // one.
        EXPECT_EQ(Progress::tvChannel, c.withBackup ? 2 : 1);  // the game plays on
        Progress::tvChannel = 4;
        // Two saves, because the second is the one that would otherwise replace the backup with
        // the previous main file.
        Progress::Save();
        Progress::Save();
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "not saved: saveFile.json"));
        if (c.folder) EXPECT_EQ(InFolder("saveFile.json"), "kept");
        else EXPECT_EQ(FileText("saveFile.json"), "{ half a save");
        EXPECT_EQ(FileText("saveFile.backup.json"), c.withBackup ? backupText : "<none>");
        // A refused save must stop before it leaves a temporary file behind.
        EXPECT_EQ(FileText("saveFile.json.tmp"), "<none>");
    }
}

TEST_F(SaveFaultsTest, WhatIsNoRegularFileInPlaceOfASaveIsMovedAsideWithoutBlockingTheStart) {
    // The same things are planted under both names. When the backup's name is used there is no
    // main file, so the start has to look at the planted thing in either case.
    for (const char* name : {"saveFile.json", "saveFile.backup.json"}) {
        for (const HostileFiles::Kind& k : HostileFiles::InPlaceOfAFile(DataLimits::kSaveBytes)) {
            SCOPED_TRACE(std::string(name) + ": " + k.name);
            SaveFileStore::Flush();
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
            k.plant(fs::path(dataDir) / name);
            // Captures anew in each round, so a warning from the round before cannot satisfy the
            // check below.
            Log::StartCapture(true);
            {
                // Opening some things that are no regular file can wait forever. The guard covers
                // only the start, as it ends with the enclosing braces.
                HangGuard guard(30, std::string("a start with ") + k.name + " as " + name);
                Restart();
            }
            EXPECT_EQ(Progress::tvChannel, 1) << "a new game";
            EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", k.why));
            EXPECT_TRUE(Storage::Present(std::string(name) + ".broken-1")) << "kept as it is";
            // The game saves on, into a file of its own.
            Progress::tvChannel = 3;
            Progress::Save();
            // A second save with another channel: the restart must find 4, which shows that the
            // main file is replaced normally again.
            Progress::tvChannel = 4;
            Progress::Save();
            SaveFileStore::Flush();
            EXPECT_TRUE(Storage::Exists("saveFile.json"));
            Restart();
            EXPECT_EQ(Progress::tvChannel, 4);
        }
    }
}

TEST_F(SaveFaultsTest, ACatNameFromASaveIsCleanedAndCutAsATypedOne) {
    const std::string overrideRtl = "\xE2\x80\xAE", bell = "\x07";
    // In the third row the outer blanks, the bell, the override, the line break and the tab all
    // go, and the letters left on both sides join to "KaterKarlo".
    struct Case {
        const char* what;
        std::string name;
        std::string cleaned;
    } cases[] = {
        {"10,000 characters", std::string(10000, 'M'), std::string(DataLimits::kCatNameCharacters, 'M')},
        {"a megabyte of them", std::string(1 << 20, 'x'), std::string(DataLimits::kCatNameCharacters, 'x')},
        {"control characters and a right-to-left override", "  Ka" + bell + "ter" + overrideRtl + "\nKarlo\t ",
         "KaterKarlo"},
        {"as short as it is", "Gustav", "Gustav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        nlohmann::json save = {{"catName", c.name}, {"tvChannel", 3}};
        Storage::WriteFile("saveFile.json", save.dump());
        Log::StartCapture(true);
        Restart();
        EXPECT_EQ(Progress::catName, c.cleaned);
        EXPECT_EQ(Progress::tvChannel, 3) << "the rest of the save stays";
        // The warning must come exactly when the cleaning changed the name; "Gustav" passes
        // without one.
        EXPECT_EQ(Log::Has(Log::Level::Warning, "SAVE", "the cat's name is cleaned"), c.name != c.cleaned);
        EXPECT_EQ(Progress::GetCatName(), c.cleaned);
        Progress::Save();
        SaveFileStore::Flush();
        // The file now holds the cleaned name, so the next start has nothing left to clean.
        EXPECT_EQ(nlohmann::json::parse(FileText("saveFile.json"))["catName"], c.cleaned);
    }
}

TEST_F(SaveFaultsTest, ABackupThatCanNeitherBeReadNorMovedStaysWhileTheMainFileSaves) {
    AbsolutelyUnneccessaryFuck main = AbsolutelyUnneccessaryFuck::NewGame();
    main.tvChannel = 2;
    Storage::WriteFile("saveFile.json", main.ToJson());
    // Only the backup is blocked here, and with its names for setting aside taken it cannot move.
    // The main file must go on being replaced without it.
    FolderInPlaceOf("saveFile.backup.json");
    FillAsides("saveFile.backup.json");
    Restart();
    EXPECT_EQ(Progress::tvChannel, 2);
    Progress::tvChannel = 3;
    Progress::Save();
    // The second save is the one that has a previous file to back up, so it meets the blocked
    // folder.
    Progress::tvChannel = 4;
    Progress::Save();
    Restart();
    EXPECT_EQ(Progress::tvChannel, 4);
    EXPECT_EQ(InFolder("saveFile.backup.json"), "kept");
}

// ---- Members the game cannot use -------------------------------------------------

TEST_F(SaveFaultsTest, AMemberItCannotUseStartsAnewAloneAndTheRestIsKept) {
    // Each file also names the cat "Gustav", which tells later whether the rest was kept. Some
    // rows test the kind of value, others its range: 4294967296 is 2 to the power of 32 and would
    // become 0 if it were simply cut to a 32-bit int.
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> refused;
    } cases[] = {
        {"a text size too big for a float", Fixture("text_size_too_big.json"), {"textSize"}},
        {"a text size the old writer left as null", Fixture("text_size_null.json"), {"textSize"}},
        {"several at once", Fixture("members_out_of_range.json"),
         {"hasBoughtHammer", "readPurrapediaArticles", "temperatronOffsets", "fridgeTemperature",
          "vasePositions"}},
        {"a word where a number belongs", R"({"tvChannel": "three", "catName": "Gustav"})", {"tvChannel"}},
        {"a number where a flag belongs", R"({"hasSeenIntro": 1, "catName": "Gustav"})", {"hasSeenIntro"}},
        {"a fraction where a whole number belongs", R"({"tvChannel": 2.5, "catName": "Gustav"})", {"tvChannel"}},
        {"a whole number past int", R"({"tvChannel": 4294967296, "catName": "Gustav"})", {"tvChannel"}},
        {"a channel the TV does not have", R"({"tvChannel": 99, "catName": "Gustav"})", {"tvChannel"}},
        {"a list with a wrong element", R"({"inventory": ["two", 2], "catName": "Gustav"})", {"inventory"}},
        {"a fixed array of the wrong length", R"({"cupboardPositions": ["bowl"], "catName": "Gustav"})",
         {"cupboardPositions"}},
        {"the oven's knobs, one of them missing", R"({"eyeRotations": [0, -90, -180], "catName": "Gustav"})",
         {"eyeRotations"}},
        {"a fridge colder than cold", R"({"fridgeTemperature": 1.5, "catName": "Gustav"})", {"fridgeTemperature"}},
        {"a negative text size", R"({"textSize": -1, "catName": "Gustav"})", {"textSize"}},
    };
    const AbsolutelyUnneccessaryFuck fresh = AbsolutelyUnneccessaryFuck::NewGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixture that could not be read would be empty and would test a broken file instead of
        // a refused member.
        ASSERT_FALSE(c.file.empty());
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        Storage::WriteFile("saveFile.json", c.file);
        std::vector<std::string> refused;
        // Starts from the new-game record, so a refused member keeps its starting value when the
        // reader leaves it alone.
        AbsolutelyUnneccessaryFuck read = fresh;
        std::string error;
        // The file as a whole is accepted; what could not be used is reported by name in the list.
        ASSERT_TRUE(AbsolutelyUnneccessaryFuck::FromJson(c.file, read, error, "saveFile.json", &refused)) << error;
        std::vector<std::string> expected = c.refused, got = refused;
        // Both lists are sorted, since the order in which members are refused does not matter.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);

        // Through three starts with a save each: the rest of the file is kept every
        // time, only the first start complains, and nothing piles up beside it.
        for (int start = 0; start < 3; ++start) {
            // A new capture for each start, so that the count below belongs to this start alone.
            Log::StartCapture(true);
            Restart();
            EXPECT_EQ(Progress::catName, "Gustav") << "start " << start;
            // The save after the first start writes usable values in place of the refused ones, so
            // the second and third start find nothing to complain about.
            EXPECT_EQ(Log::Count(Log::Level::Warning, "SAVE", "saveFile.json: member "),
                      start == 0 ? int(c.refused.size()) : 0)
                << "start " << start;
            if (start == 0) {
                for (const std::string& m : c.refused) EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "member " + m));
            }
            Progress::Save();
        }
        AbsolutelyUnneccessaryFuck now = Progress::CloneTheFuck();
// Expanded once for each saved field. It turns the field's name into text, looks it up among the
// refused ones and, if found, expects the new-game value; the type and the starting value are not
// used here.
#define PIMZEL_CHECK_REFUSED(T, NAME, INIT)                                                  \
        if (std::find(c.refused.begin(), c.refused.end(), #NAME) != c.refused.end()) {       \
            EXPECT_EQ(now.NAME, fresh.NAME) << #NAME;                                        \
        }
        PROGRESS_SAVED_FIELDS(PIMZEL_CHECK_REFUSED)
#undef PIMZEL_CHECK_REFUSED
        EXPECT_FALSE(AnyBroken());
        // Checked in every row, as a text size that is infinite or no number would spoil whatever
        // is computed from it.
        EXPECT_TRUE(std::isfinite(Progress::textSize));
    }
    // The played members of the fixtures survive with them.
    SaveFileStore::Flush();
    // Reads the fixture once more on its own, to compare played values other than the cat's name.
    Storage::WriteFile("saveFile.json", Fixture("members_out_of_range.json"));
    Restart();
    EXPECT_EQ(Progress::tvChannel, 3);
    EXPECT_EQ(Progress::catColor, "tiger");
    EXPECT_EQ(Progress::unlockedPurrapediaArticles.size(), 3u);
    EXPECT_FLOAT_EQ(Progress::textSize, 1.3f);
    EXPECT_TRUE(Progress::posterHangs);
}

// A knob saved between quarters or outside 0..-270 is turned alone to the quarter that
// points the same way (a knob that is no number starts at 0), each one logged; the other
// knobs and the rest of the save are kept.
TEST_F(SaveFaultsTest, AnOvenKnobOffItsQuartersIsTurnedToItsQuarterAloneAndLogged) {
    // Worked rows: 90 points the same way as -270 and 180 as -180, so two are mended. -45 lies
    // between two quarters and goes to -90. -450 is one full turn past -90. The word and 1e300
    // give no angle and start at 0.
    struct Case {
        const char* angles;
        std::array<int, 4> read;
        int mended;
    } cases[] = {
        {"[0, -45, -90, 0]", {0, -90, -90, 0}, 1},
        {"[90, -90, 180, 0]", {-270, -90, -180, 0}, 2},
        {"[-360, -450, 270, -271]", {0, -90, -90, -270}, 4},
        {"[-90, \"west\", 1e300, -270]", {-90, 0, 0, -270}, 2},
        {"[-90, -90, -270, -270]", {-90, -90, -270, -270}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles);
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        Storage::WriteFile("saveFile.json", std::string(R"({"eyeRotations": )") + c.angles + R"(, "catName": "Gustav"})");
        Log::StartCapture(true);
        Restart();
        EXPECT_EQ(Progress::eyeRotations, c.read);
        EXPECT_EQ(Progress::catName, "Gustav");
        // One warning for each knob changed; a knob already on its quarter is not mentioned.
        EXPECT_EQ(Log::Count(Log::Level::Warning, "SAVE", "oven knob "), c.mended);
        // Mending single knobs must not count as refusing the whole member, which would reset the
        // good ones too.
        EXPECT_EQ(Log::Count(Log::Level::Warning, "SAVE", "member eyeRotations"), 0);
    }
}

// ---- What the game writes, it reads back -------------------------------------------

namespace {
// Values that a bug or a hostile text could leave in a member, by type.
std::vector<bool> Hostile(bool) { return {true, false}; }
// The argument of these overloads only picks the type; its value is not used. -271 and -270 stand
// on both sides of the lowest knob angle, 4 and 5 on both sides of the highest TV channel.
std::vector<int> Hostile(int) { return {INT_MIN, -271, -270, -1, 0, 1, 4, 5, INT_MAX}; }
// Besides the values JSON has no number for, this holds the extremes of the type and negative
// zero, which == cannot tell from zero.
std::vector<float> Hostile(float) {
    const float inf = std::numeric_limits<float>::infinity();
    return {std::nanf(""), inf, -inf, FLT_MAX, -FLT_MAX, std::numeric_limits<float>::denorm_min(), -0.0f,
            1e-30f, 0.56f, 2.0f, 6.0f, 6.5f, 1e38f};
}
std::vector<std::string> Hostile(const std::string&) {
    // Stray bytes, a sequence cut short, an encoded surrogate, an overlong form and a code past
    // the end of Unicode. The text with a zero byte needs its length of 10, as it would otherwise
    // end after "nul".
    return {"", "Gustav", "Gro\xc3\x9f", "\xff\xfe", "half \xc3", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong",
            std::string("nul\0inside", 10), "\xf4\x90\x80\x80 past the end"};
}
// One empty list and one that holds all the hostile strings together.
std::vector<progress_types::Texts> Hostile(const progress_types::Texts&) {
    return {{}, Hostile(std::string())};
}
// Gives one array for each hostile value, with that value in every place, so a reader or writer
// that handles only some elements is noticed.
template <class T, size_t N> std::vector<std::array<T, N>> Hostile(const std::array<T, N>&) {
    std::vector<std::array<T, N>> out;
    for (const T& v : Hostile(T{})) {
        std::array<T, N> a{};
        a.fill(v);
        out.push_back(a);
    }
    return out;
}

// Compares the bytes: this tells -0.0f from 0.0f and lets a NaN equal itself, neither of which ==
// does.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(float a, float b) { return SameBits(a, b); }
bool Same(const std::string& a, const std::string& b) { return a == b; }
template <class T> bool Same(const T& a, const T& b) { return a == b; }
// Goes element by element so that floats inside an array are compared by their bits too; the
// general template would use == on them.
template <class T, size_t N> bool Same(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (size_t i = 0; i < N; ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}
// Valid asks only whether JSON can carry the value at all, not whether it is in the member's
// range. A finite number out of range is valid here and may still be repaired.
bool Valid(float v) { return std::isfinite(v); }
// Text counts as valid when the cleaning has nothing to change in it.
bool Valid(const std::string& s) { return CleanUtf8(s) == s; }
template <class T> bool Valid(const T&) { return true; }
// A list is valid only if all its elements are; an empty one is.
template <class T> bool Valid(const std::vector<T>& v) {
    for (const T& e : v)
        if (!Valid(e)) return false;
    return true;
}
template <class T, size_t N> bool Valid(const std::array<T, N>& v) {
    for (const T& e : v)
        if (!Valid(e)) return false;
    return true;
}
}  // namespace

// Writes a record with `value` in one member and reads it back.
template <class T> void RoundTrip(const char* name, T AbsolutelyUnneccessaryFuck::*member, const T& value) {
    // Starts the capture anew, so a repair seen further down belongs to this value and not to one
    // tried before.
    Log::StartCapture(true);
    AbsolutelyUnneccessaryFuck r = AbsolutelyUnneccessaryFuck::NewGame();
    r.*member = value;
    std::string text;
    // By default the JSON library throws when it has to write broken UTF-8, so the text must have
    // been repaired before it gets there.
    ASSERT_NO_THROW(text = r.ToJson()) << name;
    AbsolutelyUnneccessaryFuck back = AbsolutelyUnneccessaryFuck::NewGame();
    std::vector<std::string> refused;
    std::string error;
    ASSERT_TRUE(AbsolutelyUnneccessaryFuck::FromJson(text, back, error, "saveFile.json", &refused)) << name << ": " << error;
    // The central rule: whatever the writer puts out, the reader takes without refusing a member.
    EXPECT_TRUE(refused.empty()) << name << " written as " << text;
    // What was written is written again the same: a repair is final.
    EXPECT_EQ(back.ToJson(), text) << name;
    // The warning is the only sign of a repair and must name the member, so its wording is part of
    // what is tested.
    bool repaired = Log::Has(Log::Level::Warning, "SAVE", std::string("member ") + name + " held a value");
    // A value the game can hold comes back bit for bit, without a repair.
    if (!repaired) {
        EXPECT_TRUE(Same(back.*member, value)) << name;
    }
    if (!Valid(value)) {
        // Such a value cannot have been written as it was, so a missing warning would mean a
        // silent change.
        EXPECT_TRUE(repaired) << name;
    }
}

TEST_F(SaveFaultsTest, TheWriterNeverWritesWhatTheReaderRefusesForAnyMember) {
    int members = 0;
// For each saved field this runs all hostile values of its type, for instance 2 for a flag and 9
// for a whole number, through a pointer to that member. New fields in PROGRESS_SAVED_FIELDS join
// in by themselves; a field of a new type needs an overload of Hostile.
#define PIMZEL_ROUND_TRIP(T, NAME, INIT)                                                   \
    for (const T& value : Hostile(T{})) RoundTrip<T>(#NAME, &AbsolutelyUnneccessaryFuck::NAME, value); \
    ++members;
    PROGRESS_SAVED_FIELDS(PIMZEL_ROUND_TRIP)
#undef PIMZEL_ROUND_TRIP
    EXPECT_EQ(members, 39);
}

TEST_F(SaveFaultsTest, AFloatPastItsRangeIsClampedAndOneNotFiniteStartsAnewWhenSaved) {
    Restart();
    // Two kinds of repair: infinity and NaN have no nearest allowed value and go back to the
    // new-game value, while 1.5, -3 and 7 are moved to the nearer end of their range, here 1, 0
    // and 4.
    Progress::textSize = std::numeric_limits<float>::infinity();
    Progress::fridgeTemperature = 1.5f;
    Progress::temperatronOffsets = {std::nanf(""), -3.0f, 5.5f};
    Progress::tvChannel = 7;
    Progress::Save();
    auto j = nlohmann::json::parse(FileText("saveFile.json"));
    EXPECT_EQ(j["textSize"], 1.0);
    EXPECT_EQ(j["fridgeTemperature"], 1.0);
    // The list is repaired element by element, so only the first offset returns to its start. It
    // was a float, so its written form is not exactly 4.3 as a double, hence the tolerance.
    EXPECT_NEAR(j["temperatronOffsets"][0].get<double>(), 4.3, 1e-6);
    EXPECT_EQ(j["temperatronOffsets"][1], 0.0);
    EXPECT_EQ(j["tvChannel"], 4);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "member textSize held a value"));
    Restart();
    EXPECT_FLOAT_EQ(Progress::textSize, 1.0f);
    // The clamped channel is what the next start reads, so the repair is made in the file.
    EXPECT_EQ(Progress::tvChannel, 4);
}

TEST_F(SaveFaultsTest, BrokenUtf8InATextNeverStopsASave) {
    Restart();
    Progress::catName = "Mau\xff" "zi";
    Progress::inventory = {"two", "\xc3"};
    // A throw here would leave the game in the middle of play, on a text the player cannot see
    // anything wrong with.
    ASSERT_NO_THROW(Progress::Save());
    EXPECT_FALSE(Log::Has(Log::Level::Error, "SAVE"));
    Restart();
    EXPECT_EQ(Progress::catName, "Mauzi");  // a name loses the broken byte, as a typed one does
    // Other texts are not shortened: the lone byte is replaced by the Unicode replacement
    // character U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Progress::inventory, (std::vector<std::string>{"two", "\xef\xbf\xbd"}));
}

// ---- Nesting ---------------------------------------------------------------------------

TEST_F(SaveFaultsTest, ASaveNestedFarTooDeeplyIsSetAsideWithAClearError) {
    // The first row is one level past the limit. The last never closes its brackets and so is not
    // valid JSON either; it must still be reported as too deep.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"65 levels", Fixture("nested_too_deep.json")},
        {"100,000 levels", std::string(100000, '[') + std::string(100000, ']')},
        {"100,000 levels, never closed", "{\"inventory\": " + std::string(100000, '[')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        Storage::WriteFile("saveFile.json", c.bytes);
        Log::StartCapture(true);
        Restart();
        EXPECT_EQ(Progress::tvChannel, 1);
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "saveFile.json: nesting deeper than 64 levels"));
        // Even a file this deep is set aside unchanged and not cut or rewritten.
        EXPECT_EQ(FileText("saveFile.json.broken-1"), c.bytes);
    }
}

TEST(JsonLimits, CountsOnlyTheBracketsThatNest) {
    // Depth means brackets open at the same time. The last row opens one, then 40, closes those
    // and opens 63: its deepest point is 1 + 63 = 64, which is allowed, while adding up the
    // siblings would give 104.
    struct Case {
        std::string text;
        bool tooDeep;
    } cases[] = {
        {std::string(64, '[') + std::string(64, ']'), false},
        {std::string(65, '[') + std::string(65, ']'), true},
        {"{\"a\": \"" + std::string(1000, '[') + "\"}", false},            // inside a string
        {"[\"\\\"" + std::string(1000, '{') + "\"]", false},                // after an escaped quote
        {"// " + std::string(1000, '[') + "\n[1]", false},                  // in a line comment
        {"/* " + std::string(1000, '{') + " */ {}", false},                 // in a block comment
        {"[" + std::string(40, '[') + std::string(40, ']') + "," + std::string(63, '[') + std::string(63, ']') + "]",
         false},  // siblings do not add up
    };
    for (const Case& c : cases) {
        // Only the start of the text is shown, as some rows are over a thousand characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        if (c.tooDeep) {
            // Caught by hand because the message is compared as well, and EXPECT_THROW looks only
            // at the type.
            try {
                ParseJsonLimited(c.text, "levels.json");
                ADD_FAILURE() << "no error";
            } catch (const JsonLimitError& e) {
                EXPECT_STREQ(e.what(), "levels.json: nesting deeper than 64 levels");
            }
        } else {
            EXPECT_NO_THROW(ParseJsonLimited(c.text, "levels.json"));
        }
    }
    // Below the limit, bad syntax still comes out as the library's own error, so callers have two
    // types to tell apart.
    EXPECT_THROW(ParseJsonLimited("{ not json", "x.json"), nlohmann::json::parse_error);
    // The third argument sets another limit. Three open brackets pass a limit of 2, and that is
    // reported before the missing ends are.
    EXPECT_THROW(ParseJsonLimited("[[[", "x.json", 2), JsonLimitError);
}

// ---- Writing in the background --------------------------------------------------------

TEST_F(SaveFaultsTest, SavesInQuickSuccessionEndWithTheNewestStateOnTheDisk) {
    Restart();
    // Saves faster than a disk need write them. States in between may be skipped, but the last
    // one, "cat 199", has to arrive.
    for (int i = 0; i < 200; ++i) {
        Progress::catName = "cat " + std::to_string(i);
        Progress::Save();
    }
    SaveFileStore::Flush();
    Restart();
    EXPECT_EQ(Progress::catName, "cat 199");
    EXPECT_FALSE(Log::Has(Log::Level::Error, "SAVE"));
}

TEST_F(SaveFaultsTest, DeletingTheProgressDropsASaveStillWaitingToBeWritten) {
    Restart();
    for (int i = 0; i < 50; ++i) {
        // Changes the state every time and stays within the channels 1 to 4, so each save has
        // something new and nothing needs a repair.
        Progress::tvChannel = 1 + i % 4;
        Progress::Save();
    }
    Progress::DeleteProgress();
    // Comes after the deletion on purpose: a write still waiting would be carried out here and
    // bring the file back before the checks.
    SaveFileStore::Flush();
    EXPECT_FALSE(Storage::Present("saveFile.json"));
    EXPECT_FALSE(Storage::Present("saveFile.backup.json"));
}

TEST_F(SaveFaultsTest, AtQuitEverySaveIsOnTheDisk) {
    Restart();
    Progress::catName = "Gustav";
    Progress::Save();
    // No flush is called here. The components get the quit message, and the handling of it must
    // itself wait until the save is written.
    world.Broadcast([](Component* c) { c->OnApplicationQuit(); });
    // Read behind the store's back: nothing waits for the writer here.
    std::ifstream in(fs::path(dataDir) / "saveFile.json");
    std::stringstream ss;
    ss << in.rdbuf();
    // The text is searched as written, so this also expects compact JSON without a blank after the
    // colon.
    EXPECT_NE(ss.str().find("\"catName\":\"Gustav\""), std::string::npos);
}

// The name of the cat serves as a counter, which lets the parent compare the state found on disk
// with the state last reported. The bound goes one way only: the disk may be newer than the
// report, never older.
TEST_F(SaveFaultsTest, AKillAtAnyInstantLeavesAWholeSaveNoOlderThanTheLastOneWritten) {
    // A child process plays on, saving a new cat name after each change; after
    // every few saves it waits for the disk and reports that state as written.
    // It is killed at a random moment; the next start must find a whole save,
    // at least as new as the last one reported written.
    std::mt19937 random(1234);
    // The fixed seed gives the same row of waiting times in each run; where the child is at the
    // kill still varies with the machine.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SaveFileStore::Flush();
        fs::remove_all(dataDir);
        Restart();
        // A fork copies only the calling thread. A writer thread running at that moment would be
        // missing in the child, while a lock it held would stay locked there.
        SaveFileStore::Shutdown();  // no writer thread may be half-copied into the child
        int fds[2];
        // The pipe carries the numbers from child to parent, and what is already in it can still
        // be read after the child has been killed.
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            for (int i = 1;; ++i) {
                Progress::catName = std::to_string(i);
                Progress::Save();
                // The number is sent only after the flush has returned, so a number in the pipe
                // stands for a state that was on the disk by then.
                if (i % 5 == 0) {
                    SaveFileStore::Flush();
                    // Leaves with _exit so that the child does not run the exit handlers and
                    // static destructors copied from the test program.
                    if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
                }
            }
        }
        // The parent must close its own writing end, or the reading loop below would never see the
        // end of the pipe and would wait forever.
        close(fds[1]);
        // Between 2 and 40 milliseconds, so that some kills come early and others after many
        // saves.
        usleep(useconds_t(std::uniform_int_distribution<int>(2000, 40000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; only then does nobody else write into the data
        // folder when the parent restarts.
        waitpid(pid, &status, 0);
        // Empties the pipe and keeps the last number: after 5, 10 and 15 it is 15. It stays 0 if
        // the child was killed before its first report.
        int written = 0, n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) written = n;
        close(fds[0]);

        Log::StartCapture(true);
        Restart();
        EXPECT_FALSE(Log::Has(Log::Level::Warning, "SAVE", "is broken"));
        EXPECT_FALSE(AnyBroken());
        // An empty name means a new game, which is right only if the kill came before the first
        // save was in place; it counts as 0.
        int found = Progress::catName.empty() ? 0 : std::stoi(Progress::catName);
        // A save between two reports may also have arrived, so 17 is as good as 15 here, but 14
        // would mean a lost save.
        EXPECT_GE(found, written);
        if (written > 0) {
            EXPECT_GT(found, 0);
        }
    }
}
