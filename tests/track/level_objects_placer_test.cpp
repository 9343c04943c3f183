// The level placer: the finish notice, then the listed copies at their
// markers or at a random sideways offset.
#include "track/placement/level_objects_placer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "tests/track/runway_harness.h"

namespace tracktest {
namespace {

using engine::GameObject;
using engine::Vector3;
using Entry = LevelObjectsPlacer::SpawnData;

/// An entry placing `what` at `where`, offset sideways by a draw in [minX, maxX] when `offset`.
Entry At(GameObject* what, GameObject* where, bool offset = false, float minX = 0.0f, float maxX = 0.0f) {
    // The fields are filled by position, so the order must match SpawnData. The range is relative
    // to the marker: a marker at x 1 with -2 to 2 allows x from -1 to 3.
    return Entry{what, where, offset, {minX, maxX}};
}

// Fixture that builds a level out of sight, lets the test fill the placer, and only then wakes it,
// because the placer does its work on waking.
class PlacerTest : public RunwayTest {
protected:
    PlacerTest() {
        std::string error;
        fence = engine.assets().LoadTemplate("prefabs/track/fence.json", error);
        saw = engine.assets().LoadTemplate("prefabs/track/saw.json", error);
    }

    /// An unborn level "Level" with markers A (x 1, z 20), B (x -1, z 40) and
    /// Finish (z 90), containers Small and Large, and a placer that `setUp`
    /// fills; it wakes when `Wake` adopts it.
    struct Level {
        // Must stay the first member: members are initialised in declaration order, and the ones
        // below call Child or AddComponent on this root. The root owns the children, and the raw
        // pointers only refer to them.
        std::unique_ptr<GameObject> root = std::make_unique<GameObject>("Level");
        GameObject* a = Child("A", Vector3(1.0f, 0.0f, 20.0f));
        GameObject* b = Child("B", Vector3(-1.0f, 0.0f, 40.0f));
        GameObject* finish = Child("Finish", Vector3(0.0f, 0.0f, 90.0f));
        GameObject* small = Child("Small", Vector3());
        GameObject* large = Child("Large", Vector3());
        LevelObjectsPlacer* placer = root->AddComponent<LevelObjectsPlacer>();

        GameObject* Child(const char* name, const Vector3& at) {
            auto child = std::make_unique<GameObject>(name);
            child->transform().SetLocalPosition(at);
            // Taken before the move, since the unique_ptr is empty once the root owns the child.
            GameObject* raw = child.get();
            root->AddChild(std::move(child));
            return raw;
        }
    };
    GameObject& Wake(Level& level) {
        // The reference is taken before ownership passes to the engine. Afterwards level.root is
        // null, but the object and the raw pointers in Level still refer to the living level.
        GameObject& root = *level.root;
        engine.Adopt(std::move(level.root), engine.EnsureActiveScene());
        return root;
    }

