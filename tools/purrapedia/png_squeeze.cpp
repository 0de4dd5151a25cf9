/*
 * Turns a picture into an indexed PNG: Squeeze loads it as packed RGB, asks Palette for the
 * colours, writes one palette index per pixel, deflates the rows and saves the chunks. Palette
 * sorts the pixels into 15-bit colour bins, then keeps cutting the group of bins with the highest
 * score in two until there are enough colours or nothing is left to split. Squeeze uses the same
 * bins to look up the nearest palette entry once per bin. Palette colours travel as 0xRRGGBB.
 */
#include "tools/purrapedia/png_squeeze.hpp"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

// stb_image_write's deflate, which its own header does not declare.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace PngSqueeze {

namespace {

constexpr int kBins = 1 << 15;  // 5 bits a channel
// The top five bits of each channel, red highest: 255, 128, 7 gives 31, 16, 0, so bin 31 * 1024 +
// 16 * 32 + 0 = 32256.
int BinOf(uint8_t r, uint8_t g, uint8_t b) { return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); }

struct Bin {
    uint64_t count = 0;
    uint64_t sum[3] = {0, 0, 0};
    // Start reversed, so the first pixel sets both ends.
    uint8_t lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
};

// A group of bins that becomes one palette entry. Measure derives the other fields from bins, so
// it has to run again whenever bins changes.
struct Box {
    std::vector<int> bins;
    uint64_t count = 0;
    int widest = 0;
    int range = 0;
};

void Measure(Box& box, const std::vector<Bin>& bins) {
    uint8_t lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    box.count = 0;
    for (int i : box.bins) {
        box.count += bins[size_t(i)].count;
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], bins[size_t(i)].lo[c]);
            hi[c] = std::max(hi[c], bins[size_t(i)].hi[c]);
        }
    }
    // Below any real spread, so a box of a single colour still gets range 0 and a widest channel;
    // on a tie the earlier channel stays.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (hi[c] - lo[c] > box.range) box.range = hi[c] - lo[c], box.widest = c;
}

uint32_t Mean(const Box& box, const std::vector<Bin>& bins) {
    uint64_t sum[3] = {0, 0, 0};
    for (int i : box.bins)
        for (int c = 0; c < 3; ++c) sum[c] += bins[size_t(i)].sum[c];
    // At least 1, so a box without pixels does not divide by zero. Adding n / 2 rounds to the
    // nearest value: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4.
    uint64_t n = std::max<uint64_t>(box.count, 1);
    return uint32_t((sum[0] + n / 2) / n) << 16 | uint32_t((sum[1] + n / 2) / n) << 8 | uint32_t((sum[2] + n / 2) / n);
}

std::vector<Bin> Histogram(const std::vector<uint8_t>& rgb) {
    std::vector<Bin> bins(kBins);
    // One or two bytes left over at the end are not counted as a pixel.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        Bin& b = bins[size_t(BinOf(rgb[i], rgb[i + 1], rgb[i + 2]))];
        ++b.count;
        for (int c = 0; c < 3; ++c) {
            b.sum[c] += rgb[i + size_t(c)];
            b.lo[c] = std::min(b.lo[c], rgb[i + size_t(c)]);
            b.hi[c] = std::max(b.hi[c], rgb[i + size_t(c)]);
        }
    }
    return bins;
}

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverted on the way in and out, so a returned value passed back as crc continues the same
    // sum over further bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(v >> s));
    };
    // The length counts the data alone, while the CRC below covers type and data.
    be32(uint32_t(data.size()));
    // An index, not a pointer, because the inserts may move the buffer.
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(Crc32(png.data() + start, png.size() - start));
}

}  // namespace

