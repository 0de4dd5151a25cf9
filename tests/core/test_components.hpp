#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "engine/core/objects/world.hpp"

// Every hook call appends "<object>.<hook>" to one shared journal.
inline std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label;
    void fields(FieldVisitor& f) override { f("label", label); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { journal.push_back((label.empty() ? name() : label) + "." + hook); }
};

// The same with an earlier execution order, to show that order wins over creation.
class EarlyRecorder : public Recorder {};

// Every kind of field, for the loader and the copy.
struct Entry {
    std::string text;
    int count = 0;
    Ref<GameObject> target;
    void fields(FieldVisitor& f) {
        f("text", text);
        f("count", count);
        f("target", target);
    }
};

class Holder : public Component {
public:
    bool flag = false;
    int number = 3;
    float amount = 0.5f;
    std::string text = "default";
    Vector2 v2;
    Vector3 v3;
    Color color;
    std::vector<std::string> texts;
    std::vector<int> numbers;
    Ref<GameObject> object;
    Ref<Transform> place;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> objects;
    std::vector<Entry> entries;
    int counter = 0;  // working state: not authored
    void fields(FieldVisitor& f) override {
        f("flag", flag);
        f("number", number);
        f("amount", amount);
        f("text", text);
        f("v2", v2);
        f("v3", v3);
        f("color", color);
        f("texts", texts);
        f("numbers", numbers);
        f("object", object);
        f("place", place);
        f("recorder", recorder);
        f("objects", objects);
        f("entries", entries);
        f.State("counter", counter);
    }
};

// A Recorder that asks for the scene `next` in its Update of frame `atFrame`.
class SceneSwitcher : public Recorder {
public:
    std::string next;
    int atFrame = 1;
    void fields(FieldVisitor& f) override {
        Recorder::fields(f);
        f("next", next);
        f("atFrame", atFrame);
    }
    void Update() override;
};

// Keeps its tree through scene changes from its Awake on, and counts its hooks.
class FrameCounter : public Component {
public:
    Ref<GameObject> watched;  // an object of the scene it started in
    int awakes = 0, starts = 0, updates = 0, lateUpdates = 0, destroys = 0;
    void fields(FieldVisitor& f) override {
        f("watched", watched);
        f.State("updates", updates);
    }
    void Awake() override;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDestroy() override { ++destroys; }
};
