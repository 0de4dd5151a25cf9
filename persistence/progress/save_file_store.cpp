#include "persistence/progress/save_file_store.hpp"

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"

namespace {
// What this run knows about the files. Touched by the main thread only while
// the writer is idle (Load, Delete, Forget flush first), and by the writer.
struct Disk {
    // The bytes the main file holds, when this run has read or written it and
    // knows it to be a good save. They become the backup before the next save.
    std::optional<std::string> knownGoodMain;
    // Set when a file could not be read nor moved aside: it is not written over.
    std::string mainKept, backupKept;
};
Disk& disk() {
    static Disk d;
    return d;
}

// Moves a file the game cannot use out of the way; false when it cannot.
bool MoveAside(const std::string& name, const std::string& reason) {
    const std::string aside = Storage::MoveAside(name);
    if (!aside.empty()) {
        Log::Warn("SAVE", "save file " + name + " is broken (" + reason + "), kept as " + aside);
        return true;
    }
    Log::Error("SAVE", "save file " + name + " is broken (" + reason +
                           ") and could not be moved aside; this run saves nothing over it");
    return false;
}

enum class Found { Save, Nothing, Kept };

Found TryRead(const char* name, AbsolutelyUnneccessaryFuck& record, std::string& bytesOut) {
    std::string text, why;
    switch (Storage::ReadExisting(name, text, why, DataLimits::kSaveBytes)) {
    case Storage::ReadStatus::Missing: return Found::Nothing;
    case Storage::ReadStatus::Unreadable:
        if (MoveAside(name, "cannot be read: " + why)) return Found::Nothing;
        return Found::Kept;
    case Storage::ReadStatus::Read: break;
    }
    std::string error;
    AbsolutelyUnneccessaryFuck read = record;
    if (!AbsolutelyUnneccessaryFuck::FromJson(text, read, error, name)) {
        if (MoveAside(name, error)) return Found::Nothing;
        return Found::Kept;
    }
    record = std::move(read);
    bytesOut = std::move(text);
    return Found::Save;
}

// One save onto the disk: the backup first, then the main file, each replaced
// atomically, so a kill between or during them leaves a whole save behind.
void WriteNow(const std::string& json) {
    Disk& d = disk();
    if (!d.mainKept.empty()) {
        Log::Warn("SAVE", "not saved: " + d.mainKept);
        return;
    }
    if (d.knownGoodMain && *d.knownGoodMain != json) {
        if (!d.backupKept.empty()) {
            // The backup slot holds a file this run could not read; it stays.
        } else if (!Storage::AtomicReplace(SaveFileStore::kBackupFile, *d.knownGoodMain)) {
            Log::Warn("SAVE", "could not keep the backup " + std::string(SaveFileStore::kBackupFile));
        }
    }
    if (!Storage::AtomicReplace(SaveFileStore::kMainFile, json)) {
        Log::Error("SAVE", "could not save the progress to " + Storage::PathOf(SaveFileStore::kMainFile));
        // What is on the disk now is unknown; keep the backup as it is.
        d.knownGoodMain.reset();
        return;
    }
    d.knownGoodMain = json;
}

#ifndef __EMSCRIPTEN__
// The background writer: one slot for the newest state, taken whole.
struct Writer {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<std::string> pending;
    bool busy = false, stop = false, running = false;
    std::thread thread;

    void Loop() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return pending || stop; });
            if (!pending) break;  // stopping, and nothing left to write
            std::string json = std::move(*pending);
            pending.reset();
            busy = true;
            lock.unlock();
            try {
                WriteNow(json);
            } catch (const std::exception& e) {
                Log::Error("SAVE", std::string("saving failed: ") + e.what());
            } catch (...) {
                Log::Error("SAVE", "saving failed");
            }
            lock.lock();
            busy = false;
            idle.notify_all();
        }
        running = false;
        idle.notify_all();
    }

    void WaitIdle(std::unique_lock<std::mutex>& lock) {
        idle.wait(lock, [&] { return (!pending && !busy) || !running; });
    }
};
Writer& writer() {
    static Writer w;
    return w;
}

void StopAtExit() { SaveFileStore::Shutdown(); }
#endif
}  // namespace

bool SaveFileStore::Load(AbsolutelyUnneccessaryFuck& record) {
    Flush();
    Disk& d = disk();
    d.knownGoodMain.reset();
    d.mainKept.clear();
    d.backupKept.clear();
    // What a run killed in the middle of a save left behind.
    for (const char* name : {kMainFile, kBackupFile}) Storage::RemoveLeftovers(name);
    std::string bytes;
    bool loaded = false;
    switch (TryRead(kMainFile, record, bytes)) {
    case Found::Save:
        d.knownGoodMain = std::move(bytes);
        return true;
    case Found::Kept: d.mainKept = std::string(kMainFile) + " holds no save this game can read, and it is kept as it is"; break;
    case Found::Nothing: break;
    }
    switch (TryRead(kBackupFile, record, bytes)) {
    case Found::Save:
        // The main file is gone or broken; the next save writes a fresh one and
        // the backup stays as it is until then.
        Log::Warn("SAVE", "progress read from the backup " + std::string(kBackupFile));
        loaded = true;
        break;
    case Found::Kept: d.backupKept = kBackupFile; break;
    case Found::Nothing: break;
    }
    return loaded;
}

bool SaveFileStore::Write(const std::string& json) {
#ifdef __EMSCRIPTEN__
    if (!disk().mainKept.empty()) {
        Log::Warn("SAVE", "not saved: " + disk().mainKept);
        return false;
    }
    WriteNow(json);
    return true;
#else
    if (!disk().mainKept.empty()) {  // only changed while the writer is idle
        Log::Warn("SAVE", "not saved: " + disk().mainKept);
        return false;
    }
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.pending = json;  // an older state still waiting is replaced: the newest wins
    if (!w.running) {
        if (w.thread.joinable()) w.thread.join();
        w.stop = false;
        try {
            w.thread = std::thread([&w] { w.Loop(); });
            w.running = true;
            static const bool registered = std::atexit(StopAtExit) == 0;
            (void)registered;
        } catch (const std::exception& e) {
            // No thread to be had: write on this one rather than not at all.
            Log::Warn("SAVE", std::string("saving on the frame's thread: ") + e.what());
            std::string now = std::move(*w.pending);
            w.pending.reset();
            lock.unlock();
            WriteNow(now);
            return true;
        }
    }
    w.wake.notify_one();
    return true;
#endif
}

void SaveFileStore::Flush() {
#ifndef __EMSCRIPTEN__
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.WaitIdle(lock);
#endif
}

void SaveFileStore::Shutdown() {
#ifndef __EMSCRIPTEN__
    Writer& w = writer();
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.stop = true;  // the loop writes what is pending before it stops
        w.wake.notify_one();
    }
    if (w.thread.joinable()) w.thread.join();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.running = false;
    w.stop = false;
#endif
}

void SaveFileStore::Delete() {
#ifndef __EMSCRIPTEN__
    {
        Writer& w = writer();
        std::unique_lock<std::mutex> lock(w.mutex);
        w.pending.reset();  // a save that has not started yet must not bring the file back
        w.WaitIdle(lock);
    }
#endif
    for (const char* name : {kMainFile, kBackupFile}) {
        if (!Storage::DeleteFile(name)) Log::Warn("SAVE", "could not delete " + std::string(name));
        Storage::RemoveLeftovers(name);
    }
    disk().knownGoodMain.reset();
}

void SaveFileStore::Forget() {
    Flush();
    disk() = Disk{};
}
