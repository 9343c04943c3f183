/*
 * Builds the world an animation test runs in and turns animator callbacks into comparable text.
 * Recorder and Dancer are registered by name at start-up, so controller JSON can ask for them, and
 * both append to the one list that Events returns. The fixture clears that list, makes a scratch
 * folder with its own asset database, and deletes the folder at the end. Tests build objects,
 * attach a controller from the fixtures or from inline text, advance frames and then read the
 * list.
 */
#include "tests/platform/anim/anim_harness.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/transform.h"

namespace animtest {
namespace {

// Registering "label" as a field lets controller JSON set it, so recorders on different states or
// machines can be told apart.
const bool registered =
    (engine::RegisterBehaviour<Recorder>("AnimTestRecorder").Field("label", &Recorder::label),
     engine::RegisterBehaviour<Dancer>("AnimTestDancer"), true);

}  // namespace

// The list is created on first use and shared by the whole process; callers get a reference and
// may clear it between steps.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A hash cannot be turned back, so the known names are hashed and compared in turn. A state
// missing from this list shows up in the events as a decimal number.
std::string NameOf(int hash) {
    for (const char* name : {"Jaw", "Closed", "Opened", "Chewing", "Legs", "Stand", "Walk", "Run", "Sulk", "Dance",
                             "Sway", "Spin", "A", "B", "C"})
        if (engine::Animator::StringToHash(name) == hash) return name;
    return std::to_string(hash);
}

std::string Recorder::Label(const engine::Animator& animator) const {
    return label.empty() ? animator.name() : label;
}
void Recorder::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int) {
    Events().push_back(Label(animator) + ": enter " + NameOf(info.nameHash));
}
void Recorder::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int) {
    Events().push_back(Label(animator) + ": exit " + NameOf(info.nameHash));
}
void Recorder::OnStateMachineEnter(engine::Animator& animator, int machine) {
    Events().push_back(Label(animator) + ": machine enter " + NameOf(machine));
}
void Recorder::OnStateMachineExit(engine::Animator& animator, int machine) {
    Events().push_back(Label(animator) + ": machine exit " + NameOf(machine));
}

void Dancer::OnStateMachineEnter(engine::Animator& animator, int) {
    // The index is set inside the callback, before the machine chooses its first state, so it
    // decides that very entry.
    animator.SetInteger("DanceIndex", entries % 2);
    Events().push_back("dancer: DanceIndex " + std::to_string(entries % 2));
    ++entries;
}

AnimTest::AnimTest() {
    // The list outlives each test, so events left by the previous one must go first.
    Events().clear();
    // Per process and test: other runs of the suite may share the machine.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain slashes, which would otherwise split the folder name into
    // nested directories.
    std::replace(test.begin(), test.end(), '/', '_');
    folder = ::testing::TempDir() + "snapjaw_anim_" + std::to_string(getpid()) + "_" + test;
    std::filesystem::create_directories(folder);
    scratch = std::make_unique<engine::AssetDatabase>(folder);
}

AnimTest::~AnimTest() {
    // The error_code overload reports failure without throwing, and an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void AnimTest::Frames(int count) {
    for (int i = 0; i < count; ++i) running.Frame(kFrame);
}

engine::GameObject& AnimTest::MakeCrocodile(const std::string& name) {
    engine::GameObject& croc = *engine::GameObject::Create(name);
    engine::GameObject& head = *engine::GameObject::Create("Head", &croc.transform());
    engine::GameObject::Create("Jaw", &head.transform())->transform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    engine::GameObject& leg = *engine::GameObject::Create("LegFL", &croc.transform());
    engine::GameObject::Create("Knee", &leg.transform())->transform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    return croc;
}

engine::Animator& AnimTest::AddAnimator(engine::GameObject& object, engine::AnimatorController* controller) {
    engine::Animator& animator = *object.AddComponent<engine::Animator>();
    animator.controller = controller;
    return animator;
}

engine::AnimatorController* AnimTest::Example() {
    return engine::Resources::Load<engine::AnimatorController>("anim/example");
}

engine::AnimatorController* AnimTest::Inline(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadAsset reads it.
    std::ofstream(folder + "/" + name + ".json") << text;
    std::string error;
    // The cast gives null for a failed load and for an asset of another type alike. The
    // expectation only records the failure, so the caller still receives the null.
    auto* controller = dynamic_cast<engine::AnimatorController*>(scratch->LoadAsset(name, error));
    EXPECT_NE(controller, nullptr) << error;
    return controller;
}

}  // namespace animtest
