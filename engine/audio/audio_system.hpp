#pragma once
// The game's one mixer and where its sound goes. At the end of every frame the
// players hand their settings to the mixer; then, without a device, the frame's
// 1/60 s of sound is mixed right there (and written to --audio-out), so a
// headless run sounds the same every time.
#include <string>

class AudioSource;
class Mixer;

namespace Audio {
Mixer& mixer();

struct StartOptions {
    bool headless = false;   // no device
    std::string audioOut;    // write the mixed sound here as a 16-bit stereo WAV
    int sampleRate = 44100;  // 44100 or 48000
};
// A device when there is one and neither headless nor a file was asked for
// (a file always comes from the frame-by-frame mix). False when the file
// could not be opened; a missing device only means silence.
bool Start(const StartOptions& options);
// Closes the device and finishes the WAV file. False when the file could not be written.
bool Stop();
bool deviceOpen();

// What the frame loop calls once the frame's logic is done (before drawing); dt is
// the frame's time.
void EndFrame(float dt);

// Players taking part in the end-of-frame hand-over.
void Register(AudioSource* s);
void Unregister(AudioSource* s);
}  // namespace Audio
