/*
 * Owns the objects of a scene and drives the hooks of their components. A component added at run
 * time wakes at once; between BeginLoad and its matching end, waking is held back until everything
 * is built. Register puts components on a waiting list, and RunStarts moves them to the sorted
 * list that the Run methods walk, so it has to run before a new component can get updates. Destroy
 * only queues; FlushDestroys runs the last hooks, clears the dead out of the lists and then frees
 * them.
 */
#include "engine/core/objects/world.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/time.hpp"

namespace {
World* currentWorld = nullptr;
}  // namespace

// The newest world becomes the current one, even while an older one still exists.
World::World() { currentWorld = this; }

World::~World() {
    // The hooks that Clear runs may ask for the current world, so the pointer is dropped only
    // afterwards.
    Clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::current() {
    if (!currentWorld) {
        static World fallback;  // components used outside a scene (tools, tests) still have a world
        // The constructor sets the pointer the first time only. When a later world has come and
        // gone, the fallback already exists and has to be put back here.
        currentWorld = &fallback;
    }
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

GameObject* World::CreateObject(const std::string& name, Transform* parent, bool asTemplate) {
    // Whatever is made under a template is a template too, so it never counts as active.
    bool tmpl = asTemplate || (parent && parent->gameObject()->isTemplate());
    auto obj = std::make_unique<GameObject>(this, name, tmpl);
    GameObject* raw = obj.get();
    if (!freeSlots_.empty()) {
        // index_ is the object's place in objects_, and Free relies on it. Freed places are reused
        // and the table is not compacted, so the other objects keep their index.
        raw->index_ = freeSlots_.back();
        freeSlots_.pop_back();
        objects_[raw->index_] = std::move(obj);
    } else {
        raw->index_ = objects_.size();
        objects_.push_back(std::move(obj));
    }
    ++objectCount_;
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(raw->transform);
    } else if (!tmpl) {
        roots_.push_back(raw);
    }
    std::vector<GameObject*> changed;
    raw->RefreshActive(changed);
    // The object has no components yet, so nothing wakes here; Register wakes them as they are
    // attached.
    if (!changed.empty()) OnActiveChanged(changed);
    return raw;
}

void World::RemoveRoot(GameObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

// ---- lifecycle

void World::Register(Component* c) {
    c->sequence_ = ++sequence_;
    // The Run methods may be walking components_ at this moment, so a new component waits in
    // added_ until the next RunStarts.
    added_.push_back(c);
    IndexComponent(c);
    // A component added at run time to an active object wakes at once.
    if (!loading_ && c->gameObject()->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->destroyed_ && c->gameObject()->activeInHierarchy()) EnableComponent(c);
    }
}

// Loads nest, as when a copy is made during a scene load. Only the end that brings the count back
// to zero wakes anything.
void World::BeginLoad() { ++loading_; }

void World::EndLoad() {
    if (--loading_ > 0) return;
    // The objects are collected before any hook runs, since Awake may change the tree being
    // walked.
    std::vector<GameObject*> active;
    ForEachObject([&](GameObject* o) { active.push_back(o); }, false);
    // Objects from before the load are in this list too. awoken_ and enabledActive_ keep their
    // hooks from running a second time.
    ActivateComponents(active, true);
    CheckInvariants("a scene load");
}

void World::EndLoadFor(GameObject* root) {
    if (--loading_ > 0 || !root) return;
    std::vector<GameObject*> active;
    std::vector<Transform*> stack{root->transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject()->activeInHierarchy()) continue;
        active.push_back(t->gameObject());
        const auto& ch = t->children();
        // Pushed in reverse so that they come off the stack in sibling order: for children a and
        // b, a and everything below it is visited before b.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    ActivateComponents(active, true);
}

void World::ActivateComponents(const std::vector<GameObject*>& objects, bool sortByOrder) {
    // Hooks may add components and so move an object's list, which is why the pointers are copied
    // out first. They stay valid because Destroy only queues, as long as no hook flushes.
    std::vector<Component*> list;
    for (GameObject* o : objects)
        for (auto& c : o->components_)
            if (!c->destroyed_) list.push_back(c.get());
    // The sort is stable, so equal orders keep the order of the tree: components with orders 5, 0,
    // 5 wake as second, first, third.
    if (sortByOrder)
        std::stable_sort(list.begin(), list.end(),
                         [](const Component* a, const Component* b) { return a->type().order < b->type().order; });
    for (Component* c : list) {
        if (c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call, so that an Awake that switches its object off and on does not
            // run again.
            c->awoken_ = true;
            c->Awake();
        }
        // Everything is asked again because Awake may have changed it: it can disable the
        // component, switch the object off, or enable the component itself, in which case OnEnable
        // has already run.
        if (c->enabled_ && !c->enabledActive_ && !c->destroyed_ && c->gameObject()->activeInHierarchy())
            EnableComponent(c);
    }
}

void World::DeactivateComponents(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects)
        for (auto& c : o->components_)
            if (c->enabledActive_) DisableComponent(c.get());
}

