/*
 * Checks how a level change travels from the body or the shop to the counter, and what is heard on
 * the way. The level cases call UpdateLevelCounter directly and compare the level, the particles
 * and the ordered lines in Heard(), a list that ChannelEar shares with the harness. The upgrade
 * cases store a level before the shop exists, because the shop announces it on its first frame,
 * which Build runs. The last test goes on to buy one more level. Heard() is cleared after setup
 * where only the change itself counts.
 */
#include "player/segments/pick_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "economy/coins/coins_manager.h"
#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cloner.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/store/stored_settings.h"
#include "tests/player/segments/body_harness.h"

namespace croctest {
namespace {

using Lines = std::vector<std::string>;
using Quorvel::EventSystem::DataContainer;
using Quorvel::EventSystem::DataEvent;

/// Hears the counter's channel: "gameEvent <hitCount>".
class ChannelEar : public Quorvel::EventSystem::IGameEventListener<DataContainer> {
public:
    // Goes into the same list as the other events, so a case can check that the channel is raised
    // after onPlayerLevelUpdate.
    void OnEventRaised(DataContainer item) override { Heard().push_back("gameEvent " + std::to_string(item.hitCount)); }
};

// One change and all it should cause. The level stays between 0 and the largest int32: 3 with a
// change of -5 gives 0, not -2. A change of zero counts with the drops, so it plays the remove
// particles.
struct LevelCase {
    const char* name;
    int start;
    int change;  // UpdateLevelCounter(change)
    int level;
    bool joinPlays;
    bool removePlays;
    Lines heard;
    GameState state = GameState::Gameplay;  // when the change comes
};

// Reaching zero asks for Fail only in Gameplay or FreePlay, and the state and death lines then
// come before the level is announced.
const std::vector<LevelCase> kLevelCases = {
    {"DropBelowZeroFailsThenAnnouncesZero", 3, -5, 0, false, true,
     {"state Fail", "onPlayerDeath", "onPlayerLevelUpdate 0", "gameEvent 0"}},
    {"ZeroChangeAnnouncesTheLevelUnchanged", 3, 0, 3, false, true, {"onPlayerLevelUpdate 3", "gameEvent 3"}},
    {"ZeroChangeAtZeroFailsAgain", 0, 0, 0, false, true,
     {"state Fail", "onPlayerDeath", "onPlayerLevelUpdate 0", "gameEvent 0"}},
    {"DropToExactlyZeroFails", 1, -1, 0, false, true,
     {"state Fail", "onPlayerDeath", "onPlayerLevelUpdate 0", "gameEvent 0"}},
    {"DropThatStaysAbove", 4, -1, 3, false, true, {"onPlayerLevelUpdate 3", "gameEvent 3"}},
    {"RiseWithJoinParticles", 1, 4, 5, true, false, {"onPlayerLevelUpdate 5", "gameEvent 5"}},
    {"FreePlayDropFails", 2, -2, 0, false, true,
     {"state Fail", "onPlayerDeath", "onPlayerLevelUpdate 0", "gameEvent 0"}, GameState::FreePlay},
    // A level ends once: after its end a drop to zero only shows the level.
    {"DropAfterCompleteAsksForNothing", 1, -1, 0, false, true, {"onPlayerLevelUpdate 0", "gameEvent 0"},
     GameState::Complete},
    {"DropAfterFailAsksForNothing", 0, -1, 0, false, true, {"onPlayerLevelUpdate 0", "gameEvent 0"}, GameState::Fail},
    {"DropOnTheHomeScreenAsksForNothing", 1, -1, 0, false, true, {"onPlayerLevelUpdate 0", "gameEvent 0"},
     GameState::Home},
    {"RisePastTheLargestLevelStaysAtIt", 2, std::numeric_limits<std::int32_t>::max(),
     std::numeric_limits<std::int32_t>::max(), true, false, {"onPlayerLevelUpdate 2147483647", "gameEvent 2147483647"}},
};

// GoogleTest finds this by argument type and prints the case's name in failure messages.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelCounterTest : public BodyTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelCounterTest, UpdateLevelCounter) {
    const LevelCase& c = GetParam();
    auto* channel = static_cast<DataEvent*>(engine.assets().Add("data/level_channel", std::make_unique<DataEvent>()));
    ChannelEar ear;
    channel->RegisterListener(&ear);
    Build({.counter = c.start});
    counter->gameEvent = channel;
    // Both systems are stopped first, so isPlaying() afterwards tells which one the change
    // started. They hang under the crocodile, which exists only after Build.
    auto particles = [&](const char* name) {
        auto* system = engine::GameObject::Create(name, &crocodile->transform())->AddComponent<engine::ParticleSystem>();
        system->Stop();  // it played on creation
        return system;
    };
    body->joinParticles = particles("Join");
    body->removeParticles = particles("Remove");
    // Raised after Build, whose first frame announces Home and would replace the case's state. The
    // clear that follows drops the lines from setup.
    GameController::changeGameState.Raise(c.state);
    Heard().clear();

