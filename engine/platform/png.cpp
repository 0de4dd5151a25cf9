#include "engine/platform/png.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {
// Walks the chunks after the signature: false for a chunk that runs past the end,
// and for an empty image data chunk, which the decoder mishandles (it copies
// nothing to nowhere) and no encoder of ours writes.
bool ChunksAreSound(const std::string& bytes) {
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
        const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::string type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 12) return false;
        if (type == "IDAT" && length == 0) return false;
        if (type == "IEND") return true;
        at += 12 + size_t(length);
    }
    return false;
}

void Append(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}
}  // namespace

std::string Png::Encode(const Image& img) {
    std::string out;
    // A 2x2 image needs at least 16 bytes; surplus bytes pass and are ignored.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * size_t(img.height) * 4) return out;
    stbi_write_png_to_func(Append, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4);
    return out;
}

std::optional<Image> Png::Decode(const std::string& bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                              &w, &h, &n, 4);
    if (!px) return std::nullopt;
    // The 4 passed above makes stb return four bytes per pixel whatever channel count the file
    // has.
    Image img{w, h, std::vector<uint8_t>(px, px + size_t(w) * size_t(h) * 4)};
    stbi_image_free(px);
    return img;
}

std::optional<Image> Png::DecodeWithin(const std::string& bytes, int maxSide, std::string& why) {
    int w = 0, h = 0, n = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // PNG only: the other formats the decoder knows are no photo of this game.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() > size_t(INT_MAX) || bytes.compare(0, 8, kSignature, 8) != 0 ||
        !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &n)) {
        why = "not a PNG picture";
        return std::nullopt;
    }
    if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
        why = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " + std::to_string(maxSide) +
              " either way";
        return std::nullopt;
    }
    if (!ChunksAreSound(bytes)) {
        why = "a broken picture";
        return std::nullopt;
    }
    std::optional<Image> img = Decode(bytes);
    // The pixels must be the picture the header announced.
    if (!img || img->width != w || img->height != h) {
        why = "a broken picture";
        return std::nullopt;
    }
    return img;
}

std::optional<Image> Png::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return Decode(ss.str());
}

bool Png::Save(const std::string& path, const Image& img) {
    std::string bytes = Encode(img);
    if (bytes.empty()) return false;
    // Screenshots go into the data folder too: never through a link, never into a pipe.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    return ::close(fd) == 0 && ok;
}
