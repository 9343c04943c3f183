#pragma once
// A game-scene slice for the sound and settings tests, built from the real
// prefabs: a GameController, the SoundManager prefab and, under a phone
// canvas (1080 x 1920 reference on a 540 x 960 screen), the settings UI
// prefab. The engine host is a headless run's, on a 540 x 960 screen: its
// sound device records, settings live in memory, haptics are a recording
// phone, and the trace goes to a temporary file.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/host/engine_host.h"
#include "platform/packages/haptics.h"
#include "platform/ui/toggle.h"
#include "presentation/sound/panel_activator.h"
#include "presentation/sound/sound_manager.h"
#include "presentation/sound/switch_toggle.h"
#include "tests/support/game_services.h"

namespace soundtest {

class SoundSceneTest : public ::testing::Test {
protected:
    static constexpr const char* kSettingsPrefab = "prefabs/ui/settings_panel.json";
    static constexpr const char* kSoundPrefab = "prefabs/sound_manager.json";
    static constexpr int kVibration = 0;
    static constexpr int kSound = 1;

    SoundSceneTest();

    /// Loads the scene and runs its first frame (state Home, switches set up).
    void Load();
    void Step(int frames = 1);
    /// Frames covering `seconds` of game time and one more.
    void StepSeconds(double seconds);
    /// Feeds a script of finger steps (JSON lines, times in seconds since
    /// the engine started) and runs until `seconds` since then.
    void PlayScript(const std::string& script, double seconds);

    SoundManager& sound() const;
    SwitchToggle& switches() const;
    PanelActivator& panel() const;
    engine::Toggle& toggle(int entry) const;
    /// The object at `path` below the settings UI root, active or not.
    engine::GameObject& settingsObject(const std::string& path) const;

    /// The fields of the trace lines of `kind` written so far, without frame and time.
    std::vector<nlohmann::json> Trace(const std::string& kind);
    /// Clips the backend was told to start since the last call.
    std::vector<std::string> TakeStarted();

    testsupport::GameServices services;
    engine::EngineHost host{engine::HostSetup(SNAPJAW_ASSETS, 540, 960)};
    engine::Engine& engine = host.engine();
    engine::RecordingAudioBackend& device = *host.recordedSound();

private:
    std::size_t startedSeen = 0;
};

}  // namespace soundtest
