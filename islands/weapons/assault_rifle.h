#pragma once
// The weapon library's test weapon, for the WeaponTest scene: while the
// pointer is held it fires at what the main camera sees under the pointer,
// one bullet per `fireRate` seconds from its own pool of `magSize` bullets,
// each counted off the magazine; R refills the magazine. No game code
// makes one.
#include <cstdint>

#include "islands/weapons/bullet.h"
#include "islands/weapons/weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "utilities/pool/object_pooler.h"

namespace Quorvel::WeaponSystem {

class AssaultRifle : public Weapon {
public:
    /// Seconds between bullets.
    float fireRate = 0.15f;
    /// The Bullet of a template; required.
    engine::Ref<Bullet> bullet;
    /// The rifle's own pool, filled on its first frame.
    Quorvel::Pooler::ObjectPooler<Bullet> pooler;
    bool canShot = true;
    float currentAmo = 0.0f;
    engine::Vector3 aimPoint;

    void Shot(const engine::Vector3& target) override;
    /// A full magazine.
    void Reload() override { currentAmo = static_cast<float>(magSize); }
    /// The rifle takes no loose ammunition.
    void AddAmmo(float) override {}

    void Start() override;
    void Update() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    engine::Routine FiringRoutine();
};

}  // namespace Quorvel::WeaponSystem
