#pragma once
// The engine as the game runs it: one engine and every frame system the game
// has, each phase in one order, on the backends a run picks. The game, every
// test harness and every bench build their engine here, so what a test runs
// is what the game runs.
//
// Each phase runs its systems in one order, set in EngineHost's constructor
// (engine_host.cpp); engine.h says where each phase sits in a frame. A new
// system is a member here and joins, in that constructor, the phases it has
// hooks for.
//
// Headless by default: settings in memory, no input until a source is
// given, a render backend that draws nothing and a recording sound device.
// The stored settings and the trace of their changes ("pref" lines) belong
// to the host for its whole life. Open scenes close when the host goes,
// while its systems still live.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/packages/publisher_sdk.h"
#include "platform/physics/physics_world.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/store/settings_backend.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

/// Settings stored before the engine starts, in order.
using SettingsSeeds = std::vector<std::pair<std::string, StoredValue>>;

/// What the host's services run on; every empty field is the headless one.
struct HostBackends {
    /// Stored settings: empty keeps them in memory (tests, --fresh); else
    /// this store (the SQLite file).
    std::unique_ptr<SettingsBackend> settings;
    /// Pointer and keys: a script, a test's finger or the window. Empty: no
    /// input until input().AddSource.
    std::unique_ptr<InputSource> input;
    /// Draws the frames: nullptr draws nothing; else the window's GL
    /// backend or a test's, which must outlive the host.
    RenderBackend* render = nullptr;
    /// The sound device: recording (headless; recordedSound() has the calls)
    /// or the SDL device, silent after one error line when there is none.
    enum class Sound { Recording, Sdl };
    Sound sound = Sound::Recording;
    /// The publisher SDK's event log; empty writes none.
    std::string sdkLog;
};

struct HostSetup {
    HostSetup() = default;
    /// Headless runs see the reference canvas as their screen.
    explicit HostSetup(std::string assetsRoot, int screenWidth = 1080, int screenHeight = 1920)
        : assetsRoot(std::move(assetsRoot)), screenWidth(screenWidth), screenHeight(screenHeight) {}

    std::string assetsRoot = "assets";
    int screenWidth = 1080;  // pixels
    int screenHeight = 1920;
    HostBackends backends;
    /// Stored before the engine starts (--set).
    SettingsSeeds seeds;
};

class EngineHost final : private FrameSystem {
public:
    explicit EngineHost(HostSetup setup = {});
    ~EngineHost() override;
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engine& engine() { return running; }
    InputSystem& input() { return inputSystem; }
    UISystem& ui() { return uiSystem; }
    PhysicsWorld& physics() { return physicsWorld; }
    TweenSystem& tweens() { return tweenSystem; }
    AnimatorSystem& animators() { return animatorSystem; }
    RenderSystem& render() { return renderSystem; }
    AudioSystem& audio() { return audioSystem; }
    PublisherSdk& sdk() { return sdkSystem; }
    /// The recording sound device; nullptr on the SDL one.
    RecordingAudioBackend* recordedSound() { return recording; }

private:
    void Input() override;
    void PhysicsStep(float seconds) override;
    void Animate(float deltaTime) override;
    void Render() override;
    void SceneUnloading(Scene& scene) override;

    /// In use from first to last: made (and seeded) before the engine, gone
    /// after it.
    struct SettingsInUse {
        SettingsInUse(std::unique_ptr<SettingsBackend> store, const SettingsSeeds& seeds);
        ~SettingsInUse();
        std::unique_ptr<SettingsBackend> store;
    };
    /// Folds the settings log into the file when a scene goes: a quiet moment.
    class SettingsCheckpoint final : public FrameSystem {
    public:
        void SceneUnloading(Scene&) override;
    };

    std::unique_ptr<AudioBackend> MakeSoundDevice(HostBackends::Sound sound);

    SettingsInUse settings;
    Engine running;
    RecordingAudioBackend* recording = nullptr;
    NullRenderBackend nullRenderer;
    InputSystem inputSystem;
    UISystem uiSystem;
    PhysicsWorld physicsWorld;
    TweenSystem tweenSystem;
    AnimatorSystem animatorSystem;
    RenderSystem renderSystem;
    AudioSystem audioSystem;
    PublisherSdk sdkSystem;
    SettingsCheckpoint checkpoint;

    struct Phases {
        std::vector<FrameSystem*> input;
        std::vector<FrameSystem*> physicsStep;
        std::vector<FrameSystem*> animate;
        std::vector<FrameSystem*> render;
        std::vector<FrameSystem*> sceneUnloading;
    } order;
};

}  // namespace engine
