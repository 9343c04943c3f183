// The type registry: fields that another folder adds to a type (ExtendType),
// whatever the order of the two static initialisers, and run-time state,
// which data files may not set.
#include "platform/core/type_registry.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/scene_dump.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

/// A component with one field of its own and one kept outside its members,
/// as a registry keeps the slots other folders add.
class Holder : public engine::Component {
public:
    int own = 0;
    std::vector<int> outside = std::vector<int>(1, 0);
    /// Run-time state.
    int seen = 0;
};

class NeverRegistered {};

// The extension runs first: initialisers of one file run in order.
const bool extended = (engine::ExtendType<Holder>().FieldAt("added", [](Holder& h) -> int& { return h.outside[0]; }),
                       engine::ExtendType<NeverRegistered>(), true);
const bool registered =
    (engine::RegisterType<Holder>("TestHolder").Field("own", &Holder::own).State("seen", &Holder::seen), true);

class TypeRegistryTest : public EngineTest {};

TEST_F(TypeRegistryTest, AnAddedFieldIsReadDumpedAndCopiedAfterTheTypesOwn) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("TestHolder");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    type->ForEachField([&](const engine::TypeInfo&, const engine::FieldInfo& field) { names.push_back(field.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"own", "seen", "added"}));
    EXPECT_EQ(engine::TypeRegistry::Instance().Find(typeid(NeverRegistered)), nullptr)
        << "a type only extended is no type of the data files";

    engine::LogCapture log;
    engine.scenes().SetBuildList({{"Extended", "core/scenes/extended.json", nullptr}});
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    Holder& holder = *At("Holder").GetComponent<Holder>();
    EXPECT_EQ(holder.own, 1);
    EXPECT_EQ(holder.outside[0], 2);

    nlohmann::json fields = nlohmann::json::parse(engine::DumpScenes(engine).dump())["scenes"][0]["objects"][0]
                                                                                       ["components"][0]["fields"];
    EXPECT_EQ(fields, nlohmann::json::parse(R"({"own": 1, "seen": 0, "added": 2})"));

    Holder* copy = engine::Instantiate(holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->outside[0], 2);
}

TEST_F(TypeRegistryTest, RunTimeStateIsDumpedAndCopiedButADataFileThatSetsItIsRefused) {
    engine::LogCapture log;
    engine.scenes().SetBuildList({{"Bad", "core/bad/run_time_state.json", nullptr}});
    EXPECT_FALSE(engine.scenes().LoadNow(0));
    const std::vector<std::string> expected = {
        "core/bad/run_time_state.json: /objects/0/components/0/seen: \"seen\" of TestHolder is run-time state, not "
        "set in data",
        "core/bad/run_time_state.json: /objects/1/set/#TestHolder.seen: \"seen\" of TestHolder is run-time state, "
        "not set in data"};
    std::vector<std::string> lines;
    for (auto& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, expected);
    // The rest of each object is read as usual.
    for (const char* path : {"Written", "Overridden"}) {
        SCOPED_TRACE(path);
        Holder& holder = *At(path).GetComponent<Holder>();
        EXPECT_EQ(holder.seen, 0);
        EXPECT_EQ(holder.own, std::string(path) == "Written" ? 1 : 2);
    }

    Holder& written = *At("Written").GetComponent<Holder>();
    written.seen = 7;
    EXPECT_EQ(engine::Instantiate(written)->seen, 7);
    nlohmann::json objects = nlohmann::json::parse(engine::DumpScenes(engine).dump())["scenes"][0]["objects"];
    EXPECT_EQ(objects[0]["components"][0]["fields"]["seen"], 7);
}

}  // namespace
}  // namespace coretest
