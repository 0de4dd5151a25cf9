/*
 * Lays out text, turns it into glyph quads and hands those to the draw list, caching both results
 * in each view. Constructing the first view hooks AddAll into the draw contributors; AddAll then
 * calls AddTo on the active views of the current world. AddTo gets its layout from layout(), which
 * raises layoutVersion_ when it lays out anew, and rebuilds the quads if that version, the bake
 * size or the atlas epoch has moved on. Layout positions count from the box's corner, so quads and
 * caret are both shifted by BoxOffset.
 */
#include "engine/ui/text_view.hpp"

#include <cmath>

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/gl/instance_list.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text/text_draw.hpp"
#include "engine/render/text/text_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

REGISTER_COMPONENT(TextView, ExecutionOrder::Default);

namespace {

// Colour is left out because settings() writes white into it whatever the view's colour is.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.wrapWidth == b.wrapWidth && a.box == b.box && a.richText == b.richText;
}

// Bake sizes move in steps of an eighth of an octave (about 9 %), so a text whose
// distance changes a little each frame (the room turning) keeps its glyphs.
int QuantisedPixelSize(float fontSize, float pixelsPerUnit) {
    // Font size 0.5 at 100 pixels per unit gives 50; log2 is about 5.64, times 8 rounds to 45, and
    // 2^(45/8) is about 49.4. 51 pixels land on the same step, 52 on the next.
    float px = fontSize * pixelsPerUnit;
    // Written as a negation so that NaN is caught here too, before the logarithm.
    if (!(px > 1)) return 1;
    float stepped = std::exp2(std::round(std::log2(px) * 8) / 8);
    return BakePixelSize(stepped, 1);
}

void EnsureContributor() {
    static bool added = false;
    if (added) return;
    added = true;
    DrawContributors::Add([](DrawList& list, const CameraView& view) { TextView::AddAll(list, view); });
}

}  // namespace

TextView::TextView() {
    InstanceList<TextView>::Add(this);
    EnsureContributor();
}
TextView::~TextView() { InstanceList<TextView>::Remove(this); }

const std::vector<TextView*>& TextView::All() { return InstanceList<TextView>::Items(); }

void TextView::fields(FieldVisitor& f) {
    f("text", text);
    f("fontSize", fontSize);
    f("color", color);
    f("alignment", alignment);
    f("wrapWidth", wrapWidth);
    f("lineSpacing", lineSpacing);
    f("richText", richText);
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
    f("maskInteraction", maskInteraction);
    f("pixelsPerUnit", pixelsPerUnit);
}

TextSettings TextView::settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.horizontal = HorizontalOf(alignment);
    s.vertical = VerticalOf(alignment);
    s.wrapWidth = wrapWidth;
    s.richText = richText;
    s.color = Color::white();  // the view's colour tints the whole mesh, so a colour change needs no layout
    if (const RectTransform* r = gameObject() ? GetComponent<RectTransform>() : nullptr) s.box = r->size;
    return s;
}

Vector2 TextView::BoxOffset() const {
    const RectTransform* r = GetComponent<RectTransform>();
    return r ? r->rect().min : Vector2{};
}

const TextLayout& TextView::layout() const {
    TextSettings s = settings();
    // laidOut_ forces the first layout, even when text and settings equal the cached defaults.
    if (laidOut_ && laidText_ == text && SameSettings(s, laidSettings_)) return layout_;
    if (const FontFamily* fonts = TextSystem::Fonts()) {
        LayoutText(*fonts, text, s, layout_);
    } else {
        layout_ = TextLayout{};
    }
    laidText_ = text;
    laidSettings_ = s;
    laidOut_ = true;
    ++layoutVersion_;
    return layout_;
}

float TextView::preferredWidth() const {
    const FontFamily* fonts = TextSystem::Fonts();
    return fonts ? PreferredWidth(*fonts, text, settings()) : 0;
}

float TextView::preferredHeight() const {
    const FontFamily* fonts = TextSystem::Fonts();
    return fonts ? PreferredHeight(*fonts, text, settings()) : 0;
}

