/*
 * Decodes a whole Ogg Vorbis stream from memory into mono or stereo floats, reading it block by
 * block through stb_vorbis until no frames come back. Once the decoder is open, each way out
 * closes it.
 */
#include "engine/audio/ogg_decode.hpp"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

std::optional<Pcm> DecodeOgg(const uint8_t* data, size_t size) {
    // stb_vorbis takes the length as an int, so a larger size is refused before the cast.
    if (!data || size == 0 || size > size_t(INT_MAX)) return std::nullopt;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, int(size), &error, nullptr);
    if (!v) return std::nullopt;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1000) {
        stb_vorbis_close(v);
        return std::nullopt;
    }
    Pcm pcm;
    pcm.sampleRate = int(info.sample_rate);
    pcm.channels = info.channels == 1 ? 1 : 2;
    // Decoded in pieces: the stream's length in its header is not always right.
    float buf[4096];
    for (;;) {
        // The last argument counts floats, while the result counts frames: 4096 floats hold 2048
        // stereo frames.
        int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, buf, int(std::size(buf)));
        if (frames <= 0) break;
        for (int f = 0; f < frames; ++f) {
            const float* s = buf + f * info.channels;
            if (info.channels == 1) {
                pcm.samples.push_back(s[0]);
            } else {
                float l = s[0], r = s[1];
                // Each extra channel goes to both sides at half level: 0.2 and 0.1 with an extra
                // 0.4 become 0.4 and 0.3.
                for (int c = 2; c < info.channels; ++c) {
                    l += 0.5f * s[c];
                    r += 0.5f * s[c];
                }
                pcm.samples.push_back(l);
                pcm.samples.push_back(r);
            }
        }
    }
    stb_vorbis_close(v);
    return pcm;
}
