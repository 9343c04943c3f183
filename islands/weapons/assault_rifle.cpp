/*
 * Update turns a held pointer into Shot calls at the point a ray from the main camera hits. Shot
 * fires nothing itself: it stores the target and clears canShot, and FiringRoutine, waiting on
 * that flag, takes a round off currentAmo, launches a pooled bullet and sets the flag again after
 * fireRate seconds. Start fills the magazine and the pool before it starts the routine that draws
 * on both.
 */
#include "islands/weapons/assault_rifle.h"

#include "platform/core/data_context.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace Quorvel::WeaponSystem {
namespace {
const bool registered = (engine::RegisterType<AssaultRifle>("AssaultRifle")
                             .Base<Weapon>()
                             .Field("fireRate", &AssaultRifle::fireRate)
                             .Field("bullet", &AssaultRifle::bullet)
                             .State("canShot", &AssaultRifle::canShot)
                             .State("currentAmo", &AssaultRifle::currentAmo)
                             .State("aimPoint", &AssaultRifle::aimPoint),
                         true);
}  // namespace

void AssaultRifle::Start() {
    currentAmo = static_cast<float>(magSize);
    if (const Bullet* templ = bullet.Get())
        pooler.Initialize(magSize, *templ, nullptr);
    else
        engine::Log::Error("AssaultRifle on \"" + name() + "\": no bullet template; it fires nothing");
    StartRoutine(FiringRoutine());
}

void AssaultRifle::Update() {
    if (engine::Input::PointerHeld()) {
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::RaycastHit hit;
            const engine::Vector2 pointer = engine::Input::PointerPosition();
            // A shot needs a hit point to aim at, so a pointer over empty space asks for nothing.
            if (engine::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f}), hit)) Shot(hit.point);
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) Reload();
}

void AssaultRifle::Shot(const engine::Vector3& target) {
    if (currentAmo <= 0.0f) return;
    aimPoint = target;
    canShot = false;
}

engine::Routine AssaultRifle::FiringRoutine() {
    for (;;) {
        co_await engine::WaitUntil{[this] { return !canShot; }};
        currentAmo -= 1.0f;
        // The muzzle is tested before a bullet is taken, because Launch dereferences it unchecked.
        if (Bullet* shot = muzzlePoint ? pooler.GetNew() : nullptr) Launch(*shot, aimPoint);
        co_await engine::WaitSeconds{fireRate};
        // Requests made during the wait also cleared the flag, and this drops them: the next
        // bullet needs a Shot call made after this line.
        canShot = true;
    }
}

void AssaultRifle::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!bullet) faults.push_back({"bullet", "is not set; there is nothing to fire"});
    if (!muzzlePoint) faults.push_back({"muzzlePoint", "is not set; bullets have nowhere to start"});
    if (!(fireRate > 0.0f)) faults.push_back({"fireRate", "must be above 0"});
}

}  // namespace Quorvel::WeaponSystem
