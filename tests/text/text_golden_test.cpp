/*
 * Draws two labels of styled, wrapped German text into one picture and compares it with the golden
 * picture "text_styles". Each label goes from layout through glyph quads to an entry in the draw
 * list. A single Draw call then renders the whole list.
 */
#include "engine/render/text/text_draw.hpp"
#include "engine/render/text/text_system.hpp"
#include "tests/render/gl_scene.hpp"
#include "tests/render/golden_image.hpp"

namespace {

using TextPicture = GlScene;

// Bakes and places a text as the drawing path does, at the resolution the test
// camera shows z = 0 with.
void AddLabel(DrawList& list, const std::string& text, Vector3 position, TextSettings s, Color tint,
              std::vector<GlyphQuad>& quads) {
    TextLayout layout;
    LayoutText(*TextSystem::Fonts(), text, s, layout);
    CameraView cam = GlScene::TestCamera();
    // Pixels per world unit at the text's depth: the picture height in pixels divided by the
    // height the camera sees there, 2 * distance * tan(fov / 2).
    float ppu = cam.pixelHeight / (2 * (position.z - cam.position.z) * std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad));
    BuildGlyphQuads(layout, ppu, TextSystem::Atlas(), quads);
    TextDraw d;
    d.quads = &quads;
    d.model = Matrix4x4::TRS(position, Quaternion::identity(), {1, 1, 1});
    d.tint = tint;
    AddText(list, d, TextSystem::Atlas(), TextSystem::Textures());
}

}  // namespace

TEST_F(TextPicture, BoldItalicWrappingAndUmlauts) {
    DrawList list;
    // Each label needs its own vector, alive until Draw, because its TextDraw points at the quads.
    std::vector<GlyphQuad> a, b;
    TextSettings body;
    body.fontSize = 0.55f;
    body.wrapWidth = 10.5f;
    body.box = {10.5f, 0};
    AddLabel(list, "<b>Grüße</b> aus <i>München</i>: „Der Kater frisst Käse, <b><i>schläft</i></b> und träumt…“",
             {-5.6f, 2.9f, 0}, body, {1, 0.95f, 0.85f, 1}, a);
    TextSettings centred = body;
    centred.horizontal = HorizontalAlign::Center;
    centred.fontSize = 0.45f;
    AddLabel(list, "Äpfel, Öl, Übermut – ß\nzweite Zeile", {-5.25f, -1.3f, 0}, centred, {0.6f, 0.85f, 1, 1}, b);
    Image picture = Draw(list);
    EXPECT_TRUE(MatchesGolden(picture, "text_styles"));
}
