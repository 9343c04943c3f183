/*
 * Assembles a small scene from the sound and settings prefabs and gives tests a way to run it and
 * look inside. The constructor only registers a builder; Load runs it and then plays the first
 * frame, so the accessors work only after Load. Settings lookups all go through the SettingsUI
 * root, from which the switches, the panel and the toggles are reached. Time moves in fixed
 * frames, and started clips are read from the recording device through a cursor that only moves
 * forward.
 */
#include "tests/presentation/sound/sound_harness.h"

#include <cmath>

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cloner.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/scripted_input.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/canvas.h"

namespace soundtest {

namespace {
constexpr double kFrame = 1.0 / 30.0;
}  // namespace

SoundSceneTest::SoundSceneTest() {
    engine::AssetDatabase& assets = engine.assets();
    // The builder runs when the scene is loaded, so each Load gets new objects. It captures the
    // asset database by reference, which must therefore live as long as the scene list.
    engine.scenes().SetBuildList({{"Sound", "", [&assets] {
                                       std::vector<std::unique_ptr<engine::GameObject>> roots;
                                       auto controller = std::make_unique<engine::GameObject>("GameController");
                                       controller->AddComponent<GameController>();
                                       roots.push_back(std::move(controller));
                                       std::string error;
                                       engine::GameObject* sound = assets.LoadTemplate(kSoundPrefab, error);
                                       EXPECT_NE(sound, nullptr) << error;
                                       // The template is cloned rather than handed over, which
                                       // leaves the database's copy unchanged for the next load.
                                       if (sound) roots.push_back(engine::CloneTree(*sound));
                                       auto canvas = std::make_unique<engine::GameObject>("Canvas");
                                       auto* phone = canvas->AddComponent<engine::Canvas>();
                                       phone->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
                                       engine::GameObject* settings = assets.LoadTemplate(kSettingsPrefab, error);
                                       EXPECT_NE(settings, nullptr) << error;
                                       // The settings UI becomes a child of the canvas, which is
                                       // why lookups start at "Canvas/SettingsUI".
                                       if (settings) canvas->AddChild(engine::CloneTree(*settings));
                                       roots.push_back(std::move(canvas));
                                       return roots;
                                   }}});
}

void SoundSceneTest::Load() {
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    Step();
}

void SoundSceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

// Rounds up to whole frames and adds one: 0.35 s is 10.5 frames, so 12 are run. Something due
// exactly at the given time has then happened.
void SoundSceneTest::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

void SoundSceneTest::PlayScript(const std::string& script, double seconds) {
    auto source = std::make_unique<engine::ScriptedInput>();
    std::string error;
    // Parsing is checked before the source is handed to the host, whose input takes ownership of
    // it.
    ASSERT_TRUE(source->Parse(script, "taps.jsonl", error)) << error;
    host.input().AddSource(std::move(source));
    while (engine::Time::unscaledTimeAsDouble() < seconds) Step();
}

SoundManager& SoundSceneTest::sound() const {
    SoundManager* live = SoundManager::instance.Get();
    EXPECT_NE(live, nullptr);
    return *live;
}

engine::GameObject& SoundSceneTest::settingsObject(const std::string& path) const {
    engine::GameObject* root = engine::GameObject::Find("Canvas/SettingsUI");
    EXPECT_NE(root, nullptr);
    // An empty path stands for the root itself, where the switch and panel components sit.
    engine::Transform* found = path.empty() ? &root->transform() : root->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->gameObject();
}

SwitchToggle& SoundSceneTest::switches() const { return *settingsObject("").GetComponent<SwitchToggle>(); }

PanelActivator& SoundSceneTest::panel() const { return *settingsObject("").GetComponent<PanelActivator>(); }

engine::Toggle& SoundSceneTest::toggle(int entry) const {
    // The index is bounds-checked by at(), which throws for an entry outside the list.
    return *switches().togleStructs.at(static_cast<std::size_t>(entry)).toggle;
}

std::vector<nlohmann::json> SoundSceneTest::Trace(const std::string& kind) {
    return services.Trace(kind);
}

std::vector<std::string> SoundSceneTest::TakeStarted() {
    std::vector<std::string> started;
    // The cursor passes calls of every kind but collects only starts, so each start is reported
    // once, in order, even across several loads in one test.
    for (; startedSeen < device.calls.size(); ++startedSeen)
        if (device.calls[startedSeen].op == engine::RecordingAudioBackend::Call::Op::Start)
            started.push_back(device.calls[startedSeen].clip);
    return started;
}

}  // namespace soundtest
