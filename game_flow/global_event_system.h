#pragma once
// The game scene's event hub: the finer happenings of a level, reached as
// RefrenceManager::instance->globalEventSystem. Components subscribe in their
// creation hook and raise through the operations below; every raise runs
// the subscribers in subscription order before it returns. The hub lives
// and dies with its scene, so no subscription reaches the next scene.
//
// Object payloads are valid during the raise only; keep an engine::Ref.
#include "platform/core/component.h"
#include "utilities/base/multicast.h"

namespace engine {
class GameObject;
}

class GlobalEventSystem : public engine::Component {
public:
    template <class... Args>
    using HubEvent = Event<GlobalEventSystem, Args...>;

    HubEvent<> onEatStat;
    HubEvent<> onEatEnd;
    HubEvent<int> onTakeDamage;         // damage taken
    HubEvent<int> onPlayerLevelUpdate;  // the crocodile's new level
    HubEvent<int> onLevelCompletePanel;  // nothing raises it
    HubEvent<> onStartProgression;
    HubEvent<> onPartAdded;
    HubEvent<> onPartRemoved;
    HubEvent<engine::GameObject&> onPlayerEnrter;  // the crocodile
    HubEvent<> onPlayerExit;
    HubEvent<> onPlayerDeath;
    HubEvent<bool> onAiDeath;              // isBoss
    HubEvent<int, int> onIslandOpen;       // level, aiCount
    HubEvent<int> onIslandOccupied;        // level
    HubEvent<engine::GameObject&> onIslandUnlock;  // the island's spawn point
    HubEvent<float> onHealthUpdate;        // current health / total health
    HubEvent<engine::GameObject&> onLevelLoad;  // the level's finish-line point
    HubEvent<float> onHealPowerup;         // healAmount
    HubEvent<float> onSpeedPowerup;        // speedAmount

    void StartEating();
    void StopEating();
    void SendDamage(int damage);
    void UpdateLevel(int level);
    void StartPregression();
    void OnPartAdded();
    void OnPartRemoved();
    void PlayerEnterBounds(engine::GameObject& player);
    void PlayerExitBonds();
    void RaiseOnPlayerDeath();
    void RaiseOnAiDeath(bool isBoss);
    void RaiseOnIslandOpen(int level, int aiCount);
    void RaiseOnIslandOccupied(int level);
    void RaiseOnIslandUnlock(engine::GameObject& island);
    void RaiseHealthUpdateEvent(float health);
    void RaiseOnLevelLoad(engine::GameObject& parent);
    void RaiseOnHealPowerUp(float healAmount);
    void RaiseOnSpeedPowerUp(float speedAmount);

    void OnDestroy() override;
};
