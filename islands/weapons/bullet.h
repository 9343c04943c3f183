#pragma once
// A pooled bullet: launched along a direction, it flies straight (no
// gravity) and damages the first damageable thing it hits, normally the
// crocodile. It goes back to its pool on any hit, when its flight time is
// up, and when the level ends; once per flight whichever comes first.
//
// Speed: each physics step the velocity is `direction` × `speed` × the step
// time, so a speed of 1000 flies 20 units a second at the 0.02 s step.
//
// After the level's end (complete or failed) a bullet damages nothing more.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "utilities/pool/pooled.h"

namespace Quorvel::WeaponSystem {

class Bullet : public engine::Component, public Quorvel::Pooler::IPooled<Bullet> {
public:
    /// Speed factor; see above.
    float speed = 1000.0f;
    /// The bullet's body.
    engine::Ref<engine::MeshRenderer> visual;
    /// May be unset.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// The bullet's own rigid body when unset.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Seconds every launch flies at most.
    float fullLifeTime = 3.0f;
    /// Seconds of the current flight left.
    float lifeTime = 3.0f;
    /// Unit vector (zero stands still).
    engine::Vector3 direction;
    std::int32_t damage = 1;

    /// Launches along `flightDirection` with the full flight time.
    void Trigger(const engine::Vector3& flightDirection);
    void SetDamage(std::int32_t amount) { damage = amount; }
    /// The material of the body and of the trail.
    void SetColor(engine::Material* material);
    /// Launched and not back yet.
    bool isFlying() const { return flying; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    /// To the pool (or just away, for a bullet of none); nothing when not flying.
    void BackToPool();
    void LevelEnded();

    bool flying = false;
    bool levelOver = false;
};

}  // namespace Quorvel::WeaponSystem
