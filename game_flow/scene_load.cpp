/*
 * Requests a background load of a scene by name; a reload first fills in a missing name, then
 * takes the same path.
 */
#include "game_flow/scene_load.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"

namespace Quorvel::BasicGameSet {

namespace {
const bool registered = (engine::RegisterType<SceneLoad>("SceneLoad")
                             .Field("sceneName", &SceneLoad::sceneName)
                             .Method("LoadScene", &SceneLoad::LoadScene)
                             .Method("ReloadScene", &SceneLoad::ReloadScene),
                         true);
}  // namespace

void SceneLoad::LoadScene() {
    if (!sceneName.empty()) engine::SceneManager::LoadSceneAsync(sceneName);
}

void SceneLoad::ReloadScene() {
    // A name that is already set wins over the active scene, and a filled-in name is kept for
    // later calls. Without an active scene it stays empty and LoadScene does nothing.
    if (sceneName.empty())
        if (engine::Scene* active = engine::SceneManager::GetActiveScene()) sceneName = active->name();
    LoadScene();
}

}  // namespace Quorvel::BasicGameSet
