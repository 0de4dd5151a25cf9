// Masks each own a stencil bit; a sprite sees only the masks whose range holds its
// sorting key, so masks on screen together do not clip each other's sprites.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/user_error.hpp"
#include "engine/render/gl/stencil_plan.hpp"

namespace {

// Checks how masks are given stencil bits and which test a sprite gets from them, using plain data
// and no drawing. MaskFor and Item build the two inputs: a mask with a range of sorting keys, and
// a sprite's key with its mask interaction. StencilPlan::For turns the mask list into one bit per
// mask, then StateFor picks the bits whose ranges hold the sprite's key. StateFor takes the mask
// list again, so the tests pass the same one to both calls.
MaskItem MaskFor(SortingKey back, SortingKey front) {
    MaskItem m;
    m.range = {back, front};
    return m;
}

DrawSettings Item(int layer, int order, MaskInteraction mi) {
    DrawSettings s;
    s.sorting = {layer, order};
    s.maskInteraction = mi;
    return s;
}

using T = StencilState::Test;
constexpr auto Inside = MaskInteraction::VisibleInsideMask;
constexpr auto Outside = MaskInteraction::VisibleOutsideMask;
constexpr auto NoMask = MaskInteraction::None;

}  // namespace

TEST(MaskRange, HoldsKeysAfterBackUpToAndIncludingFront) {
    MaskRange r{{0, 5}, {1, 2}};
    EXPECT_FALSE(r.Contains({0, 5}));
    EXPECT_TRUE(r.Contains({0, 6}));
    // The layer is compared before the order, so layer 1 lies after the back key {0, 5} even with
    // order -100.
    EXPECT_TRUE(r.Contains({1, -100}));
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({1, 3}));
    EXPECT_TRUE(MaskRange::All().Contains({-1000, 1000}));
}

TEST(StencilPlan, SpritesTestOnlyTheBitsOfMasksCoveringThem) {
    // Mask 0 covers layer 0, mask 1 covers layer 1, mask 2 covers everything.
    std::vector<MaskItem> masks = {MaskFor({0, -1000}, {0, 1000}), MaskFor({1, -1000}, {1, 1000}), MaskItem{}};
    StencilPlan plan = StencilPlan::For(masks);
    // Bits follow list positions: mask i gets 1 << i.
    ASSERT_EQ(plan.maskBits, (std::vector<uint8_t>{1, 2, 4}));
    struct Case {
        DrawSettings item;
        StencilState expect;
    } cases[] = {
        {Item(0, 3, NoMask), {T::Off, 0}},
        {Item(0, 3, Inside), {T::AnyBitSet, 1 | 4}},
        {Item(1, 0, Inside), {T::AnyBitSet, 2 | 4}},
        {Item(1, 0, Outside), {T::NoBitSet, 2 | 4}},
        {Item(5, 0, Inside), {T::AnyBitSet, 4}},
    };
    for (const Case& c : cases) {
        StencilState s = plan.StateFor(c.item, masks);
        EXPECT_EQ(s.test, c.expect.test) << c.item.sorting.layer << "/" << c.item.sorting.order;
        EXPECT_EQ(s.bits, c.expect.bits) << c.item.sorting.layer << "/" << c.item.sorting.order;
    }
}

TEST(StencilPlan, WithoutACoveringMaskInsideHidesAndOutsideShows) {
    std::vector<MaskItem> masks = {MaskFor({0, 0}, {0, 10})};
    StencilPlan plan = StencilPlan::For(masks);
    // Testing for any of zero bits could not pass, so the plan says Never outright and the sprite
    // is hidden.
    EXPECT_EQ(plan.StateFor(Item(0, 0, Inside), masks).test, T::Never);  // order 0 is the exclusive back
    EXPECT_EQ(plan.StateFor(Item(0, 11, Outside), masks).test, T::Off);
    std::vector<MaskItem> none;
    EXPECT_EQ(StencilPlan::For(none).StateFor(Item(0, 0, Inside), none).test, T::Never);
}

TEST(StencilPlan, ANinthMaskIsAUserError) {
    std::vector<MaskItem> masks(8);
    // Eight masks fill the uint8_t exactly, with nothing dropped.
    EXPECT_EQ(StencilPlan::For(masks).droppedMasks, 0);
    masks.emplace_back();
    EXPECT_THROW(StencilPlan::For(masks), UserError);
}

