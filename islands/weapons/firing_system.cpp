/*
 * Init finds the pool, shows the gun, copies its numbers and starts FiringRoutine, so SetData has
 * to come first. Shot then only leaves a request in aimPoint and canShot; the routine sees the
 * cleared flag, has FireOne launch a bullet and sets the flag again after the wait. Reload runs
 * beside this on a timer, with isReloading turning requests away until the callback refills the
 * magazine.
 */
#include "islands/weapons/firing_system.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "utilities/updaters_and_timers/function_timer.h"

using Quorvel::WeaponSystem::Bullet;

namespace {
constexpr const char* kRoutineName = "FiringRoutine";

const bool registered = (engine::RegisterType<FiringSystem>("FiringSystem")
                             .Base<Quorvel::WeaponSystem::Weapon>()
                             .State("bulletPooler", &FiringSystem::bulletPooler)
                             .State("weaponData", &FiringSystem::weaponData)
                             .Field("fireSoundSource", &FiringSystem::fireSoundSource)
                             .Field("guns", &FiringSystem::guns)
                             .State("currentGun", &FiringSystem::currentGun)
                             .State("weaponDamage", &FiringSystem::weaponDamage)
                             .State("currentAmo", &FiringSystem::currentAmo)
                             .State("firingParticle", &FiringSystem::firingParticle)
                             .State("canShot", &FiringSystem::canShot)
                             .State("aimPoint", &FiringSystem::aimPoint)
                             .State("isReloading", &FiringSystem::isReloading),
                         true);
}  // namespace

void FiringSystem::Init() {
    if (!weaponData) {
        engine::Log::Error("Data Not Assigned in Fire System");
        return;
    }
    bulletPooler = BulletPooler::Scene();
    // Init goes on without a pool: the gun is still shown and the routine runs, but FireOne finds
    // no bullet.
    if (!bulletPooler)
        engine::Log::Error("FiringSystem on \"" + name() + "\": the scene has no bullet pool; it fires nothing");
    // LoadGun sets currentGun, which the lines below dereference, so they must not run after it
    // fails.
    if (!LoadGun()) return;
    weaponDamage = weaponData->dataSheet.damage;
    muzzlePoint = currentGun->firePoint;
    currentAmo = static_cast<float>(magSize);
    firingParticle = currentGun->muzleFlash;
    // Init may be called again; without this stop, two loops would share canShot and both fire.
    StopRoutine(kRoutineName);
    StartRoutine(FiringRoutine(), kRoutineName);
}

bool FiringSystem::LoadGun() {
    for (auto& gun : guns)
        if (gun) gun->gameObject().SetActive(false);
    const auto index = static_cast<std::int32_t>(weaponData->guntype);
    // The enum value is the index: AKM is 1 and picks guns[1], while M4 (2) with only two guns
    // listed gives null and the error below.
    Gun* gun = index >= 0 && index < static_cast<std::int32_t>(guns.size()) ? guns[index].Get() : nullptr;
    if (!gun || !gun->firePoint) {
        engine::Log::Error("FiringSystem on \"" + name() + "\": no gun with a fire point for gun type " +
                           std::to_string(index) + "; it fires nothing");
        currentGun.Reset();
        return false;
    }
    currentGun = gun;
    gun->gameObject().SetActive(true);
    return true;
}

void FiringSystem::Shot(const engine::Vector3& target) {
    if (isReloading) return;
    if (currentAmo <= 0.0f) {
        // The request that finds the magazine empty starts the reload and is itself dropped.
        Reload();
        return;
    }
    if (fireSoundSource) fireSoundSource->PlayShoot();
    aimPoint = target;
    canShot = false;
}

void FiringSystem::Reload() {
    if (isReloading) return;
    isReloading = true;
    onReloadStart.Raise();
    if (fireSoundSource) fireSoundSource->PlayReload();
    // The callback runs half a second later, when the weapon may be gone, so it holds a Ref to
    // test instead of `this`.
    const engine::Ref<FiringSystem> self(this);
    Quorvel::Timers::FunctionTimer::Create(
        [self] {
            FiringSystem* weapon = self.Get();
            if (!weapon) return;
            weapon->isReloading = false;
            if (weapon->weaponData) weapon->currentAmo = static_cast<float>(weapon->weaponData->dataSheet.megSize);
            // Raised last, so a listener that shoots at once finds the reload over and the
            // magazine filled.
            weapon->onReloadEnd.Raise();
        },
        kReloadSeconds);
}

engine::Routine FiringSystem::FiringRoutine() {
    for (;;) {
        co_await engine::WaitUntil{[this] { return !canShot; }};
        FireOne();
        // Read from the data for each wait, unlike weaponDamage, which stays as Init copied it.
        co_await engine::WaitSeconds{weaponData ? weaponData->dataSheet.fireRate : 0.0f};
        canShot = true;
    }
}

void FiringSystem::FireOne() {
    BulletPooler* pool = bulletPooler.Get();
    // The muzzle is checked first because a bullet taken but not launched is not flying, and
    // BackToPool would ignore it.
    Bullet* bullet = pool && muzzlePoint ? pool->GetNew() : nullptr;
    if (!bullet) return;
    // The pool is shared, so a bullet may still carry another gunner's damage.
    bullet->SetDamage(weaponDamage);
    Launch(*bullet, aimPoint);
    if (firingParticle) firingParticle->Play();
}

void FiringSystem::OnDestroy() {
    onReloadStart.Clear();
    onReloadEnd.Clear();
}
