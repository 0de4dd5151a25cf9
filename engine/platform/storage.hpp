#pragma once
// The per-user persistent data folder: save file and photos. Names are plain
// file names inside the folder; anything that would leave it is refused.
//
// Whatever else may be in the folder, the game only ever reads regular files,
// each up to the size limit of its kind (data_limits.hpp), opened without
// blocking (a named pipe there would hang the start) and without following a
// link (one to /dev/zero would be read without end). It writes without following
// a link either: a link at a name is replaced, never written through.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/data_limits.hpp"

namespace Storage {
// Default: $XDG_DATA_HOME/pimzel (or ~/.local/share/pimzel); --data overrides.
void SetDataPath(const std::string& dir);
const std::string& DataPath();
std::string PathOf(const std::string& name);  // empty when the name is not a plain file name

bool Exists(const std::string& name);  // a regular file is there (a link to one is not)
// Anything is there under the name: a file, a folder, a pipe, a dangling link.
bool Present(const std::string& name);
// Reading that tells "nothing there" apart from "there but unreadable" (its
// permissions, a folder, pipe, device or link in its place, more than maxBytes,
// a read error), so that a file the game cannot read is never taken for a
// missing one and replaced. `why` says what is wrong with an unreadable one.
enum class ReadStatus { Read, Missing, Unreadable };
ReadStatus ReadExisting(const std::string& name, std::string& bytes, std::string& why, size_t maxBytes);
// The same for tools and tests: the bytes, or nothing when missing or unreadable.
std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes = DataLimits::kPhotoBytes);
// Writes the file in place (created or emptied first); false when something
// other than a regular file is there.
bool WriteFile(const std::string& name, const std::string& bytes);
bool DeleteFile(const std::string& name);  // true when it is gone (or was never there)
bool Rename(const std::string& from, const std::string& to);
// Moves what is under `name` out of the way, whatever it is, as
// "<name>.broken-N" with the first free N, so that nothing is lost and nothing
// is written over it; the new name, or empty when it could not be moved.
std::string MoveAside(const std::string& name);
// Writes a temporary file of a name of its own beside <name>
// ("<name>.tmp-XXXXXX"), flushes it to the disk, then renames it over <name>,
// so a crash leaves either the old or the new file, never a broken one, and
// whatever sits at <name> (a link too) is replaced, not written through.
// Temporary files left by a run that was killed go once a replace succeeds.
bool AtomicReplace(const std::string& name, const std::string& bytes);
// Removes the temporary files AtomicReplace(name) may have left behind.
void RemoveLeftovers(const std::string& name);
// Opens "log.txt" in the folder (emptied at each start) for the log's info lines
// and above; false, with a warning on the terminal, when it cannot.
bool OpenLogFile();
// Called after each change on platforms whose storage needs an explicit sync (the web).
void Flush();
}  // namespace Storage
