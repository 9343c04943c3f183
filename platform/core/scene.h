#pragma once
// An open scene: a name, its build index and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    /// -1 for scenes that are not in the build list.
    int buildIndex() const { return index; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootObjects; }
    /// Finds an object by a path from the roots ("Canvas/Home/LevelButton").
    GameObject* Find(const std::string& path) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string sceneName;
    int index;
    std::vector<std::unique_ptr<GameObject>> rootObjects;
};

}  // namespace engine
