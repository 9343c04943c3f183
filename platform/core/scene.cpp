/*
 * Finds objects by slash-separated path and destroys the root objects along with the scene.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace engine {

Scene::~Scene() { rootObjects.clear(); }

GameObject* Scene::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& root : rootObjects) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root.get();
        // A miss below this root does not end the search, as a later root may have the same name.
        if (Transform* found = root->transform().Find(std::string_view(path).substr(slash + 1)))
            return &found->gameObject();
    }
    return nullptr;
}

}  // namespace engine
