#pragma once
// Free play as the islands' parts see it, built in code: the engine host of a
// headless run (assets root = the game's assets, settings in memory) and a
// registry object with the event hub and the game controller. Frames last
// one physics step (0.02 s). Weapons, bullets and targets are made on
// demand; the bullet template is made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_flow/game_state.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "islands/weapons/bullet_pooler.h"
#include "islands/weapons/firing_system.h"
#include "islands/weapons/weapon_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/host/engine_host.h"
#include "player/health/i_damageable.h"
#include "tests/support/game_services.h"

namespace islandstest {

/// A box that counts the damage it takes: (amount, point) per hit.
class DamageTarget : public engine::Component, public KESTRAVO::HealthSystem::IDamageable {
public:
    struct Hit {
        int amount;
        engine::Vector3 point;
    };
    std::vector<Hit> hits;

    bool IsDestroyed() const override { return false; }
    void SetIsDestroyed(bool) override {}
    void Damage(std::int32_t amount, const engine::Vector3& point) override { hits.push_back({amount, point}); }
    void DestroyObject() override {}
};

class IslandsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    IslandsTest();

    void Frames(int count);
    /// Frames until `seconds` have passed (rounded to whole frames).
    void FramesFor(double seconds);
    /// Asks the game controller for a state, as any component does.
    void Ask(GameState state);
    /// The error lines logged so far.
    std::vector<std::string> Errors();

    /// A weapon data asset made in code.
    WeaponData& MakeWeaponData(GunType gun, float fireRate, int damage = 5, int megSize = 10);
    /// An unborn bullet template: a small sphere on a light rigid body with
    /// a trail, flying `lifeTime` seconds at 20 units a second.
    engine::GameObject& MakeBulletTemplate(float lifeTime = 3.0f);
    /// The scene's bullet pool (in the registry) of `size` such bullets;
    /// filled when free play starts.
    BulletPooler& MakeBulletPool(int size, float lifeTime = 3.0f);
    /// A firing system at `position` with a gun for each gun type (Pistol,
    /// AKM, M4), each with its fire point, given `data` (may be nullptr).
    FiringSystem& MakeWeapon(WeaponData* data, const engine::Vector3& position = engine::Vector3::zero());
    /// A solid box of 2 x 2 x 2 at `position` that counts its damage.
    DamageTarget& MakeTarget(const engine::Vector3& position);
    /// Bullets of `pool` in flight.
    static int InFlight(const BulletPooler& pool);

    engine::LogCapture log;
    testsupport::GameServices services;
    engine::EngineHost host{engine::HostSetup(SNAPJAW_ASSETS)};
    engine::Engine& engine = host.engine();
    GlobalEventSystem* hub = nullptr;
    RefrenceManager* registry = nullptr;

private:
    std::vector<std::unique_ptr<engine::GameObject>> templates;  // unborn
    int madeAssets = 0;
};

}  // namespace islandstest
