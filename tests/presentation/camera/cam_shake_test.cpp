/*
 * Raises the camera shake channel and watches the holder's local position while CamShake moves it.
 * A shake has to stay within its intensity, leave z alone and put the holder back at its rest
 * position, even when shakes overlap or the component is disabled halfway. The last test goes one
 * link further back: ShakeOnHit listens to level changes and damage and raises the same channel,
 * which CamShake then hears.
 */
#include "presentation/camera/cam_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "presentation/camera/shake_on_hit.h"
#include "tests/presentation/scene_harness.h"
#include "utilities/event_channels/data_event.h"

namespace presentationtest {
namespace {

using engine::Vector3;
using Quorvel::EventSystem::DataContainer;
using Quorvel::EventSystem::DataEvent;

// The holder sits at the rig's origin in x and y, 0.5 along z.
const char* const kRig = R"(
    { "name": "Rig", "position": [3, 4, 5], "children": [
        { "name": "Holder", "position": [0, 0, 0.5], "components": [
            { "type": "CamShake", "dataEvent": { "asset": "data/channels/camera_shake.json" } } ] } ] })";

class CamShakeTest : public SceneTest {
protected:
    static DataEvent& Channel() {
        std::string error;
        // Loading by the path named in the rig gives the channel that CamShake listens to, so a
        // Raise from the test reaches the component.
        auto* channel = dynamic_cast<DataEvent*>(
            engine::Engine::Current()->assets().Load("data/channels/camera_shake.json", error));
        EXPECT_NE(channel, nullptr) << error;
        return *channel;
    }
    static engine::Transform& Holder() { return At("Rig/Holder").transform(); }
    static CamShake& Shake() { return Get<CamShake>("Rig/Holder"); }
};

TEST_F(CamShakeTest, AShakeStaysWithinItsIntensityAroundTheParentsOriginAndEndsWhereItStarted) {
    Open(kRig);
    Step();
    Channel().Raise(DataContainer{});
    int frames = 0;
    bool moved = false;
    // The limit of 30 frames keeps a shake that does not end from hanging the test.
    while (Shake().isShaking() && frames < 30) {
        const Vector3 local = Holder().localPosition();
        EXPECT_LE(std::fabs(local.x), 0.4f);
        EXPECT_LE(std::fabs(local.y), 0.4f);
        EXPECT_EQ(local.z, 0.5f);
        // One frame away from the origin is enough, as a single offset may happen to be zero.
        moved = moved || local.x != 0.0f || local.y != 0.0f;
        Step();
        ++frames;
    }
    EXPECT_TRUE(moved);
    // Four frames make 0.133 s, short of the duration; the fifth passes it.
    EXPECT_EQ(frames, 5);  // 0.15 s at 30 frames a second
    EXPECT_EQ(Holder().localPosition(), Vector3(0, 0, 0.5f));
}

// Each shake taking the shaken place as its rest would leave the camera off.
TEST_F(CamShakeTest, OverlappingShakesEndAtTheRestPositionOfTheFirst) {
    Open(kRig);
    Step();
    Channel().Raise(DataContainer{});
    Step(2);
    // The second shake must begin while the holder is off its rest position, or the test would
    // prove nothing about overlapping.
    ASSERT_NE(Holder().localPosition(), Vector3(0, 0, 0.5f));
    Channel().Raise(DataContainer{});
    Step();
    Channel().Raise(DataContainer{});
    Step(10);
    EXPECT_FALSE(Shake().isShaking());
    EXPECT_EQ(Holder().localPosition(), Vector3(0, 0, 0.5f));
}

TEST_F(CamShakeTest, DisablingItMidShakePutsTheHolderBackAndItHearsNothingWhileDisabled) {
    Open(kRig);
    Step();
    Channel().Raise(DataContainer{});
    Step();
    Shake().SetEnabled(false);
    // Checked without a Step in between: disabling must restore the position itself, since a
    // disabled component gets no further update to do it.
    EXPECT_EQ(Holder().localPosition(), Vector3(0, 0, 0.5f));
    Channel().Raise(DataContainer{});
    Step();
    EXPECT_FALSE(Shake().isShaking());
    EXPECT_EQ(Holder().localPosition(), Vector3(0, 0, 0.5f));
}

TEST_F(CamShakeTest, WithoutAChannelItReportsOnEnableAndDisable) {
    // The capture starts before the scene opens because the first of the two errors comes from
    // enabling the component; the second comes from disabling it.
    engine::LogCapture log;
    Open(R"({ "name": "Holder", "components": [ { "type": "CamShake" } ] })");
    Get<CamShake>("Holder").SetEnabled(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(EventSubscriber::kNotAssigned));
}

// The crocodile's level channel: a drop shakes, a rise does not; free-play damage shakes.
TEST_F(CamShakeTest, ShakeOnHitRaisesTheShakeWhenTheLevelDropsOrTheCrocodileTakesDamage) {
    std::string rig = kRig;
    // The added text starts with a comma because it continues the rig's list of objects.
    Open(rig + R"(,
    { "name": "Hits", "components": [ { "type": "ShakeOnHit", "dataEvent": { "asset": "data/channels/player_level.json" },
        "shakeChannel": { "asset": "data/channels/camera_shake.json" } } ] })");
    Step();
    std::string error;
    auto* level = dynamic_cast<DataEvent*>(engine.assets().Load("data/channels/player_level.json", error));
    ASSERT_NE(level, nullptr) << error;
    struct Beat {
        const char* what;
        int level;  // -1: damage instead
        bool shakes;
    };
    // The order matters, as each level is compared with the one before it. The first 4 has nothing
    // to compare with, 5 is a rise, 4 is a drop, the second 4 is no change and 3 is a drop again.
    const Beat beats[] = {
        {"first level heard", 4, false}, {"eaten", 5, false}, {"fence", 4, true},
        {"same level again", 4, false},  {"saw", 3, true},    {"bullet", -1, true},
    };
    for (const Beat& beat : beats) {
        SCOPED_TRACE(beat.what);
        if (beat.level >= 0) {
            DataContainer announced;
            announced.hitCount = beat.level;
            level->Raise(announced);
        } else {
            Hub().SendDamage(5);
        }
        // Read before any frame runs, so the shake has to start within the Raise or the damage
        // call.
        EXPECT_EQ(Shake().isShaking(), beat.shakes);
        // Ten frames, 0.33 s, let a shake run out, so the next beat sees only its own.
        Step(10);
    }
}

}  // namespace
}  // namespace presentationtest
