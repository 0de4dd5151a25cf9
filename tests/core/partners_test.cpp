// The registry through which the game's families call each other: who answers,
// when a partner drops out, and when everything is forgotten.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"

namespace {
// A plain interface (not a component), as most partners are.
class LampPartner {
public:
    virtual ~LampPartner() = default;
    virtual std::string label() const = 0;
};
class DoorPartner {
public:
    virtual ~DoorPartner() = default;
    virtual void Open() = 0;
};

// Registers itself when it wakes, like every partner in the game.
class PartnerLamp : public Component, public LampPartner {
public:
    std::string lampName;
    void fields(FieldVisitor& f) override { f("name", lampName); }
    void Awake() override { Partners::Register<LampPartner>(this); }
    std::string label() const override { return lampName; }
};
REGISTER_COMPONENT(PartnerLamp, 0);

// One component that is the partner for two interfaces.
class PartnerPorch : public Component, public LampPartner, public DoorPartner {
public:
    int opened = 0;
    void Awake() override { Partners::Register<LampPartner, DoorPartner>(this); }
    std::string label() const override { return "porch"; }
    void Open() override { ++opened; }
};

// Asks for the lamp from its own OnDestroy and writes down what it was handed.
class LampWatcher : public Component {
public:
    bool* asked = nullptr;
    LampPartner** seen = nullptr;
    void OnDestroy() override {
        *asked = true;
        *seen = Partners::Get<LampPartner>();
    }
};

PartnerLamp* MakeLamp(World& world, const std::string& name, Transform* parent = nullptr) {
    auto* lamp = world.CreateObject(name, parent)->AddComponent<PartnerLamp>();
    lamp->lampName = name;
    return lamp;
}
}  // namespace

TEST(Partners, TheLatestLivePartnerAnswersAndAnEarlierOneComesBackWhenItGoes) {
    World world;
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);  // nobody registered: callers skip
    PartnerLamp* first = MakeLamp(world, "first");
    EXPECT_EQ(Partners::Get<LampPartner>(), first);
    PartnerLamp* second = MakeLamp(world, "second");
    EXPECT_EQ(Partners::Get<LampPartner>(), second);
    EXPECT_EQ(Partners::All<LampPartner>(), (std::vector<LampPartner*>{first, second}));

    // Registering again puts a partner in front once more.
    Partners::Register<LampPartner>(first);
    EXPECT_EQ(Partners::Get<LampPartner>(), first);
    Partners::Register<LampPartner>(second);

    world.Destroy(second->gameObject());
    world.FlushDestroys();
    EXPECT_EQ(Partners::Get<LampPartner>(), first);
    EXPECT_EQ(Partners::All<LampPartner>(), (std::vector<LampPartner*>{first}));
    world.Destroy(first);  // the component alone, its object stays
    world.FlushDestroys();
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
    EXPECT_TRUE(Partners::All<LampPartner>().empty());

    // Leaving without being destroyed.
    PartnerLamp* third = MakeLamp(world, "third");
    Partners::Unregister<LampPartner>(third);
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
}

TEST(Partners, APartnerGoingInTheSameBatchIsNotOfferedToTheOthersOnDestroy) {
    World world;
    PartnerLamp* lamp = MakeLamp(world, "lamp");
    bool asked = false;
    LampPartner* seen = lamp;
    auto* watcher = lamp->gameObject()->AddComponent<LampWatcher>();
    watcher->asked = &asked;
    watcher->seen = &seen;
    world.Destroy(lamp->gameObject());
    EXPECT_EQ(Partners::Get<LampPartner>(), lamp);  // destruction waits for the end of the frame
    world.FlushDestroys();
    EXPECT_TRUE(asked);
    EXPECT_EQ(seen, nullptr);  // the lamp was still in memory, but already on its way out
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
}

TEST(Partners, APartnerInsideACloseUpTemplateIsFoundOnceTheTemplateIsCopied) {
    World world;
    GameObject* tmpl = world.CreateObject("close-up", nullptr, /*asTemplate=*/true);
    MakeLamp(world, "desk lamp", tmpl->transform);
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);  // templates sleep

    GameObject* copy = world.Instantiate(tmpl);
    LampPartner* found = Partners::Get<LampPartner>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, copy->transform->Find("desk lamp")->gameObject()->GetComponent<PartnerLamp>());
    EXPECT_EQ(found->label(), "desk lamp");

    // Closing the view destroys the copy; the next copy is found again.
    world.Destroy(copy);
    world.FlushDestroys();
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
    GameObject* again = world.Instantiate(tmpl);
    EXPECT_EQ(Partners::Get<LampPartner>(), again->transform->Find("desk lamp")->gameObject()->GetComponent<PartnerLamp>());
}

TEST(Partners, APartnerOnAnInactiveObjectRegistersWhenItFirstWakes) {
    World world;
    GameObject* shelf = world.CreateObject("shelf");
    shelf->SetActive(false);
    PartnerLamp* lamp = MakeLamp(world, "lamp", shelf->transform);
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
    shelf->SetActive(true);
    EXPECT_EQ(Partners::Get<LampPartner>(), lamp);
    shelf->SetActive(false);  // asleep again, but still there to be called
    EXPECT_EQ(Partners::Get<LampPartner>(), lamp);
}

TEST(Partners, OneComponentCanBeThePartnerForSeveralInterfaces) {
    World world;
    auto* porch = world.CreateObject("porch")->AddComponent<PartnerPorch>();
    ASSERT_EQ(Partners::Get<DoorPartner>(), porch);
    Partners::Get<DoorPartner>()->Open();
    EXPECT_EQ(porch->opened, 1);
    EXPECT_EQ(Partners::Get<LampPartner>()->label(), "porch");
    world.Destroy(porch->gameObject());
    world.FlushDestroys();
    EXPECT_EQ(Partners::Get<DoorPartner>(), nullptr);
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
}

TEST(Partners, AFreshGameAndAClearedWorldForgetEveryRegistration) {
    World world;
    PartnerLamp* lamp = MakeLamp(world, "lamp");
    ASSERT_EQ(Partners::Get<LampPartner>(), lamp);
    Statics::ResetAll();  // a fresh game: the scene that follows registers anew
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);

    Partners::Register<LampPartner>(lamp);
    ASSERT_EQ(Partners::Get<LampPartner>(), lamp);
    world.Clear();
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
    PartnerLamp* next = MakeLamp(world, "next scene's lamp");
    EXPECT_EQ(Partners::Get<LampPartner>(), next);
}

TEST(Partners, SomethingThatIsNotAComponentIsRefused) {
    struct LooseLamp : LampPartner {
        std::string label() const override { return "loose"; }
    } loose;
    World world;
    Log::StartCapture();
    Partners::Register<LampPartner>(&loose);
    EXPECT_EQ(Partners::Get<LampPartner>(), nullptr);
    EXPECT_TRUE(Log::Has(Log::Level::Error, "CORE", "must be a component"));
    Log::StopCapture();
}
