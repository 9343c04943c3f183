#pragma once
// The weapon library's base: a weapon shoots at a world point from its
// muzzle, reloads and takes ammunition. FiringSystem (the gunners' weapon)
// and AssaultRifle (the test weapon) derive from it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace Quorvel::WeaponSystem {

class Bullet;

class Weapon : public engine::Component {
public:
    /// Where bullets start.
    engine::Ref<engine::GameObject> muzzlePoint;
    /// The starting magazine.
    std::int32_t magSize = 10;

    virtual void Reload() = 0;
    virtual void AddAmmo(float amount) = 0;
    /// Asks for a shot at `aimPoint` (world space).
    virtual void Shot(const engine::Vector3& aimPoint) = 0;

protected:
    /// Puts `bullet` at the muzzle and sends it towards `aimPoint` (along
    /// zero when the two are 1e-5 or less apart). The muzzle must be set.
    void Launch(Bullet& bullet, const engine::Vector3& aimPoint) const;
};

}  // namespace Quorvel::WeaponSystem
