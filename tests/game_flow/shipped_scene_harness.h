#pragma once
// The shipped scenes (assets/) with the frame systems a player's run has
// that the game flow reaches: input with scripted taps, the UI and the
// publisher SDK. The screen is the reference canvas, 1080 x 1920.
#include <string>

#include "platform/input/input_system.h"
#include "platform/packages/publisher_sdk.h"
#include "platform/ui/ui_system.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {

class ShippedSceneTest : public FlowTest {
protected:
    ShippedSceneTest();
    ~ShippedSceneTest() override;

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

    engine::InputSystem input{1080, 1920};
    engine::UISystem ui;
    engine::PublisherSdk sdk;
};

}  // namespace flowtest
