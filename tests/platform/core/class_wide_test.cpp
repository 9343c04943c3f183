// Class-wide state: each piece registers itself, and closing a scene empties
// every one after the scene's last destruction hook.
#include "platform/core/class_wide.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;

/// A singleton that is no engine object.
struct Console {};

// One piece holds a reference to an engine object and the other a plain pointer, so clearing is
// tested for both kinds. They live as long as the program, across the engines of all tests.
engine::ClassWide<engine::Ref<Marker>> markerInstance{"Test.markerInstance"};
engine::ClassWide<Console*> consoleInstance{"Test.consoleInstance"};

bool Holds(const std::string& name) {
    // Only pieces that hold a value at the moment are named, so false means empty as well as gone.
    Strings holding = engine::ClassWideState::Holding();
    return std::find(holding.begin(), holding.end(), name) != holding.end();
}

class ClassWideTest : public EngineTest {};

TEST_F(ClassWideTest, ClosingASceneEmptiesEachKindAfterItsLastDestructionHook) {
    Console console;
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Owner"));
        roots.back()->AddComponent<Marker>();
        AddProbe(*roots.back(), "Owner");
        return roots;
    });
    Marker* marker = At("Owner").GetComponent<Marker>();
    markerInstance = marker;
    consoleInstance = &console;
    EXPECT_TRUE(Holds("Test.markerInstance"));
    EXPECT_TRUE(Holds("Test.consoleInstance"));

    bool heldAtDestruction = false;
    // Runs inside the next Open, while the locals it captures are still in scope.
    At("Owner").GetComponent<Probe>()->onDestroy = [&](Probe&) { heldAtDestruction = consoleInstance == &console; };
    // Opening another scene closes the first one, and that sets off the clearing.
    Open([] { return Roots{}; }, "Next");
    EXPECT_TRUE(heldAtDestruction) << "owners may still use their class-wide state while their scene goes";
    EXPECT_FALSE(markerInstance);
    EXPECT_EQ(consoleInstance, nullptr);
    EXPECT_FALSE(Holds("Test.markerInstance"));
    EXPECT_FALSE(Holds("Test.consoleInstance"));
}

TEST_F(ClassWideTest, OneThatGoesAwayLeavesTheList) {
    Console console;
    {
        engine::ClassWide<Console*> shortLived{"Test.shortLived"};
        shortLived = &console;
        EXPECT_TRUE(Holds("Test.shortLived"));
    }
    EXPECT_FALSE(Holds("Test.shortLived"));
    Open([] { return Roots{}; });
    // The first Open only provides a scene to close. If shortLived were still registered, closing
    // it would write to a destroyed object.
    Open([] { return Roots{}; }, "Next");  // clearing must not reach the one that went
}

}  // namespace
}  // namespace coretest
