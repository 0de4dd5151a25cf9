#include "engine/render/gl/renderer.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/platform/sdl/gl_functions.hpp"
#include "engine/render/gl/shader.hpp"

namespace {

// The texture slot rides in the texture coordinate's third component instead of a
// flat varying of its own: every varying costs per-triangle setup and binned data
// on a software driver, and the slot is the same at all three corners, so
// interpolation leaves it whole.
const char* kVertexShader = R"(#version 300 es
uniform mat4 uViewProj;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Textures and vertex colours are premultiplied. A batch samples one texture (the
// sprites' atlas page, a glyph page or the white pixel), so the shader has nothing
// to choose: under a software driver every branch here is paid per pixel.
const char* kSpriteFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A mask pass discards what is at or below the cutoff so only its shape reaches the
// stencil buffer. Its own program, so the sprites' pixels never pay for the discard.
const char* kMaskFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform float uCutoff;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (t.a <= uCutoff) discard;
    fragColor = t * vColor;
}
)";

}  // namespace

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(std::string* error) {
    const char* missing = nullptr;
    if (!LoadGlFunctions(&missing)) {
        if (error) *error = std::string("GL function missing: ") + missing;
        return false;
    }
    program_ = CompileProgram(kVertexShader, kSpriteFragmentShader, error);
    if (!program_) return false;
    maskProgram_ = CompileProgram(kVertexShader, kMaskFragmentShader, error);
    if (!maskProgram_) {
        Shutdown();
        return false;
    }
    uViewProj_ = gl.GetUniformLocation(program_, "uViewProj");
    uTexture_ = gl.GetUniformLocation(program_, "uTexture");
    uMaskViewProj_ = gl.GetUniformLocation(maskProgram_, "uViewProj");
    uMaskTexture_ = gl.GetUniformLocation(maskProgram_, "uTexture");
    uCutoff_ = gl.GetUniformLocation(maskProgram_, "uCutoff");

    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(WorldVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, r)));
    gl.BindVertexArray(0);

    white_ = std::make_unique<Texture>(1, 1);
    white_->SetPixel(0, 0, Color::white());
    return true;
}

void Renderer::Shutdown() {
    if (!program_) return;
    white_.reset();
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteBuffers(1, &ibo_);
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteProgram(program_);
    if (maskProgram_) gl.DeleteProgram(maskProgram_);
    program_ = maskProgram_ = vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = iboBytes_ = 0;
}

// The buffers keep their storage from frame to frame and only grow, so the driver
// is not asked to free and allocate a quarter megabyte again on every frame.
void Renderer::Upload(unsigned target, const void* data, size_t bytes, size_t& capacity) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        gl.BufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) gl.BufferSubData(target, 0, GLsizeiptr(bytes), data);
}

void Renderer::DrawBatch(const Batch& b) {
    gl.BindTexture(GL_TEXTURE_2D, (b.texture ? b.texture : white_.get())->GpuHandle());
    gl.DrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(uintptr_t(b.first) * sizeof(uint32_t)));
}

void Renderer::ApplyStencil(const StencilState& s) {
    switch (s.test) {
        case StencilState::Test::Off:
            gl.Disable(GL_STENCIL_TEST);
            break;
        case StencilState::Test::AnyBitSet:
            gl.Enable(GL_STENCIL_TEST);
            gl.StencilFunc(GL_NOTEQUAL, 0, s.bits);  // passes when (stencil & bits) != 0
            break;
        case StencilState::Test::NoBitSet:
            gl.Enable(GL_STENCIL_TEST);
            gl.StencilFunc(GL_EQUAL, 0, s.bits);
            break;
        case StencilState::Test::Never:
            gl.Enable(GL_STENCIL_TEST);
            gl.StencilFunc(GL_NEVER, 0, 0xff);
            break;
    }
}

RenderStats Renderer::Render(DrawList& list, const CameraView& camera, Color background) {
    RenderStats stats;
    if (!program_) return stats;
    list.Sort();
    const auto& items = list.items();
    const auto& masks = list.masks();
    const auto& source = list.indices();
    StencilPlan plan = StencilPlan::For(masks);
    stats.masks = int(masks.size()) - plan.droppedMasks;
    stats.droppedMasks = plan.droppedMasks;
    stats.culled = list.culledCount();

    // One index buffer in drawing order: mask shapes first, then the sorted items,
    // cut into batches wherever the stencil state or the texture (atlas page) changes.
    ordered_.clear();
    batches_.clear();
    auto append = [&](uint32_t first, uint32_t count) {
        ordered_.insert(ordered_.end(), source.begin() + first, source.begin() + first + count);
    };
    std::vector<int> maskOfBatch;
    for (size_t i = 0; i < masks.size(); ++i) {
        if (!plan.maskBits[i]) continue;
        batches_.push_back({masks[i].texture, {StencilState::Test::Off, plan.maskBits[i]},
                            uint32_t(ordered_.size()), masks[i].indexCount});
        maskOfBatch.push_back(int(i));
        append(masks[i].firstIndex, masks[i].indexCount);
    }
    const size_t maskBatches = batches_.size();
    for (const DrawItem& item : items) {
        StencilState st = plan.StateFor(item.settings, masks);
        if (st.test == StencilState::Test::Never) continue;
        ++stats.items;
        Texture* tex = item.settings.texture;
        bool joins = batches_.size() > maskBatches && batches_.back().stencil == st && batches_.back().texture == tex;
        if (!joins) batches_.push_back({tex, st, uint32_t(ordered_.size()), 0});
        batches_.back().count += item.indexCount;
        append(item.firstIndex, item.indexCount);
    }

    gl.Viewport(0, 0, GLsizei(camera.pixelWidth), GLsizei(camera.pixelHeight));
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0xff);
    gl.ClearColor(background.r, background.g, background.b, background.a);
    gl.ClearStencil(0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    Matrix4x4 viewProj = camera.ViewProjection();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& vertices = list.vertices();
    Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(WorldVertex), vboBytes_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    Upload(GL_ELEMENT_ARRAY_BUFFER, ordered_.data(), ordered_.size() * sizeof(uint32_t), iboBytes_);

    // Mask shapes: stencil only, each into its own bit.
    if (maskBatches > 0) {
        gl.UseProgram(maskProgram_);
        gl.UniformMatrix4fv(uMaskViewProj_, 1, GL_FALSE, viewProj.m);
        gl.Uniform1i(uMaskTexture_, 0);
        gl.Enable(GL_STENCIL_TEST);
        gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (size_t b = 0; b < maskBatches; ++b) {
            const Batch& batch = batches_[b];
            gl.StencilMask(batch.stencil.bits);
            gl.StencilFunc(GL_ALWAYS, batch.stencil.bits, 0xff);
            gl.Uniform1f(uCutoff_, masks[size_t(maskOfBatch[b])].alphaCutoff);
            DrawBatch(batch);
            ++stats.drawCalls;
        }
    }

    // The sprites, blended with premultiplied alpha; the stencil is only read now.
    gl.UseProgram(program_);
    gl.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    gl.Uniform1i(uTexture_, 0);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t b = maskBatches; b < batches_.size(); ++b) {
        const Batch& batch = batches_[b];
        ApplyStencil(batch.stencil);
        DrawBatch(batch);
        ++stats.drawCalls;
    }
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_BLEND);
    gl.StencilMask(0xff);
    gl.BindVertexArray(0);
    return stats;
}
