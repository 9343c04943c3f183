// Track objects that cannot work as a data file leaves them are reported
// when the file is read, one line naming the file, the place, the object
// and the field; the shipped templates have none of those.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/object_reader.h"
#include "platform/host/engine_host.h"

namespace tracktest {
namespace {

// Feeds object descriptions to the engine's reader and compares the errors it collects, as text,
// with the lines expected. Read takes a JSON string, so each case can be a single faulty component
// in a small made-up tree, while the shipped templates are loaded from disk through the host's
// asset database. A fault in a field does not stop the read: the object tree still comes back, so
// the tests look at the error lines as well as the result.
class TrackDataCheck : public ::testing::Test {
protected:
    /// The error lines of reading `description` as levels/scratch.json.
    std::vector<std::string> Read(const std::string& description) {
        // The path is only a label here, as the JSON comes from the string; it returns at the
        // front of each error line.
        engine::ReadContext context("levels/scratch.json", &host.engine().assets());
        std::unique_ptr<engine::GameObject> root =
            engine::ObjectReader::ReadTemplate(nlohmann::json::parse(description), context, host.engine().assets());
        // Holds for the faulty cases too: errors are gathered in the context, not signalled by a
        // null root.
        EXPECT_NE(root, nullptr);
        std::vector<std::string> lines;
        for (const engine::DataError& error : context.errors()) lines.push_back(error.Text());
        return lines;
    }

