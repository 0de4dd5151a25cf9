// A save costs the frame only the copy of the record and its JSON text; the
// disk work (two atomic replaces with their flushes) runs on the writer thread.
// The table of all texts is read at the start of the main scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/statics.hpp"
#include "engine/platform/storage.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence/translation/translation_table.hpp"

namespace {
// A late-game record: long lists, every flag set.
void FillProgress() {
    Progress::ResetToNewGame();
    Progress::readyToSave = true;
    for (int i = 0; i < 21; ++i) {
        Progress::unlockedPurrapediaArticles.push_back("artikel " + std::to_string(i));
        Progress::readPurrapediaArticles.push_back("artikel " + std::to_string(i));
    }
    for (int i = 0; i < 12; ++i) Progress::unlockedAccessoires.push_back("accessoire " + std::to_string(i));
    Progress::inventory = {"bowl", "mug", "teapot", "zero", "one", "two", "key", "apple"};
    Progress::accessoires = {"hat", "bow", "glasses"};
    Progress::catName = "Schnurri";
}

// What Progress.Save costs the frame that calls it.
void BM_SaveOnTheFramesThread(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / ("pimzel-bench-" + std::to_string(getpid()))).string();
    Storage::SetDataPath(dir);
    FillProgress();
    int n = 0;
    for (auto _ : state) {
        Progress::tvChannel = 1 + (++n % 3);  // a real change each time, so the backup is kept too
        Progress::Save();
    }
    SaveFileStore::Flush();
    std::filesystem::remove_all(dir);
    Progress::ResetToNewGame();
}
BENCHMARK(BM_SaveOnTheFramesThread)->Unit(benchmark::kMicrosecond);

// A full save until it is on the disk, with backup and atomic replace.
void BM_SaveFullRecordWithAtomicReplace(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / ("pimzel-bench-" + std::to_string(getpid()))).string();
    Storage::SetDataPath(dir);
    FillProgress();
    int n = 0;
    for (auto _ : state) {
        Progress::tvChannel = 1 + (++n % 3);
        Progress::Save();
        SaveFileStore::Flush();
    }
    std::filesystem::remove_all(dir);
    Progress::ResetToNewGame();
}
BENCHMARK(BM_SaveFullRecordWithAtomicReplace)->Unit(benchmark::kMillisecond);

// The whole table as the game would hold it once every text has its row: the
// about as many rows as the game's story, hint and interface texts will need.
std::string BigTable() {
    std::string t = "Objekt;Status / Zeit;Deutsch;Englisch;\n";
    for (int i = 0; i < 900; ++i)
        t += "thing " + std::to_string(i) + ";" + std::to_string(i % 4) + ";\"Ein deutscher Satz Nummer " +
             std::to_string(i) + ", mit Umlauten: äöü …\";\"An English sentence number " + std::to_string(i) +
             ", with a comma …\";\n";
    return t;
}

void BM_ReadTranslationTable(benchmark::State& state) {
    const std::string text = BigTable();
    for (auto _ : state) {
        Translation::SetTable(ParseTranslationTable(text));
        benchmark::DoNotOptimize(Translation::translationLinesDE.data());
    }
    state.counters["rows"] = double(Translation::translationLinesDE.size());
}
BENCHMARK(BM_ReadTranslationTable)->Unit(benchmark::kMillisecond);

void BM_LoadShippedTable(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Translation::LoadTable());
}
BENCHMARK(BM_LoadShippedTable)->Unit(benchmark::kMillisecond);
}  // namespace
