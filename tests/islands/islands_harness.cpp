/*
 * Builds a small free play world in code and moves its time on in fixed frames. The constructor
 * sets up the registry object that the other parts are found through. A bullet pool is entered in
 * that registry, where a weapon finds it on Init, so a test makes the pool, asks for free play to
 * fill it, and then makes and starts the weapon. Scene objects are made through the engine, while
 * bullet templates are owned by the fixture.
 */
#include "tests/islands/islands_harness.h"

#include <cmath>

#include "game_flow/game_controller.h"
#include "islands/weapons/bullet.h"
#include "islands/weapons/gun.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/trail_renderer.h"

namespace islandstest {

IslandsTest::IslandsTest() {
    engine::GameObject* object = engine::GameObject::Create("Registry");
    hub = object->AddComponent<GlobalEventSystem>();
    registry = object->AddComponent<RefrenceManager>();
    registry->globalEventSystem = hub;
    object->AddComponent<GameController>();
}

void IslandsTest::Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
}

// Rounds because a quotient of two decimals can fall just below a whole number, and a plain cast
// would then lose a frame. One second gives 50 frames.
void IslandsTest::FramesFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

void IslandsTest::Ask(GameState state) { GameController::changeGameState.Raise(state); }

// Covers the whole test so far, so a test that loops over cases has to compare counts from before
// and after.
std::vector<std::string> IslandsTest::Errors() {
    std::vector<std::string> lines;
    for (const engine::LogCapture::Line& line : log.Lines())
        if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    return lines;
}

WeaponData& IslandsTest::MakeWeaponData(GunType gun, float fireRate, int damage, int megSize) {
    auto data = std::make_unique<WeaponData>();
    data->guntype = gun;
    // The braces follow the order of the data sheet's fields, which is not the order of the
    // parameters.
    data->dataSheet = {megSize, fireRate, damage};
    WeaponData* kept = data.get();
    // The asset database takes ownership, so the pointer is saved before the move. The counter
    // gives each asset its own path, which lets one test make several.
    engine.assets().Add("data/weapons/test" + std::to_string(++madeAssets), std::move(data));
    return *kept;
}

engine::GameObject& IslandsTest::MakeBulletTemplate(float lifeTime) {
    auto bullet = std::make_unique<engine::GameObject>("Bullet");
    bullet->AddComponent<engine::Rigidbody>()->SetMass(0.01f);
    bullet->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* flight = bullet->AddComponent<Quorvel::WeaponSystem::Bullet>();
    flight->trailRenderer = bullet->AddComponent<engine::TrailRenderer>();
    flight->fullLifeTime = lifeTime;
    // Growing the vector moves the pointers and not the objects, so references to earlier
    // templates stay valid.
    templates.push_back(std::move(bullet));
    return *templates.back();
}

BulletPooler& IslandsTest::MakeBulletPool(int size, float lifeTime) {
    engine::GameObject* pool = engine::GameObject::Create("BulletPooler");
    auto* pooler = pool->AddComponent<BulletPooler>();
    pooler->bullet = MakeBulletTemplate(lifeTime).GetComponent<Quorvel::WeaponSystem::Bullet>();
    pooler->poolSize = size;
    // A later pool takes the place of an earlier one in the registry.
    registry->Slot<BulletPooler>() = pooler;
    return *pooler;
}

FiringSystem& IslandsTest::MakeWeapon(WeaponData* data, const engine::Vector3& position) {
    engine::GameObject* gunner = engine::GameObject::Create("Gunner");
    gunner->transform().SetPosition(position);
    auto* weapon = gunner->AddComponent<FiringSystem>();
    // The order matches the values of GunType (0, 1, 2), which index this list.
    for (const char* name : {"Pistol", "AKM", "M4"}) {
        engine::GameObject* model = engine::GameObject::Create(name, &gunner->transform());
        engine::GameObject* muzzle = engine::GameObject::Create("FirePoint", &model->transform());
        // One unit up, so a gunner at the origin fires level at targets placed at height 1.
        muzzle->transform().SetLocalPosition({0.0f, 1.0f, 0.5f});
        auto* gun = model->AddComponent<Gun>();
        gun->firePoint = muzzle;
        weapon->guns.push_back(gun);
    }
    weapon->SetData(data);
    return *weapon;
}

DamageTarget& IslandsTest::MakeTarget(const engine::Vector3& position) {
    engine::GameObject* box = engine::GameObject::Create("Target");
    box->transform().SetPosition(position);
    box->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    return *box->AddComponent<DamageTarget>();
}

// Copies that are not free are out, so the difference is the number flying.
int IslandsTest::InFlight(const BulletPooler& pool) {
    return static_cast<int>(pool.pooler.size() - pool.pooler.freeCount());
}

}  // namespace islandstest
