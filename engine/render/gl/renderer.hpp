#pragma once
// The GL ES 3.0 side of drawing: takes a filled DrawList and a camera, writes the
// masks into the stencil buffer, then draws the items in sorted order, one draw call
// per run of items that share a stencil state and a texture. Sprites are packed into
// atlas pages when content is built, so a run breaks only where the page changes
// (or text, with its glyph pages, or an untextured line comes between).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/render/camera_math.hpp"
#include "engine/render/gl/draw_list.hpp"
#include "engine/render/gl/stencil_plan.hpp"

struct RenderStats {
    int items = 0;       // drawn (items no mask lets through are not counted)
    int masks = 0;
    int droppedMasks = 0;  // masks beyond the eight stencil bits
    int drawCalls = 0;
    int culled = 0;      // shapes left out because they lay wholly outside the view
};

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL ES 3 context with a stencil buffer. Loads the GL functions.
    bool Init(std::string* error = nullptr);
    void Shutdown();
    bool ready() const { return program_ != 0; }

    // Clears colour and stencil, then draws `list` (sorting it) into the bound
    // framebuffer, whose size the camera's pixel size gives.
    RenderStats Render(DrawList& list, const CameraView& camera, Color background);

private:
    struct Batch {
        Texture* texture;  // null samples the white pixel
        StencilState stencil;
        uint32_t first, count;  // into the ordered index buffer
    };
    void ApplyStencil(const StencilState& s);
    void DrawBatch(const Batch& b);
    void Upload(unsigned target, const void* data, size_t bytes, size_t& capacity);

    unsigned program_ = 0, maskProgram_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;  // storage the buffers hold
    int uViewProj_ = -1, uTexture_ = -1;
    int uMaskViewProj_ = -1, uMaskTexture_ = -1, uCutoff_ = -1;
    std::unique_ptr<Texture> white_;
    std::vector<uint32_t> ordered_;
    std::vector<Batch> batches_;
};
