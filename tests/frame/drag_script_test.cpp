// Dragging objects in a close-up: following the finger, the locked axis, the bounds
// area, the sort order of grabbed objects, the scattered start and the correction glide.
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/things/drag_inventory_partner.hpp"
#include "drag_fixture.hpp"

namespace {
constexpr float kPx = 1.0f / 1280;  // one pixel across, as a fraction of the screen
constexpr float kPy = 1.0f / 720;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(DragTest, TheObjectFollowsTheFingerGrowsWhileHeldAndShrinksBack) {
    Open();
    GameObject* block = Part("block");
    auto* drag = block->GetComponent<DragScript>();
    Vector3 start = block->transform->position();
    Vector3 startScale = block->transform->localScale;
    // Ten moves of 6 px right and 4 px up, ten units from the camera (e = 1).
    Drag(At(block), {6 * kPx, 4 * kPy}, 10);
    ExpectNear(block->transform->position(), start + Vector3{60 * PerPixel(), 40 * PerPixel(), 0});
    EXPECT_GT(block->transform->localScale.x, startScale.x * 1.06f);
    EXPECT_LE(block->transform->localScale.x, startScale.x * 1.07f + 1e-5f);
    Vector3 dropped = block->transform->position();
    Release(At(block));
    Frames(40);
    ExpectNear(block->transform->position(), dropped);  // it rests where it was dropped
    EXPECT_NEAR(block->transform->localScale.x, startScale.x, 0.001f * startScale.x + 1e-6f);
    EXPECT_TRUE(drag->canMove);
}

TEST_F(DragTest, FartherObjectsMoveMorePerPixel) {
    // e = distance from the camera / 10: the block ten units behind the view moves twice as far.
    for (float z : {0.0f, 10.0f}) {
        Open();
        GameObject* block = Part("block");
        block->transform->localPosition.z = z;
        Vector3 start = block->transform->position();
        Drag(At(block), {5 * kPx, 0}, 4);
        float e = (start.z - Camera::main()->transform()->position().z) / 10;
        EXPECT_NEAR(block->transform->position().x - start.x, e * 20 * PerPixel(), 1e-4) << z;
        TearDown();
        SetUp();
    }
}

TEST_F(DragTest, ALockedAxisKeepsItsWorldCoordinate) {
    struct Case {
        const char* lockAxis;
        bool movesX, movesY;
    } cases[] = {{"x", false, true}, {"y", true, false}, {"", true, true}, {"z", true, true}};
    for (const Case& c : cases) {
        Open();
        GameObject* slider = Part("slider");
        slider->GetComponent<DragScript>()->lockAxis = c.lockAxis;
        Vector3 start = slider->transform->position();
        Drag(At(slider), {-5 * kPx, -5 * kPy}, 8);
        Vector3 now = slider->transform->position();
        EXPECT_EQ(std::fabs(now.x - start.x) > 0.1f, c.movesX) << c.lockAxis;
        EXPECT_EQ(std::fabs(now.y - start.y) > 0.1f, c.movesY) << c.lockAxis;
        EXPECT_FLOAT_EQ(now.z, start.z) << c.lockAxis;
        Release(At(slider));
        TearDown();
        SetUp();
    }
}

TEST_F(DragTest, LeavingTheBoundsStopsAtThePlaceOfTwoMovesBeforeUntilTheNextGrab) {
    Open();
    GameObject* block = Part("block");
    auto* drag = block->GetComponent<DragScript>();
    // The area reaches 2 units right of the block; 12 px a frame carries it out.
    Vector2 p = At(block);
    Frame({{'d', p}});
    std::vector<Vector3> after;  // world position at the end of each move frame
    after.push_back(block->transform->position());
    int stoppedAt = -1;
    for (int i = 1; i <= 60 && stoppedAt < 0; ++i) {
        p = p + Vector2{12 * kPx, 0};
        Frame({{'m', p}});
        after.push_back(block->transform->position());
        if (Log::Has(Log::Level::Debug, "FRAME", "stop")) stoppedAt = i;
    }
    ASSERT_GT(stoppedAt, 3);
    EXPECT_FALSE(drag->canMove);
    // Physics saw the exit before this frame's move: the object is back where it stood
    // before the one but last move.
    ExpectNear(after[size_t(stoppedAt)], after[size_t(stoppedAt - 3)]);
    Vector3 held = block->transform->position();
    for (int i = 0; i < 10; ++i) {
        p = p + Vector2{12 * kPx, 0};
        Frame({{'m', p}});
    }
    ExpectNear(block->transform->position(), held);
    Release(p);
    Frames(2);
    // A new grab moves it again.
    Drag(At(block), {-12 * kPx, 0}, 3);
    EXPECT_TRUE(drag->canMove);
    EXPECT_LT(block->transform->position().x, held.x - 0.3f);
}

TEST_F(DragTest, LeavingTheBoundsUntouchedOrAnotherTriggerDoesNotStop) {
    Open();
    GameObject* block = Part("block");
    auto* drag = block->GetComponent<DragScript>();
    // The correction glide carries the block out of its area while nobody touches it.
    drag->MoveToRightPos({-4, 0});
    Frames(30);
    EXPECT_FALSE(Log::Has(Log::Level::Debug, "FRAME", "stop"));
    EXPECT_TRUE(drag->canMove);
    EXPECT_NEAR(block->transform->localPosition.x, 0, 1e-4);
    // An exit from some other trigger while held is no reason to stop either.
    block->GetComponent<ThingScript>()->touchPhase = "moved";
    drag->OnTriggerExit2D(Part("door")->GetComponent<Collider2D>());
    EXPECT_FALSE(Log::Has(Log::Level::Debug, "FRAME", "stop"));
}

TEST_F(DragTest, AGrabbedObjectComesToTheFrontAndTheSortOrderWraps) {
    Open();
    auto* block = Of<SpriteRenderer>("block");
    auto* chip = Of<SpriteRenderer>("chip");
    auto* slider = Of<SpriteRenderer>("slider");
    EXPECT_EQ(Of<DragScript>("block")->startLayer, 3);
    Tap(At(Part("block")));
    EXPECT_EQ(DragScript::atLayer, 11);
    EXPECT_EQ(block->sortingOrder, 11);
    // The chip wraps above its maxLayer of 12.
    Tap(At(Part("chip")));
    EXPECT_EQ(chip->sortingOrder, 12);
    Tap(At(Part("chip")));
    EXPECT_EQ(DragScript::atLayer, 10);
    EXPECT_EQ(chip->sortingOrder, 10);
    // maxLayer 0 never raises the object and hands out no order.
    int before = slider->sortingOrder;
    Tap(At(Part("slider")));
    EXPECT_EQ(slider->sortingOrder, before);
    EXPECT_EQ(DragScript::atLayer, 10);
}

TEST_F(DragTest, ResetMovesToTheScatteredStartAndTheMarkerStays) {
    Open();
    GameObject* chip = Part("chip");
    Transform* pos = chip->transform->Find("pos");
    Vector3 mark = pos->position();
    DragScript::atLayer = 500;
    chip->GetComponent<DragScript>()->Reset();
    ExpectNear(chip->transform->position(), mark);
    ExpectNear(pos->position(), mark);
    EXPECT_EQ(DragScript::atLayer, 10);
    // Without a first child named "pos" nothing moves.
    GameObject* block = Part("block");
    Vector3 at = block->transform->position();
    DragScript::atLayer = 500;
    block->GetComponent<DragScript>()->Reset();
    ExpectNear(block->transform->position(), at);
    EXPECT_EQ(DragScript::atLayer, 500);
}

TEST_F(DragTest, TheCorrectionGlideTakesTwentyFramesAndOverridesTheFinger) {
    Open();
    GameObject* chip = Part("chip");
    auto* drag = chip->GetComponent<DragScript>();
    EXPECT_FLOAT_EQ(drag->toPos.y, -3);
    drag->MoveToRightPos({1, -0.5f});
    EXPECT_FLOAT_EQ(drag->correctF, 0);
    Frames(10);
    EXPECT_NEAR(chip->transform->localPosition.x, -0.5f, 1e-4);  // SmoothStep half way
    EXPECT_NEAR(chip->transform->localPosition.y, -2.75f, 1e-4);
    // A second correction during the glide moves the goal without restarting it.
    drag->MoveToRightPos({1, 0});
    EXPECT_NEAR(drag->correctF, 0.5f, 1e-5);
    Frames(10);
    EXPECT_NEAR(chip->transform->localPosition.x, -2, 1e-4);
    EXPECT_NEAR(chip->transform->localPosition.y, -2.5f, 1e-4);
    // Finished, it holds the object at toPos whatever the finger does.
    Drag(At(chip), {10 * kPx, 10 * kPy}, 5);
    EXPECT_NEAR(chip->transform->localPosition.x, -2, 1e-4);
    EXPECT_NEAR(chip->transform->localPosition.y, -2.5f, 1e-4);
    EXPECT_FLOAT_EQ(drag->correctF, 1);
}

namespace {
// Stands in for an inventory copy: remembers which steps the drag asked for.
class FakeInventory : public DragInventoryPartner {
public:
    bool outside = false;
    std::vector<std::string> calls;
    void OnGrab(DragScript& drag) override {
        calls.push_back("grab");
        drag.startScale = {2, 2, 2};
    }
    void OnMove(DragScript&) override { calls.push_back("move"); }
    bool LiesOutside() const override { return outside; }
    void OnIdle(DragScript&) override { calls.push_back("idle"); }
    void OnDrop(DragScript&) override { calls.push_back("drop"); }
};
}  // namespace

TEST_F(DragTest, InventoryCopiesRunTheirOwnStepsAtGrabMoveIdleAndDrop) {
    Open();
    GameObject* block = Part("block");
    auto* drag = block->GetComponent<DragScript>();
    auto* inv = block->AddComponent<FakeInventory>();
    drag->inventoryScript = inv;
    // On the tongue: no rest scaling and no idle step.
    block->transform->localScale = {1.5f, 1.5f, 1.5f};
    Frames(3);
    EXPECT_FLOAT_EQ(block->transform->localScale.x, 1.5f);
    EXPECT_TRUE(inv->calls.empty());
    Vector2 p = At(block);
    Drag(p, {3 * kPx, 0}, 2);
    // The scale at the grab becomes the rest scale the held object grows from.
    EXPECT_EQ(inv->calls, (std::vector<std::string>{"grab", "move", "move"}));
    EXPECT_GT(block->transform->localScale.x, 1.5f);
    Release(p + Vector2{6 * kPx, 0});
    EXPECT_EQ(inv->calls.back(), "drop");
    // Outside the cat and untouched it rests toward its rest scale and idles.
    inv->outside = true;
    inv->calls.clear();
    Frames(2);
    EXPECT_EQ(inv->calls, (std::vector<std::string>{"idle", "idle"}));
    Frames(60);
    EXPECT_NEAR(block->transform->localScale.x, 2, 0.01f);
}
