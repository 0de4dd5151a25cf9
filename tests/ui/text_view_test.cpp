/*
 * Checks TextView from measuring to drawing: its sizes against the layout functions, its place in
 * a rectangle, the vertices and sorting it puts in a DrawList, and its loading from a scene. Some
 * tests call AddTo directly to look at one text alone; others go through CollectScene, which also
 * decides whether the object is drawn at all. Expected positions and resolutions follow from the
 * fixture's camera, 10 units in front of the origin with a 1280 by 720 picture.
 */
#include "engine/core/scene/scene_loader.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text/text_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_view.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace {

// The alpha byte of the first vertex of each textured item.
std::vector<int> TexturedAlphas(const DrawList& list) {
    std::vector<int> a;
    // The first vertex stands for the whole item, which is enough where a text has one colour
    // throughout.
    for (const DrawItem& item : list.items())
        if (item.settings.texture) a.push_back(list.vertices()[item.firstVertex].a);
    return a;
}

}  // namespace

TEST_F(UiTest, TextViewMeasuresLikeItsLayout) {
    auto* t = Object("label")->AddComponent<TextView>();
    t->text = "Der Kater schläft auf dem Sofa.";
    t->fontSize = 40;
    const FontFamily& fonts = *TextSystem::Fonts();
    EXPECT_NEAR(t->preferredWidth(), PreferredWidth(fonts, t->text, t->settings()), 1e-4f);
    // Lines break between words and so cannot be filled exactly; at half the full width this
    // sentence needs three lines, not two.
    t->wrapWidth = t->preferredWidth() / 2;
    EXPECT_NEAR(t->preferredHeight(), TextBlockHeight(fonts, t->settings(), 3), 1e-3f);
    // Changing the text lays it out again.
    EXPECT_EQ(t->layout().lines.size(), 3u);
    t->text = "Miau";
    // No call asks for a new layout: layout() has to notice by itself that the text changed.
    EXPECT_EQ(t->layout().lines.size(), 1u);
}

TEST_F(UiTest, TextViewAlignsInItsRectangle) {
    GameObject* o = Object("label");
    auto* rect = o->AddComponent<RectTransform>();
    rect->size = {10, 4};
    rect->pivot = {0.5f, 0.5f};
    auto* t = o->AddComponent<TextView>();
    t->text = "Hallo";
    t->alignment = TextAnchor::LowerRight;
    DrawList list;
    t->AddTo(list, View());
    // An empty list would leave the starting values of maxX and minY in place and make the checks
    // below meaningless.
    ASSERT_FALSE(list.items().empty());
    float maxX = -1e9f, minY = 1e9f;
    for (const WorldVertex& v : list.vertices()) maxX = std::max(maxX, v.x), minY = std::min(minY, v.y);
    // The rectangle spans x in [-5, 5] and y in [-2, 2]; the text hugs its lower right.
    EXPECT_NEAR(maxX, 5, 0.1f);
    EXPECT_NEAR(minY, -2, 0.2f);
}

TEST_F(UiTest, TextViewDrawsWithItsSortingAndColourThroughTheRenderSystem) {
    GameObject* o = Object("label");
    o->transform->localPosition = {1, 2, 0};
    auto* t = o->AddComponent<TextView>();
    t->text = "Grüße";
    t->sortingLayerName = SortingLayer::FromValue(3);
    t->sortingOrder = 7;
    t->color = {1, 0, 0, 0.5f};
    DrawList list;
    CollectScene(list, View());
    ASSERT_EQ(list.items().size(), 1u);  // one atlas page, one mesh
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.settings.sorting, (SortingKey{3, 7}));
    // Grüße is seven bytes but five characters, each a quad of two triangles with six indices.
    EXPECT_EQ(item.indexCount, 5u * 6u);
    const WorldVertex& v = list.vertices()[item.firstVertex];
    // 0.5 * 255 = 127.5, rounded up to 128. Red is 1 * 0.5 and gives the same byte.
    EXPECT_EQ(int(v.a), 128);
    EXPECT_EQ(int(v.r), 128);  // premultiplied
    EXPECT_EQ(int(v.g), 0);
    // Switched off, it is not drawn.
    o->SetActive(false);
    list.Clear();
    CollectScene(list, View());
    EXPECT_TRUE(list.items().empty());
}

