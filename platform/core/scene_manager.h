#pragma once
// Loading and unloading scenes. The build list names the scenes the game can
// load, by build index; each entry is a scene file under the assets folder
// or, for tests, a function that makes the root objects.
//
// A load replaces the open scenes at the end of the frame it was asked in:
// every open scene is destroyed completely (disable hooks of all its
// components, then destruction hooks) before any creation hook of the new
// scene runs. A background load builds the new scene a slice per frame and
// reports progress; with activation held back, progress stops at 0.9 until
// activation is allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/data_context.h"

namespace engine {

class Engine;
class GameObject;
class ObjectReader;
class Scene;

struct SceneEntry {
    std::string name;
    std::string path;  // scene file under the assets folder
    std::function<std::vector<std::unique_ptr<GameObject>>()> make;  // instead of a file
};

/// The progress of a background load.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManagerState;
    friend class SceneManager;
    float progressValue = 0.0f;
    bool done = false;
};

class SceneManagerState {
public:
    explicit SceneManagerState(Engine& engine);
    ~SceneManagerState();

    void SetBuildList(std::vector<SceneEntry> entries);
    /// Reads {"scenes": ["scenes/Splash.json", ...]}; the names come from the files.
    bool LoadBuildList(const std::string& path, std::string& error);
    const std::vector<SceneEntry>& buildList() const { return entries; }
    /// -1 when no scene has that name.
    int IndexOf(const std::string& name) const;

    /// Loads at once, replacing the open scenes; false (errors reported) when
    /// the scene file is bad. The scene opens with the good pieces anyway.
    bool LoadNow(int buildIndex);
    /// Replaces the open scenes at the end of this frame.
    bool RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);
    /// Destroys an open scene at the end of this frame.
    void RequestUnload(Scene& scene);

    /// The engine's scene-activation step, at the end of every frame.
    void Activate();

private:
    struct Building;
    bool StartBuilding(int buildIndex, std::unique_ptr<Building>& out);
    bool Finish(Building& building);
    bool CheckIndex(int buildIndex) const;

    Engine& engine;
    std::vector<SceneEntry> entries;
    std::unique_ptr<Building> building;
    std::shared_ptr<AsyncOperation> operation;
    int requestedIndex = -1;
    std::vector<std::string> unloadRequests;
};

/// The running engine's scenes, for game code.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static int sceneCount();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
