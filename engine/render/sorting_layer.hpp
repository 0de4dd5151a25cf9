#pragma once
// Sort layers: drawing goes by layer value first. Scene files name a layer ("Cat")
// or give its value; the names and their order live in one table here.
#include <string>
#include <vector>

#include "engine/core/fields/field_traits.hpp"

// Assigning a name picks the layer: renderer->sortingLayerName = "Cat".
struct SortingLayer {
    int value = 0;

    SortingLayer() = default;
    // The layer of that name; "Default" (0) for a name the table does not hold.
    SortingLayer(const std::string& name);
    SortingLayer(const char* name) : SortingLayer(std::string(name)) {}
    static SortingLayer FromValue(int v) {
        SortingLayer l;
        l.value = v;
        return l;
    }

    // The table's name for this value, or the number as text.
    std::string name() const;
    bool operator==(const SortingLayer& o) const { return value == o.value; }
    bool operator==(const std::string& n) const { return name() == n; }
    bool operator==(const char* n) const { return name() == n; }
};

namespace SortingLayers {
struct Entry {
    std::string name;
    int value;
};
// Back to front. The game's layers: the room behind, the cat in front of the room,
// the detail views over both, the interface on top.
const std::vector<Entry>& All();
bool Find(const std::string& name, int& value);
}  // namespace SortingLayers

template <> struct FieldTraits<SortingLayer> {
    static const FieldOps& Ops();
};
