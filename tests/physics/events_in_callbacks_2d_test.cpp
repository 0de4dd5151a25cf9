// Game code reacts to contacts by switching things off, destroying them, turning
// a solid into a trigger or setting the velocity: all of it from inside the events.
#include "physics_fixture.hpp"

namespace {
class EventsInCallbacksTest : public PhysicsTest {};

// On its first collision it destroys what it hit and switches itself off.
class Poof : public ContactLog {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        ContactLog::OnCollisionEnter2D(c);
        Destroy(c.gameObject());
        gameObject()->SetActive(false);
    }
};

// A ball that turns into a wave (a trigger) and back, like the TV's ball.
class Wave : public ContactLog {
public:
    void OnCollisionExit2D(const Collision2D& c) override {
        ContactLog::OnCollisionExit2D(c);
        // Sent back the way it came, from its start.
        GetComponent<Rigidbody2D>()->velocity = {-3, 0};
        transform()->localPosition = {0, 0, 0};
    }
};
}  // namespace

TEST_F(EventsInCallbacksTest, DestroyingAndDeactivatingFromAnEventIsSafe) {
    GameObject* floor = Object("floor", {0, -1, 0});
    Box(floor, {10, 1});
    GameObject* bomb = Object("bomb", {0, 1, 0});
    Box(bomb, {1, 1});
    bomb->AddComponent<Rigidbody2D>();
    auto* poof = bomb->AddComponent<Poof>();
    Frames(60);
    EXPECT_EQ(poof->events, (std::vector<std::string>{"collisionEnter floor"}));
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_EQ(world.Find("floor"), nullptr);
    bomb->SetActive(true);  // falls again, into nothing
    Frames(30);
    EXPECT_LT(bomb->transform->position().y, 0);
}

TEST_F(EventsInCallbacksTest, ASolidTurnedTriggerPassesThroughAndHearsTriggers) {
    Physics2D::gravity = {0, 0};
    GameObject* wall = Object("wall", {2, 0, 0});
    Box(wall, {0.5f, 4});
    GameObject* ball = Object("ball", {0, 0, 0});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.2f;
    ball->AddComponent<Rigidbody2D>()->velocity = {3, 0};
    auto* log = ball->AddComponent<ContactLog>();
    circle->isTrigger = true;
    Frames(90);
    EXPECT_EQ(log->events, (std::vector<std::string>{"triggerEnter wall", "triggerExit wall"}));
    EXPECT_GT(ball->transform->position().x, 3);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity.x, 3, 1e-3);
}

TEST_F(EventsInCallbacksTest, VelocityAndPositionSetInAnExitTakeOverAtTheNextStep) {
    Physics2D::gravity = {0, 0};
    GameObject* wall = Object("wall", {2, 0, 0});
    Box(wall, {0.5f, 4})->bounciness = 1;
    GameObject* ball = Object("ball", {0, 0, 0});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.2f;
    circle->bounciness = 1;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->velocity = {3, 0};
    auto* wave = ball->AddComponent<Wave>();
    for (int i = 0; i < 120 && !wave->Heard("collisionExit wall"); ++i) Frame();
    ASSERT_TRUE(wave->Heard("collisionExit wall"));
    Frames(2);  // moved from the start at the speed the exit set, not from where the bounce left it
    EXPECT_NEAR(ball->transform->position().x, -3.0f * 2 / 60, 0.07f);
    EXPECT_NEAR(rb->velocity.x, -3, 1e-3);
}

TEST_F(EventsInCallbacksTest, ABodyOfSeveralChildCollidersReportsOnBothObjects) {
    GameObject* floor = Object("floor", {0, -1, 0});
    Box(floor, {10, 1});
    GameObject* cart = Object("cart", {0, 1, 0});
    cart->AddComponent<Rigidbody2D>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    GameObject* wheel = Object("wheel", {-0.5f, -0.3f, 0}, cart->transform);
    wheel->AddComponent<CircleCollider2D>()->radius = 0.2f;
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    Box(Object("load", {0.5f, 0, 0}, cart->transform), {0.6f, 0.6f});
    Frames(90);
    EXPECT_TRUE(wheelLog->Heard("collisionEnter floor"));
    EXPECT_TRUE(cartLog->Heard("collisionEnter floor"));
    // The load's corner and the wheel both rest on the floor: the cart leans, its colliders move with it.
    EXPECT_GT(cart->transform->eulerAngles().z, 1);
    EXPECT_NEAR(wheel->transform->position().y, -0.3f, 0.03f);
}
