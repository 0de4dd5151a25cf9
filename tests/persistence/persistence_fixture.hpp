#pragma once
// A fresh game in a private data folder: new-game statics, an empty world, the
// log captured. Partner components that the game's later Parts provide are
// stood in for by small test components registered under their names, unless
// the real ones exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/objects/world.hpp"

struct StandInText : Component {
    std::string text;
    int fontSize = 0;
    Color color{1, 1, 1, 1};
    void fields(FieldVisitor& f) override;
};
struct StandInAccessoire : Component {
    std::string category;
    void fields(FieldVisitor& f) override;
};
struct StandInThing : Component {
    std::vector<std::string> messages0, messages1, messages2, messages3;
    void fields(FieldVisitor& f) override;
};
struct StandInPlain : Component {};  // app buttons and the hint system: only found, called through hooks
struct StandInSpriteRenderer : Component {
    Color color{1, 1, 1, 1};
    void fields(FieldVisitor& f) override;
};

// Registers the stand-ins under the partners' names where those types are missing.
void RegisterStandIns();

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads a scene text into the world (objects wake at once, start in the first frame).
    void Load(const std::string& sceneJson);
    void Frame();
    // Starts the game anew in the same data folder: statics reset, scene with a
    // Progress component (with the given fields, e.g. R"("itemKeeper": "/keeper")") loaded and started.
    void Restart(const std::string& extraObjects = "", const std::string& progressFields = "");
    std::string dataDir;
    World world;
};

// The listed fields of an object's text view or sprite renderer, whether the
// stand-in or the real component holds them (a value that acts like a pointer).
struct FieldProbe {
    std::string& text;
    Color& color;
    int fontSize;
    FieldProbe* operator->() { return this; }
};
FieldProbe TextOf(GameObject* o);
FieldProbe SpriteOf(GameObject* o);

// The file's bytes, or "<none>", once the saves handed over so far are written.
std::string FileText(const std::string& name);
