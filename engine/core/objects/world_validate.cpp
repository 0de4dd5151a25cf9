// The world's invariants, checked by tests after every copy, destroy, scene
// load, SetActive and SetParent (the manner of Box2D's b2ValidateSolverSets): cheap to call, and each
// problem said in words.
#include <unordered_set>

#include "engine/core/objects/world.hpp"

namespace {
// Walks the listed fields of a component and reports references that point
// at something that is not a live object or component of this world.
struct RefCheck : RefRemap, FieldVisitor {
    // Borrowed from Validate, as is problems: the sets must be complete before the first visit and
    // outlive this checker.
    const std::unordered_set<const GameObject*>& objects;
    const std::unordered_set<const Component*>& comps;
    std::vector<std::string>& problems;
    // Set by Validate for each component before its fields are walked. With field it forms the
    // place a message names: path "Yard", type "Door" and field "target" give "Yard/Door.target".
    std::string where;
    const char* field = "";
    bool staleHandles = true;
    RefCheck(const std::unordered_set<const GameObject*>& o, const std::unordered_set<const Component*>& c,
             std::vector<std::string>& p)
        : objects(o), comps(c), problems(p) {}
    // Remembers the field's name first, because Map and Stale are not told which field they are
    // called for. Field kinds without a remap operation are skipped.
    void Visit(const FieldRef& f) override {
        field = f.name;
        if (f.ops->remap) f.ops->remap(f.addr, *this);
    }
    // Looks the address up without dereferencing it, and returns it unchanged so that a walk built
    // to rewrite references asks for no change here.
    GameObject* Map(GameObject* o) const override {
        // Templates live outside the scene but are objects of the world all the same.
        if (!objects.count(o)) problems.push_back(where + "." + field + " points at no live object");
        return o;
    }
    Component* Map(Component* c) const override {
        if (!comps.count(c)) problems.push_back(where + "." + field + " points at no live component");
        return c;
    }
    void Stale() const override {
        if (staleHandles) problems.push_back(where + "." + field + " holds a stale handle: what it named was destroyed");
    }
};
}  // namespace

