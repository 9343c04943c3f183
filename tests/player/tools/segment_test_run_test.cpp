// Black-box runs of the body test scene: `snapjaw --scene SegmentTest` with
// scripted taps on its buttons by path, read back from the scene dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"

namespace toolstest {
namespace {

using nlohmann::json;

/// The object `name` among `objects`; null when none.
const json* Child(const json& objects, const std::string& name) {
    for (const json& object : objects)
        if (object["name"] == name) return &object;
    // Callers test for null, so a missing name ends the path walk instead of being dereferenced.
    return nullptr;
}

/// The fields of component `type` of the dumped object at `path` ("Canvas/AddButton/Label").
json Fields(const json& scene, const std::string& path, const std::string& type) {
    const json* at = nullptr;
    const json* level = &scene["objects"];
    std::size_t begin = 0;
    // For "Canvas/AddButton" begin goes 0, 7, 17 and the loop stops, as 17 is past the length of
    // 16. An empty path still makes one pass and looks for an object with an empty name.
    while (begin <= path.size()) {
        // Without a further slash, find gives npos, the largest size_t, and min cuts it to the end
        // of the path.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        at = Child(*level, path.substr(begin, end - begin));
        // The null pointer becomes a JSON null. Indexing that temporary by key gives null again,
        // so a wrong path shows up as a failed comparison in the test.
        if (!at) return nullptr;
        level = &(*at)["children"];
        begin = end + 1;
    }
    // The loop runs at least once and returns on a miss, so the pointer is set here.
    for (const json& component : (*at)["components"])
        if (component["type"] == type) return component["fields"];
    return nullptr;
}

// Each case is a full run of the program with its own tap script. The scene starts with 4 parts,
// so three adds give 7 and leave "Add 2" of the five.
TEST(SegmentTestRun, TapsOnTheButtonsChangeTheBodysSegmentCount) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // buttons under Canvas, 0.3 s apart from 1 s on
        int parts;                      // at 4 s: head, segments, tail
        const char* caption;
        bool addInteractable;
    } cases[] = {
        {"untouched", {}, 4, "Add 5", true},
        {"three adds", {"AddButton", "AddButton", "AddButton"}, 7, "Add 2", true},
        {"six adds: five segments, then the button is off",
         {"AddButton", "AddButton", "AddButton", "AddButton", "AddButton", "AddButton"}, 9, "Add 0", false},
        {"two adds and a remove", {"AddButton", "AddButton", "RemoveButton"}, 5, "Add 3", true},
        {"removes down to head and tail", {"RemoveButton", "RemoveButton", "RemoveButton"}, 2, "Add 5", true},
        {"a rescan", {"AddButton", "RescanButton"}, 5, "Add 4", true},
    };
    const std::string input = testsupport::TempPath("segment_taps.jsonl");
    const std::string dump = testsupport::TempPath("segment_dump.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The stream lives in its own block so that the file is flushed and closed before the
            // program reads it. Opening it also drops the previous case's taps.
            std::ofstream script(input);
            double t = 1.0;
            for (const char* button : c.taps) {
                script << json{{"t", t}, {"op", "tap"}, {"at", std::string("Canvas/") + button}}.dump() << "\n";
                // The longest case taps six times, the last at 1.0 + 5 x 0.3 = 2.5 s, well before
                // the dump at 4 s.
                t += 0.3;
            }
        }
        // The run lasts 4.5 s so that the dump at 4 s falls inside it.
        testsupport::ProgramRun run = testsupport::RunSnapjaw("--headless --fresh --scene SegmentTest --seconds 4.5 "
                                                              "--input " + input + " --dump " + dump + " --at 4");
        // Stops here on a failed run, because the dump file could still be the one from the case
        // before.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
        std::ifstream in(dump);
        json document = json::parse(in);
        ASSERT_EQ(document["scenes"].size(), 1u);
        const json& scene = document["scenes"][0];
        EXPECT_EQ(scene["name"], "SegmentTest");
        EXPECT_EQ(Fields(scene, "Crocodile", "SkinJointMechanic")["skinParts"].size(), static_cast<std::size_t>(c.parts));
        EXPECT_EQ(Fields(scene, "Canvas/AddButton/Label", "Text")["text"], c.caption);
        EXPECT_EQ(Fields(scene, "Canvas/AddButton", "Button")["interactable"], c.addInteractable);
    }
    std::filesystem::remove(input);
    std::filesystem::remove(dump);
}

}  // namespace
}  // namespace toolstest
