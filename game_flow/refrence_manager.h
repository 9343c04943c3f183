#pragma once
// The game scene's registry: the one instance that lets components find the
// scene's shared components without references of their own. Its creation
// hook runs before every other component of the scene (type priority), caps
// the frame rate and initialises haptics.
//
// Every reference is set in the scene file and may be unset or point at a
// destroyed component: test it before use.
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

class GlobalEventSystem;

// Declared only, so the registry can hold them; the ones built later join
// the registration once their types are complete.
namespace engine {
class Camera;
}
namespace Quorvel::BasicGameSet {
class LevelManager;
class UIManager;
}  // namespace Quorvel::BasicGameSet
namespace KESTRAVO::CharacterController3 {
class CharacterController;
}
class PowerUpManager;
class BulletPooler;

class RefrenceManager : public GameBehaviour {
public:
    /// The registry of the current scene; unset once it is destroyed.
    static engine::Ref<RefrenceManager> instance;

    engine::Ref<engine::Camera> mainCam;
    engine::Ref<Quorvel::BasicGameSet::LevelManager> LevelManager;
    engine::Ref<Quorvel::BasicGameSet::UIManager> uiManager;
    engine::Ref<GlobalEventSystem> globalEventSystem;
    engine::Ref<PowerUpManager> powerUpManager;
    engine::Ref<KESTRAVO::CharacterController3::CharacterController> characterController;
    engine::Ref<BulletPooler> bulletPooler;

    /// Registers this registry unless a live one is registered already, in
    /// which case this component destroys itself (its object stays).
    void Awake() override;
};
