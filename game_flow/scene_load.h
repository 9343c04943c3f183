#pragma once
// Loads a named scene, or reloads the active one, in the background,
// replacing the open scenes. The fail panel's retry control and the coin
// shower of the complete panel use it to replay a level or start the next.
#include <string>

#include "platform/core/component.h"

namespace Quorvel::BasicGameSet {

class SceneLoad : public engine::Component {
public:
    /// The scene to load; the first reload fills it with the active scene's
    /// name when it is empty.
    std::string sceneName;

    /// Does nothing while `sceneName` is empty.
    void LoadScene();
    void ReloadScene();
};

}  // namespace Quorvel::BasicGameSet