    GameObject* fence = nullptr;
    GameObject* saw = nullptr;
};

// Uses both containers and both lists, so the order of the notice and the copies, and the
// container each copy lands in, can be told apart.
TEST_F(PlacerTest, AnnouncesTheFinishThenCopiesTheSmallListThenTheLargeOne) {
    Level level;
    level.placer->finishLinePosition = level.finish;
    level.placer->Smallcontainer = level.small;
    level.placer->Largecontainer = level.large;
    level.placer->smallAnimals = {At(fence, level.a), At(saw, level.b)};
    level.placer->LargeAnimals = {At(saw, level.a, true, -2.0f, 2.0f)};
    // Turns the template itself, so that a copy made with no rotation would show. The last line of
    // the test turns it back.
    saw->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    const std::size_t hubBefore = StatesAndHubEvents().size();
    Wake(level);

    std::vector<std::string> heard = StatesAndHubEvents();
    ASSERT_GT(heard.size(), hubBefore);
    // The first event after waking must be the finish notice, which is why the index is the count
    // from before.
    EXPECT_EQ(heard[hubBefore], "onLevelLoad [\"Level/Finish\"]");
    ASSERT_EQ(level.small->children().size(), 2u);
    EXPECT_EQ(level.small->children()[0]->name(), "Fence");
    EXPECT_EQ(level.small->children()[0]->transform().position(), Vector3(1.0f, 0.0f, 20.0f));
    EXPECT_EQ(level.small->children()[1]->transform().position(), Vector3(-1.0f, 0.0f, 40.0f));
    ASSERT_EQ(level.large->children().size(), 1u) << "one copy, however wide its range";
    const Vector3 offset = level.large->children()[0]->transform().position();
    // The marker is at x 1 and the range is -2 to 2, so x lies between -1 and 3; y and z must stay
    // exactly the marker's.
    EXPECT_GE(offset.x, -1.0f);
    EXPECT_LE(offset.x, 3.0f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_EQ(offset.z, 20.0f);
    const float turn = engine::Quaternion::Angle(level.large->children()[0]->transform().rotation(),
                                                 engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_NEAR(turn, 0.0f, 1e-3f) << "the copy keeps the template's rotation";
    saw->transform().SetLocalRotation(engine::Quaternion::identity());
}

TEST_F(PlacerTest, TheSameSeedPlacesTheSameOffsets) {
    std::vector<float> placed;
    for (int run = 0; run < 2; ++run) {
        // Seeding again at the start of each round restarts the random sequence, so the second
        // level must repeat the draws of the first.
        engine::Random::InitState(1);
        Level level;
        level.placer->finishLinePosition = level.finish;
        level.placer->smallAnimals = {At(fence, level.a, true, -2.0f, 2.0f),
                                      At(fence, level.b, true, -2.0f, 2.0f)};
        GameObject& root = Wake(level);
        // With no containers set, the copies become children of the placer's object beside the
        // markers, so they are picked out by name.
        for (const auto& child : root.children())
            if (child->name() == "Fence") placed.push_back(child->transform().position().x);
    }
    ASSERT_EQ(placed.size(), 4u);
    // Entries 0 and 1 come from the first round, 2 and 3 from the second, each pair in list order.
    EXPECT_EQ(placed[0], placed[2]);
    EXPECT_EQ(placed[1], placed[3]);
    // Takes away the markers' x, 1 for A and -1 for B, to compare the bare offsets; the positions
    // themselves would differ even with one shared draw.
    EXPECT_NE(placed[0] - 1.0f, placed[1] + 1.0f) << "two draws, not one";
}

TEST_F(PlacerTest, WithSpawnObjectsOffOnlyTheFinishIsAnnounced) {
    Level level;
    level.placer->finishLinePosition = level.finish;
    level.placer->spawnObjects = false;
    level.placer->smallAnimals = {At(fence, level.a)};
    GameObject& root = Wake(level);
    // A, B, Finish, Small and Large make five; a copy would be a sixth, since no container is set.
    EXPECT_EQ(root.children().size(), 5u) << "the markers and containers only";
    std::vector<std::string> heard = StatesAndHubEvents();
    EXPECT_EQ(heard.back(), "onLevelLoad [\"Level/Finish\"]");
}

TEST_F(PlacerTest, WithoutContainersTheCopiesHangUnderThePlacerAndWithoutAFinishTheyAreStillMade) {
    Level level;
    level.placer->smallAnimals = {At(fence, level.a)};
    level.placer->LargeAnimals = {At(saw, level.b)};
    // The capture starts before the level wakes, because the error is logged during waking.
    engine::LogCapture log;
    const std::size_t hubBefore = StatesAndHubEvents().size();
    GameObject& root = Wake(level);
    EXPECT_TRUE(log.Contains("FinishLine Target not Assigned!!!"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(StatesAndHubEvents().size(), hubBefore) << "no notice";
    // Five children of the level plus one copy from each list. The copies come after the existing
    // children, the small list's first, hence indexes 5 and 6.
    ASSERT_EQ(root.children().size(), 7u);
    EXPECT_EQ(root.children()[5]->name(), "Fence");
    EXPECT_EQ(root.children()[6]->name(), "Saw");
}

TEST_F(PlacerTest, AnEntryWithoutTemplateOrMarkerIsSkipped) {
    Level level;
    level.placer->finishLinePosition = level.finish;
    // The two unusable entries come first, so the good one also shows that skipping does not end
    // the list. Its copy is the sixth child and stands at marker B.
    level.placer->smallAnimals = {At(nullptr, level.a), At(fence, nullptr), At(fence, level.b)};
    GameObject& root = Wake(level);
    ASSERT_EQ(root.children().size(), 6u);
    EXPECT_EQ(root.children()[5]->transform().position(), Vector3(-1.0f, 0.0f, 40.0f));
}

}  // namespace
}  // namespace tracktest
