#pragma once
// The per-user persistent data folder: save file and photos. Names are plain
// file names inside the folder; anything that would leave it is refused.
#include <optional>
#include <string>
#include <vector>

namespace Storage {
// Default: $XDG_DATA_HOME/pimzel (or ~/.local/share/pimzel); --data overrides.
void SetDataPath(const std::string& dir);
const std::string& DataPath();
std::string PathOf(const std::string& name);  // empty when the name is not a plain file name

bool Exists(const std::string& name);  // a regular file is there
// Anything is there under the name: a file, a folder, a dangling link.
bool Present(const std::string& name);
std::optional<std::string> ReadFile(const std::string& name);
// Reading that tells "nothing there" apart from "there but unreadable" (its
// permissions, a folder in its place, a read error), so that a file the game
// cannot read is never taken for a missing one and replaced.
enum class ReadStatus { Read, Missing, Unreadable };
ReadStatus ReadExisting(const std::string& name, std::string& bytes, std::string& why);
bool WriteFile(const std::string& name, const std::string& bytes);
bool DeleteFile(const std::string& name);  // true when it is gone (or was never there)
bool Rename(const std::string& from, const std::string& to);
// Writes "<name>.tmp", flushes it to the disk, then renames it over <name>, so
// a crash leaves either the old or the new file, never a broken one.
bool AtomicReplace(const std::string& name, const std::string& bytes);
// Opens "log.txt" in the folder (emptied at each start) for the log's info lines
// and above; false, with a warning on the terminal, when it cannot.
bool OpenLogFile();
// Called after each change on platforms whose storage needs an explicit sync (the web).
void Flush();
}  // namespace Storage