// Works in two passes: the first collects every object and component in the slot table, the second
// tests links against those sets. Problems are gathered rather than stopping at the first, and one
// fault may be reported from several sides.
std::vector<std::string> World::Validate(bool staleHandles) const {
    std::vector<std::string> problems;
    std::unordered_set<const GameObject*> objects;
    std::unordered_set<const Component*> comps;
    size_t counted = 0;
    for (const auto& o : objects_) {
        if (!o) continue;
        ++counted;
        objects.insert(o.get());
        // Destroyed components that are still attached go in too, so later checks can tell
        // "destroyed" from "gone".
        for (const auto& c : o->components_) comps.insert(c.get());
    }
    if (counted != objectCount_) problems.push_back("object count " + std::to_string(objectCount_) + " but " +
                                                    std::to_string(counted) + " objects in the table");

    for (const auto& slot : objects_) {
        const GameObject* o = slot.get();
        if (!o) continue;
        const std::string name = o->transform->path();
        if (o->destroyed_) problems.push_back(name + ": destroyed but still in the table");
        // The slot must be live and also name this very object. IsLive is asked first, so the
        // entry is read only for a live slot.
        if (!Slots::IsLive(o->slot_) || Slots::entries[o->slot_.index].owner != o)
            problems.push_back(name + ": its handle slot does not lead back to it");
        const Transform* p = o->transform->parent();
        const bool parentLive = p ? p->gameObject()->activeInHierarchy_ : true;
        // Compares with the parent's stored flag, not one recomputed from the top. If A is wrongly
        // marked live and its child B, itself switched on, is live too, only A is reported, where
        // the mismatch begins. A template is expected to be false whatever its own flag says.
        const bool shouldBeLive = o->activeSelf_ && !o->isTemplate_ && !o->destroyed_ && parentLive;
        if (o->activeInHierarchy_ != shouldBeLive)
            problems.push_back(name + ": active in hierarchy is " + (o->activeInHierarchy_ ? "true" : "false") +
                               " but its own flag and parent say " + (shouldBeLive ? "true" : "false"));
        if (p) {
            if (!objects.count(p->gameObject())) problems.push_back(name + ": its parent is not a live object");
            const auto& siblings = p->children();
            if (std::find(siblings.begin(), siblings.end(), o->transform) == siblings.end())
                problems.push_back(name + ": missing from its parent's children");
            if (p->gameObject()->isTemplate_ != o->isTemplate_)
                problems.push_back(name + ": a template object and a scene object share a tree");
        } else if (!o->isTemplate_ && std::find(roots_.begin(), roots_.end(), o) == roots_.end()) {
            problems.push_back(name + ": a top-level object missing from the roots");
        }
        for (const auto& c : o->components_) {
            if (c->destroyed_) problems.push_back(name + ": destroyed component " + c->type().name + " still attached");
            if (c->gameObject_ != o) problems.push_back(name + ": component " + c->type().name + " names another object");
            if (!Slots::IsLive(c->slot_) || Slots::entries[c->slot_.index].owner != c.get())
                problems.push_back(name + ": component " + c->type().name + " has a stale handle slot");
            // Only this direction is tested; a component whose flag is off on an active object is
            // not reported.
            if (c->enabledActive_ && !c->gameObject()->activeInHierarchy_)
                problems.push_back(name + ": component " + c->type().name + " enabled on an inactive object");
        }
    }
    for (const GameObject* r : roots_)
        if (!objects.count(r)) problems.push_back("a root is not a live object");

    // A component that is gone cannot be asked its name: the list names it.
    auto checkList = [&](const std::vector<Component*>& list, const std::string& what) {
        for (const Component* c : list) {
            // Membership is tested by address first, and the component is read only once it is
            // known to be attached to an object in the table. Swapping the two tests would read
            // freed memory.
            if (!comps.count(c)) problems.push_back(what + " holds a component that is gone");
            else if (c->destroyed_)
                problems.push_back(what + " holds the destroyed component " + c->type().name + " of " +
                                   c->gameObject()->transform->path());
        }
    };
    checkList(components_, "the update list");
    checkList(added_, "the list of new components");
    checkList(startQueue_, "the start queue");
    std::unordered_set<const Component*> indexed;
    for (const auto& b : buckets_) {
        checkList(b->components, "the index by type (" + b->typeName + ")");
        // Gathers all buckets into one set for the opposite check below: the list check finds
        // entries that should not be indexed, the next loop finds components that should be but
        // are not.
        indexed.insert(b->components.begin(), b->components.end());
    }
    for (const auto& slot : objects_)
        if (slot && !slot->isTemplate_)
            for (const auto& c : slot->components_)
                if (!c->destroyed_ && !indexed.count(c.get()))
                    problems.push_back(slot->transform->path() + ": component " + c->type().name +
                                       " missing from the index by type");
    for (const Invoke& i : invokes_)
        if (i.owner.dangling()) problems.push_back("a delayed call '" + i.name + "' of a destroyed component");

    RefCheck refs(objects, comps, problems);
    refs.staleHandles = staleHandles;
    // Templates are included here, unlike in the index check, so their fields must resolve as
    // well.
    for (const auto& slot : objects_) {
        if (!slot) continue;
        for (const auto& c : slot->components_) {
            refs.where = slot->transform->path() + "/" + c->type().name;
            c->fields(refs);
        }
    }
    return problems;
}

// With no handler set this returns before any walk. A call skipped during a load or destroy batch
// is not made up for later, so a check is needed once the batch is over. The text in after must
// not be null, as it becomes a std::string for the handler.
void World::CheckInvariants(const char* after) const {
    // Halfway through a load or a destroy batch the world is not whole yet.
    if (!onInvariantBroken || loading_ || destroying_) return;
    std::vector<std::string> problems = Validate(false);
    if (!problems.empty()) onInvariantBroken(after, problems);
}