void World::OnActiveChanged(const std::vector<GameObject*>& changed) {
    // During a load only the active flags change; the end of the load wakes what is active by
    // then.
    if (loading_) return;
    std::vector<GameObject*> on, off;
    for (GameObject* o : changed) (o->activeInHierarchy() ? on : off).push_back(o);
    if (!off.empty()) DeactivateComponents(off);
    // Switching on at run time follows the order of the tree, unlike a load, which goes by type
    // order.
    if (!on.empty()) ActivateComponents(on, false);
}

void World::EnableComponent(Component* c) {
    // Set before the hook: if OnEnable disables its own component, DisableComponent clears the
    // flag, and setting it afterwards would undo that.
    c->enabledActive_ = true;
    c->OnEnable();
    QueueStart(c);
}

void World::DisableComponent(Component* c) {
    c->enabledActive_ = false;
    c->OnDisable();
}

void World::QueueStart(Component* c) {
    // Start runs once in a component's life, however often it is enabled, and one place in the
    // queue is enough.
    if (c->started_ || c->queuedForStart_) return;
    c->queuedForStart_ = true;
    startQueue_.push_back(c);
}

namespace {
struct SortKey {
    int order;
    long long seq;
    // Lower order first, then the older component: order 0 with sequence 7 comes before order 10
    // with sequence 2, but after order 0 with sequence 2.
    bool operator<(const SortKey& o) const { return order != o.order ? order < o.order : seq < o.seq; }
};
}  // namespace

void World::RunStarts() {
    // Merged before the test for an empty start queue, because a disabled component queues no
    // start and still has to reach the sorted list.
    if (!added_.empty()) {
        for (Component* c : added_)
            if (!c->destroyed_) components_.push_back(c);
        added_.clear();
        std::stable_sort(components_.begin(), components_.end(), [](const Component* a, const Component* b) {
            return SortKey{a->type().order, a->sequence_} < SortKey{b->type().order, b->sequence_};
        });
    }
    if (startQueue_.empty()) return;
    std::vector<Component*> queue;
    // After the swap, a component enabled by a Start hook lands in the emptied queue and gets its
    // own Start at the next call.
    queue.swap(startQueue_);
    std::stable_sort(queue.begin(), queue.end(), [](const Component* a, const Component* b) {
        return SortKey{a->type().order, a->sequence_} < SortKey{b->type().order, b->sequence_};
    });
    for (Component* c : queue) {
        // Cleared even when the component is skipped below, so that the next EnableComponent can
        // queue it again.
        c->queuedForStart_ = false;
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::RunFixedUpdate() {
    // Hooks do not disturb this walk: new components go to added_, and Destroy only queues. A
    // component queued for destruction therefore keeps getting its hooks until FlushDestroys.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component enabled since the last RunStarts is active but not started, and gets no
        // update before its Start.
        if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
}

void World::RunUpdate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void World::RunLateUpdate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void World::Broadcast(const std::function<void(Component*)>& hook) {
    // started_ is not asked here, so the hook also reaches components still waiting for Start.
    // Those still in added_ are not reached.
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->isActiveAndEnabled()) hook(components_[i]);
}

// ---- delayed calls

void World::AddInvoke(Component* owner, const std::string& name, float delay, std::function<void()> fn) {
    // A negative delay counts as zero. The sequence number settles the order of calls due at the
    // same time.
    invokes_.push_back(Invoke{owner, name, double(Time::time) + std::max(0.0f, delay), ++sequence_, std::move(fn)});
}

void World::CancelInvoke(Component* owner, const std::string* name) {
    std::erase_if(invokes_, [&](const Invoke& i) { return i.owner == owner && (!name || i.name == *name); });
}

bool World::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.owner.get() == owner && i.name == name; });
}

