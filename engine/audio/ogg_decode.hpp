#pragma once
// Ogg Vorbis to samples, through stb_vorbis (its implementation is compiled once,
// in engine/platform/stb_impl.cpp).
#include <cstdint>
#include <optional>

#include "engine/audio/pcm.hpp"

// Mono or stereo (more channels are folded to stereo). Empty for bytes that are no Vorbis stream.
std::optional<Pcm> DecodeOgg(const uint8_t* data, size_t size);
