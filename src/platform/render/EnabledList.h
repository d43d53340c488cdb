#pragma once
// EnabledList<T>: the live components of one kind that a backend walks every frame (renderers,
// lights, cameras, sound sources), kept by OnEnable/OnDisable so no frame searches the scenes.
// Removal swaps the last entry in: the order is not the hierarchy order, and nothing relies on it.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return;
        *it = items.back();
        items.pop_back();
    }
    const std::vector<T*>& Items() const { return items; }

private:
    std::vector<T*> items;
};

}  // namespace engine