    body->UpdateLevelCounter(c.change);
    EXPECT_EQ(counter->counter, c.level);
    EXPECT_EQ(counter->dataContainer.hitCount, c.level);
    EXPECT_EQ(body->joinParticles->isPlaying(), c.joinPlays);
    EXPECT_EQ(body->removeParticles->isPlaying(), c.removePlays);
    EXPECT_EQ(Heard(), c.heard);
    // The ear is a local while the channel stays in the engine's assets, so it must leave the
    // channel before it goes out of scope.
    channel->UnregisterListener(&ear);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelCounterTest, ::testing::ValuesIn(kLevelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// Only the body's reference is dropped; the counter component stays on the crocodile. Its level
// remains 1, so the body neither looks it up again nor fails the level on the -3.
TEST_F(BodyTest, WithoutCounterOrParticlesTheLevelChangeGoesNowhere) {
    Build();
    body->pickCounter.Reset();
    Heard().clear();
    body->UpdateLevelCounter(-3);
    body->UpdateLevelCounter(2);
    EXPECT_EQ(Heard(), Lines{});
    EXPECT_EQ(counter->counter, 1);
}

// The shop announces the stored level on its first frame.
struct UpgradeCase {
    // The counter starts at 1 and rises by the stored level, while segments are added only for
    // levels above two. Stored 5 gives level 1 + 5 = 6 and three segments, so five parts with head
    // and tail; stored 2 gives level 3 and no segment.
    int stored;
    int parts;  // head, tail and the segments added
    int level;
};

void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << "stored level " << c.stored; }

class UpgradeAtLoadTest : public BodyTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeAtLoadTest, StoredLevelRaisesTheCounterAndAddsSegmentsFromThree) {
    const UpgradeCase& c = GetParam();
    // The settings have to be in place before Build runs the shop's first frame.
    engine::StoredSettings::SetInt("initialupdate", 1);
    engine::StoredSettings::SetInt("currentplayerlevel", c.stored);
    engine::LogCapture shopReport;  // the shop has no widgets here, and says so
    engine::GameObject::Create("Shop")->AddComponent<UpgradeManager>();
    Build();  // its frame is the shop's first
    EXPECT_EQ(static_cast<int>(body->skinParts.size()), c.parts);
    EXPECT_EQ(counter->counter, c.level);
    // Home on the first frame (the game controller starts first), then the
    // shop's announcement: the body hears it first, the counter second.
    Lines expected = {"state Home"};
    // Starts at 2 because the head and the tail were placed, not added: five parts give three
    // lines.
    for (int i = 2; i < c.parts; ++i) expected.push_back("onPartAdded");
    expected.push_back("onPlayerLevelUpdate " + std::to_string(c.level));
    EXPECT_EQ(Heard(), expected);
    ExpectJoined();
    // Two bones for each part but the tail, and three for the tail: five parts give 2 * 4 + 3 =
    // 11.
    EXPECT_EQ(springs->chains().at(0).bones.size(), static_cast<std::size_t>(2 * (c.parts - 1) + 3));
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradeAtLoadTest,
                         ::testing::Values(UpgradeCase{1, 2, 2}, UpgradeCase{2, 2, 3}, UpgradeCase{5, 5, 6}),
                         [](const ::testing::TestParamInfo<UpgradeCase>& info) {
                             // Test names allow no spaces, so the text from PrintTo can't serve
                             // here.
                             return "Stored" + std::to_string(info.param.stored);
                         });

// Joins at load are silent; a level bought joins with the sound.
TEST_F(BodyTest, ABoughtLevelAddsOneSegmentWithItsSoundAndOneLevel) {
    engine::RecordingAudioBackend& played = *host.recordedSound();
    std::string error;
    engine::GameObject* sounds = engine.assets().LoadTemplate("prefabs/sound_manager", error);
    ASSERT_TRUE(sounds) << error;
    engine::Instantiate(*sounds);

    engine::StoredSettings::SetInt("initialupdate", 1);
    engine::StoredSettings::SetInt("currentplayerlevel", 3);
    // The 100 coins cover the price of 10, so the purchase below goes through.
    engine::StoredSettings::SetInt("levelpricce", 10);
    engine::StoredSettings::SetInt("savedcoins", 100);
    engine::StoredSettings::SetInt("InitialCash", 1);
    engine::GameObject* shopObject = engine::GameObject::Create("Shop");
    shopObject->AddComponent<CoinsManager>();
    auto* shop = shopObject->AddComponent<UpgradeManager>();
    engine::LogCapture shopReport;
    Build();
    EXPECT_EQ(body->skinParts.size(), 3u);
    // Reads every call recorded since the test began, and nothing clears them in between. The last
    // check therefore proves a single join sound over load and purchase together. std::to_string
    // writes six decimals, hence 0.500000.
    auto joinSounds = [&] {
        Lines heard;
        for (const auto& call : played.calls)
            if (call.op == engine::RecordingAudioBackend::Call::Op::Start && call.clip == "part_join")
                heard.push_back(call.clip + " " + std::to_string(call.volume));
        return heard;
    };
    EXPECT_EQ(joinSounds(), Lines{});

    Heard().clear();
    shop->UpdateLevel();
    Step();
    EXPECT_EQ(body->skinParts.size(), 4u);
    // Loading took the counter from 1 to 4 with the stored level 3, and the purchase adds one.
    EXPECT_EQ(counter->counter, 5);
    EXPECT_EQ(Heard(), (Lines{"onPartAdded", "onPlayerLevelUpdate 5"}));
    EXPECT_EQ(joinSounds(), Lines{"part_join 0.500000"});
}

}  // namespace
}  // namespace croctest
