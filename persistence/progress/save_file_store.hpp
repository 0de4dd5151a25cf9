#pragma once
// Where the progress lives on the disk, and how it survives crashes and damage.
//
// Every save replaces "saveFile.json" atomically (temporary file, flush, rename),
// after first keeping the file it replaces, which is known good, as
// "saveFile.backup.json" (also atomically). At start the main file is read, then
// the backup; a file that cannot be read as a save is logged and moved aside to
// "saveFile.json.broken-N" (never overwritten, so nothing is lost for good), and
// when neither file holds a save the game starts anew.
#include <string>

#include "persistence/progress/save_record.hpp"

namespace SaveFileStore {
inline constexpr const char* kMainFile = "saveFile.json";
inline constexpr const char* kBackupFile = "saveFile.backup.json";

// Reads the best save there is over `record` (which holds the new-game values);
// false when there is none (a new game).
bool Load(AbsolutelyUnneccessaryFuck& record);
// Writes the save; false (logged) when the disk refused. The game goes on.
bool Write(const std::string& json);
// Removes the save, its backup and any temporary file; missing ones are skipped.
void Delete();
// Forgets what this run knows about the files on the disk (tests, a new run).
void Forget();
}  // namespace SaveFileStore
