// Gates: what passing one does to the crocodile, its collapse, that it
// applies once, and the data that cannot work.
#include "track/gates/gate_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "track/gates/addition_gate.h"
#include "track/gates/subtraction_gate.h"
#include "tests/track/runway_harness.h"

namespace tracktest {
namespace {

using engine::Vector3;

// Fixture for tests that need a gate on the runway. Except in the knock-back test, the crocodile
// never runs to the gate: a test calls the gate's OnTriggerEnter itself, so a pass happens at a
// chosen moment with known collider, level and parts.
class GateTest : public RunwayTest {
protected:
    /// A shipped gate in the crocodile's way (z = 20), with its flags and factor.
    GateBase& PlaceGate(const char* prefab, int factor, bool addition, bool subtraction, float x = 0.0f) {
        // The setup callback writes the flags and the factor, so both are set by the time Place
        // returns and a test reads the number and the visuals.
        engine::GameObject& object = Place(prefab, Vector3(x, 0.0f, 20.0f), [&](engine::GameObject& gate) {
            auto* component = gate.GetComponent<GateBase>();
            component->levelFactor = factor;
            component->Addition = addition;
            component->Subtraction = subtraction;
        });
        return *object.GetComponent<GateBase>();
    }
};

// One pass through a gate. The level is given as absolute values before and after, while segments
// and health are given as changes across the pass.
struct PassCase {
    const char* name;
    const char* prefab;
    bool addition;
    bool subtraction;
    int factor;
    int level;     // before the pass
    int segments;  // added (or, negative, removed) before the pass, to the 4 parts of the crocodile
    int levelAfter;
    // A change, not a count: the test compares it with the parts after the pass minus the parts
    // before. Removing three of six parts is -3.
    int segmentsAfter;
    int healthChange;
    std::vector<std::string> sounds;
    std::vector<std::string> pulses;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name;
// without it a failure would show the struct as raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class GatePassTest : public GateTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(GatePassTest, ChangesLevelSegmentsAndHealthByTheFactorThenCollapses) {
    const PassCase& c = GetParam();
    GateBase& gate = PlaceGate(c.prefab, c.factor, c.addition, c.subtraction);
    // At most one of the two loops runs: 2 adds two parts to the four, -2 takes two away, and 0
    // skips both.
    for (int i = 0; i < c.segments; ++i) Body().AddPartWithNoSounds();
    for (int i = 0; i > c.segments; --i) Body().RemoveSkinPart();
    SetLevel(c.level);
    Frames(1);
    // The baselines are read after the setup, so parts, health and sounds that the setup itself
    // changed do not count towards the pass.
    const int health = Controller().Maxhealth;
    const int parts = Segments();
    const std::size_t soundsBefore = OneShots().size();

    // No frame runs between this call and the pulse check, so level, parts, health, sounds and
    // pulses must all change within the call itself.
    gate.OnTriggerEnter(MainCollider());
    EXPECT_EQ(Counter().counter, c.levelAfter);
    EXPECT_EQ(Segments() - parts, c.segmentsAfter);
    EXPECT_EQ(Controller().Maxhealth - health, c.healthChange);
    std::vector<std::string> sounds = OneShots();
    // Drops the sounds from before the pass, such as those of placing things, and leaves only what
    // the gate played, in order.
    sounds.erase(sounds.begin(), sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore));
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(Pulses(), c.pulses);

