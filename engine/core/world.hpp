#pragma once
// The running scene: every object and component, their lifecycle, delayed calls,
// routines and deferred destruction. One world is current at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // Objects. Templates live outside the scene: no hooks run on them and
    // finding skips them; copies of them (Instantiate) join the scene.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr, bool asTemplate = false);
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }

    // Copies an object tree; references inside it point into the copy.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
    // Destruction happens at the end of the frame; references to the destroyed
    // object in listed fields become null then.
    void Destroy(GameObject* o, float delaySeconds = 0);
    void Destroy(Component* c);
    // Removes everything at once (between scenes and tests).
    void Clear();
    // A scene change: destroys every object and template except the top-level trees
    // marked survivesSceneChange, as a frame's end destroys them (OnDisable,
    // OnDestroy, references to them become null). The survivors are untouched.
    void ClearExceptSurvivors();

    // Finding: by name or "a/b" path from a top-level object; inactive ones on request.
    GameObject* Find(const std::string& nameOrPath, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const;

    // Lifecycle while building a scene: hooks wait until EndLoad.
    void BeginLoad();
    void EndLoad();             // wakes every active object of the scene
    void EndLoadFor(GameObject* root);  // wakes one new tree (a copy, a loaded template instance)

    // The phases of one frame (the order is in frame_loop.cpp).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunDueCalls();
    void RunLateUpdate();
    void RunEndOfFrame();
    void FlushDestroys();
    void Broadcast(const std::function<void(Component*)>& hook);  // focus, pause, quit

    // Delayed calls and routines (used through Component).
    void AddInvoke(Component* owner, const std::string& name, float delay, float repeat, std::function<void()> fn);
    void CancelInvoke(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    int AddRoutine(Component* owner, RoutineStep step);
    void StopRoutine(Component* owner, int id);
    void StopRoutines(Component* owner);

    // Hooks for engine systems (physics, renderer...) that follow the scene.
    std::vector<std::function<void(Component*)>> onComponentAdded, onComponentRemoved;

private:
    friend class GameObject;
    friend class Component;
    struct Invoke {
        Component* owner;
        std::string name;
        double due;
        float repeat;
        long long seq;
        std::function<void()> fn;
    };
    struct Routine {
        Component* owner;
        int id;
        RoutineStep step;
        RoutineWait wait;
        double resumeAt;
        bool dead = false;
    };

    void Register(Component* c);
    void ActivateComponents(const std::vector<GameObject*>& objects, bool sortByOrder);
    void DeactivateComponents(const std::vector<GameObject*>& objects);
    void OnActiveChanged(const std::vector<GameObject*>& changed);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void QueueStart(Component* c);
    void StepRoutine(Routine& r);
    void RemoveRoot(GameObject* o);
    void Free(GameObject* o);
    void ClearDeadReferences(const std::vector<GameObject*>& objects, const std::vector<Component*>& comps);
    template <class F> void EachComponent(F&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;  // slot table; null slots are reused
    std::vector<size_t> freeSlots_;
    size_t objectCount_ = 0;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // sorted by (order, sequence)
    std::vector<Component*> added_;       // joins components_ at the next frame start
    std::vector<Component*> startQueue_;
    std::vector<Invoke> invokes_;
    std::vector<Routine> routines_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::pair<double, GameObject*>> timedDestroys_;
    long long sequence_ = 0;
    int routineIds_ = 0;
    int loading_ = 0;
    bool componentsDirty_ = false;
};

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](GameObject* o) {
        if (!found) found = o->GetComponent<T>();
    }, includeInactive);
    return found;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> r;
    ForEachObject([&](GameObject* o) {
        for (T* c : o->GetComponents<T>()) r.push_back(c);
    }, includeInactive);
    return r;
}

// Short forms for components, like the engine the game was designed for.
inline GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    return World::current().Instantiate(original, parent, worldPositionStays);
}
inline void Destroy(GameObject* o, float delay = 0) { World::current().Destroy(o, delay); }
inline void Destroy(Component* c) { World::current().Destroy(c); }
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::current().FindObjectOfType<T>(includeInactive);
}