void World::RunDueCalls() {
    // The small margin lets a call run in this frame when rounding has left its due time a hair
    // above the clock.
    const double now = double(Time::time) + 1e-6;
    // Without this limit, a call that schedules itself again with no delay would keep the loop
    // below from ending.
    const long long newest = sequence_;  // calls made while running wait for the next frame
    // The list is searched afresh each round, since a call may add or cancel others. The earliest
    // due goes first, then the oldest: due 1.5 with sequence 9 runs before due 2.0 with sequence
    // 5.
    for (;;) {
        auto due = invokes_.end();
        for (auto it = invokes_.begin(); it != invokes_.end(); ++it)
            if (it->due <= now && it->seq <= newest && (due == invokes_.end() || it->due < due->due ||
                                                        (it->due == due->due && it->seq < due->seq)))
                due = it;
        if (due == invokes_.end()) break;
        // Taken out and erased before it runs, so the call may change the list freely and
        // IsInvoking no longer counts it.
        std::function<void()> fn = std::move(due->fn);
        // dangling is true only for an owner that was set and is gone; a call made without an
        // owner still runs.
        const bool ownerGone = due->owner.dangling();
        invokes_.erase(due);
        if (!ownerGone) fn();
    }
}

// ---- finding

void World::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    // The test always answers false, so the search never stops early and visits every object it
    // can reach.
    FindFirstObject([&](GameObject* o) {
        fn(o);
        return false;
    }, includeInactive);
}

GameObject* World::FindFirstObject(const std::function<bool(GameObject*)>& test, bool includeInactive) const {
    std::vector<Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back((*it)->transform);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        // This skips everything below as well, which loses nothing: no object under an inactive
        // one is active.
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (test(o)) return o;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

GameObject* World::Find(const std::string& nameOrPath, bool includeInactive) const {
    size_t slash = nameOrPath.find('/');
    // A path is followed from the top of the tree only, while a plain name matches at any depth.
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
        for (GameObject* r : roots_) {
            // Several roots may share a name, and each is tried: with two roots called room,
            // room/wall is found even if only the second has a wall.
            if (r->name != first) continue;
            Transform* t = r->transform->Find(rest);
            if (t && (includeInactive || t->gameObject()->activeInHierarchy())) return t->gameObject();
        }
        return nullptr;
    }
    return FindFirstObject([&](GameObject* o) { return o->name == nameOrPath; }, includeInactive);
}

bool World::Findable(const Component* c, bool includeInactive) {
    // Both flags are needed: a component that a hook adds to a dying object is not marked itself
    // until the next pass of FlushDestroys.
    return !c->destroyed_ && !c->gameObject()->isDestroyed() && (includeInactive || c->gameObject()->activeInHierarchy());
}

std::vector<Component*> World::FindComponentsByTypeName(const std::string& typeName, bool includeInactive) const {
    std::vector<Component*> found;
    for (const auto& b : buckets_) {
        if (b->components.empty() || b->components.front()->type().name != typeName) continue;
        for (Component* c : b->components)
            if (Findable(c, includeInactive)) found.push_back(c);
    }
    // Buckets are read one after another, so sorting by sequence restores creation order across
    // them.
    std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return SequenceOf(a) < SequenceOf(b); });
    return found;
}

