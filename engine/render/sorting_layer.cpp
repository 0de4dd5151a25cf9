/*
 * Translates sort layers between names and draw values through one table, built on first use. Find
 * goes from name to value and name() from value to name; the field operations use both, so a scene
 * may hold either form.
 */
#include "engine/render/sorting_layer.hpp"

#include <nlohmann/json.hpp>
#include <strings.h>

const std::vector<SortingLayers::Entry>& SortingLayers::All() {
    // The cat stands in front of the close-ups (a licked thing moves onto its layer,
    // a thing that must cover the cat keeps a copy there), below the buttons and the phone.
    static const std::vector<Entry> layers = {
        {"Background", -10}, {"Default", 0}, {"Detail", 20}, {"Detail2", 30}, {"Cat", 35}, {"UI", 40}, {"Phone", 50},
    };
    return layers;
}

// Case does not matter: "cat" gives 35. On a miss `value` keeps what it held, which is how the
// constructor below ends up at 0 for an unknown name.
bool SortingLayers::Find(const std::string& name, int& value) {
    for (const Entry& e : All())
        if (strcasecmp(e.name.c_str(), name.c_str()) == 0) {
            value = e.value;
            return true;
        }
    return false;
}

SortingLayer::SortingLayer(const std::string& name) { SortingLayers::Find(name, value); }

std::string SortingLayer::name() const {
    for (const SortingLayers::Entry& e : SortingLayers::All())
        if (e.value == value) return e.name;
    return std::to_string(value);
}

const FieldOps& FieldTraits<SortingLayer>::Ops() {
    static const FieldOps ops{
        [](void* d, const void* s) { *static_cast<SortingLayer*>(d) = *static_cast<const SortingLayer*>(s); },
        [](void* d, const nlohmann::json& j, LoadContext&) {
            auto& layer = *static_cast<SortingLayer*>(d);
            // An integer needs no table entry: 37 sorts between Cat and UI. A fraction such as
            // 35.0 is refused.
            if (j.is_number_integer()) {
                layer.value = j.get<int>();
            } else if (!j.is_string() || !SortingLayers::Find(j.get<std::string>(), layer.value)) {
                std::string known;
                for (const auto& e : SortingLayers::All()) known += (known.empty() ? "" : ", ") + e.name;
                throw FieldError("not a sort layer (a number or one of " + known + "): " + j.dump());
            }
        },
        [](const void* s, nlohmann::json& out) {
            const auto& layer = *static_cast<const SortingLayer*>(s);
            int v = 0;
            // A name is written only if it reads back as the same value: 35 becomes "Cat", 37
            // stays a number.
            if (SortingLayers::Find(layer.name(), v) && v == layer.value) out = layer.name();
            else out = layer.value;
        },
        nullptr, "sort layer"};
    return ops;
}
