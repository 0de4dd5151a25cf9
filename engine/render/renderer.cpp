/*
 * Draws a whole draw list with one shader program, one vertex buffer and one index buffer. Render
 * first plans which stencil bit each mask gets, then copies the indices into drawing order and
 * cuts them into batches, masks ahead of sprites. On the GPU the masks write their bits into the
 * stencil buffer, and the sprites then test against them. Init must succeed first; without a
 * program, Render returns empty stats and Shutdown does nothing.
 */
#include "engine/render/renderer.hpp"

#include <cstddef>

#include "engine/platform/gl_functions.hpp"
#include "engine/render/shader.hpp"

namespace {

// Positions arrive in world space, so one matrix serves the frame and sprites of different objects
// can share a draw call.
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

// Textures and vertex colours are premultiplied; a mask pass discards what is at or
// below the cutoff so only its shape reaches the stencil buffer.
const char* kFragmentShader = R"(#version 300 es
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
    // Comes first because everything below calls through the loaded `gl` table.
    if (!LoadGlFunctions(&missing)) {
        if (error) *error = std::string("GL function missing: ") + missing;
        return false;
    }
    program_ = CompileProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    uViewProj_ = gl.GetUniformLocation(program_, "uViewProj");
    uTexture_ = gl.GetUniformLocation(program_, "uTexture");
    uCutoff_ = gl.GetUniformLocation(program_, "uCutoff");

    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    // The vertex array records the attribute layout and the index buffer binding, so Render need
    // not describe the vertices again.
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(WorldVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, u)));
    gl.EnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, r)));
    gl.BindVertexArray(0);

    // Stands in for a missing texture: multiplying by white leaves the vertex colour as it is.
    white_ = std::make_unique<Texture>(1, 1);
    white_->SetPixel(0, 0, Color::white());
    return true;
}

void Renderer::Shutdown() {
    // The program's id doubles as the initialised flag, so a second call, or the destructor after
    // an explicit one, is harmless.
    if (!program_) return;
    white_.reset();
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteBuffers(1, &ibo_);
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteProgram(program_);
    program_ = vao_ = vbo_ = ibo_ = 0;
}

unsigned Renderer::TextureHandle(Texture* t) { return (t ? t : white_.get())->GpuHandle(); }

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
            // Passes when none of the chosen bits is set: with bits 3, a stencil value of 4 passes
            // and 2 fails.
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
    // If the plan drops 2 of 10 masks, 8 are counted here.
    stats.masks = int(masks.size()) - plan.droppedMasks;
    stats.droppedMasks = plan.droppedMasks;

    // One index buffer in drawing order: mask shapes first, then the sorted items,
    // cut into batches wherever the texture or the stencil state changes.
    ordered_.clear();
    batches_.clear();
    auto append = [&](uint32_t first, uint32_t count) {
        ordered_.insert(ordered_.end(), source.begin() + first, source.begin() + first + count);
    };
    size_t maskBatches = 0;
    for (size_t i = 0; i < masks.size(); ++i) {
        if (!plan.maskBits[i]) continue;
        // The stencil state's bits serve here as the bit to write, not as a test. Each mask keeps
        // its own batch because its bit and cutoff are its own.
        batches_.push_back({masks[i].texture, {StencilState::Test::Off, plan.maskBits[i]}, uint32_t(ordered_.size()),
                            masks[i].indexCount});
        append(masks[i].firstIndex, masks[i].indexCount);
        ++maskBatches;
    }
    for (const DrawItem& item : items) {
        StencilState st = plan.StateFor(item.settings, masks);
        // Skipped before it is counted or batched, so it cannot split the batches around it.
        if (st.test == StencilState::Test::Never) continue;
        ++stats.items;
        // The size check stops the first sprite from joining the last mask's batch. Only
        // neighbours merge, so the sorted order holds: textures A, A, B, A make three batches.
        if (batches_.size() > maskBatches && batches_.back().texture == item.settings.texture &&
            batches_.back().stencil == st) {
            batches_.back().count += item.indexCount;
        } else {
            batches_.push_back({item.settings.texture, st, uint32_t(ordered_.size()), item.indexCount});
        }
        append(item.firstIndex, item.indexCount);
    }

    gl.Viewport(0, 0, GLsizei(camera.pixelWidth), GLsizei(camera.pixelHeight));
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    // Clearing obeys the colour and stencil write masks, so both are opened fully first.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0xff);
    gl.ClearColor(background.r, background.g, background.b, background.a);
    gl.ClearStencil(0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    gl.UseProgram(program_);
    Matrix4x4 viewProj = camera.ViewProjection();
    gl.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    gl.Uniform1i(uTexture_, 0);
    // Chosen before any TextureHandle call, which may bind and upload a texture on the active
    // unit.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vao_);
    const auto& vertices = list.vertices();
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(WorldVertex)), vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ordered_.size() * sizeof(uint32_t)), ordered_.data(),
                  GL_STREAM_DRAW);

    // Mask shapes: stencil only, each into its own bit.
    gl.Enable(GL_STENCIL_TEST);
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only fragments that survive the shader's cutoff write the stencil.
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    size_t maskIndex = 0;
    for (size_t b = 0; b < maskBatches; ++b) {
        while (!plan.maskBits[maskIndex]) ++maskIndex;
        const Batch& batch = batches_[b];
        // Limits the write to this mask's bit, so overlapping masks add up: bit 2 drawn over bit 1
        // leaves 3.
        gl.StencilMask(batch.stencil.bits);
        gl.StencilFunc(GL_ALWAYS, batch.stencil.bits, 0xff);
        gl.Uniform1f(uCutoff_, masks[maskIndex].alphaCutoff);
        gl.BindTexture(GL_TEXTURE_2D, TextureHandle(batch.texture));
        // The last argument is a byte offset into the index buffer: a batch starting at index 6
        // begins at byte 24.
        gl.DrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(uintptr_t(batch.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        ++maskIndex;
    }

    // The sprites, blended with premultiplied alpha; the stencil is only read now.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.Enable(GL_BLEND);
    // The source colour already carries its alpha, so it is added as it is: half-transparent
    // white, stored as 0.5, over black gives 0.5.
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Alpha is never below zero, so this cutoff discards nothing; without it the last mask's
    // cutoff would carry over to the sprites.
    gl.Uniform1f(uCutoff_, -1.0f);
    for (size_t b = maskBatches; b < batches_.size(); ++b) {
        const Batch& batch = batches_[b];
        ApplyStencil(batch.stencil);
        gl.BindTexture(GL_TEXTURE_2D, TextureHandle(batch.texture));
        gl.DrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(uintptr_t(batch.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    // Leaves stencil writes open and blending off for whatever draws next; depth testing and
    // culling stay disabled.
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_BLEND);
    gl.StencilMask(0xff);
    gl.BindVertexArray(0);
    return stats;
}