void World::IndexComponent(Component* c) {
    // typeid gives the actual class of the component, so a derived class has a bucket apart from
    // its base.
    std::type_index type = typeid(*c);
    auto it = bucketOf_.find(type);
    if (it == bucketOf_.end()) {
        buckets_.push_back(std::make_unique<TypeBucket>(TypeBucket{type, c->type().name, {}}));
        it = bucketOf_.emplace(type, buckets_.back().get()).first;
    }
    it->second->components.push_back(c);
}

void World::UnindexComponent(Component* c) {
    // The component must still be whole, since typeid asks it for its class. An emptied bucket
    // stays, because queries_ keeps pointers to it.
    auto it = bucketOf_.find(typeid(*c));
    if (it != bucketOf_.end()) std::erase(it->second->components, c);
}

const std::vector<const World::TypeBucket*>& World::BucketsFitting(std::type_index query, bool (*fits)(Component*)) const {
    // Whether a class fits a query does not change, so each answer is kept. checked marks how far
    // buckets_ has been tested: after 10 buckets, two new ones cost two tests.
    QueryCache& q = queries_[query];
    // A bucket is tested on one of its components; one emptied before it was
    // tested waits until it holds one again.
    auto test = [&](const TypeBucket* b) {
        if (b->components.empty()) q.unknown.push_back(b);
        else if (fits(b->components.front())) q.fitting.push_back(b);
    };
    if (!q.unknown.empty()) {
        std::vector<const TypeBucket*> waiting;
        // test may put a bucket back into unknown, so the old list is moved aside before it is
        // walked.
        waiting.swap(q.unknown);
        for (const TypeBucket* b : waiting) test(b);
    }
    for (; q.checked < buckets_.size(); ++q.checked) test(buckets_[q.checked].get());
    return q.fitting;
}

// ---- copying

namespace {
struct CopyMap : RefRemap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> comps;
    GameObject* Map(GameObject* o) const override {
        auto it = objects.find(o);
        // A reference to something outside the copied tree keeps its target; one inside leads to
        // the copy.
        return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const override {
        auto it = comps.find(c);
        return it == comps.end() ? c : it->second;
    }
};

struct AuthoredFields : FieldVisitor {
    std::vector<FieldRef> refs;
    void Visit(const FieldRef& f) override {
        if (f.authored) refs.push_back(f);
    }
};
}  // namespace

GameObject* World::Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    // Counts as a load, so no copy wakes before its fields, references and place are set.
    BeginLoad();
    CopyMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    std::function<GameObject*(GameObject*, Transform*)> clone = [&](GameObject* src, Transform* under) {
        GameObject* dst = CreateObject(src->name, under);
        dst->layer = src->layer;
        dst->tag = src->tag;
        // The copy's own flag decides before its children exist, so that an
        // object the template keeps hidden stays hidden, and so do they.
        if (dst->activeSelf_ != src->activeSelf_) {
            dst->activeSelf_ = src->activeSelf_;
            std::vector<GameObject*> changed;
            dst->RefreshActive(changed);
        }
        dst->transform->localPosition = src->transform->localPosition;
        dst->transform->CopyLocalRotationFrom(*src->transform);
        dst->transform->localScale = src->transform->localScale;
        map.objects[src] = dst;
        for (auto& c : src->components_) {
            if (c->destroyed_) continue;
            if (!c->type().create) {
                Log::Warn("SCENE", "cannot copy component " + c->type().name + " of " + src->name);
                continue;
            }
            Component* copy = dst->Attach(c->type().create(), &c->type());
            copy->enabled_ = c->enabled_;
            map.comps[c.get()] = copy;
            pairs.emplace_back(c.get(), copy);
        }
        for (Transform* ch : src->transform->children()) clone(ch->gameObject(), dst->transform);
        return dst;
    };
    // The copy is made at the top and moved under its parent afterwards. Were it built directly
    // under the original, it would join the children being cloned and the cloning would not end.
    GameObject* root = clone(original, nullptr);
    // Fields wait until the whole tree is cloned, because a component near the top may refer to a
    // child whose copy would not be in the map yet.
    for (auto& [src, dst] : pairs) {
        AuthoredFields a, b;
        src->fields(a);
        dst->fields(b);
        // Both components are of one type and list their fields in the same order, so they are
        // paired by position.
        for (size_t i = 0; i < a.refs.size() && i < b.refs.size(); ++i) {
            b.refs[i].ops->copy(b.refs[i].addr, a.refs[i].addr);
            if (b.refs[i].ops->remap) b.refs[i].ops->remap(b.refs[i].addr, map);
        }
    }
    if (parent) {
        root->transform->SetParent(parent, worldPositionStays);
    } else if (original->transform->parent()) {
        // Without a parent the copy stands at the top of the tree, so it takes the world values of
        // an original that sits under something.
        root->transform->SetPosition(original->transform->position());
        root->transform->SetRotation(original->transform->rotation());
        root->transform->localScale = original->transform->lossyScale();
    }
    EndLoadFor(root);
    CheckInvariants("a copy");
    return root;
}

