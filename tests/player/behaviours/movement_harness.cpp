/*
 * Builds a crocodile for the movement tests and runs the engine in fixed frames. The constructor
 * prepares a scene and an in-memory animator controller, which MakeCroc then gives to the
 * crocodile's visual part. MakeCroc wires body, legs and host, initialises the behaviours, runs a
 * frame and only then starts the chosen one. The destructor fails the test if loading any asset
 * reported errors.
 */
#include "tests/player/behaviours/movement_harness.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace movetest {

using namespace engine;

Vector3 Croc::position() const { return object->transform().position(); }

bool Croc::legsOn() const {
    return animation->frontLegsControll->enabled() && animation->backLegsControll->enabled();
}

MovementTest::MovementTest() {
    engine.EnsureActiveScene();
    visualController = MakeVisualController();
}

MovementTest::~MovementTest() {
    EXPECT_EQ(engine.assets().errorCount(), 0u) << "a shipped file has bad pieces (see the log)";
}

void MovementTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

void MovementTest::Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

Asset* MovementTest::LoadAsset(const std::string& path) {
    std::string error;
    Asset* asset = engine.assets().LoadAsset(path, error);
    EXPECT_TRUE(error.empty()) << error;
    return asset;
}

Croc MovementTest::MakeCroc(const Vector3& at, const std::vector<CharacterBehaviour*>& behaviours,
                            CharacterBehaviour* running, bool kinematic) {
    Croc croc;
    croc.object = GameObject::Create("Crocodile");
    croc.object->transform().SetPosition(at);
    // Visual must be created before the legs, since the order of the children makes its animator
    // the host's first.
    GameObject* visual = GameObject::Create("Visual", &croc.object->transform());
    croc.visual = visual->AddComponent<Animator>();
    croc.visual->controller.Reset(visualController);
    GameObject* front = GameObject::Create("FrontLegs", &croc.object->transform());
    GameObject* back = GameObject::Create("BackLegs", &croc.object->transform());
    Animator* frontLegs = front->AddComponent<Animator>();
    Animator* backLegs = back->AddComponent<Animator>();
    croc.body = croc.object->AddComponent<Rigidbody>();
    croc.body->SetUseGravity(false);
    croc.body->SetIsKinematic(kinematic);
    croc.animation = croc.object->AddComponent<AnimationController>();
    // The legs are set directly. SelectCompononts fills its slots in hierarchy order and would
    // take Visual for the jaw.
    croc.animation->frontLegsControll.Reset(frontLegs);
    croc.animation->backLegsControll.Reset(backLegs);
    // With the legs off at the start, a later legsOn() shows that something enabled them.
    croc.animation->EnableControlls(false);
    croc.host = croc.object->AddComponent<GameDevUtils::GameDevBehaviour>();
    for (CharacterBehaviour* behaviour : behaviours) {
        behaviour->Init(croc.host);
        // Every behaviour is off during the set-up frame; the running one is switched on after it.
        behaviour->SetRunBehaviour(false);
    }
    Step();  // the host's first frame: the set-ups
    if (running) {
        running->SetRunBehaviour(true);
        running->SetCanControl(true);
    }
    return croc;
}

// The single state has no transitions, so tests can have Value and Jump written without the
// animator leaving Idle. The engine's assets take ownership, and the returned pointer only
// borrows.
AnimatorController* MovementTest::MakeVisualController() {
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {nlohmann::json::parse(R"([{"name": "Value", "type": "float"},
                                                         {"name": "Jump", "type": "bool"}])"),
                              true};
    controller->layers = {nlohmann::json::parse(R"([{"name": "Base", "states": [{"name": "Idle"}]}])"), true};
    return static_cast<AnimatorController*>(engine.assets().Add("animators/test_croc_visual.json", std::move(controller)));
}

void MovementTest::AddUIBlock() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* block = GameObject::Create("Block", &canvas->transform());
    auto* element = block->AddComponent<RectTransform>();
    // Anchors and pivot at (0, 0) put the block's own corner on the canvas corner. With a centred
    // pivot, 200 units would span -100 to 100.
    element->SetAnchorMin(Vector2(0, 0));
    element->SetAnchorMax(Vector2(0, 0));
    element->SetPivot(Vector2(0, 0));
    element->SetSizeDelta(Vector2(200, 200));
    block->AddComponent<Image>();
}

}  // namespace movetest
