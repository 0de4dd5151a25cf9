#pragma once
// The optional on-screen debug overlay: recent debug lines, a marker showing
// where and in which phase the touch is, and a frame counter whose colour shows
// focus and pause changes. A scene without the overlay has no Debugger, and
// Write then does nothing; --debug-overlay adds one (CreateOverlay).
#include <string>

#include "engine/core/objects/component.hpp"

class Debugger : public Component {
public:
    Ref<GameObject> text;      // text element for the lines
    Ref<GameObject> timeText;  // text element for the frame counter
    Ref<GameObject> touchPos;  // the touch marker sprite
    // The text element Write appends to; set at creation.
    static inline Ref<Component> sameFuckingText;
    static constexpr size_t kKeptCharacters = 1000;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    // Appends a line to the overlay, keeping only the newest 1000 characters.
    static void Write(const std::string& s);
    // The overlay's objects under a new top-level object "debug overlay".
    static Debugger* CreateOverlay();
    // Distance of the overlay's plane in front of the camera: the interface's.
    static constexpr float kPlaneDistance = 8.75f;
    // True for the overlay CreateOverlay builds: it keeps itself on the camera's
    // plane every frame (a scene's own Debugger stands where the scene put it).
    bool followsCamera = false;

    // `text` plus a line break and `line`, cut to the newest `keep` characters
    // (UTF-8 characters, so a cut never splits one).
    static std::string Appended(const std::string& text, const std::string& line, size_t keep = kKeptCharacters);
};
