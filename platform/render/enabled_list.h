#pragma once
// The enabled components of one kind, in the order they were enabled, for
// services that visit them every frame without walking the scenes.
// A component adds itself in OnEnable and takes itself out in OnDisable; the
// engine pairs those hooks (also when a scene closes or an object is
// destroyed), so the list holds only live, active and enabled components.
// Main thread only; nothing may enable or disable a component of the kind
// while a service walks its list.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    static void Add(T* item) { items().push_back(item); }
    static void Remove(T* item) {
        auto& list = items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    static const std::vector<T*>& All() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
