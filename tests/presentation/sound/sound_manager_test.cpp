/*
 * Drives the sound manager, its music rules and the event-driven sound player through a loaded
 * scene, then checks the shipped sound assets and prefabs without one. Scene tests call Load()
 * first and act on the manager that sound() gives. What was heard is judged from two records: the
 * "sound" trace lines, which carry operation, source, clip and volume, and the list of started
 * clips that TakeStarted() hands over and empties. The asset test builds its own engine and reads
 * the files directly, so a bad clip or a broken prefab link shows up apart from any scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/store/stored_settings.h"
#include "presentation/sound/sfx_manager.h"
#include "tests/presentation/sound/sound_harness.h"
#include "utilities/event_channels/data_event.h"

namespace soundtest {
namespace {

using engine::AudioClip;
using engine::Ref;

class SoundManagerTest : public SoundSceneTest {};

// Sixteen rows cover fifteen clips, because "hit" is played at both 0.5 and 1.0. Each row goes
// through the real play call, and the newest trace line must then name the expected source, clip
// and volume.
TEST_F(SoundManagerTest, EachClipPlaysOnceThroughItsSourceAtItsVolume) {
    Load();
    SoundManager& s = sound();
    // The clip is a pointer to member, so the table names a field and `s.*c.clip` reads it from
    // the manager of the loaded scene.
    struct Case {
        Ref<AudioClip> SoundManager::*clip;
        float volume;
        bool main;
        const char* name;
    };
    const std::vector<Case> cases = {
        {&SoundManager::failClip, 1.0f, true, "fail"},
        {&SoundManager::cashPick, 0.5f, false, "cash"},
        {&SoundManager::finishLine, 0.5f, false, "finish"},
        {&SoundManager::skinUnlock, 0.3f, false, "unlock"},
        {&SoundManager::partJoinClip, 0.5f, false, "part_join"},
        {&SoundManager::CutClip, 1.0f, false, "cut"},
        {&SoundManager::RightGateClip, 1.0f, false, "gate_right"},
        {&SoundManager::WrongGateClip, 1.0f, false, "gate_wrong"},
        {&SoundManager::EatStartClip, 0.5f, false, "eat"},
        {&SoundManager::OrbEat, 1.0f, false, "orb"},
        {&SoundManager::hitClip, 0.5f, false, "hit"},
        {&SoundManager::hitClip, 1.0f, false, "hit"},
        {&SoundManager::WaterSplatClip, 0.5f, false, "splash"},
        {&SoundManager::AiShout, 0.3f, false, "shout"},
        {&SoundManager::healUp, 1.0f, false, "heal"},
        {&SoundManager::speedUp, 1.0f, false, "speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = (s.*c.clip).Get();
        // A fatal check, since the lines below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->hasRecipe());
        EXPECT_GT(clip->length(), 0.05);
        EXPECT_LT(clip->length(), 2.0);
        // The flag picks both the call and the source expected below: only "fail" goes through
        // PlayMainSounds and the Main source, the others through PlayOneShot and Effects.
        if (c.main)
            s.PlayMainSounds(s.*c.clip, c.volume);
        else
            s.PlayOneShot(s.*c.clip, c.volume);
        const nlohmann::json line = Trace("sound").back();
        EXPECT_EQ(line["op"], "one_shot");
        EXPECT_EQ(line["source"], c.main ? "SoundManager/Main" : "SoundManager/Effects");
        EXPECT_EQ(line["clip"], c.name);
        EXPECT_FLOAT_EQ(line["volume"].get<float>(), c.volume);
        EXPECT_EQ(TakeStarted().back(), c.name);
    }
}

// The rows share one scene and run in order, so each starts from what the row before left behind.
// Gameplay raises the volume to 0.5, and Complete and Home bring it back to 0.2.
TEST_F(SoundManagerTest, MusicFollowsTheGameState) {
    Load();
    SoundManager& s = sound();
    engine::AudioSource& music = *s.bgSoundSource;
    // The front line, not the last one: the music has to be the first sound the loaded scene
    // makes.
    const nlohmann::json first = Trace("sound").front();
    EXPECT_EQ(first["op"], "play");
    EXPECT_EQ(first["source"], "SoundManager/Background");
    EXPECT_EQ(first["clip"], "music");
    EXPECT_FLOAT_EQ(first["volume"].get<float>(), 0.2f);
    EXPECT_TRUE(music.loop);

    struct Case {
        GameState state;
        float volume;
        bool playing;
    };
    // Fail silences the music but leaves the volume at 0.5. The Complete after it still lowers the
    // volume to 0.2 without starting the music again, which is why that row must come last.
    const std::vector<Case> cases = {
        {GameState::Gameplay, 0.5f, true},
        {GameState::Complete, 0.2f, true},
        {GameState::Home, 0.2f, true},
        {GameState::Gameplay, 0.5f, true},
        {GameState::Fail, 0.5f, false},
        {GameState::Complete, 0.2f, false},  // off until the scene reloads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        GameController::changeGameState.Raise(c.state);
        // The step comes before the checks, so the volume and playing state are read after the
        // scene has run on with the new state.
        Step();
        EXPECT_FLOAT_EQ(music.volume, c.volume);
        EXPECT_EQ(music.isPlaying(), c.playing);
    }
    EXPECT_FALSE(music.enabled());
}

TEST_F(SoundManagerTest, TheFirstManagerStaysTheInstanceAndTheNextSceneBringsItsOwn) {
    Load();
    SoundManager* first = &sound();
    // In place before the second manager exists, so that the complaint made while it is added is
    // caught.
    engine::LogCapture log;
    engine::GameObject* second = engine::GameObject::Create("SecondSound");
    // This manager is added bare, with no sources wired, hence the message about
    // buttonClickSource. It must not take over the instance from the first one.
    second->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_TRUE(log.Contains("SoundManager on SecondSound: buttonClickSource is not set"));
    Load();
    EXPECT_NE(SoundManager::instance.Get(), nullptr);
    // After the reload the manager is told by its object path rather than by comparing with
    // `first`: an address may be used again once its old owner is gone.
    EXPECT_EQ(SoundManager::instance->gameObject().Path(), "SoundManager");
}

TEST_F(SoundManagerTest, SfxManagerPlaysTheClipOfItsChannelWhileEnabled) {
    Load();
    std::string error;
    auto* channel = engine.assets().Add("data/sfx_channel", std::make_unique<Quorvel::EventSystem::DataEvent>());
    // The cast needs no check, as the object added on the line before is known to be a DataEvent.
    auto* event = static_cast<Quorvel::EventSystem::DataEvent*>(channel);
    engine::GameObject* speaker = engine::GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // The speaker is off while the listener is added and given its event, so that dataEvent is
    // already set when the listener first becomes active.
    speaker->SetActive(false);
    auto* listener = speaker->AddComponent<SFXManager>();
    listener->dataEvent = event;
    speaker->SetActive(true);

    Quorvel::EventSystem::DataContainer data;
    data.sfx = sound().OrbEat;
    event->Raise(data);
    // Read straight after Raise with no step between, so the listener has to play within the call
    // itself.
    const nlohmann::json line = Trace("sound").back();
    EXPECT_EQ(line["op"], "one_shot");
    EXPECT_EQ(line["source"], "Speaker");
    EXPECT_EQ(line["clip"], "orb");

    listener->SetEnabled(false);
    EXPECT_EQ(event->listenerCount(), 0u);
    // Empties the list of what the first Raise started; otherwise "orb" would still be in it and
    // the last check would fail.
    TakeStarted();
    event->Raise(data);
    EXPECT_TRUE(TakeStarted().empty());
}

TEST(SoundAssetsTest, PrefabsAndClipFilesLoadCleanlyAndAreWired) {
    engine::Engine engine(engine::EngineConfig{SNAPJAW_ASSETS});
    engine::AssetDatabase& assets = engine.assets();
    engine::LogCapture log;

    std::size_t clips = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(SNAPJAW_ASSETS) + "/audio")) {
        const std::string path = "audio/" + file.path().filename().string();
        SCOPED_TRACE(path);
        std::string error;
        auto* clip = dynamic_cast<AudioClip*>(assets.LoadAsset(path, error));
        ASSERT_NE(clip, nullptr) << error;
        ASSERT_FALSE(clip->samples().empty());
        float loudest = 0.0f;
        // The peak is taken over absolute values, so a clip whose loudest sample is negative
        // counts too. It must lie above 0.1, which rules out near silence, and at most at 1.0.
        for (float sample : clip->samples()) loudest = std::max(loudest, std::fabs(sample));
        EXPECT_GT(loudest, 0.1f);
        EXPECT_LE(loudest, 1.0f);
        // The clip's name must equal its file name without the extension: "audio/orb.json" has to
        // hold a clip named "orb".
        EXPECT_EQ(clip->name + ".json", file.path().filename().string());
        ++clips;
    }
    EXPECT_EQ(clips, 17u);  // fifteen effects, the click and the music

    std::string error;
    engine::GameObject* soundPrefab = assets.LoadTemplate("prefabs/sound_manager.json", error);
    ASSERT_NE(soundPrefab, nullptr) << error;
    auto* manager = soundPrefab->GetComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
    // The rows hold references to the manager's own fields, so they are valid only as long as the
    // prefab is.
    const struct {
        const Ref<engine::AudioSource>& source;
        const char* object;
    } sources[] = {{manager->bgSoundSource, "Background"},
                   {manager->buttonClickSource, "ButtonClick"},
                   {manager->effectSource, "Effects"},
                   {manager->mainSoundSource, "Main"}};
    for (const auto& wired : sources) {
        ASSERT_TRUE(wired.source) << wired.object;
        EXPECT_EQ(wired.source->gameObject().name(), wired.object);
        // Each source must sit on a direct child of the prefab's root, not deeper.
        EXPECT_EQ(&wired.source->gameObject().transform().parent()->gameObject(), soundPrefab);
        EXPECT_FALSE(wired.source->playOnAwake);
    }
    EXPECT_EQ(manager->buttonClickSource->clip->name, "click");
    EXPECT_EQ(manager->bgSoundSource->clip->name, "music");

    engine::GameObject* settingsPrefab = assets.LoadTemplate("prefabs/ui/settings_panel.json", error);
    ASSERT_NE(settingsPrefab, nullptr) << error;
    auto* switches = settingsPrefab->GetComponent<SwitchToggle>();
    ASSERT_NE(switches, nullptr);
    ASSERT_EQ(switches->togleStructs.size(), 2u);
    for (const auto& entry : switches->togleStructs) {
        EXPECT_TRUE(entry.handleRectTransform && entry.toggle && entry.OnImage && entry.OffImage);
        // The "on" image must hang directly below its toggle, so a picture wired from the other
        // entry is noticed.
        EXPECT_EQ(entry.OnImage->transform().parent(), &entry.toggle->transform());
    }
    ASSERT_TRUE(switches->reminder);
    auto* activator = settingsPrefab->GetComponent<PanelActivator>();
    ASSERT_NE(activator, nullptr);
    ASSERT_TRUE(activator->settingsPanel);
    EXPECT_EQ(activator->settingsPanel->name(), "Panel");

    // Checked last, so that it covers the clips and both prefabs together.
    EXPECT_EQ(assets.errorCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace soundtest
