#include "engine/audio/audio_clip.hpp"

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/ogg_decode.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/scene/resources.hpp"

// The body runs before the members are destroyed, so the samples still exist while the mixers let
// go of them.
AudioClip::~AudioClip() { Mixer::ForgetClip(this); }

AudioClip* AudioClip::Get(const std::string& name) { return ResourceCache<AudioClip>::Get(name); }

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    // Sounds live under sounds/; a name that already carries its folder works too.
    std::string path = Resources::FindFile("sounds/" + name, {".wav", ".ogg"});
    if (path.empty()) path = Resources::FindFile(name, {".wav", ".ogg"});
    if (path.empty()) return nullptr;
    return FromFile(path, name);
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string name) {
    // In one read: the scene's clips load at its start, and byte by byte through a
    // stream iterator they cost a good part of the time to the first frame.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size < 0) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    return FromMemory(bytes.data(), bytes.size(), std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromMemory(const uint8_t* data, size_t size, std::string name) {
    std::optional<Pcm> pcm;
    // The size test comes first, so memcmp does not read past a shorter buffer.
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) pcm = DecodeWav(data, size);
    else if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) pcm = DecodeOgg(data, size);
    if (!pcm) return nullptr;
    return FromPcm(std::move(*pcm), std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromPcm(Pcm pcm, std::string name) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->pcm = std::move(pcm);
    return clip;
}
