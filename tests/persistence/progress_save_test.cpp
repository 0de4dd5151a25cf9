/*
 * Follows the progress record on its way between the statics, its JSON text and the files on disk.
 * Tests set statics or plant files, call Restart to have the files read as at a program start, and
 * compare the outcome through CloneTheFuck, ToJson or the file's text. Writing happens in the
 * background, so a test that must know a save has reached the disk before it meddles with the
 * files calls SaveFileStore::Flush first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/storage.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence_fixture.hpp"

namespace {
// A record in which every member differs from its new-game value.
AbsolutelyUnneccessaryFuck Played() {
    // Starts from the new-game record, so a member added later but not set here keeps its new-game
    // value and makes EveryMemberDiffersInTheFixture fail.
    AbsolutelyUnneccessaryFuck r = AbsolutelyUnneccessaryFuck::NewGame();
    r.hasSeenIntro = true;
    r.tutorialVisible = false;
    r.hasEatenSomething = true;
    r.hasShownInventory = true;
    r.hasBoughtHammer = true;
    r.catColor = "tiger";
    // Quotes and a letter outside ASCII bring JSON escaping and UTF-8 into the round trip.
    r.catName = "Schnurri \"der Große\"";
    r.accessoires = {"hat", "bow"};
    r.unlockedAccessoires = {"hat", "bow", "glasses"};
    r.inventory = {"two", "apple"};
    r.unlockedPurrapediaArticles = {"tarvok", "quantenphysik", "dualismus"};
    r.readPurrapediaArticles = {"tarvok"};
    r.appleHangs = r.donauwelleHangs = r.donutHangs = r.toastHangs = true;
    r.hintsOn = false;
    r.textSize = 1.2f;
    // All four quarters a knob can have. The last one equals its new-game value, but the
    // comparison is made on the whole array, which differs.
    r.eyeRotations = {-90, -180, -270, 0};
    r.bonusUnlocked = true;
    r.temperatronOffsets = {1.25f, -2.5f, 0.1f};
    r.fridgeTemperature = 0.123456f;
    r.appleIceThere = false;
    r.chipsArranged = true;
    // The empty string stands among the names so that an empty slot has to keep its place.
    r.cupboardPositions = {"mug", "", "teapot", "zero", "one", "two"};
    r.cupboardLeftClosed = r.cupboardRightClosed = false;
    r.donutAppeared = r.spueleDoorsUnlocked = r.hallStairsUnlocked = true;
    r.elfPhotoHangs = r.posterHangs = true;
    // This is the order VasenController::CheckVictory accepts, while the new game starts with
    // another one.
    r.vasePositions = {"-1", "0", "pi", "11", "inf"};
    r.tvPowered = false;
    r.zwirbelPowered = true;
    // The highest channel a save keeps; a higher one would be written as 4 and the round trip
    // would no longer show the value set here.
    r.tvChannel = 4;
    r.magnetsSolved = r.luckySolved = r.diceOnRightSides = true;
    return r;
}

class ProgressSaveTest : public PersistenceTest {};
}  // namespace

TEST_F(ProgressSaveTest, EveryMemberDiffersInTheFixture) {
    // Guards the round trip below: a member the fixture forgot would pass unseen.
    nlohmann::json played = nlohmann::json::parse(Played().ToJson());
    nlohmann::json fresh = nlohmann::json::parse(AbsolutelyUnneccessaryFuck::NewGame().ToJson());
    ASSERT_EQ(played.size(), fresh.size());
    // Goes through the keys of the record itself, so new members are covered without a change
    // here. The key is printed to tell which one the fixture lacks.
    for (auto& [key, value] : fresh.items()) EXPECT_NE(played[key], value) << key;
}

TEST_F(ProgressSaveTest, SaveAndReadBackGiveTheSameValueForEveryMember) {
    Restart();
    // Copies the record into the statics, from where Save takes it. The second restart then has
    // only the file to get the values from.
    Progress::ReadTheFuck(Played());
    Progress::didHammerDrop = true;  // not saved
    Progress::Save();
    Restart();
    // Comparing the JSON texts covers every saved member at once, new ones included.
    EXPECT_EQ(Progress::CloneTheFuck().ToJson(), Played().ToJson());
    EXPECT_FALSE(Progress::didHammerDrop);
    EXPECT_TRUE(Progress::isFinallyAlive);
    EXPECT_TRUE(Progress::magnetsSolvedWhenClosed);
}

TEST_F(ProgressSaveTest, TheFileIsOneObjectWithTheMembersInTheRecordsOrder) {
    Restart();
    Progress::Save();
    // The plain nlohmann::json type sorts its keys by name; the ordered one keeps them as they
    // stand in the file, which is what this test is about.
    auto j = nlohmann::ordered_json::parse(FileText("saveFile.json"));
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // Changes with each member added to the record, as does the count in the round trip over
    // PROGRESS_SAVED_FIELDS.
    ASSERT_EQ(keys.size(), 39u);
    EXPECT_EQ(keys.front(), "hasSeenIntro");
    EXPECT_EQ(keys[5], "catColor");
    EXPECT_EQ(keys[6], "catName");
    EXPECT_EQ(keys.back(), "diceOnRightSides");
    EXPECT_TRUE(j["eyeRotations"].is_array());
    EXPECT_TRUE(j["tvChannel"].is_number_integer());
}

TEST_F(ProgressSaveTest, AFreshGameHasTheNewGameValues) {
    Restart();
    EXPECT_TRUE(Progress::readyToSave);
    EXPECT_EQ(Progress::unlockedPurrapediaArticles, (std::vector<std::string>{"tarvok", "quantenphysik"}));
    EXPECT_EQ(Progress::tvChannel, 1);
    EXPECT_FLOAT_EQ(Progress::fridgeTemperature, 0.56f);
    EXPECT_EQ(Progress::cupboardPositions[2], "bowl");
    EXPECT_EQ(Progress::catColor, "normal");
    EXPECT_TRUE(Progress::tutorialVisible);
    EXPECT_TRUE(Progress::hintsOn);
    EXPECT_TRUE(Progress::tvPowered);
    EXPECT_TRUE(Progress::appleIceThere);
    EXPECT_TRUE(Progress::cupboardLeftClosed && Progress::cupboardRightClosed);
    EXPECT_FLOAT_EQ(Progress::textSize, 1.0f);
    EXPECT_EQ(Progress::temperatronOffsets, (std::array<float, 3>{4.3f, 5.9f, 5.0f}));
    EXPECT_EQ(Progress::vasePositions, (std::array<std::string, 5>{"11", "pi", "-1", "inf", "0"}));
    EXPECT_EQ(Progress::eyeRotations, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(FileText("saveFile.json"), "<none>");  // reading writes nothing
    // A new record, unlike a new game, is all false, zero and empty.
    AbsolutelyUnneccessaryFuck blank;
    // New-game values come from NewGame alone. Code that default-constructs a record gets channel
    // 0 and no articles, so records to be filled from a file start from NewGame.
    EXPECT_FALSE(blank.tutorialVisible);
    EXPECT_TRUE(blank.unlockedPurrapediaArticles.empty());
    EXPECT_EQ(blank.tvChannel, 0);
}

TEST_F(ProgressSaveTest, ASaveBeforeTheProgressHasStartedWritesNothing) {
    // Load builds the world without running a frame, which leaves the component woken but not
    // started. A save at this point would put values on the disk before the existing file had been
    // read.
    Load(R"({ "name": "t", "objects": [ { "name": "frame", "components": [ { "type": "Progress" } ] } ] })");
    Progress::Save();  // woken, not started
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "SAVE", "not ready to save yet"));
    EXPECT_EQ(FileText("saveFile.json"), "<none>");
    // The first frame starts the progress, and from then on saving works.
    Frame();
    Progress::Save();
    EXPECT_NE(FileText("saveFile.json"), "<none>");
}

TEST_F(ProgressSaveTest, MissingMembersTakeNewGameValuesAndUnknownOnesAreIgnored) {
    // Two known members, one unknown, and the rest missing. The known ones must be taken and the
    // rest filled from the new game.
    Storage::WriteFile("saveFile.json", R"({"tvChannel": 3, "catName": "Gustav", "fromTheFuture": [1, 2]})");
    Restart();
    EXPECT_EQ(Progress::tvChannel, 3);
    EXPECT_EQ(Progress::catName, "Gustav");
    EXPECT_EQ(Progress::unlockedPurrapediaArticles, (std::vector<std::string>{"tarvok", "quantenphysik"}));
    EXPECT_EQ(Progress::cupboardPositions[2], "bowl");
    // An incomplete file is not a broken one, so nothing is set aside.
    EXPECT_EQ(FileText("saveFile.json.broken-1"), "<none>");
}

TEST_F(ProgressSaveTest, ABrokenFileIsKeptAsideAndTheBackupOrANewGameStarts) {
    const std::string good = Played().ToJson();
    // Each kind of broken text is tried with and without a backup, which makes ten starts.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", "\x89PNG\r\n\x1a\n not a save at all"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"nested too deeply", std::string(65, '[') + std::string(65, ']')},
    };
    for (const Case& c : cases) {
        for (bool withBackup : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with backup" : ", no backup"));
            // Emptying the folder also removes the file set aside in the round before, so the
            // number starts at 1 again.
            std::filesystem::remove_all(dataDir);
            Storage::WriteFile("saveFile.json", c.bytes);
            if (withBackup) Storage::WriteFile("saveFile.backup.json", good);
            Restart();
            // With a backup the played state comes back whole; without one the game starts anew.
            EXPECT_EQ(Progress::CloneTheFuck().ToJson(),
                      withBackup ? good : AbsolutelyUnneccessaryFuck::NewGame().ToJson());
            EXPECT_EQ(FileText("saveFile.json.broken-1"), c.bytes);  // kept, byte for byte
            EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "is broken"));
            // The next save makes a good main file again and leaves the kept one alone.
            Progress::Save();
            AbsolutelyUnneccessaryFuck back = AbsolutelyUnneccessaryFuck::NewGame();
            std::string error;
            // Parses the file directly, without a restart, because a restart would fall back to
            // the backup and hide a bad main file.
            EXPECT_TRUE(AbsolutelyUnneccessaryFuck::FromJson(FileText("saveFile.json"), back, error)) << error;
            EXPECT_EQ(FileText("saveFile.json.broken-1"), c.bytes);
        }
    }
}

TEST_F(ProgressSaveTest, BrokenFilesNeverOverwriteEachOther) {
    Storage::WriteFile("saveFile.json", "first");
    Restart();
    // A second broken file in the same folder must take the next free number, since taking
    // "broken-1" again would lose the first one.
    Storage::WriteFile("saveFile.json", "second");
    Restart();
    EXPECT_EQ(FileText("saveFile.json.broken-1"), "first");
    EXPECT_EQ(FileText("saveFile.json.broken-2"), "second");
}

TEST_F(ProgressSaveTest, EachSaveKeepsThePreviousGoodFileAsBackup) {
    Restart();
    Progress::tvChannel = 2;
    Progress::Save();
    EXPECT_EQ(FileText("saveFile.backup.json"), "<none>");  // nothing older yet
    // The exact text is kept for comparison: the backup must be the previous main file, not a
    // fresh writing of the state.
    std::string first = FileText("saveFile.json");
    Progress::tvChannel = 3;
    Progress::Save();
    EXPECT_EQ(FileText("saveFile.backup.json"), first);
    // A later run backs up the file it read before its first save replaces it.
    Restart();
    // Taken before the change below. It holds channel 3, and the first save of this run has to
    // move it into the backup.
    std::string read = FileText("saveFile.json");
    Progress::hasSeenIntro = true;
    Progress::Save();
    EXPECT_EQ(FileText("saveFile.backup.json"), read);
}

TEST_F(ProgressSaveTest, ACrashInTheMiddleOfASaveLeavesALoadableSave) {
    Restart();
    Progress::tvChannel = 2;
    Progress::Save();
    Progress::tvChannel = 3;
    Progress::Save();
    // The next save dies after writing its temporary files (here half of them),
    // before any rename: the last whole save is what the next start finds.
    SaveFileStore::Flush();
    // The flush above comes first so that no waiting write touches the temporary files planted
    // here.
    std::string next = Played().ToJson();
    Storage::WriteFile("saveFile.json.tmp", next.substr(0, next.size() / 3));
    Storage::WriteFile("saveFile.backup.json.tmp", next.substr(0, 10));
    Restart();
    // The played record has channel 4, so 3 proves that the temporary files were not taken for a
    // save.
    EXPECT_EQ(Progress::tvChannel, 3);
    // And the game saves on as before.
    Progress::tvChannel = 4;
    Progress::Save();
    Restart();
    EXPECT_EQ(Progress::tvChannel, 4);
    EXPECT_EQ(FileText("saveFile.json.tmp"), "<none>");
}

TEST_F(ProgressSaveTest, AMainFileLostBetweenRenamesFallsBackToTheBackup) {
    Restart();
    Progress::tvChannel = 2;
    Progress::Save();
    SaveFileStore::Flush();  // two saves far enough apart to be written one by one
    Progress::tvChannel = 3;
    Progress::Save();
    SaveFileStore::Flush();
    // Leaves only the backup, as after a stop between moving the old file away and moving the new
    // one in.
    Storage::DeleteFile("saveFile.json");
    Restart();
    // The backup holds the save before the last one, so channel 3 is lost and channel 2 comes
    // back.
    EXPECT_EQ(Progress::tvChannel, 2);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "SAVE", "from the backup"));
}

TEST_F(ProgressSaveTest, AFailedWriteIsLoggedAndTheGameGoesOn) {
    Restart();
    Progress::tvChannel = 2;
    Progress::Save();
    SaveFileStore::Flush();
    // A folder put where the save goes during the run makes every write of it fail.
    Storage::DeleteFile("saveFile.json");
    // The file has to be deleted first, since a folder cannot be created under a name already in
    // use.
    std::filesystem::create_directory(Storage::PathOf("saveFile.json"));
    Progress::tvChannel = 3;
    Progress::Save();
    SaveFileStore::Flush();  // the failure shows once the writer has tried
    EXPECT_TRUE(Log::Has(Log::Level::Error, "SAVE", "could not save the progress"));
    // A failed write must not touch the state in memory, which is what the next successful save
    // will write.
    EXPECT_EQ(Progress::tvChannel, 3);
    // With the folder gone the next save must work again, so one failure may not switch saving off
    // for the run.
    std::filesystem::remove(Storage::PathOf("saveFile.json"));
    Progress::Save();
    Restart();
    EXPECT_EQ(Progress::tvChannel, 3);
}

TEST_F(ProgressSaveTest, NothingAtTheOldTemporaryNameStopsASave) {
    // Every save once went through "saveFile.json.tmp": a folder with a file in it
    // there stopped every save of the run, and the change was lost on restart.
    Restart();
    std::filesystem::create_directory(Storage::PathOf("saveFile.json.tmp"));
    // A file inside keeps the folder from being removed or replaced as an empty one could be.
    std::ofstream(Storage::PathOf("saveFile.json.tmp") + "/inside.txt") << "kept";
    Progress::tvChannel = 3;
    Progress::Save();
    SaveFileStore::Flush();
    EXPECT_FALSE(Log::Has(Log::Level::Error, "SAVE"));
    Restart();
    // The missing error alone would not prove a write; the restart shows that the change reached
    // the disk.
    EXPECT_EQ(Progress::tvChannel, 3);
}

TEST_F(ProgressSaveTest, DeletingTheProgressRemovesSaveBackupAndPhotosAndStopsSaving) {
    Restart();
    // The first save makes the main file and the second gives it a backup, so the deletion has
    // both to remove.
    Progress::Save();
    Progress::Save();
    Storage::WriteFile("photobooth.png", "p");
    Storage::WriteFile("elf.png", "e");  // endShot.png is missing: skipped
    Storage::WriteFile("saveFile.json.broken-1", "kept");
    Progress::DeleteProgress();
    for (const char* name : {"saveFile.json", "saveFile.backup.json", "photobooth.png", "elf.png", "endShot.png"})
        EXPECT_FALSE(Storage::Exists(name)) << name;
    // This flag is what holds back later saves; the next start sets it again.
    EXPECT_FALSE(Progress::readyToSave);
    Progress::hasSeenIntro = true;  // the statics stay as they are...
    Progress::Save();               // ...but no later save of this run writes them
    EXPECT_FALSE(Storage::Exists("saveFile.json"));
    // With no file left the start gives a new game, although the static was true just before.
    Restart();
    EXPECT_FALSE(Progress::hasSeenIntro);
}

TEST_F(ProgressSaveTest, SaveUpdatesTheHintButtonAndToggleHintsSaves) {
    Restart(R"({ "name": "hints", "components": [ { "type": "FakeHints" } ] })");
    ASSERT_NE(Partners::Get<HintPartner>(), nullptr);
    // A reference to the component's own list, usable until the restart below replaces the world.
    std::vector<bool>& calls = world.Find("hints")->GetComponent<FakeHints>()->updates;
    Progress::Save();
    EXPECT_EQ(calls, (std::vector<bool>{true}));
    // Emptied so that the next check sees only the calls made by ToggleHints.
    calls.clear();
    Progress::ToggleHints();
    EXPECT_FALSE(Progress::hintsOn);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    Restart();
    // The last explicit save was made with hints on, so hints being off after a restart shows that
    // the toggle saved by itself.
    EXPECT_FALSE(Progress::hintsOn);
}

TEST_F(ProgressSaveTest, PrintStateReportsEverySavedField) {
    Restart();
    nlohmann::json state;
    Statics::Report(state);
    nlohmann::json record = nlohmann::json::parse(Progress::CloneTheFuck().ToJson());
    for (auto& [key, value] : record.items()) {
        // Stops here if the name is missing, because operator[] on a non-const JSON object would
        // add it with a null value.
        ASSERT_TRUE(state.contains("Progress." + key)) << key;
        EXPECT_EQ(state["Progress." + key], value) << key;
    }
    EXPECT_EQ(state["Progress.readyToSave"], true);
}