Vector2 TextView::EndOfText() const {
    const TextLayout& l = layout();
    Vector2 offset = BoxOffset();
    if (l.lines.empty()) {
        // An empty text: where its first line would start.
        TextLayout probe;
        // The probe lays out one character with the current settings, so alignment and font size
        // count; a local layout leaves the cached one and its version untouched.
        if (const FontFamily* fonts = TextSystem::Fonts()) LayoutText(*fonts, "|", settings(), probe);
        if (probe.glyphs.empty()) return offset;
        return {probe.glyphs[0].x + offset.x, probe.glyphs[0].y + offset.y};
    }
    const TextLine& last = l.lines.back();
    float x = last.glyphCount > 0 ? l.glyphs[size_t(last.firstGlyph)].x : 0;
    for (int i = last.firstGlyph; i < last.firstGlyph + last.glyphCount; ++i) {
        const LaidOutGlyph& g = l.glyphs[size_t(i)];
        x = g.x + g.advance;
    }
    if (last.glyphCount == 0) {
        // An empty last line (after a line break) starts where its alignment puts it.
        TextSettings s = settings();
        // With a box 4 wide, centre gives 2 and right gives 4.
        x = s.horizontal == HorizontalAlign::Left ? 0 : (s.horizontal == HorizontalAlign::Center ? s.box.x / 2 : s.box.x);
    }
    return {x + offset.x, last.baseline + offset.y};
}

float TextView::ScreenPixelsPerUnit(const Transform& t, const CameraView& camera) {
    Vector3 p = t.position();
    // Depth is measured along the view direction, since the visible height at that depth is 2 *
    // depth * tanHalf. With 1000 pixels, a 90 degree field of view and depth 5, a unit covers 1000
    // / 10 = 100 pixels.
    float depth = Vector3::Dot(p - camera.position, camera.forward());
    // An object beside or behind the camera would otherwise make the divisor zero or negative.
    if (depth <= camera.nearClip) depth = camera.nearClip;
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float perWorldUnit = camera.pixelHeight / (2 * depth * tanHalf);
    Vector3 s = t.lossyScale();
    // The larger axis decides, so a stretched text has enough pixels in both directions; fabs
    // keeps mirrored objects positive.
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    return perWorldUnit * scale;
}

void TextView::AddTo(DrawList& list, const CameraView& camera) {
    // Also keeps the division by fontSize below from meeting zero.
    if (text.empty() || fontSize <= 0) return;
    Color tint = color;
    tint.a *= CanvasGroup::AlphaOf(gameObject());
    if (tint.a <= 0) return;
    const TextLayout& l = layout();
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : ScreenPixelsPerUnit(*transform(), camera);
    int px = QuantisedPixelSize(fontSize, ppu);
    GlyphAtlas& atlas = TextSystem::Atlas();
    if (quadsVersion_ != layoutVersion_ || quadsPixelSize_ != px || quadsEpoch_ != atlas.epoch()) {
        BuildGlyphQuads(l, float(px) / fontSize, atlas, quads_);
        Vector2 offset = BoxOffset();
        for (GlyphQuad& q : quads_) q.min += offset, q.max += offset;
        quadsVersion_ = layoutVersion_;
        quadsPixelSize_ = px;
        quadsEpoch_ = atlas.epoch();
    }
    TextDraw d;
    d.quads = &quads_;
    d.model = transform()->localToWorldMatrix();
    d.tint = tint;
    d.sorting = {sortingLayerName.value, sortingOrder};
    d.depth = Vector3::Distance(transform()->position(), camera.position);
    d.maskInteraction = maskInteraction;
    AddText(list, d, atlas, TextSystem::Textures());
}

void TextView::AddAll(DrawList& list, const CameraView& camera) {
    // The instance list is shared by all worlds, hence the world check.
    for (TextView* t : All())
        if (t->isActiveAndEnabled() && t->gameObject()->world() == &World::current()) t->AddTo(list, camera);
}
