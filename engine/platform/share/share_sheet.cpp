/*
 * Hands a finished PNG to the player: the browser build offers it to the page's share sheet or
 * downloads it, other builds write it as a new file in a pictures folder. SharePng checks the name
 * first, notes it in a list kept for the whole process, then takes the build's branch. On the file
 * path, the folder comes from PicturesFolder and the name from NameNumber, counted up until one is
 * free. The folder override and the list of names are plain globals without a lock.
 */
#include "engine/platform/share/share_sheet.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, pimzel_share_png, (const uint8_t* data, int size, const char* name), {
    const bytes = HEAPU8.slice(data, data + size);
    const fileName = UTF8ToString(name);
    const blob = new Blob([bytes], { type: "image/png" });
    const download = () => {
        const a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = fileName;
        document.body.appendChild(a);
        a.click();
        setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    };
    try {
        // Building the File sits inside the try, so a browser that throws here still reaches the
        // download below.
        const file = new File([blob], fileName, { type: "image/png" });
        if (navigator.canShare && navigator.canShare({ files: [file] })) {
            // A dismissed share sheet is no error; anything else falls back to the download.
            navigator.share({ files: [file] }).catch(e => { if (e && e.name !== "AbortError") download(); });
            // The share's outcome arrives later through its promise, so returning here keeps the
            // photo from being downloaded as well.
            return;
        }
    } catch (e) {}
    download();
});
// clang-format on
#endif

namespace fs = std::filesystem;

namespace {
std::string testFolder;
std::vector<std::string> shared;

// The name is joined to a folder, so separators and dot names are refused: they could lead out of
// that folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// The n-th name tried for a photo: "pimzel.png", then "pimzel (2).png", "pimzel (3).png", ...
std::string NameNumber(const std::string& fileName, int n) {
    if (n <= 1) return fileName;
    // Only the last extension is split off: "a.tar.gz" with n = 2 becomes "a.tar (2).gz".
    const fs::path base(fileName);
    return base.stem().string() + " (" + std::to_string(n) + ")" + base.extension().string();
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs; only $HOME is expanded there.
std::string FromUserDirsFile(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path file = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // Matches at the line's very start only, which skips entries commented out with #.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // Drops the five characters of "$HOME": with home "/home/a", "$HOME/Pictures" becomes
        // "/home/a/Pictures".
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return {};
}
}  // namespace

namespace ShareSheet {
void SetFolderForTests(const std::string& folder) { testFolder = folder; }
const std::vector<std::string>& Shared() { return shared; }
void ClearShared() { shared.clear(); }

std::string PicturesFolder() {
    if (!testFolder.empty()) return testFolder;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && env[0] == '/') return env;
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv && *homeEnv ? homeEnv : ".";
    std::string fromFile = FromUserDirsFile(home);
    // A folder named in the file must already exist, or home is used; one from the environment is
    // taken unchecked and SharePng tries to create it.
    if (!fromFile.empty() && fs::is_directory(fromFile)) return fromFile;
    return home;
}

Result SharePng(const std::string& pngBytes, const std::string& fileName) {
    Result r;
    if (!IsPlainName(fileName)) {
        Log::Warn("SHARE", "refused to share a file named '" + fileName + "'");
        return r;
    }
    // Noted before any writing, so the list also holds names whose write failed, but no refused
    // ones.
    shared.push_back(fileName);
#ifdef __EMSCRIPTEN__
    pimzel_share_png(reinterpret_cast<const uint8_t*>(pngBytes.data()), int(pngBytes.size()), fileName.c_str());
    // Means handed to the page, not that the player shared or saved it.
    r.ok = true;
    return r;
#else
    const std::string folder = PicturesFolder();
    std::error_code ec;
    // An error here is not checked, since the open below then fails and reports it.
    fs::create_directories(folder, ec);
    // A new file only, made by the open itself: an earlier photo, a link or a
    // folder at a name (or one that appeared a moment ago) passes the photo on to
    // the next name, so nothing is overwritten, written through or dropped.
    fs::path path;
    int fd = -1;
    for (int n = 1; n < 10000 && fd < 0; ++n) {
        path = fs::path(folder) / NameNumber(fileName, n);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try.
        if (fd < 0 && errno != EEXIST) break;
    }
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        // Without a stream nothing else owns the descriptor; otherwise fclose closes it.
        if (fd >= 0) ::close(fd);
        Log::Warn("SHARE", "could not write the photo " + fileName + " into " + folder + " (" +
                               std::strerror(errno) + ")");
        return r;
    }
    const bool written = std::fwrite(pngBytes.data(), 1, pngBytes.size(), f) == pngBytes.size();
    // Closing flushes the buffered rest, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        Log::Warn("SHARE", "could not write the photo to " + path.string());
        // The exclusive open made this file, so removing the partial photo cannot hit an earlier
        // one.
        fs::remove(path, ec);
        return r;
    }
    r.ok = true;
    r.path = path.string();
    r.message = "Foto gespeichert: " + r.path;
    Log::Info("SHARE", r.message);
    return r;
#endif
}
}  // namespace ShareSheet