TEST(StencilPlan, InTheGameMasksBeyondEightBitsAreLeftOutCountedAndLoggedOnce) {
    // Replaces the throwing behaviour seen in the previous test for the rest of this scope, so For
    // returns a plan.
    UserErrors::ScopedHandler game(&UserErrors::LogOnce);
    std::vector<MaskItem> masks(10);
    Log::StartCapture();
    StencilPlan plan = StencilPlan::For(masks);
    // This call must come before StopCapture, or a repeated message would go unnoticed by the line
    // count.
    StencilPlan::For(masks);  // the next frame says nothing new
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    EXPECT_EQ(lines[0].subsystem, "RENDER");
    EXPECT_NE(lines[0].message.find("10 sprite masks"), std::string::npos) << lines[0].message;
    EXPECT_EQ(plan.droppedMasks, 2);
    // The last kept mask, index 7, has 1 << 7 = 128. Indices 8 and 9 are the two dropped; a
    // dropped mask keeps an entry of 0, so positions still match the mask list.
    EXPECT_EQ(plan.maskBits[7], 128);
    EXPECT_EQ(plan.maskBits[8], 0);
    // Default masks cover every key, so the eight kept bits add up to 255 and the dropped ones add
    // nothing.
    EXPECT_EQ(plan.StateFor(Item(0, 0, Inside), masks).bits, 255);
}

// A mask whose range holds no shape that draws inside or outside a mask clips
// nothing: it leaves the list, vertices and all, so a frame that differs from the
// last only in such a mask (the hidden cat's, moving) compares equal to it.
TEST(DrawListMasks, AMaskThatClipsNothingDrawnIsLeftOut) {
    const LocalVertex quad[4] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t tris[6] = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        MaskInteraction sprite;
        SortingKey spriteAt;
        bool kept;
    } cases[] = {
        {"an inside sprite in its range", Inside, {1, 0}, true},
        {"an outside sprite in its range", Outside, {1, 0}, true},
        {"a sprite in its range that ignores masks", NoMask, {1, 0}, false},
        {"an inside sprite beyond its range", Inside, {3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = [&](float maskX) {
            DrawList list;
            list.AddMask(nullptr, Matrix4x4::TRS({maskX, 0, 0}, Quaternion::identity(), {1, 1, 1}), quad, 4, tris, 6, 0.2f, {{0, 0}, {2, 0}});
            list.AddMesh(Item(c.spriteAt.layer, c.spriteAt.order, c.sprite), Matrix4x4::identity(), quad, 4, tris, 6);
            list.DropUnreachedMasks();
            list.Sort();
            return list;
        };
        DrawList a = frame(0), b = frame(0.5f);
        EXPECT_EQ(a.masks().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(a.SameAs(b), !c.kept) << "only a kept mask's move is a change";
        ASSERT_EQ(a.items().size(), 1u);
        // The shape that stays draws from its own vertices.
        const DrawItem& item = a.items()[0];
        EXPECT_EQ(a.vertices()[a.indices()[item.firstIndex]].x, 0.0f);
        EXPECT_EQ(a.vertices().size(), c.kept ? 8u : 4u);
    }
}

// A shape faded out to nothing (every vertex of alpha 0 once premultiplied) adds
// nothing to the picture: it is left out, so its last invisible steps are no change.
TEST(DrawListMasks, AShapeFadedToNothingIsLeftOut) {
    const LocalVertex quad[4] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t tris[6] = {0, 1, 2, 0, 2, 3};
    for (float alpha : {0.0f, 0.0005f, 0.01f}) {
        SCOPED_TRACE(alpha);
        DrawList list;
        list.AddMesh(Item(1, 0, NoMask), Matrix4x4::identity(), quad, 4, tris, 6, Color{1, 1, 1, alpha});
        const bool visible = alpha * 255 >= 0.5f;
        EXPECT_EQ(list.items().size(), visible ? 1u : 0u);
        EXPECT_EQ(list.vertices().size(), visible ? 4u : 0u);
    }
}
