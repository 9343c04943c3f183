/*
 * Builds every system of a run, puts them on the chosen backends and passes each engine phase on
 * to them. The host registers itself with the engine, so a call such as Animate arrives here and
 * is handed along a fixed list of member pointers. Settings come up first, because seeds have to
 * be stored before the engine is constructed. Teardown runs the other way: scenes close while the
 * lists still work, the host unregisters, and the members then go in reverse order of declaration.
 */
#include "platform/host/engine_host.h"

#include <utility>

#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/trace.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"

namespace engine {
namespace {

// The last branch takes whatever is neither int nor float as a string, so a further type in
// StoredValue would make std::get throw here.
void TraceSettingChange(const SettingsChange& change) {
    if (!Trace::enabled()) return;
    nlohmann::ordered_json fields;
    if (change.op == SettingsChange::Op::Set) {
        fields["op"] = "set";
        fields["key"] = change.key;
        if (auto* i = std::get_if<int>(&change.value)) {
            fields["type"] = "int";
            fields["value"] = *i;
        } else if (auto* f = std::get_if<float>(&change.value)) {
            fields["type"] = "float";
            fields["value"] = *f;
        } else {
            fields["type"] = "string";
            fields["value"] = std::get<std::string>(change.value);
        }
    } else {
        fields["op"] = "delete";
        // null: every key went
        fields["key"] = change.op == SettingsChange::Op::Delete ? nlohmann::ordered_json(change.key) : nullptr;
    }
    Trace::Write("pref", fields);
}

}  // namespace

EngineHost::SettingsInUse::SettingsInUse(std::unique_ptr<SettingsBackend> given, const SettingsSeeds& seeds)
    : store(given ? std::move(given) : std::make_unique<MemorySettings>()) {
    // The store goes in before the first seed is written, and the observer before the loop, so
    // that the seeds are written under it too.
    StoredSettings::Use(store.get());
    StoredSettings::SetObserver(TraceSettingChange);
    for (const auto& [key, value] : seeds) {
        if (auto* i = std::get_if<int>(&value)) StoredSettings::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) StoredSettings::SetFloat(key, *f);
        else StoredSettings::SetString(key, std::get<std::string>(value));
    }
}

EngineHost::SettingsInUse::~SettingsInUse() {
    // StoredSettings was given a bare pointer, so it has to let go here, before the store member
    // frees the backend.
    StoredSettings::SetObserver(nullptr);
    StoredSettings::Use(nullptr);
}

void EngineHost::SettingsCheckpoint::SceneUnloading(Scene&) { StoredSettings::Checkpoint(); }

// Runs while the members are still being initialised. It may set recording only because that field
// is declared before audioSystem; declared later, its nullptr default would wipe the pointer.
std::unique_ptr<AudioBackend> EngineHost::MakeSoundDevice(HostBackends::Sound sound) {
    if (sound == HostBackends::Sound::Sdl) return std::make_unique<SdlAudioBackend>();
    auto recorder = std::make_unique<RecordingAudioBackend>();
    recording = recorder.get();
    return recorder;
}

// Members are built in the order the class declares them, whatever this list says; nullRenderer
// has to stay ahead of renderSystem, which may be bound to it.
EngineHost::EngineHost(HostSetup setup)
    : settings(std::move(setup.backends.settings), setup.seeds),
      running(EngineConfig{std::move(setup.assetsRoot)}),
      inputSystem(setup.screenWidth, setup.screenHeight),
      renderSystem(setup.backends.render ? *setup.backends.render : nullRenderer),
      audioSystem(MakeSoundDevice(setup.backends.sound)),
      sdkSystem(std::move(setup.backends.sdkLog)) {
    if (setup.backends.input) inputSystem.AddSource(std::move(setup.backends.input));

    // The one order of each phase. The UI reads the pointer of the same
    // frame, so it follows the input; sound moves its voices on at the input
    // step and hands the volume changes of the frame over at the render step.
    order.input = {&inputSystem, &uiSystem, &audioSystem, &sdkSystem};
    order.physicsStep = {&uiSystem, &physicsWorld};
    // Tweens, then animators, then particles.
    order.animate = {&tweenSystem, &animatorSystem, &renderSystem};
    order.render = {&renderSystem, &audioSystem};
    // The checkpoint stands last, so settings that the earlier systems write in this phase are
    // stored before it runs.
    order.sceneUnloading = {&uiSystem, &physicsWorld, &tweenSystem, &checkpoint};
    running.AddSystem(this);
}

EngineHost::~EngineHost() {
    // The scenes close while the systems still live: destruction hooks may
    // reach them.
    while (!running.openScenes().empty()) running.CloseScene(*running.openScenes().back());
    // Comes after the loop, so that hooks the engine calls while closing scenes still reach the
    // lists.
    running.RemoveSystem(this);
}

void EngineHost::Input() {
    for (FrameSystem* system : order.input) system->Input();
}

void EngineHost::PhysicsStep(float seconds) {
    for (FrameSystem* system : order.physicsStep) system->PhysicsStep(seconds);
}

void EngineHost::Animate(float deltaTime) {
    for (FrameSystem* system : order.animate) system->Animate(deltaTime);
}

void EngineHost::Render() {
    for (FrameSystem* system : order.render) system->Render();
}

void EngineHost::SceneUnloading(Scene& scene) {
    for (FrameSystem* system : order.sceneUnloading) system->SceneUnloading(scene);
}

}  // namespace engine
