// DumpScenes: a JSON snapshot of the open scenes with paths, active flags,
// world placement and every registered field, references as paths.
#include <gtest/gtest.h>

#include "platform/core/scene_dump.h"
#include "platform/core/time.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using json = nlohmann::json;

// Opens its one scene from a file and runs two frames before each test, so every dump here is
// taken between frames with the frame counter at 2 or later.
class SceneDumpTest : public EngineTest {
protected:
    void SetUp() override {
        // A scene read from a file gives a path and leaves the builder function null.
        engine.scenes().SetBuildList({{"Fields", "core/scenes/fields.json", nullptr}});
        ASSERT_TRUE(engine.scenes().LoadNow(0));
        Step(2);
    }
    /// The dump as plain JSON, for comparing with literals.
    json Dump() { return json::parse(engine::DumpScenes(engine).dump()); }
};

TEST_F(SceneDumpTest, ObjectsComeWithPathsActiveFlagsWorldPlacementAndComponents) {
    json dump = Dump();
    EXPECT_EQ(dump["frame"], 2);
    EXPECT_NEAR(dump["t"].get<double>(), engine::Time::timeAsDouble(), 1e-9);
    ASSERT_EQ(dump["scenes"].size(), 1u);
    const json& scene = dump["scenes"][0];
    EXPECT_EQ(scene["name"], "Fields");
    EXPECT_EQ(scene["index"], 0);
    ASSERT_EQ(scene["objects"].size(), 3u);

    const json& root = scene["objects"][0];
    EXPECT_EQ(root["name"], "Root");
    EXPECT_EQ(root["path"], "Root");
    EXPECT_EQ(root["active"], true);
    EXPECT_EQ(root["tag"], "Player");
    EXPECT_EQ(root["layer"], 5);
    // A root has no parent, so its world position is its local one and compares exactly. The
    // child's position goes through a rotation and needs a tolerance.
    EXPECT_EQ(root["position"], json({1.0, 2.0, 3.0}));

    const json& child = root["children"][0];
    EXPECT_EQ(child["path"], "Root/Child");
    EXPECT_EQ(child["active"], false);
    // World position: the parent's yaw of 90 turns the local (0, 0, 2) to +x.
    ASSERT_EQ(child["position"].size(), 3u);
    // The turned offset (2, 0, 0) added to the root's (1, 2, 3) gives (3, 2, 3).
    EXPECT_NEAR(child["position"][0].get<double>(), 3.0, 1e-5);
    EXPECT_NEAR(child["position"][1].get<double>(), 2.0, 1e-5);
    EXPECT_NEAR(child["position"][2].get<double>(), 3.0, 1e-5);
    EXPECT_EQ(child["components"], json::parse(R"([{"type": "TestMarker", "enabled": false, "fields": {"id": 2}}])"));

    ASSERT_EQ(root["components"].size(), 1u);
    const json& settings = root["components"][0];
    EXPECT_EQ(settings["type"], "TestSettings");
    EXPECT_EQ(settings["enabled"], true);
    // Parsed objects compare without regard to key order, but a missing or extra field fails. An
    // object reference is its path, a component reference adds # and the type, and an asset is
    // named by its file.
    EXPECT_EQ(settings["fields"], json::parse(R"({
        "count": 4, "speed": 2.0, "flag": true, "label": "hello", "mode": "Jump",
        "offset": [0.0, 0.0, 5.0], "steps": [1, 2, 3],
        "target": {"ref": "Root/Child"}, "marker": {"ref": "Root/Child#TestMarker"},
        "data": {"asset": "core/data/shared.json"}})"));

    // Every registered field is there, unset references as null.
    const json& plain = scene["objects"][1]["components"][0]["fields"];
    EXPECT_EQ(plain["label"], "default");
    EXPECT_EQ(plain["mode"], "Run");
    EXPECT_TRUE(plain["target"].is_null());
    EXPECT_TRUE(plain["data"].is_null());

    // This root points into its own subtree, and the reference is still written as a full path
    // from the root.
    const json& crate = scene["objects"][2];
    EXPECT_EQ(crate["children"][0]["path"], "Crate/Lid");
    EXPECT_EQ(crate["components"][0]["fields"]["target"], json({{"ref", "Crate/Lid"}}));
    EXPECT_EQ(crate["components"][0]["fields"]["marker"], json({{"ref", "Crate/Lid#TestMarker"}}));
}

TEST_F(SceneDumpTest, AReferenceToADestroyedObjectIsDumpedAsNull) {
    // The target field points at this object and the marker field at a component on it, so one
    // destruction must clear both. The frame that follows lets the destruction take effect before
    // the dump.
    engine::Object::Destroy(&At("Root/Child"));
    Step();
    json fields = Dump()["scenes"][0]["objects"][0]["components"][0]["fields"];
    EXPECT_TRUE(fields["target"].is_null());
    EXPECT_TRUE(fields["marker"].is_null());
    EXPECT_TRUE(Dump()["scenes"][0]["objects"][0]["children"].empty());
}

}  // namespace
}  // namespace coretest
