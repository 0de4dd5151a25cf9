#include "persistence_fixture.hpp"

#include <filesystem>
#include <unistd.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/storage.hpp"
#include "persistence/field_lookup.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence/translation/text_element.hpp"
#include "persistence/translation/translation.hpp"

// The names are what the test scenes write in their JSON and, for "text" and "color", what Probe
// looks up, so they must match on both sides.
void StandInText::fields(FieldVisitor& f) {
    f("text", text);
    f("fontSize", fontSize);
    f("color", color);
}
void StandInAccessoire::fields(FieldVisitor& f) { f("category", category); }
void StandInThing::fields(FieldVisitor& f) {
    f("messages0", messages0);
    f("messages1", messages1);
    f("messages2", messages2);
    f("messages3", messages3);
}
void StandInSpriteRenderer::fields(FieldVisitor& f) { f("color", color); }
void FakeStory::fields(FieldVisitor& f) { f("lines", lines); }

namespace {
template <class T> void StandIn(const char* name) {
    if (!ComponentRegistry::Find(name))
        ComponentRegistry::Add(name, 0, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
}
}  // namespace

void RegisterStandIns() {
    StandIn<StandInText>("TextView");
    StandIn<StandInAccessoire>("Accessoire");
    StandIn<StandInThing>("ThingScript");
    StandIn<StandInSpriteRenderer>("SpriteRenderer");
    StandIn<FakeFrame>("FakeFrame");
    StandIn<FakeHints>("FakeHints");
    StandIn<FakeAppButton>("FakeAppButton");
    StandIn<FakeStory>("FakeStory");
}

void PersistenceTest::SetUp() {
    RegisterStandIns();
    SaveFileStore::Flush();  // nothing of an earlier test may land in this one's folder
    // The process id separates test programs running at once, the counter the tests within one.
    // Ids are reused, so a leftover folder of the same name is removed below.
    static int counter = 0;
    dataDir = (std::filesystem::temp_directory_path() /
               ("pimzel-persist-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                  .string();
    std::filesystem::remove_all(dataDir);
    Storage::SetDataPath(dataDir);
    Statics::ResetAll();
    Translation::languageOverride.clear();
    Log::StartCapture(true);
}

void PersistenceTest::TearDown() {
    SaveFileStore::Flush();
    Log::StopCapture();
    world.Clear();
    std::filesystem::remove_all(dataDir);
}

void PersistenceTest::Load(const std::string& sceneJson) { SceneLoader::LoadSceneText(sceneJson, "test scene"); }

void PersistenceTest::Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }

// The data folder is left alone, so the new Progress finds the earlier saves. extraObjects is one
// or more JSON objects joined by commas, without a comma at either end; progressFields is pasted
// in after the type in the same way. The closing frame is needed because loading only wakes the
// objects and Progress gets ready in its start.
void PersistenceTest::Restart(const std::string& extraObjects, const std::string& progressFields) {
    world.Clear();
    Statics::ResetAll();
    std::string objects = R"({ "name": "frame", "components": [ { "type": "Progress")" +
                          (progressFields.empty() ? "" : ", " + progressFields) + " } ] }";
    if (!extraObjects.empty()) objects += "," + extraObjects;
    Load(R"({ "name": "test", "objects": [ )" + objects + " ] }");
    Frame();
}

namespace {
FieldProbe Probe(Component* c) {
    // FieldProbe holds references, which need something to bind to when a component lacks the
    // field, as a sprite renderer lacks a text. These two are shared by all probes. A found field
    // is referenced in place, so the probe must not outlive its component.
    static std::string noText;
    static Color noColor;
    std::string* text = FindField<std::string>(c, "text");
    Color* color = FindField<Color>(c, "color");
    return FieldProbe{text ? *text : noText, color ? *color : noColor, TextElement::GetFontSize(c)};
}
}  // namespace

FieldProbe TextOf(GameObject* o) { return Probe(TextElement::Of(o)); }
FieldProbe SpriteOf(GameObject* o) { return Probe(o->GetComponentByTypeName("SpriteRenderer")); }

std::string FileText(const std::string& name) {
    SaveFileStore::Flush();  // what the saves handed over so far is on the disk
    // An empty file gives "", which tests can tell apart from a missing one.
    auto t = Storage::ReadFile(name);
    return t ? *t : "<none>";
}
