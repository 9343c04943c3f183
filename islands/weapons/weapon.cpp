/*
 * Turns a muzzle and a target into a bullet's start and direction for the weapons that derive from
 * this base.
 */
#include "islands/weapons/weapon.h"

#include "islands/weapons/bullet.h"
#include "platform/core/type_registry.h"

namespace Quorvel::WeaponSystem {
namespace {
constexpr float kNoDistance = 1e-5f;

const bool registered = (engine::RegisterType<Weapon>("Weapon")
                             .Field("muzzlePoint", &Weapon::muzzlePoint)
                             .Field("magSize", &Weapon::magSize),
                         true);
}  // namespace

void Weapon::Launch(Bullet& bullet, const engine::Vector3& aimPoint) const {
    const engine::Vector3 muzzle = muzzlePoint->transform().position();
    const engine::Vector3 way = aimPoint - muzzle;
    const float distance = way.magnitude();
    bullet.transform().SetPosition(muzzle);
    // Dividing by the length gives a unit vector, so distance does not affect speed: a way of (0,
    // 0, 4) becomes (0, 0, 1).
    bullet.Trigger(distance > kNoDistance ? way / distance : engine::Vector3::zero());
}

}  // namespace Quorvel::WeaponSystem
