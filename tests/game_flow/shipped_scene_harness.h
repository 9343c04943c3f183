#pragma once
// The shipped scenes (assets/) on the engine host of a headless run, with
// scripted taps. The screen is the reference canvas, 1080 x 1920.
#include <string>

#include "tests/game_flow/flow_harness.h"

namespace flowtest {

class ShippedSceneTest : public FlowTest {
protected:
    ShippedSceneTest();

    /// Loads the build list's scene of that name at once.
    void LoadScene(const std::string& name);
    /// Taps the centre of the UI object at `path` and runs the frames of the tap.
    void Tap(const std::string& path);
    /// Runs frames until `seconds` more game time has passed.
    void Wait(double seconds);
    /// The object at `path` of the open scenes, active or not; nullptr when none.
    engine::GameObject* Object(const std::string& path) const;
    /// The object at `path` is active in the hierarchy.
    bool Shown(const std::string& path) const;
};

}  // namespace flowtest
