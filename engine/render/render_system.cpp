/*
 * Turns the live components of the current world into one sorted draw list and hands it to the
 * renderer, keeping the last drawn list, view and background to tell whether a new picture is
 * needed. Collect fills the view, background and list; SameAsDrawn compares them with the kept
 * frame; DrawCollected draws them and makes them the kept frame. Collect has to run before either
 * of the other two, since drawing swaps the lists and leaves an older one in list_.
 */
#include "engine/render/render_system.hpp"

#include "engine/ui/canvas_group.hpp"

#include <vector>

#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lines/line_renderer.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/render/lines/line_mesh.hpp"
#include "engine/render/gl/screen_capture.hpp"

namespace {

// A function-local static is built on first use, so Add also works from another source file's
// static initialiser.
std::vector<DrawContributor>& Contributors() {
    static std::vector<DrawContributor> c;
    return c;
}

// Drawn only when it belongs to the running scene and is switched on.
bool Live(const Component* c) {
    return c->isActiveAndEnabled() && c->gameObject()->world() == &World::current();
}

Vector3 Translation(const Matrix4x4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

}  // namespace

// Nothing removes a contributor, so whatever the function captures must stay usable for as long as
// frames are collected.
void DrawContributors::Add(DrawContributor fn) { Contributors().push_back(std::move(fn)); }

CameraView MainView(int width, int height, Color* background) {
    CameraView v;
    if (Camera* cam = Camera::main()) {
        v = cam->view();
        if (background) *background = cam->backgroundColor;
    } else if (background) {
        *background = Color::black();
    }
    // The requested size replaces the one from the camera, so a resize alone makes SameAsDrawn
    // return false.
    v.pixelWidth = float(width);
    v.pixelHeight = float(height);
    return v;
}

// Appends without clearing; CollectFrame empties the list first.
void CollectScene(DrawList& list, const CameraView& view) {
    // What lies wholly outside the view costs vertices, sorting and clipping for nothing.
    list.CullTo(view.ViewProjection());
    for (SpriteMask* m : SpriteMask::All()) {
        if (!Live(m) || !m->sprite) continue;
        AddSpriteMask(list, *m->sprite, m->transform()->localToWorldMatrix(), m->alphaCutoff, m->range());
    }
    for (SpriteRenderer* r : SpriteRenderer::All()) {
        if (!Live(r) || !r->sprite) continue;
        SpriteDraw d;
        d.sprite = r->sprite;
        d.model = r->transform()->localToWorldMatrix();
        d.color = r->color;
        // Canvas groups fade everything beneath them, sprites included.
        d.color.a *= CanvasGroup::AlphaOf(r->gameObject());
        // Tested after the group fade: a colour alpha of 0.8 under a group alpha of 0.5 gives 0.4
        // and draws, while a group alpha of 0 skips the sprite.
        if (d.color.a <= 0) continue;
        d.flipX = r->flipX;
        d.flipY = r->flipY;
        d.sorting = {r->sortingLayerName.value, r->sortingOrder};
        d.depth = Vector3::Distance(Translation(d.model), view.position);
        d.maskInteraction = r->maskInteraction;
        d.drawMode = r->drawMode;
        d.size = r->size;
        AddSprite(list, d);
    }
    for (LineRenderer* l : LineRenderer::All()) {
        if (!Live(l) || l->positions.size() < 2) continue;
        LineStyle style{{l->widthCurve}, l->widthMultiplier, l->startColor, l->endColor};
        std::vector<Vector3> points = l->WorldPositions();
        LineShape shape = BuildLineShape(points, style, view.position);
        // The whole line sorts by one depth, taken from the mean of its points: (0,0,0) and
        // (4,0,0) measure from (2,0,0).
        Vector3 centre;
        for (Vector3 p : points) centre += p;
        centre = centre / float(points.size());
        DrawSettings s{nullptr, {l->sortingLayerName.value, l->sortingOrder}, Vector3::Distance(centre, view.position),
                       MaskInteraction::None};
        // The identity matrix is right because the points are already in world space.
        list.AddMesh(s, Matrix4x4::identity(), shape.vertices.data(), shape.vertices.size(), shape.indices.data(),
                     shape.indices.size());
    }
    // A contributor must not call Add from here, as growing the vector would invalidate this loop.
    for (auto& fn : Contributors()) fn(list, view);
}

void CollectFrame(DrawList& list, const CameraView& view) {
    list.Clear();
    CollectScene(list, view);
    list.DropUnreachedMasks();
    list.Sort();
}

bool RenderSystem::Init(std::string* error) { return renderer_.Init(error); }

void RenderSystem::Collect(int width, int height) {
    view_ = MainView(width, height, &background_);
    CollectFrame(list_, view_);
}

bool RenderSystem::SameAsDrawn() const {
    if (!drawn_.valid || !(background_ == drawn_.background) || view_.pixelWidth != drawn_.view.pixelWidth ||
        view_.pixelHeight != drawn_.view.pixelHeight)
        return false;
    Matrix4x4 a = view_.ViewProjection(), b = drawn_.view.ViewProjection();
    // Exact comparison, so even the smallest camera movement counts as a change.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return list_.SameAs(drawn_.list);
}

RenderStats RenderSystem::DrawCollected() {
    RenderStats stats = renderer_.Render(list_, view_, background_);
    // The list just drawn becomes the one to compare with; the old one's storage is
    // reused for the next frame.
    std::swap(list_, drawn_.list);
    drawn_.view = view_;
    drawn_.background = background_;
    drawn_.valid = true;
    return stats;
}

RenderStats RenderSystem::DrawFrame(int width, int height) {
    Collect(width, height);
    return DrawCollected();
}

bool RenderSystem::DrawFrameIfChanged(int width, int height, RenderStats* stats) {
    Collect(width, height);
    // Returning here leaves `stats` untouched and the kept frame as it was.
    if (SameAsDrawn()) return false;
    RenderStats s = DrawCollected();
    if (stats) *stats = s;
    return true;
}

bool RenderSystem::CaptureToPng(const std::string& path, int width, int height) {
    // Draws unconditionally, so the framebuffer holds this picture when it is read back.
    DrawFrame(width, height);
    return CaptureScreenToPng(path, width, height);
}