    // The look collapses: sign, sparkles and number go at once, the panel flattens over 0.3 s.
    EXPECT_TRUE(gate.isCollapsed);
    // The list holds addresses of the gate's own members, hence the double dereference. All four
    // must be off whichever flag was set, even when neither was.
    for (const auto* part : {&gate.plusSign, &gate.minusSign, &gate.BlueParticle, &gate.Redparticle})
        EXPECT_FALSE((*part)->activeSelf()) << (*part)->name();
    EXPECT_FALSE(gate.numberText->gameObject().activeSelf());
    // Slightly longer than the 0.3 s flattening, so the last step is done before the heights are
    // compared with zero.
    FramesFor(0.32);
    EXPECT_NEAR(gate.additionGateVisual->transform().localScale().y, 0.0f, 1e-5f);
    EXPECT_NEAR(gate.subtrationGateVisual->transform().localScale().y, 0.0f, 1e-5f);
}

// The sounds of a gate that adds two segments: one join for each segment, then the gate's own
// sound. The order counts, since the lists are compared whole.
const std::vector<std::string> kPlusSounds = {"part_join 0.5", "part_join 0.5", "gate_right 1"};

// AddTenAtThree goes from level 3 to 13 with two segments and 20 health; twenty gives the same two
// segments, as the effect is looked up and not proportional. SubtractFive starts at 4 - 2 = 2
// parts, so no segment can go, yet the level falls from 8 to 3 and health by 10. SubtractThirty
// starts at 4 + 2 = 6 parts and ends at 3. The lambda turns each name into part of the test's
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatePassTest,
    ::testing::Values(
        PassCase{"AddTenAtThree", "prefabs/track/addition_gate.json", true, false, 10, 3, 0, 13, 2, 20, kPlusSounds, {"peek"}},
        PassCase{"TwentyAddsTwoSegmentsLikeTen", "prefabs/track/addition_gate.json", true, false, 20, 1, 0, 21, 2, 20,
                 kPlusSounds, {"peek"}},
        PassCase{"FiftyAddsFive", "prefabs/track/addition_gate.json", true, false, 50, 1, 0, 51, 5, 50,
                 {"part_join 0.5", "part_join 0.5", "part_join 0.5", "part_join 0.5", "part_join 0.5", "gate_right 1"},
                 {"peek"}},
        PassCase{"SevenChangesOnlyTheLevel", "prefabs/track/addition_gate.json", true, false, 7, 2, 0, 9, 0, 0,
                 {"gate_right 1"}, {"peek"}},
        PassCase{"SubtractFiveWithTheBasePartsOnlyRemovesNoSegment", "prefabs/track/subtraction_gate.json", false, true,
                 5, 8, -2, 3, 0, -10, {"gate_wrong 1"}, {"nope"}},
        PassCase{"SubtractThirtyRemovesThree", "prefabs/track/subtraction_gate.json", false, true, 30, 40, 2, 10, -3,
                 -30, {"gate_wrong 1"}, {"nope"}},
        PassCase{"TheFlagNotTheClassDecides", "prefabs/track/subtraction_gate.json", true, false, 5, 2, 0, 7, 1, 10,
                 {"part_join 0.5", "gate_right 1"}, {"peek"}},
        PassCase{"NeitherFlagCollapsesWithoutEffect", "prefabs/track/addition_gate.json", false, false, 10, 3, 0, 3, 0,
                 0, {}, {}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST_F(GateTest, ShowsItsFactorAndTheLookOfItsFlag) {
    struct Case {
        const char* prefab;
        bool addition;
        int factor;
    };
    for (const Case& c : {Case{"prefabs/track/addition_gate.json", true, 40},
                          Case{"prefabs/track/subtraction_gate.json", false, 5}}) {
        SCOPED_TRACE(c.prefab);
        GateBase& gate = PlaceGate(c.prefab, c.factor, c.addition, !c.addition);
        EXPECT_EQ(gate.numberText->text(), std::to_string(c.factor));
        EXPECT_EQ(gate.additionGateVisual->activeSelf(), c.addition);
        // The signs are checked through the hierarchy, so a sign also counts as hidden when only
        // its parent is off.
        EXPECT_EQ(gate.plusSign->activeInHierarchy(), c.addition);
        EXPECT_EQ(gate.BlueParticle->activeSelf(), c.addition);
        EXPECT_EQ(gate.subtrationGateVisual->activeSelf(), !c.addition);
        EXPECT_EQ(gate.minusSign->activeInHierarchy(), !c.addition);
        EXPECT_EQ(gate.Redparticle->activeSelf(), !c.addition);
    }
}

TEST_F(GateTest, OtherCollidersAndASecondPassDoNothing) {
    GateBase& gate = PlaceGate("prefabs/track/addition_gate.json", 5, true, false);
    SetLevel(2);
    // The jaw belongs to the crocodile too, so the gate has to tell colliders apart and not merely
    // ask whose object entered.
    engine::Collider* jaw = Crocodile().transform().Find("JawTrigger")->gameObject().GetComponent<engine::Collider>();
    gate.OnTriggerEnter(*jaw);
    EXPECT_EQ(Counter().counter, 2) << "the jaw trigger is not the crocodile's body";
    EXPECT_FALSE(gate.isCollapsed);
    gate.OnTriggerEnter(MainCollider());
    // The level goes from 2 to 7 on the first pass; a second effect would make it 12.
    gate.OnTriggerEnter(MainCollider());
    EXPECT_EQ(Counter().counter, 7) << "a collapsed gate never applies again";
}

// A thumper just past a gate knocks the crocodile back through it; it runs
// through the collapsed gate a second time, which leaves it alone.
TEST_F(GateTest, AKnockBackThroughACollapsedGateDoesNotApplyItAgain) {
    PlaceGate("prefabs/track/addition_gate.json", 5, true, false);
    Place("prefabs/track/thumper.json", Vector3(0.0f, 0.0f, 24.0f));
    SetLevel(2);
    Run();
    FramesFor(5.0);
    // Guards the checks below: beyond z 27 the crocodile has passed both the gate at 20 and the
    // thumper at 24, so the second crossing is behind it.
    ASSERT_GT(Position().z, 27.0f) << "past the thumper, soft after its hit";
    std::vector<std::string> levels;
    for (const std::string& line : StatesAndHubEvents())
        if (line.rfind("onPlayerLevelUpdate", 0) == 0) levels.push_back(line);
    // 2 + 5 = 7 at the gate, then 7 - 1 = 6 at the thumper. A gate that applied again would add a
    // third notice, with 11.
    EXPECT_EQ(levels, (std::vector<std::string>{"onPlayerLevelUpdate [7]", "onPlayerLevelUpdate [6]"}));
    EXPECT_EQ(Counter().counter, 6);
}

// Such data is reported when its file is read (data_check_test.cpp); played anyway, the gate
// collapses and changes nothing.
TEST_F(GateTest, AGateWhoseDataCannotWorkLeavesTheCrocodileAlone) {
    struct Case {
        int factor;
        bool addition;
        bool subtraction;
    };
    // A negative factor, a zero factor, and both flags at once. The level is set back to 3 for
    // each, so one case cannot hide another's change.
    for (const Case& c : {Case{-5, false, true}, Case{0, true, false}, Case{10, true, true}}) {
        SCOPED_TRACE(c.factor);
        GateBase& gate = PlaceGate("prefabs/track/subtraction_gate.json", c.factor, c.addition, c.subtraction);
        SetLevel(3);
        gate.OnTriggerEnter(MainCollider());
        EXPECT_EQ(Counter().counter, 3);
        EXPECT_TRUE(gate.isCollapsed);
    }
}

// Checks the lookup without a gate. In each row health is ten times the segments, and factors such
// as 1 and 15 that have no entry of their own give nothing.
TEST(GateEffect, FollowsTheTableOfFactors) {
    const std::vector<std::pair<int, GateEffect>> table = {{5, {1, 10}},  {10, {2, 20}}, {20, {2, 20}}, {30, {3, 30}},
                                                           {40, {4, 40}}, {50, {5, 50}}, {1, {0, 0}},   {15, {0, 0}}};
    for (const auto& [factor, effect] : table) {
        EXPECT_EQ(GateEffectOf(factor).segments, effect.segments) << factor;
        EXPECT_EQ(GateEffectOf(factor).health, effect.health) << factor;
    }
}

}  // namespace
}  // namespace tracktest