std::vector<uint32_t> Palette(const std::vector<uint8_t>& rgb, int colours) {
    std::vector<Bin> bins = Histogram(rgb);
    std::vector<Box> boxes(1);
    for (int i = 0; i < kBins; ++i)
        if (bins[size_t(i)].count) boxes[0].bins.push_back(i);
    if (boxes[0].bins.empty()) return {};
    Measure(boxes[0], bins);
    while (int(boxes.size()) < colours) {
        // Split the box whose pixels spread widest, weighted by how many there are,
        // so the paper's shades and the ink's edges both keep their steps.
        size_t pick = boxes.size();
        double best = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].bins.size() < 2 && boxes[i].range == 0) continue;
            // Spread 40 over 10000 pixels scores 40 * 100 = 4000 and beats spread 200 over 100
            // pixels, which scores 2000.
            double score = double(boxes[i].range) * std::sqrt(double(boxes[i].count));
            if (score > best) best = score, pick = i;
        }
        // No box can be split any further, so the palette stays shorter than asked for.
        if (pick == boxes.size()) break;
        Box& box = boxes[pick];
        if (box.bins.size() < 2) {
            // One bin with several colours in it: it stays one colour.
            box.range = 0;
            // The next round skips this box, since it has one bin and range 0. Without the reset
            // it would be picked again for ever.
            continue;
        }
        int c = box.widest;
        std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
            double ma = double(bins[size_t(a)].sum[c]) / double(bins[size_t(a)].count);
            double mb = double(bins[size_t(b)].sum[c]) / double(bins[size_t(b)].count);
            return ma < mb;
        });
        // Cut where half the pixels are passed. Counts 5, 1, 4 are cut after the first bin. Counts
        // 1, 1, 8 run on to cut = 3, and the clamp brings it back to 2, so neither side ends up
        // empty.
        uint64_t half = box.count / 2, seen = 0;
        size_t cut = 1;
        for (; cut < box.bins.size(); ++cut) {
            seen += bins[size_t(box.bins[cut - 1])].count;
            if (seen >= half) break;
        }
        cut = std::clamp<size_t>(cut, 1, box.bins.size() - 1);
        Box other;
        other.bins.assign(box.bins.begin() + long(cut), box.bins.end());
        box.bins.resize(cut);
        // Measured before push_back, which may move the boxes and leave this reference dangling.
        Measure(box, bins);
        Measure(other, bins);
        boxes.push_back(std::move(other));
    }
    std::vector<uint32_t> palette;
    for (const Box& b : boxes) palette.push_back(Mean(b, bins));
    return palette;
}

bool Squeeze(const std::string& in, const std::string& out, int colours, std::string& error) {
    int w = 0, h = 0, n = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(stbi_load(in.c_str(), &w, &h, &n, 3), stbi_image_free);
    if (!pixels) {
        error = in + ": cannot read the picture (" + std::string(stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
        return false;
    }
    std::vector<uint8_t> rgb(pixels.get(), pixels.get() + size_t(w) * size_t(h) * 3);
    // At most 256 entries, so an index fits the single byte it is written as.
    std::vector<uint32_t> palette = Palette(rgb, std::clamp(colours, 2, 256));

    // Every bin maps to its nearest palette entry, looked up once.
    std::vector<int16_t> mapped(kBins, -1);
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter: palette rows do not predict well
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            int bin = BinOf(p[0], p[1], p[2]);
            // The first pixel met in a bin decides for the whole bin; later ones reuse its entry
            // even when their low bits differ.
            if (mapped[size_t(bin)] < 0) {
                int best = 0;
                long bestD = -1;
                for (size_t i = 0; i < palette.size(); ++i) {
                    long dr = long(palette[i] >> 16 & 255) - p[0], dg = long(palette[i] >> 8 & 255) - p[1],
                         db = long(palette[i] & 255) - p[2];
                    // Green counts most: being off by 3 costs 36 in green, 18 in red and 9 in
                    // blue. On a tie the lower index stays.
                    long d = 2 * dr * dr + 4 * dg * dg + db * db;
                    if (bestD < 0 || d < bestD) bestD = d, best = int(i);
                }
                mapped[size_t(bin)] = int16_t(best);
            }
            raw.push_back(uint8_t(mapped[size_t(bin)]));
        }
    }
    int zlen = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> z(stbi_zlib_compress(raw.data(), int(raw.size()), &zlen, 9), std::free);
    if (!z) {
        error = in + ": compressing the picture failed";
        return false;
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {uint32_t(w), uint32_t(h)})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(v >> s));
    // Bit depth 8, colour type 3 (palette), the standard compression and filter methods, no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    std::vector<uint8_t> plte;
    for (uint32_t c : palette) plte.insert(plte.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    // PNG requires the palette before the image data.
    Chunk(png, "PLTE", plte);
    Chunk(png, "IDAT", std::vector<uint8_t>(z.get(), z.get() + zlen));
    Chunk(png, "IEND", {});

    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
        if (f) std::fclose(f);
        error = out + ": cannot write the picture";
        return false;
    }
    std::fclose(f);
    return true;
}

}  // namespace PngSqueeze
