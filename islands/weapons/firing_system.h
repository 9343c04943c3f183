#pragma once
// A gunner's weapon. The gunner asks for a shot every frame it has the
// crocodile in range (Shot); a routine turns the asks into one bullet at
// once and then at most one per `dataSheet.fireRate` seconds, aimed where the
// latest ask pointed. Asks made during the wait are not queued. Bullets come
// from the scene's BulletPooler; when all are in flight the shot is skipped
// and the wait kept, so the gun fires again as bullets come back.
//
// Init (1 s after the gunner was made, once its island handed it the
// weapon data) shows the gun of `weaponData.guntype` and starts the routine.
// What it cannot work without is one error line and no firing: weapon data
// ("Data Not Assigned in Fire System"), a gun for the gun type, the pool.
//
// A shot never uses up the magazine: a weapon whose `magSize` is 0 reloads
// (0.5 s, onReloadStart and onReloadEnd around it) on its first ask and then
// holds `dataSheet.megSize`.
#include <cstdint>
#include <vector>

#include "islands/weapons/bullet_pooler.h"
#include "islands/weapons/fire_sound.h"
#include "islands/weapons/gun.h"
#include "islands/weapons/weapon.h"
#include "islands/weapons/weapon_data.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/vector3.h"
#include "platform/render/particle_system.h"
#include "utilities/base/multicast.h"

class FiringSystem : public Quorvel::WeaponSystem::Weapon {
public:
    static constexpr float kReloadSeconds = 0.5f;

    Event<FiringSystem> onReloadStart;
    Event<FiringSystem> onReloadEnd;

    /// Taken from the registry at Init.
    engine::Ref<BulletPooler> bulletPooler;
    /// Set by SetData before Init.
    engine::Ref<WeaponData> weaponData;
    /// May be unset.
    engine::Ref<FireSound> fireSoundSource;
    /// One per GunType, in its order.
    std::vector<engine::Ref<Gun>> guns;
    /// The gun shown.
    engine::Ref<Gun> currentGun;
    std::int32_t weaponDamage = 0;
    float currentAmo = 0.0f;
    /// The current gun's flash.
    engine::Ref<engine::ParticleSystem> firingParticle;
    /// False while a shot is asked for and not yet done.
    bool canShot = true;
    engine::Vector3 aimPoint;
    bool isReloading = false;

    void SetData(WeaponData* data) { weaponData = data; }
    /// Shows the gun and starts firing; see above.
    void Init();
    void Shot(const engine::Vector3& target) override;
    void Reload() override;
    void AddAmmo(float amount) override { currentAmo += amount; }
    engine::GameObject* GetFirePoint() const { return muzzlePoint.Get(); }
    float CurrentAmmo() const { return currentAmo; }

    void OnDestroy() override;

private:
    engine::Routine FiringRoutine();
    /// One bullet from the pool to `aimPoint`; nothing when none is free.
    void FireOne();
    /// Shows the gun of the weapon data's type; false (reported) when there is none.
    bool LoadGun();
};
