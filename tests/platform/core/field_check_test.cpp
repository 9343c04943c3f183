// Components check their authored fields once a data file has built them:
// each field that cannot work is one error naming the file, the place of
// the field and the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/data_context.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

/// Needs a count of 1 or more and a target.
class CheckedPart : public engine::Component {
public:
    int count = 1;
    engine::Ref<engine::GameObject> target;

    void CheckFields(std::vector<engine::FieldFault>& faults) const override {
        if (count < 1) faults.push_back({"count", "is " + std::to_string(count) + "; 1 or more is needed"});
        if (!target) faults.push_back({"target", "is not set"});
    }
};

const bool registered = (engine::RegisterType<CheckedPart>("TestCheckedPart")
                             .Field("count", &CheckedPart::count)
                             .Field("target", &CheckedPart::target),
                         true);

class FieldCheckTest : public EngineTest {};

TEST_F(FieldCheckTest, AFieldThatCannotWorkIsReportedWhereTheFileThatSetItWroteIt) {
    engine::LogCapture log;
    engine.scenes().SetBuildList({{"Checks", "core/checks/scene.json", nullptr}});
    EXPECT_FALSE(engine.scenes().LoadNow(0));  // loaded, with errors

    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    // The template answers for what it holds, once; an instance only for
    // what the placing file changed; a component described in the file for
    // every field, except one whose value was already reported as bad (the
    // references are set, and reported, before the fields are checked).
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "core/checks/bad_part.json: /components/0/count: BadPart#TestCheckedPart.count: is 0; 1 or "
                         "more is needed",
                         "core/checks/bad_part.json: /components/0/target: BadPart#TestCheckedPart.target: is not set",
                         "core/checks/scene.json: /objects/3/children/1/components/0/target: dangling reference: no "
                         "object \"Nowhere\"",
                         "core/checks/scene.json: /objects/1/set/#TestCheckedPart.count: "
                         "Lowered#TestCheckedPart.count: is -1; 1 or more is needed",
                     }))
        << "the described one is fine (its count keeps the default); a dangling reference is told once";

    // Nothing is dropped: the objects are there with what the files said.
    EXPECT_EQ(At("Lowered").GetComponent<CheckedPart>()->count, -1);
    EXPECT_EQ(At("Plain/Described").GetComponent<CheckedPart>()->target.Get(), &At("Good"));
}

TEST_F(FieldCheckTest, ATemplateWhoseFieldsWorkReportsNothing) {
    engine::LogCapture log;
    std::string error;
    ASSERT_NE(engine.assets().LoadTemplate("core/checks/part.json", error), nullptr) << error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace coretest
