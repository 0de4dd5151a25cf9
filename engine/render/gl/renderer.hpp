#pragma once
// The GL ES 3.0 side of drawing: takes a filled DrawList and a camera, writes the
// masks into the stencil buffer, then draws the items in sorted order, one draw call
// per run of items that share a stencil state and use at most kBatchTextures
// textures between them (sorting by distance interleaves pictures, so a batch that
// allowed only one texture would break at nearly every sprite).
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
public:
    static constexpr int kBatchTextures = 8;

private:
    struct Batch {
        Texture* textures[kBatchTextures];
        int textureCount;
        StencilState stencil;
        uint32_t first, count;  // into the ordered index buffer
        int SlotOf(Texture* t) const;  // -1 when absent
    };
    void ApplyStencil(const StencilState& s);
    void DrawBatch(const Batch& b);
    void Upload(unsigned target, const void* data, size_t bytes, size_t& capacity);

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;  // storage the buffers hold
    int uViewProj_ = -1, uTextures_ = -1, uCutoff_ = -1;
    std::unique_ptr<Texture> white_;
    std::vector<uint32_t> ordered_;
    std::vector<Batch> batches_;
};
