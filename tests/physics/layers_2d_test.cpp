// Object layers that are set to ignore each other neither collide nor raise trigger
// events; every other pair still meets, and a fresh game meets everything again.
#include "physics_fixture.hpp"

namespace {
class LayersTest : public PhysicsTest {
protected:
    // A box falling onto a floor and through a trigger area on its way.
    struct Drop {
        ContactLog* box;
        Rigidbody2D* rb;
    };
    Drop Fall(int boxLayer, int floorLayer, int areaLayer) {
        GameObject* floor = Object("floor", {0, -1, 0});
        Box(floor, {10, 1});
        floor->layer = floorLayer;
        GameObject* area = Object("area", {0, 0.5f, 0});
        Box(area, {3, 0.5f}, true);
        area->layer = areaLayer;
        GameObject* box = Object("box", {0, 2, 0});
        box->layer = boxLayer;
        Box(box, {1, 1});
        auto* rb = box->AddComponent<Rigidbody2D>();
        return {box->AddComponent<ContactLog>(), rb};
    }
};
}  // namespace

TEST_F(LayersTest, IgnoredLayerPairsDoNotMeet) {
    struct Case {
        const char* what;
        int floorLayer, areaLayer;
        bool hitsFloor, entersArea;
    } cases[] = {
        {"same layer", 12, 12, true, true},
        {"floor ignored", 0, 12, false, true},
        {"area ignored", 12, 3, true, false},
        {"both ignored", 0, 3, false, false},
    };
    for (const Case& c : cases) {
        Statics::ResetAll();
        world.Clear();
        Physics2D::IgnoreLayerCollision(12, 0);
        Physics2D::IgnoreLayerCollision(3, 12);
        Drop d = Fall(12, c.floorLayer, c.areaLayer);
        Frames(120);
        EXPECT_EQ(d.box->Heard("collisionEnter floor"), c.hitsFloor) << c.what;
        EXPECT_EQ(d.box->Heard("triggerEnter area"), c.entersArea) << c.what;
        // A box that met no floor falls on.
        EXPECT_EQ(d.rb->transform()->position().y < -2, !c.hitsFloor) << c.what;
    }
}

TEST_F(LayersTest, TheMatrixIsSymmetricBoundedAndResetByAFreshGame) {
    Physics2D::IgnoreLayerCollision(5, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 5));
    EXPECT_FALSE(Physics2D::LayersCollide(5, 9));
    EXPECT_TRUE(Physics2D::LayersCollide(5, 5));
    Physics2D::IgnoreLayerCollision(9, 5, false);
    EXPECT_TRUE(Physics2D::LayersCollide(5, 9));
    // Layers outside 0..31 are ignored by the setter and always meet.
    Physics2D::IgnoreLayerCollision(-1, 40);
    EXPECT_TRUE(Physics2D::LayersCollide(-1, 40));
    Physics2D::IgnoreLayerCollision(1, 2);
    Statics::ResetAll();
    EXPECT_TRUE(Physics2D::LayersCollide(1, 2));
}
