#pragma once
// Article pictures are mostly paper and ink with one flat-coloured illustration:
// 256 colours hold them without a visible loss, and a palette PNG is a third of
// the size of the RGB one rsvg-convert writes. The player downloads every picture.
#include <cstdint>
#include <string>
#include <vector>

namespace PngSqueeze {

// Median-cut palette of at most `colours` entries for packed RGB pixels.
std::vector<uint32_t> Palette(const std::vector<uint8_t>& rgb, int colours);
// Reads an RGB(A) PNG and writes it as an 8-bit palette PNG (alpha dropped: the
// pages are opaque). False, with `error` set, when the input cannot be read or the
// output not written.
bool Squeeze(const std::string& in, const std::string& out, int colours, std::string& error);

}  // namespace PngSqueeze
