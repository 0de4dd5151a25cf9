#pragma once
// Where the progress lives on the disk, and how it survives crashes and damage.
//
// Every save replaces "saveFile.json" atomically (temporary file, flush, rename),
// after first keeping the file it replaces, which is known good, as
// "saveFile.backup.json" (also atomically). A kill at any instant leaves a whole
// save on the disk: the last one written, or the one before it.
//
// At start the main file is read, then the backup. A file that is there but
// cannot be used as a save (unreadable, anything but a regular file in its place,
// over DataLimits::kSaveBytes, not JSON, nested absurdly deep) is logged and moved aside to "saveFile.json.broken-N" (never
// overwritten, so nothing is lost for good). When it cannot even be moved, it is
// left alone and this run writes nothing over it: the game plays on unsaved and
// says why. When neither file holds a save the game starts anew.
//
// Natively the writing happens on a background thread, so a save never stalls a
// frame: Write hands over the newest state and returns; saves asked for while
// one is being written are merged into the next write, which always carries the
// newest state. In the browser (no threads) it writes at once and flushes the
// browser's storage.
#include <string>

#include "persistence/progress/save_record.hpp"

namespace SaveFileStore {
inline constexpr const char* kMainFile = "saveFile.json";
inline constexpr const char* kBackupFile = "saveFile.backup.json";

// Reads the best save there is over `record` (which holds the new-game values);
// false when there is none (a new game).
bool Load(AbsolutelyUnneccessaryFuck& record);
// Hands the save over to be written; false (logged) when this run does not save
// because a file it could not read must be kept. A write the disk refuses is
// logged when it happens; the game goes on either way.
bool Write(const std::string& json);
// Waits until every save handed over is on the disk (or has failed).
void Flush();
// Flushes, then stops the background writer; the next Write starts it again.
// Runs by itself when the program exits.
void Shutdown();
// Removes the save, its backup and any temporary file; a save still waiting to
// be written is dropped first. Missing files are skipped.
void Delete();
// Forgets what this run knows about the files on the disk (tests, a new run),
// after the pending writes are done.
void Forget();
}  // namespace SaveFileStore
