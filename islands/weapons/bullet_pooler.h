#pragma once
// The scene's one bullet pool, shared by every gunner and found through the
// registry. It fills when free play starts, with `poolSize` copies of the
// bullet template parented to itself, so no bullet exists before free play
// and none is made or destroyed after.
#include <cstdint>

#include "islands/weapons/bullet.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/pool/object_pooler.h"

class BulletPooler : public GameBehaviour {
public:
    /// The Bullet of a template ({"asset": "prefabs/islands/bullet.json#Bullet"}); required.
    engine::Ref<Quorvel::WeaponSystem::Bullet> bullet;
    std::int32_t poolSize = 30;
    Quorvel::Pooler::ObjectPooler<Quorvel::WeaponSystem::Bullet> pooler;

    /// The scene's pool from the registry; nullptr when the scene has none.
    static BulletPooler* Scene();

    /// The next free bullet, made active; nullptr when every bullet is in
    /// flight or free play has not started.
    Quorvel::WeaponSystem::Bullet* GetNew() { return pooler.GetNew(); }

    void Awake() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    void Fill();
};
