#pragma once
// A text in its object's local XY plane, drawn with the sprites (same sort layers,
// orders and masks). Sizes are local units: fontSize is the em, so a text scales
// with its object like a sprite does. Glyphs are rasterised at the resolution the
// camera shows the text at (pixelsPerUnit, measured each frame unless set), so text
// stays crisp whether it sits on a far wall or on the phone held up close.
//
// With a RectTransform on the same object the text aligns in that rectangle;
// without one it aligns around the object's origin. It wraps at wrapWidth when
// that is above 0.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/render/camera_math.hpp"
#include "engine/render/gl/draw_list.hpp"
#include "engine/render/sorting_layer.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/render/text/glyph_quads.hpp"
#include "engine/ui/text_anchor.hpp"

class TextView : public Component {
public:
    TextView();
    ~TextView() override;

    std::string text;
    float fontSize = 0.5f;
    Color color = Color::black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    float wrapWidth = 0;       // local units; 0: one line per explicit line break
    float lineSpacing = 1;
    bool richText = true;
    SortingLayer sortingLayerName;
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    float pixelsPerUnit = 0;   // atlas pixels per local unit; 0: what the camera shows

    void fields(FieldVisitor& f) override;

    // The width the text wants on one line (its widest explicit line), and its
    // height wrapped at wrapWidth. Local units.
    float preferredWidth() const;
    float preferredHeight() const;

    // The current layout, redone only when the text or a setting changed.
    const TextLayout& layout() const;
    TextSettings settings() const;
    // Where the text ends (pen position on the last baseline), local units: the caret goes there.
    Vector2 EndOfText() const;

    // Adds this text's quads to the draw list as `camera` sees it.
    void AddTo(DrawList& list, const CameraView& camera);
    // Screen pixels one local unit of `t` covers at its distance from the camera.
    static float ScreenPixelsPerUnit(const Transform& t, const CameraView& camera);

    static const std::vector<TextView*>& All();
    // Every live text view of the current world into the list (the render system calls this).
    static void AddAll(DrawList& list, const CameraView& camera);

private:
    Vector2 BoxOffset() const;

    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable TextSettings laidSettings_;
    mutable bool laidOut_ = false;
    mutable int layoutVersion_ = 0;
    std::vector<GlyphQuad> quads_;
    int quadsVersion_ = -1, quadsPixelSize_ = -1, quadsEpoch_ = -1;
};
