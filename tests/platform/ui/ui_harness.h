#pragma once
// Scenario helpers for the UI tests: a fixture whose engine host (assets
// root = the fixtures folder, a 1080 x 1920 screen) takes its input from a
// finger the test moves, plus builders for canvases, panels and buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace uitest {

using engine::GameObject;
using engine::Vector2;

/// Pointer and key events the test queues; delivered at the next frame.
class Finger : public engine::InputSource {
public:
    void Down(Vector2 at) { queued.push_back({engine::InputEvent::Op::Down, at}); }
    void Move(Vector2 at) { queued.push_back({engine::InputEvent::Op::Move, at}); }
    void Up(Vector2 at) { queued.push_back({engine::InputEvent::Op::Up, at}); }
    void Key(engine::KeyCode key) { queued.push_back({engine::InputEvent::Op::Key, Vector2(), key}); }
    void Poll(double, std::vector<engine::InputEvent>& out) override;

private:
    std::vector<engine::InputEvent> queued;
};

/// `setup` with a finger as its input; `finger` is set to it.
engine::HostSetup WithFinger(engine::HostSetup setup, Finger*& finger);

class UITest : public ::testing::Test {
protected:
    UITest();

    /// Frames of 1/30 s.
    void Step(int frames = 1);
    /// Press at `from`, a frame, release at `to`, a frame.
    void Tap(Vector2 from, Vector2 to);
    void Tap(Vector2 at) { Tap(at, at); }

    /// A root overlay canvas (reference 1080 x 1920, match width).
    GameObject* AddCanvas(const std::string& name, int sortingOrder = 0);
    /// A UI element under `parent`; `at` is the anchored position of its
    /// centre, from the parent's centre.
    engine::RectTransform* AddPanel(GameObject& parent, const std::string& name, Vector2 at, Vector2 size);
    engine::Image* AddImage(GameObject& parent, const std::string& name, Vector2 at, Vector2 size);
    /// A button with an image; each click appends its name to `clicks`.
    engine::Button* AddButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size);

    Finger* finger = nullptr;
    engine::EngineHost host{WithFinger(engine::HostSetup(SNAPJAW_FIXTURES), finger)};
    engine::Engine& running = host.engine();
    std::vector<std::string> clicks;
};

}  // namespace uitest
