#pragma once
// Each frame: walks every active, enabled sprite renderer, sprite mask and line
// renderer of the current world, places them by their transforms, and draws them as
// the main camera sees them. Other systems (text views) add their shapes through
// contributors.
#include <functional>
#include <string>

#include "engine/render/gl/renderer.hpp"

using DrawContributor = std::function<void(DrawList&, const CameraView&)>;

namespace DrawContributors {
// Called every frame after the scene's own sprites were added, in the order added.
void Add(DrawContributor fn);
}  // namespace DrawContributors

// What the main camera sees at that size, and the colour it clears to; a camera at
// the origin looking along +z when the scene has none.
CameraView MainView(int width, int height, Color* background = nullptr);
// Fills `list` with the current world's sprites, masks and lines, and the
// contributors' shapes. No GL involved.
void CollectScene(DrawList& list, const CameraView& view);
// A frame's list as the renderer gets it: collected, without the masks that clip
// nothing drawn, sorted. Two frames at rest give equal lists.
void CollectFrame(DrawList& list, const CameraView& view);

class RenderSystem {
public:
    // Needs a current GL ES 3 context with a stencil buffer.
    bool Init(std::string* error = nullptr);
    // Draws the current world into the bound framebuffer of that size.
    RenderStats DrawFrame(int width, int height);
    // Draws only when the picture would differ from the last one drawn: another
    // draw list (anything moved, faded, appeared or changed its pixels), another
    // camera, size or background. False when nothing was drawn, so the window can
    // keep showing what it shows and the GPU (or the CPU, drawing in software) rests.
    bool DrawFrameIfChanged(int width, int height, RenderStats* stats = nullptr);
    // The next DrawFrameIfChanged draws whatever it finds (the window's contents
    // were lost, say).
    void ForgetDrawnFrame() { drawn_.valid = false; }
    // Draws the world again (it has not changed since the last frame) and writes the
    // picture; reading back after the buffer swap would give an undefined picture.
    bool CaptureToPng(const std::string& path, int width, int height);
    Renderer& renderer() { return renderer_; }

private:
    void Collect(int width, int height);
    bool SameAsDrawn() const;
    RenderStats DrawCollected();

    Renderer renderer_;
    DrawList list_;  // this frame's
    CameraView view_;
    Color background_;
    struct Drawn {
        DrawList list;
        CameraView view;
        Color background;
        bool valid = false;
    } drawn_;  // the last frame drawn
};