    // A fixture member, so each test gets its own host and its error count does not carry over
    // from the other test.
    engine::EngineHost host{engine::HostSetup(SNAPJAW_ASSETS)};
};

TEST_F(TrackDataCheck, EachMissingReferenceAndImpossibleNumberIsOneLine) {
    // One component to read and what must be reported for it. With faults empty and readError left
    // null, the component must read without a single error.
    struct Case {
        const char* component;  // the component's description
        std::vector<std::string> faults;  // "field: reason"
        const char* readError = nullptr;  // a bad value, as the reader reports it
    };
    // Faults stand in the order in which they are reported, because the lists are compared whole.
    // Pairs of cases mark the limits: a spawnProbabality of 0 is a fault and 1 is not. In the
    // LevelObjectsPlacer case the second small animal is complete, so only entry 0 is named.
    const std::vector<Case> cases = {
        {R"({ "type": "AnimalLevelCanvas" })",
         {"canvas: is not set; the sign has no root", "levelText: is not set; the sign cannot show the level"}},
        {R"({ "type": "AnimalLevelCanvas", "useMiltiColorImmages": true, "canvas": { "ref": "Thing" },
              "levelText": { "ref": "Thing/Label#Text" } })",
         {"redImage: is not set, and the two-picture sign needs it",
          "greenImage: is not set, and the two-picture sign needs it"}},
        {R"({ "type": "AnimalLevelCanvas", "useSingleColorImmage": true, "canvas": { "ref": "Thing" },
              "levelText": { "ref": "Thing/Label#Text" } })",
         {"signalImage: is not set, and the tinted sign needs it"}},
        {R"({ "type": "AnimalEmotionController" })", {"animator: is not set; the animal cannot show its emotions"}},
        {R"({ "type": "ObjectTrigger" })", {"animationController: is not set; the jaw cannot open"}},
        // A reference that names nothing is reported once, as dangling.
        {R"({ "type": "ObjectTrigger", "animationController": { "ref": "Thing#AnimationController" } })", {},
         "animationController: dangling reference: no AnimationController on \"Thing\""},
        {R"({ "type": "Collectable" })",
         {"collider: is not set; nothing can take it", "visualObject: is not set; nothing shrinks when it is taken"}},
        {R"({ "type": "PoisonBall", "collider": { "ref": "Thing#SphereCollider" }, "visualObject": { "ref": "Thing" } })", {}},
        {R"({ "type": "HealUp" })",
         {"visual: is not set; nothing hides when it is picked up",
          "rigidbody: is not set; a dropped power-up cannot fall",
          "collider: is not set; it can neither land nor be picked up"}},
        {R"({ "type": "PowerUpManager" })",
         {"healPowerUp: is not set; no heal power-up can drop", "speedPowerUp: is not set; no speed power-up can drop"}},
        {R"({ "type": "PowerUpEvent", "spawnProbabality": 0 })",
         {"spawnProbabality: is 0; one gunner in 1 or more drops a power-up"}},
        {R"({ "type": "PowerUpEvent", "spawnProbabality": 1 })", {}},
        {R"({ "type": "AdditionGate", "Addition": true, "levelFactor": 0, "numberText": { "ref": "Thing/Label#Text" } })",
         {"levelFactor: is 0; a gate's factor is 1 or more"}},
        {R"({ "type": "SubtractionGate", "Subtraction": true, "levelFactor": -5,
              "numberText": { "ref": "Thing/Label#Text" } })",
         {"levelFactor: is -5; a gate's factor is 1 or more"}},
        {R"({ "type": "AdditionGate", "Addition": true, "Subtraction": true, "levelFactor": 10,
              "numberText": { "ref": "Thing/Label#Text" } })",
         {"Subtraction: is set with Addition; a gate adds or subtracts, not both"}},
        {R"({ "type": "AdditionGate", "Addition": true, "levelFactor": 10 })",
         {"numberText: is not set; the gate's factor cannot be shown"}},
        {R"({ "type": "FinishLine" })",
         {"Maincollider: is not set; the level cannot end at this line",
          "SecondaryCollider: is not set; the first contact has no volume"}},
        {R"({ "type": "BonusChoser" })", {"multiplierText: is not set; the bonus amount cannot be shown"}},
        {R"({ "type": "LevelObjectsPlacer", "finishLinePosition": { "ref": "Thing" },
              "smallAnimals": [ { "spawnPos": { "ref": "Thing" } }, { "animalTemplate": { "ref": "Thing" },
                                                                     "spawnPos": { "ref": "Thing" } } ],
              "LargeAnimals": [ { "animalTemplate": { "ref": "Thing" } } ] })",
         {"smallAnimals: entry 0 has no animalTemplate; nothing to place",
          "LargeAnimals: entry 0 has no spawnPos; no marker to place it at"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The collider comes first, so the component under test has index 1, which the expected
        // place relies on. Thing, its SphereCollider and the Text on Label exist so that the
        // references in the cases have something to resolve to; a case that wants a dangling one
        // names a component Thing lacks.
        const std::vector<std::string> lines = Read(
            std::string(R"({ "name": "Track", "children": [ { "name": "Thing", "components": [ { "type": "SphereCollider" }, )") +
            c.component + R"( ], "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } ] })");
        // The type is taken from the case itself, so that the expected text cannot drift from the
        // description.
        const std::string type = nlohmann::json::parse(c.component)["type"];
        const std::string at = "levels/scratch.json: /children/0/components/1/";
        std::vector<std::string> expected;
        // The reader's own complaint has only the place before it, without the object and
        // component name that a fault line carries.
        if (c.readError) expected.push_back(at + c.readError);
        for (const std::string& fault : c.faults) {
            // The field is the text before the first colon, and it appears twice in the line. For
            // "canvas: is not set; the sign has no root" the expected line is
            // "levels/scratch.json: /children/0/components/1/canvas:
            // Track/Thing#AnimalLevelCanvas.canvas: is not set; the sign has no root".
            const std::string field = fault.substr(0, fault.find(':'));
            expected.push_back(at + field + ": Track/Thing#" + type + "." + fault);
        }
        // Comparing whole lists makes an extra line, a missing one or a changed order fail as much
        // as a wrong text.
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(TrackDataCheck, TheShippedTemplatesAndTheSceneThatUsesThemLoadCleanly) {
    for (const char* path : {"prefabs/collectables/orb.json", "prefabs/collectables/poison_ball.json",
                             "prefabs/power_ups/heal_up.json", "prefabs/power_ups/speed_up.json",
                             "prefabs/animals/level_sign.json", "prefabs/crocodile.json", "prefabs/track/runway.json",
                             "prefabs/track/addition_gate.json", "prefabs/track/subtraction_gate.json",
                             "prefabs/track/fence.json", "prefabs/track/side_fence.json", "prefabs/track/saw.json",
                             "prefabs/track/moving_saw.json", "prefabs/track/thumper.json",
                             "prefabs/track/finish_line.json"}) {
        SCOPED_TRACE(path);
        std::string error;
        // A non-null result shows only that the template could be built, which a template with
        // faulty fields can be as well.
        EXPECT_NE(host.engine().assets().LoadTemplate(path, error), nullptr) << error;
    }
    // The count runs over the whole loop, so one check at the end covers each template above; the
    // log tells which one was at fault.
    EXPECT_EQ(host.engine().assets().errorCount(), 0u) << "see the log";
}

}  // namespace
}  // namespace tracktest
