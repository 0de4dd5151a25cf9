#pragma once
// Every live instance of a drawing component, so the renderer need not walk the
// whole scene tree each frame. Kept in creation order, which breaks sort ties.
#include <algorithm>
#include <vector>

template <class T> struct InstanceList {
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* t) { Items().push_back(t); }
    static void Remove(T* t) {
        auto& v = Items();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
};
