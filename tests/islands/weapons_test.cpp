/*
 * Tests the firing system, its bullet pool and bullets, the weapon data files and the rifle fired
 * by pointer. A test that shoots with the firing system makes a pool, asks for free play so that
 * the pool fills, makes a weapon, calls Init and then asks for shots frame by frame. Launches are
 * not reported by the weapon; they are read from the number of bullets in flight. The rifle has a
 * fixture of its own, with a scripted finger as input and a camera to aim through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "islands/weapons/assault_rifle.h"
#include "islands/weapons/bullet.h"
#include "islands/weapons/fire_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset.h"
#include "platform/render/camera.h"
#include "tests/platform/ui/ui_harness.h"
#include "tests/islands/islands_harness.h"

namespace islandstest {
namespace {

using Quorvel::WeaponSystem::Bullet;

// At the muzzle's height, so shots fly level, and out of reach: even the longest life time here,
// 10 s at 20 units a second, covers only 200 units.
const engine::Vector3 kFarAway(0.0f, 1.0f, 500.0f);

class WeaponTest : public IslandsTest {
protected:
    /// Asks for a shot at `aim` every frame for `seconds`; the times (from
    /// the first ask) at which a bullet left.
    std::vector<double> ShootFor(FiringSystem& weapon, BulletPooler& pool, double seconds,
                                 const engine::Vector3& aim = kFarAway) {
        std::vector<double> launches;
        // Adding 0.5 before the cast rounds to the nearest frame, so 2.0 s gives 100 asks.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        // Starts from the present count, because bullets of an earlier call may still be flying.
        int flying = InFlight(pool);
        for (int frame = 0; frame < frames; ++frame) {
            weapon.Shot(aim);
            Frames(1);
            const int now = InFlight(pool);
            // A launch shows as a rise of the count over one frame, and its time is that of the
            // ask, so a shot on the first ask counts as 0.0. A launch and a return in the same
            // frame cancel out, so life times should keep the two apart.
            if (now > flying) launches.push_back(frame * kFrame);
            flying = now;
        }
        return launches;
    }
};

TEST_F(WeaponTest, ShowsTheGunOfItsTypeOnlyAndFiresFromItsPoint) {
    BulletPooler& pool = MakeBulletPool(4);
    Ask(GameState::FreePlay);
    for (GunType type : {GunType::Pistol, GunType::AKM, GunType::M4}) {
        // The value of the type is also the index into `guns`: 0 Pistol, 1 AKM, 2 M4.
        const int index = static_cast<int>(type);
        SCOPED_TRACE("gun type " + std::to_string(index));
        FiringSystem& weapon = MakeWeapon(&MakeWeaponData(type, 0.5f));
        weapon.Init();
        for (int gun = 0; gun < 3; ++gun)
            EXPECT_EQ(weapon.guns[gun]->gameObject().activeSelf(), gun == index) << "gun " << gun;
        EXPECT_EQ(weapon.currentGun.Get(), weapon.guns[index].Get());
        EXPECT_EQ(weapon.GetFirePoint(), weapon.guns[index]->firePoint.Get());
        EXPECT_EQ(weapon.bulletPooler.Get(), &pool);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WeaponTest, FiresAtOnceThenOncePerFireRateWhileAsked) {
    // Twenty bullets that live 10 s outlast the test, so neither an empty pool nor a returning
    // bullet disturbs the count.
    BulletPooler& pool = MakeBulletPool(20, 10.0f);
    Ask(GameState::FreePlay);
    FiringSystem& weapon = MakeWeapon(&MakeWeaponData(GunType::AKM, 0.5f));
    weapon.Init();
    const std::vector<double> launches = ShootFor(weapon, pool, 2.0);
    // With gaps of 0.5 to 0.52 s the shots fall near 0, 0.5, 1.0 and 1.5 s. The fifth would come
    // at 2.0 s or later, after the last ask at 1.98 s.
    ASSERT_EQ(launches.size(), 4u);
    EXPECT_DOUBLE_EQ(launches[0], 0.0);
    for (std::size_t i = 1; i < launches.size(); ++i) {
        const double gap = launches[i] - launches[i - 1];
        EXPECT_GE(gap, 0.5 - 1e-9);
        EXPECT_LE(gap, 0.5 + kFrame + 1e-9);
    }
}

TEST_F(WeaponTest, AWeaponWithAnEmptyMagazineReloadsOnceThenFires) {
    BulletPooler& pool = MakeBulletPool(20, 10.0f);
    Ask(GameState::FreePlay);
    FiringSystem& weapon = MakeWeapon(&MakeWeaponData(GunType::Pistol, 0.25f, 5, 6));
    // Set after MakeWeapon has handed over data with a magazine of 6, and before Init, so the
    // weapon starts empty and has to reload first.
    weapon.magSize = 0;
    engine::GameObject& speaker = weapon.gameObject();
    auto* sound = speaker.AddComponent<FireSound>();
    sound->source = speaker.AddComponent<engine::AudioSource>();
    sound->ReloadSound = engine::Resources::Load<engine::AudioClip>("audio/click.json");
    int reloadStarts = 0, reloadEnds = 0;
    weapon.onReloadStart.Subscribe([&] { ++reloadStarts; });
    weapon.onReloadEnd.Subscribe([&] { ++reloadEnds; });
    weapon.fireSoundSource = sound;
    weapon.Init();

    EXPECT_TRUE(ShootFor(weapon, pool, 0.4).empty()) << "no bullet while reloading";
    EXPECT_TRUE(weapon.isReloading);
    EXPECT_EQ(reloadStarts, 1);
    // Only starts of the clip "click" count. It is assigned as the reload sound alone, so one
    // start means one reload even though the weapon was asked for a shot in each of 20 frames.
    int reloadSounds = 0;
    for (const auto& call : host.recordedSound()->calls)
        if (call.op == engine::RecordingAudioBackend::Call::Op::Start && call.clip == "click") ++reloadSounds;
    EXPECT_EQ(reloadSounds, 1);

    // At 0.4 s the reload was still running; 0.2 s more takes the weapon past its end.
    FramesFor(0.2);
    EXPECT_FALSE(weapon.isReloading);
    EXPECT_EQ(reloadEnds, 1);
    EXPECT_FLOAT_EQ(weapon.CurrentAmmo(), 6.0f);
    // Shots at least 0.25 s apart put the sixth at 1.25 s or later and a seventh at 1.5 s or
    // later, after the last ask. The six bullets use up the magazine exactly, so no second reload
    // starts inside this window.
    EXPECT_EQ(ShootFor(weapon, pool, 1.5).size(), 6u) << "one every 0.25 s, and no second reload";
    EXPECT_EQ(reloadStarts, 1);
}

TEST_F(WeaponTest, WhatAWeaponCannotFireWithoutIsOneErrorLineAndNoShot) {
    struct Case {
        const char* name;
        bool data;
        bool pool;
        int guns;  // guns kept, from Pistol on
        const char* error;
    };
    const Case cases[] = {
        {"no weapon data", false, true, 3, "Data Not Assigned in Fire System"},
        {"no gun for the type", true, true, 2, "no gun with a fire point for gun type 2"},
        {"no bullet pool", true, false, 3, "the scene has no bullet pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the pool that the case before left in the registry; otherwise the case without a
        // pool would find it.
        registry->Slot<BulletPooler>().Reset();
        BulletPooler* pool = c.pool ? &MakeBulletPool(10) : nullptr;
        Ask(GameState::FreePlay);
        // Guns are taken off the end of the list, so with two left the M4 is the one missing, and
        // the data asks for just that type.
        FiringSystem& weapon = MakeWeapon(c.data ? &MakeWeaponData(GunType::M4, 0.1f) : nullptr);
        while (static_cast<int>(weapon.guns.size()) > c.guns) weapon.guns.pop_back();
        // Taken after the weapon is made, because the log still holds the errors of earlier cases.
        const std::size_t before = Errors().size();
        weapon.Init();
        for (int frame = 0; frame < 20; ++frame) {
            weapon.Shot(kFarAway);
            Frames(1);
        }
        const std::vector<std::string> errors = Errors();
        // One line for Init and 20 asks together: the fault is reported once and not again with
        // each shot.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_NE(errors.back().find(c.error), std::string::npos) << errors.back();
        if (pool) {
            EXPECT_EQ(InFlight(*pool), 0);
        }
    }
}

// The tries at 0.22, 0.44 and 0.66 s find the only bullet away, and each one still starts a new
// wait. The next launch therefore comes at 0.88 s and not at 0.7 s, when the bullet is back.
TEST_F(WeaponTest, AnEmptyPoolSkipsTheShotQuietlyAndKeepsTheFireRate) {
    BulletPooler& pool = MakeBulletPool(1, 0.7f);
    Ask(GameState::FreePlay);
    FiringSystem& weapon = MakeWeapon(&MakeWeaponData(GunType::AKM, 0.2f));
    weapon.Init();
    const std::vector<double> launches = ShootFor(weapon, pool, 2.0);
    // Tries every 0.22 s (the wait and the frame that asks again); the one
    // bullet is away for 0.7 s each time.
    EXPECT_EQ(launches, (std::vector<double>{0.0, 4 * 0.22, 8 * 0.22}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WeaponTest, ABulletDealsTheWeaponsDamageWhereItHitsAndComesBack) {
    BulletPooler& pool = MakeBulletPool(3);
    Ask(GameState::FreePlay);
    DamageTarget& target = MakeTarget({0.0f, 1.0f, 10.0f});
    FiringSystem& weapon = MakeWeapon(&MakeWeaponData(GunType::Pistol, 5.0f, 7));
    weapon.Init();
    // 0.02 s is a single frame and so a single ask; the fire rate of 5 s rules out a second shot
    // during the flight.
    ASSERT_EQ(ShootFor(weapon, pool, 0.02, {0.0f, 1.0f, 10.0f}).size(), 1u);
    Bullet* bullet = nullptr;
    // Sleeping copies are inactive children of the pool, so the active one is the bullet in
    // flight. The pointer stays good after the hit, because the bullet goes back to the pool and
    // is not destroyed.
    for (auto& child : pool.gameObject().children())
        if (child->activeSelf()) bullet = child->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->trailRenderer->enabled());
    // Enough for the flight: from the muzzle at z 0.5 to the box is 8.5 units, about 0.43 s at 20
    // units a second. The life time of 3 s is not over by then, so it is the hit that brings the
    // bullet back.
    FramesFor(1.0);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].amount, 7);
    // The box is 2 deep and centred on z 10, so its near face is at 9.
    EXPECT_NEAR(target.hits[0].point.z, 9.0f, 0.15f) << "on the box's near face";
    EXPECT_NEAR(target.hits[0].point.y, 1.0f, 0.15f);
    EXPECT_EQ(InFlight(pool), 0);
    EXPECT_FALSE(bullet->isFlying());
    EXPECT_FALSE(bullet->trailRenderer->enabled());
}

TEST_F(WeaponTest, EveryLaunchFliesTheFullLifeTime) {
    // With one bullet in the pool all three flights use the same object, so time left over from
    // one flight would show in the next.
    BulletPooler& pool = MakeBulletPool(1, 0.5f);
    Ask(GameState::FreePlay);
    FiringSystem& weapon = MakeWeapon(&MakeWeaponData(GunType::Pistol, 0.05f));
    weapon.Init();
    for (int flight = 0; flight < 3; ++flight) {
        SCOPED_TRACE("flight " + std::to_string(flight));
        ASSERT_EQ(ShootFor(weapon, pool, 0.1).size(), 1u);
        int frames = 2;  // the two frames of the asks
        // The limit ends the loop if the bullet never comes back.
        while (InFlight(pool) > 0 && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, 0.5, 2 * kFrame);
    }
}

TEST_F(WeaponTest, AtTheLevelsEndEveryBulletComesBackOnceAndHitsNothingMore) {
    BulletPooler& pool = MakeBulletPool(5, 10.0f);
    Ask(GameState::FreePlay);
    FiringSystem& weapon = MakeWeapon(&MakeWeaponData(GunType::AKM, 0.1f));
    weapon.Init();
    ShootFor(weapon, pool, 0.3);
    // A fire rate of 0.1 s gives three launches in 0.3 s, and the life time of 10 s keeps all
    // three up until the level ends.
    ASSERT_EQ(InFlight(pool), 3);
    Ask(GameState::Complete);
    EXPECT_EQ(InFlight(pool), 0);
    // A second end state finds nothing left to call back, and the count has to stay at zero.
    Ask(GameState::Fail);
    EXPECT_EQ(InFlight(pool), 0);

    // Made only now, so none of the bullets called back above can have touched it.
    DamageTarget& target = MakeTarget({0.0f, 1.0f, 6.0f});
    ShootFor(weapon, pool, 0.02, {0.0f, 1.0f, 6.0f});
    FramesFor(1.0);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(InFlight(pool), 0) << "it came back from the hit all the same";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WeaponTest, ThePoolIsEmptyBeforeFreePlayAndFullOfSleepingCopiesAfter) {
    BulletPooler& pool = MakeBulletPool(6);
    Frames(2);
    EXPECT_EQ(pool.pooler.size(), 0u);
    // Before free play the pool returns null; it does not make a bullet on demand.
    EXPECT_EQ(pool.GetNew(), nullptr);
    Ask(GameState::FreePlay);
    ASSERT_EQ(pool.pooler.size(), 6u);
    EXPECT_EQ(pool.pooler.freeCount(), 6u);
    ASSERT_EQ(pool.gameObject().children().size(), 6u);
    for (auto& copy : pool.gameObject().children()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_NE(copy->GetComponent<Bullet>(), nullptr);
    }
}

TEST_F(WeaponTest, AWeaponDataFileThatCannotWorkIsReportedAtEachField) {
    engine::AssetDatabase fixtures(SNAPJAW_FIXTURES);
    std::string error;
    // The asset still loads: bad fields are logged but do not make the load fail, so the log is
    // what has to be checked.
    ASSERT_NE(fixtures.LoadAsset("islands/bad_weapon.json", error), nullptr) << error;
    const std::vector<std::string> errors = Errors();
    for (const char* place : {"/guntype", "/dataSheet/fireRate", "/dataSheet/damage", "/dataSheet/megSize"}) {
        bool found = false;
        // File and field must stand in the same line. The colon after the field's path keeps a
        // longer path from matching.
        for (const std::string& line : errors)
            found = found || (line.find("islands/bad_weapon.json") != std::string::npos &&
                              line.find(std::string(place) + ":") != std::string::npos);
        EXPECT_TRUE(found) << place;
    }
    // Four lines for four fields, so no field is reported twice and nothing else is logged.
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(WeaponTest, TheShippedWeaponsLoadCleanOneGunEach) {
    const std::pair<const char*, GunType> shipped[] = {
        {"data/weapons/pistol.json", GunType::Pistol},
        {"data/weapons/akm.json", GunType::AKM},
        {"data/weapons/m4.json", GunType::M4},
    };
    for (const auto& [path, gun] : shipped) {
        SCOPED_TRACE(path);
        auto* data = engine::Resources::Load<WeaponData>(path);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->guntype, gun);
    }
    // A loaded asset alone proves little, since a file with bad fields loads as well; it is the
    // empty error list that shows the fields were accepted.
    EXPECT_TRUE(Errors().empty());
}

class AssaultRifleTest : public IslandsTest {
protected:
    AssaultRifleTest() {
        auto source = std::make_unique<uitest::Finger>();
        // The host's input takes ownership of the source, so the plain pointer is saved before the
        // move and the tests move the finger through it.
        finger = source.get();
        host.input().AddSource(std::move(source));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        // Camera, muzzle and target all lie on the line x 0, y 1, so a touch at the centre of the
        // screen points at the target.
        eye->transform().SetPosition({0.0f, 1.0f, -6.0f});
        eye->AddComponent<engine::Camera>();
        engine::GameObject* holder = engine::GameObject::Create("Rifle");
        holder->transform().SetPosition({0.0f, 1.0f, -5.0f});
        engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", &holder->transform());
        muzzle->transform().SetLocalPosition({0.0f, 0.0f, 0.6f});
        rifle = holder->AddComponent<Quorvel::WeaponSystem::AssaultRifle>();
        rifle->bullet = MakeBulletTemplate().GetComponent<Bullet>();
        rifle->muzzlePoint = muzzle;
        rifle->magSize = 5;
        rifle->fireRate = 0.1f;
    }
    void Hold(double seconds) {
        finger->Down(kScreenCentre);
        FramesFor(seconds);
        finger->Up(kScreenCentre);
        // One more frame lets the release take effect before the test goes on.
        Frames(1);
    }

    // Half of 1080 x 1920.
    static constexpr engine::Vector2 kScreenCentre{540.0f, 960.0f};
    uitest::Finger* finger = nullptr;
    Quorvel::WeaponSystem::AssaultRifle* rifle = nullptr;
};

TEST_F(AssaultRifleTest, FiresAtWhatThePointerShowsUntilTheMagazineIsEmptyAndRReloads) {
    DamageTarget& target = MakeTarget({0.0f, 1.0f, 6.0f});
    Frames(1);
    // At 0.1 s a shot, a second of holding would allow more than the five bullets there are, so it
    // is the magazine that ends the firing.
    Hold(1.0);
    // Gives the last bullets time to land: 9.4 units from the muzzle to the box's near face take
    // about half a second.
    FramesFor(1.0);
    EXPECT_FLOAT_EQ(rifle->currentAmo, 0.0f);
    EXPECT_EQ(target.hits.size(), 5u) << "one per bullet of the magazine";
    EXPECT_EQ(rifle->pooler.freeCount(), 5u) << "every bullet came back";

    finger->Key(engine::KeyCode::R);
    Frames(1);
    // The reload is complete after a single frame, without a wait.
    EXPECT_FLOAT_EQ(rifle->currentAmo, 5.0f);
    Hold(0.15);
    FramesFor(1.0);
    // Holding for 0.15 s fits a shot at once and one after 0.1 s, so two more hits join the first
    // five.
    EXPECT_EQ(target.hits.size(), 7u);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace islandstest