TEST_F(UiTest, TextIsBakedAtTheResolutionItIsSeenAt) {
    // 720 pixels over the view's height at 10 units: 62.35 pixels a unit.
    GameObject* o = Object("label");
    // The view is 2 * 10 * tan(30°) = 11.55 units high at this distance, and 720 / 11.55 = 62.35.
    // The picture's width plays no part.
    EXPECT_NEAR(TextView::ScreenPixelsPerUnit(*o->transform, View()), 720 / (2 * 10 * std::tan(30 * Mathf::Deg2Rad)), 1e-2f);
    o->transform->localScale = {0.01f, 0.01f, 1};  // an interface canvas in pixel units
    // A hundredth of the scale gives a hundredth of the pixels: 62.35 * 0.01 = 0.6235.
    EXPECT_NEAR(TextView::ScreenPixelsPerUnit(*o->transform, View()), 0.6235f, 1e-3f);
    o->transform->localPosition = {0, 0, 10};      // twice as far
    // The camera stands at z = -10, so z = 10 is 20 units away, which halves the value; the small
    // scale still applies.
    EXPECT_NEAR(TextView::ScreenPixelsPerUnit(*o->transform, View()), 0.3118f, 1e-3f);
}

TEST_F(UiTest, CanvasGroupsMultiplyDownTheTree) {
    GameObject* app = Object("app");
    GameObject* layer = Object("layer", app);
    GameObject* label = Object("label", layer);
    EXPECT_EQ(CanvasGroup::AlphaOf(label), 1);
    auto* outer = app->AddComponent<CanvasGroup>();
    auto* inner = layer->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(label), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(app), 0.5f);
    inner->ignoreParentGroups = true;
    // The inner group now cuts off the outer one, so its own 0.5 is all that counts.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(label), 0.5f);
    inner->ignoreParentGroups = false;
    inner->SetEnabled(false);
    // The same number for another reason: the disabled inner group is skipped and the outer one's
    // 0.5 is left.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(label), 0.5f);

    auto* t = label->AddComponent<TextView>();
    t->text = "ä";
    t->color = Color::white();
    DrawList list;
    t->AddTo(list, View());
    // The group's alpha is already worked into the vertices: white at 0.5 gives 127.5, rounded to
    // 128.
    EXPECT_EQ(TexturedAlphas(list), std::vector<int>{128});
    outer->alpha = 0;
    list.Clear();
    t->AddTo(list, View());
    EXPECT_TRUE(list.items().empty());  // fully faded texts cost nothing
}

TEST_F(UiTest, TextViewReadsFromASceneFile) {
    SceneLoader::LoadSceneText(R"({ "objects": [
        { "name": "bubble text", "components": [
            { "type": "RectTransform", "size": [950, 200], "pivot": [0, 1] },
            { "type": "TextView", "text": "„Hallo…“", "fontSize": 40, "alignment": "middleCenter",
              "wrapWidth": 950, "lineSpacing": 1.2, "richText": false, "sortingOrder": 4,
              "color": [0.1, 0.2, 0.3, 1] } ] } ] })",
                               "scene");
    // The loaded objects land in the fixture's own world, so they can be looked up by name there.
    GameObject* o = world.Find("bubble text", true);
    ASSERT_NE(o, nullptr);
    auto* t = o->GetComponent<TextView>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "„Hallo…“");
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->wrapWidth, 950);
    EXPECT_FLOAT_EQ(t->lineSpacing, 1.2f);
    EXPECT_FALSE(t->richText);
    EXPECT_EQ(t->sortingOrder, 4);
    // The box comes from the RectTransform beside the text, not from a field of the TextView.
    EXPECT_EQ(t->settings().box, (Vector2{950, 200}));
    // The low opening quote, the ellipsis and the closing quote must all be found in the fonts.
    EXPECT_EQ(t->layout().missingGlyphs, 0);
}
