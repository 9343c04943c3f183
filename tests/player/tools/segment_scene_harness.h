#pragma once
// The shipped test scene "SegmentTest" (assets/scenes/SegmentTest.json) as a
// run has it: the shipped-scene fixture (the engine host of a headless run,
// scripted taps, frames of 1/30 s). Taps and keys go through the same input
// path as a finger.
#include <string>

#include "player/segments/skin_joint_mechanic.h"
#include "tests/game_flow/shipped_scene_harness.h"

namespace toolstest {

class SegmentSceneTest : public flowtest::ShippedSceneTest {
protected:
    SegmentSceneTest();
    ~SegmentSceneTest() override;

    /// A tap at a point of the screen (0..1 from the bottom left), and its frames.
    void TapAt(float x, float y);
    /// A key going down (KeyCode name), and the frame it is seen in.
    void Press(const std::string& key);

    template <class T>
    T& The(const std::string& path) {
        engine::GameObject* object = Object(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    SkinJointSystem::SkinJointMechanic& Body() { return The<SkinJointSystem::SkinJointMechanic>("Crocodile"); }
    int Parts() { return static_cast<int>(Body().skinParts.size()); }

private:
    /// Feeds one line of the input script format, due now.
    void Script(const std::string& fields, int frames);
};

}  // namespace toolstest
