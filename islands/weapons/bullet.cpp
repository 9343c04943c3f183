/*
 * Trigger starts a flight, FixedUpdate drives and times it, and a collision, the timer or a level
 * event ends it through BackToPool. The flying flag ties these together: Trigger sets it,
 * BackToPool clears it, and the handlers ignore a bullet without it. The owner must place the
 * bullet before calling Trigger, which sets direction and rotation but not position.
 */
#include "islands/weapons/bullet.h"

#include "game_flow/game_controller.h"
#include "platform/core/data_context.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "player/health/i_damageable.h"
#include "utilities/pool/object_pooler.h"

namespace Quorvel::WeaponSystem {
namespace {
const bool registered = (engine::RegisterType<Bullet>("Bullet")
                             .Field("speed", &Bullet::speed)
                             .Field("visual", &Bullet::visual)
                             .Field("trailRenderer", &Bullet::trailRenderer)
                             .Field("rigidbody", &Bullet::rigidbody)
                             .Field("fullLifeTime", &Bullet::fullLifeTime)
                             .State("lifeTime", &Bullet::lifeTime)
                             .State("direction", &Bullet::direction)
                             .Field("damage", &Bullet::damage),
                         true);
}  // namespace

void Bullet::Awake() {
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
    if (rigidbody) rigidbody->SetUseGravity(false);
    GameController::onLevelComplete.Subscribe(*this, &Bullet::LevelEnded);
    GameController::onLevelFail.Subscribe(*this, &Bullet::LevelEnded);
}

void Bullet::Trigger(const engine::Vector3& flightDirection) {
    if (trailRenderer) trailRenderer->SetEnabled(true);
    // A reused body may still carry speed from its last flight; the new velocity comes with the
    // next physics step.
    if (rigidbody) rigidbody->SetVelocity(engine::Vector3::zero());
    direction = flightDirection;
    lifeTime = fullLifeTime;
    flying = true;
    // A zero vector gives no way to face, so the bullet keeps the rotation it had.
    if (direction != engine::Vector3::zero()) transform().SetRotation(engine::Quaternion::LookRotation(direction));
}

void Bullet::SetColor(engine::Material* material) {
    if (visual) visual->SetSharedMaterial(material);
    if (trailRenderer) trailRenderer->material = material;
}

void Bullet::FixedUpdate() {
    if (!flying) return;
    const float step = engine::Time::fixedDeltaTime();
    // Written anew each step, so a change of velocity between steps does not last.
    if (rigidbody) rigidbody->SetVelocity(direction * (speed * step));
    if (direction != engine::Vector3::zero()) transform().SetRotation(engine::Quaternion::LookRotation(direction));
    lifeTime -= step;
    // With 3 s of life and a 0.02 s step, this ends the flight after about 150 steps.
    if (lifeTime < 0.0f) BackToPool();
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!flying) return;
    if (!levelOver && collision.gameObject) {
        if (auto* target = collision.gameObject->GetComponent<KESTRAVO::HealthSystem::IDamageable>()) {
            // A collision may list no contacts; the bullet's own position then serves as the hit
            // point.
            const engine::Vector3 point =
                collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
            target->Damage(damage, point);
        }
    }
    // If Damage ended the level, LevelEnded has already sent this bullet back, and the flying
    // check turns this call into a no-op.
    BackToPool();
}

void Bullet::BackToPool() {
    if (!flying) return;
    // Cleared before the bullet is handed over, so a nested call cannot free it twice.
    flying = false;
    if (trailRenderer) trailRenderer->SetEnabled(false);
    if (auto* owner = pool())
        owner->Free(this);
    else
        gameObject().SetActive(false);
}

void Bullet::LevelEnded() {
    // Set even on a bullet that is not flying, so one launched after the level's end does no
    // damage either.
    levelOver = true;
    BackToPool();
}

void Bullet::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!(fullLifeTime > 0.0f)) faults.push_back({"fullLifeTime", "must be above 0; the bullet would never fly"});
    if (!(speed > 0.0f)) faults.push_back({"speed", "must be above 0; the bullet would stand still"});
}

}  // namespace Quorvel::WeaponSystem