// ---- destroying

void World::Destroy(GameObject* o, float delaySeconds) {
    if (!o || o->destroyed_) return;
    if (delaySeconds > 0) {
        // Kept as a Ref: if the object is destroyed sooner by other means, the entry reads as null
        // and is dropped.
        timedDestroys_.emplace_back(double(Time::time) + delaySeconds, o);
        return;
    }
    // Nothing is marked here, so the object stays active and can be found until FlushDestroys.
    destroyQueue_.push_back(o);
}

void World::Destroy(Component* c) {
    if (c && !c->destroyed_) componentDestroyQueue_.push_back(c);
}

void World::FlushDestroys() {
    const double now = double(Time::time) + 1e-6;
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->first <= now || !it->second) {
            if (it->second) destroyQueue_.push_back(it->second);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued. The
    // queues hold Refs: something freed in an earlier round reads as null.
    const bool anything = !destroyQueue_.empty() || !componentDestroyQueue_.empty();
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> deadObjects;
        std::vector<Component*> deadComps;
        std::vector<Ref<GameObject>> queue;
        // Whatever the hooks of this round destroy goes into the emptied queue and is handled in
        // the next round.
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) {
            if (!o || o->destroyed_) continue;
            std::vector<Transform*> stack{o->transform};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* g = t->gameObject();
                // Reached already, either queued twice or below another queued object, so its tree
                // is not walked again.
                if (g->destroyed_) continue;
                g->destroyed_ = true;
                deadObjects.push_back(g);
                for (Transform* c : t->children()) stack.push_back(c);
            }
        }
        std::vector<Ref<Component>> cqueue;
        cqueue.swap(componentDestroyQueue_);
        // Components of a dying object are left out here; they are gathered together with their
        // object below.
        for (Component* c : cqueue)
            if (c && !c->destroyed_ && !c->gameObject()->destroyed_) {
                c->destroyed_ = true;  // listed once even when queued twice
                deadComps.push_back(c);
            }
        // Every component of the batch is marked before any hook runs, so a
        // hook that destroys another of them queues nothing. A hook may add a
        // component to a dying object or make an object under one (or move one
        // there): those join the batch, and their own hooks run in the next
        // pass, until a pass finds nothing new. Nothing of the batch is freed
        // before then, so nothing made in a hook is left with a freed parent.
        destroying_ = true;
        for (size_t hooked = 0;;) {
            // deadObjects grows while it is walked, so by index.
            for (size_t i = 0; i < deadObjects.size(); ++i)
                for (Transform* ch : deadObjects[i]->transform_.children())
                    if (!ch->gameObject()->destroyed_) {
                        ch->gameObject()->destroyed_ = true;
                        deadObjects.push_back(ch->gameObject());
                    }
            for (GameObject* g : deadObjects)
                for (auto& c : g->components_)
                    if (!c->destroyed_) {
                        c->destroyed_ = true;
                        deadComps.push_back(c.get());
                    }
            // With 3 components and a hook that adds a fourth, the first pass runs 3, the second
            // runs the new one, and the third finds 4 of 4 done and stops.
            if (hooked == deadComps.size()) break;
            for (; hooked < deadComps.size(); ++hooked) {
                Component* c = deadComps[hooked];
                // Last hooks only answer earlier ones: OnDisable needs an OnEnable before it, and
                // OnDestroy an Awake.
                if (c->enabledActive_) {
                    c->enabledActive_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
                CancelInvoke(c, nullptr);
                UnindexComponent(c);
            }
        }
        destroying_ = false;
        // The lists are cleared while the dead still exist; a pointer left in one would be
        // followed after the memory is freed.
        std::unordered_set<const Component*> gone(deadComps.begin(), deadComps.end());
        auto isGone = [&](Component* c) { return gone.count(c) > 0; };
        std::erase_if(components_, isGone);
        std::erase_if(added_, isGone);
        std::erase_if(startQueue_, isGone);
        // A later hook can schedule a call for a component whose calls were cancelled already, so
        // the calls are swept once more.
        std::erase_if(invokes_, [&](const Invoke& i) { return i.owner.dangling() || gone.count(i.owner.get()) > 0; });
        // Components destroyed on their own leave their object (and free their slot).
        for (Component* c : deadComps) {
            GameObject* g = c->gameObject();
            if (g->destroyed_) continue;
            std::erase_if(g->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Detach the top of each destroyed tree, then free every object.
        for (GameObject* g : deadObjects) {
            Transform* p = g->transform_.parent_;
            if (p && !p->gameObject()->destroyed_) std::erase(p->children_, g->transform);
            if (!p) RemoveRoot(g);
        }
        // Freed in a loop of its own, since the one above still reads destroyed_ from parents that
        // may be in this batch.
        for (GameObject* g : deadObjects) Free(g);
        std::erase_if(timedDestroys_, [](const auto& p) { return !p.second; });
    }
    if (anything) CheckInvariants("destroying");
}

void World::Free(GameObject* o) {
    // Copied first, because the object is gone after the reset.
    size_t slot = o->index_;
    --objectCount_;
    objects_[slot].reset();
    freeSlots_.push_back(slot);
}

void World::Clear() {
    // Every component says goodbye as a destroy lets it (OnDisable, then
    // OnDestroy). The hooks may make objects and components, which moves the
    // table: each pass walks a snapshot, and what the hooks made is neither
    // woken (the world counts as loading) nor kept.
    ++loading_;
    destroying_ = true;
    for (;;) {
        std::vector<Component*> dying;
        for (auto& o : objects_)
            if (o)
                for (auto& c : o->components_)
                    if (!c->destroyed_) dying.push_back(c.get());
        // Repeats until a pass finds no unmarked component, so those added by a hook are marked as
        // well.
        if (dying.empty()) break;
        for (Component* c : dying) c->destroyed_ = true;
        for (Component* c : dying) {
            if (c->enabledActive_) {
                c->enabledActive_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
    }
    --loading_;
    destroying_ = false;
    invokes_.clear();
    components_.clear();
    added_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    timedDestroys_.clear();
    roots_.clear();
    objects_.clear();
    // The free places go with the table; one left over would point past the end of the empty
    // objects_.
    freeSlots_.clear();
    buckets_.clear();
    bucketOf_.clear();
    // Cached queries point into the buckets, so they cannot outlive them.
    queries_.clear();
    objectCount_ = 0;
    Resources::ForgetTemplates(this);
    // The partners were this world's; another world's clear leaves the current one's alone.
    if (currentWorld == this) Partners::Clear();
}

// ---- scene changes

void World::ClearExceptSurvivors() {
    std::vector<GameObject*> doomed;
    // The flag counts only at the top of the tree: an object below a doomed root goes with it.
    for (GameObject* r : roots_)
        if (!r->survivesSceneChange) doomed.push_back(r);
    // Top-level templates: the next scene loads its own.
    for (auto& o : objects_)
        if (o && o->isTemplate() && !o->transform->parent()) doomed.push_back(o.get());
    for (GameObject* o : doomed) Destroy(o);
    // Flushed at once, so the old scene is gone on return. Its last hooks run while the surviving
    // objects still stand.
    FlushDestroys();
    Resources::ForgetTemplates(this);
}
