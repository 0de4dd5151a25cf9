#include "persistence/progress/save_file_store.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"

namespace {
// The bytes the main file holds, when this run has read or written it and knows
// it to be a good save. They become the backup before the next save replaces it.
std::optional<std::string>& KnownGoodMain() {
    static std::optional<std::string> bytes;
    return bytes;
}

void MoveAside(const std::string& name, const std::string& reason) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = name + ".broken-" + std::to_string(n);
        if (Storage::Exists(aside)) continue;
        if (Storage::Rename(name, aside)) {
            Log::Warn("SAVE", "save file " + name + " is broken (" + reason + "), kept as " + aside);
            return;
        }
        break;
    }
    Log::Error("SAVE", "save file " + name + " is broken (" + reason + ") and could not be moved aside");
}

bool TryRead(const char* name, AbsolutelyUnneccessaryFuck& record, std::string& bytesOut) {
    if (!Storage::Exists(name)) return false;
    std::optional<std::string> text = Storage::ReadFile(name);
    if (!text) {
        Log::Warn("SAVE", "could not read " + std::string(name));
        return false;
    }
    std::string error;
    if (!AbsolutelyUnneccessaryFuck::FromJson(*text, record, error)) {
        MoveAside(name, error);
        return false;
    }
    bytesOut = std::move(*text);
    return true;
}
}  // namespace

bool SaveFileStore::Load(AbsolutelyUnneccessaryFuck& record) {
    KnownGoodMain().reset();
    std::string bytes;
    if (TryRead(kMainFile, record, bytes)) {
        KnownGoodMain() = std::move(bytes);
        return true;
    }
    if (TryRead(kBackupFile, record, bytes)) {
        // The main file is gone or broken; the next save writes a fresh one and
        // the backup stays as it is until then.
        Log::Warn("SAVE", "progress read from the backup " + std::string(kBackupFile));
        return true;
    }
    return false;
}

bool SaveFileStore::Write(const std::string& json) {
    if (KnownGoodMain() && *KnownGoodMain() != json && !Storage::AtomicReplace(kBackupFile, *KnownGoodMain()))
        Log::Warn("SAVE", "could not keep the backup " + std::string(kBackupFile));
    if (!Storage::AtomicReplace(kMainFile, json)) {
        Log::Error("SAVE", "could not save the progress to " + Storage::PathOf(kMainFile));
        // What is on the disk now is unknown; keep the backup as it is.
        KnownGoodMain().reset();
        return false;
    }
    KnownGoodMain() = json;
    return true;
}

void SaveFileStore::Delete() {
    for (const std::string& name : {std::string(kMainFile), std::string(kBackupFile), std::string(kMainFile) + ".tmp",
                                   std::string(kBackupFile) + ".tmp"})
        if (!Storage::DeleteFile(name)) Log::Warn("SAVE", "could not delete " + name);
    KnownGoodMain().reset();
}

void SaveFileStore::Forget() { KnownGoodMain().reset(); }
