/*
 * Runs short scripts of damage, heal and death calls against a new health model and compares the
 * exact sequence of announcements, the health left and the alive flag. The shared recorder writes
 * the state and hub lines, while the test subscribes to the model's own events and appends them to
 * the same list, so the order across both kinds is checked. Each table row becomes a test of its
 * own.
 */
#include "player/health/health_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/player/health/croc_harness.h"

namespace croctest {
namespace {

using KESTRAVO::HealthSystem::HealthSystem;
using Lines = std::vector<std::string>;

struct Op {
    char kind;  // 'd' damage, 'h' heal, 'x' Death()
    float amount = 0.0f;
};

struct HealthCase {
    const char* name;
    int health;
    std::vector<Op> ops;
    Lines heard;  // hub and state lines, then the model's own events
    float healthLeft;
    bool alive;
};

// A killing hit announces state and death before the bar and the hit. The ratio is not held at
// zero: (100 - 120) / 100 sends -0.2. Healing is capped: 70 + 50 stops at 100 and sends 1. With a
// total of 0 the ratio is sent as 0. OnDeath is expected for a direct Death() call, not for a
// killing hit, and once even when Death() is called twice.
const std::vector<HealthCase> kCases = {
    {"SecondHitKillsStateDeathBarHit",
     100,
     {{'d', 40}, {'d', 60}},
     {"onHealthUpdate 0.6", "onTakeDamage 40", "OnTakeDamage 40 at (1,2,3)", "state Complete", "onPlayerDeath",
      "onHealthUpdate 0", "onTakeDamage 60", "OnTakeDamage 60 at (1,2,3)"},
     0.0f,
     false},
    {"OverkillSendsNegativeRatio",
     100,
     {{'d', 120}},
     {"state Complete", "onPlayerDeath", "onHealthUpdate -0.2", "onTakeDamage 120", "OnTakeDamage 120 at (1,2,3)"},
     -20.0f,
     false},
    {"HealStopsAtTotal",
     100,
     {{'d', 30}, {'h', 50}},
     {"onHealthUpdate 0.7", "onTakeDamage 30", "OnTakeDamage 30 at (1,2,3)", "onHealthUpdate 1"},
     100.0f,
     true},
    {"ThreeHitsOfFiveLeave85",
     100,
     {{'d', 5}, {'d', 5}, {'d', 5}},
     {"onHealthUpdate 0.95", "onTakeDamage 5", "OnTakeDamage 5 at (1,2,3)", "onHealthUpdate 0.9", "onTakeDamage 5",
      "OnTakeDamage 5 at (1,2,3)", "onHealthUpdate 0.85", "onTakeDamage 5", "OnTakeDamage 5 at (1,2,3)"},
     85.0f,
     true},
    {"DeadIgnoresHitsAndHeals",
     50,
     {{'d', 50}, {'d', 10}, {'h', 20}},
     {"state Complete", "onPlayerDeath", "onHealthUpdate 0", "onTakeDamage 50", "OnTakeDamage 50 at (1,2,3)"},
     0.0f,
     false},
    {"DeathRaisesOnlyOwnEventOnce",
     100,
     {{'x'}, {'x'}, {'d', 10}, {'h', 10}},
     {"OnDeath"},
     0.0f,
     false},
    {"NoTotalHealthSendsZeroRatio",
     0,
     {{'d', 5}},
     {"state Complete", "onPlayerDeath", "onHealthUpdate 0", "onTakeDamage 5", "OnTakeDamage 5 at (1,2,3)"},
     -5.0f,
     false},
};

// gtest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthSystemTest : public CrocTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthSystemTest, DamageHealAndDeath) {
    const HealthCase& c = GetParam();
    RequestState(GameState::FreePlay);
    // Drops the line for entering free play, which the rows do not list.
    Heard().clear();
    HealthSystem model(c.health);
    EXPECT_FLOAT_EQ(model.totalHealth(), static_cast<float>(c.health));
    model.OnTakeDamage().Subscribe([](float amount, engine::Vector3 at) {
        char text[128];
        std::snprintf(text, sizeof text, "OnTakeDamage %g at (%g,%g,%g)", static_cast<double>(amount),
                      static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
        Heard().push_back(text);
    });
    model.OnDeath().Subscribe([] { Heard().push_back("OnDeath"); });
    for (const Op& op : c.ops) {
        if (op.kind == 'd') model.TakeDamage(static_cast<int>(op.amount), {1, 2, 3});
        if (op.kind == 'h') model.HealDamage(op.amount);
        if (op.kind == 'x') model.Death();
    }
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_FLOAT_EQ(model.currentHealth(), c.healthLeft);
    EXPECT_EQ(model.isAlive(), c.alive);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HealthSystemTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HealthCase>& info) { return info.param.name; });

}  // namespace
}  // namespace croctest
