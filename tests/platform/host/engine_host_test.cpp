/*
 * Checks how EngineHost puts the engine and its systems together, runs them and takes them down.
 * Most tests fill a HostSetup with seeds or backends, move it into a host and run frames or store
 * settings, then look at what reached the backends, the trace or the settings file. StoredSettings
 * and the Current() accessors are static and reach whichever host is alive, so hosts here live one
 * after another. The teardown test leaves its notes in a static list, since they must be read
 * after the host is gone.
 */
#include "platform/host/engine_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/sqlite_settings.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween.h"
#include "tests/platform/render/render_harness.h"
#include "tests/platform/ui/ui_harness.h"
#include "tests/support/game_services.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 30.0;

/// Notes, as its scene closes, which of the host's systems it can still reach.
class SystemsSeenAtClose : public Component {
public:
    // The list outlives every host, so a test has to clear it before use.
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> seen;
        return seen;
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    // One missing system is enough to turn the note into "some gone"; the note does not say which.
    static void Note(const std::string& hook) {
        Seen().push_back(hook + (InputSystem::Current() && UISystem::Current() && PhysicsWorld::Current() &&
                                         TweenSystem::Current() && AudioSystem::Current() && PublisherSdk::Current()
                                     ? ": all"
                                     : ": some gone"));
    }
};
// Registers the component during static initialisation, before any test runs; the comma drops the
// call's result and leaves true.
const bool registered = (RegisterType<SystemsSeenAtClose>("HostTestSystemsSeenAtClose"), true);

TEST(EngineHost, TheScenesCloseWhileTheSystemsStillLive) {
    SystemsSeenAtClose::Seen().clear();
    {
        EngineHost host;
        host.engine().EnsureActiveScene();
        GameObject* crate = GameObject::Create("Crate");
        crate->AddComponent<SystemsSeenAtClose>();
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        auto* source = crate->AddComponent<AudioSource>();
        // The move lasts 10 seconds and only one frame runs, so the tween is still under way when
        // the host closes.
        Tween::MoveLocal(crate->transform(), {0.0f, 0.0f, 5.0f}, 10.0f);
        AudioClip tone("tone", 1, 1000, std::vector<float>(1000, 0.1f));
        source->PlayOneShot(&tone, 1.0f);
        host.engine().Frame(kFrame);
        // The clip is declared after the host and so is destroyed before it. Stopping the source
        // first keeps it from playing a clip that no longer exists.
        source->Stop();
    }  // the host goes with its scene still open
    // The whole list is compared, so each hook must run exactly once, disable before destroy.
    EXPECT_EQ(SystemsSeenAtClose::Seen(), (std::vector<std::string>{"disable: all", "destroy: all"}));
}

TEST(EngineHost, TheSettingsAreTheHostsOwnSeededBeforeTheEngineAndTraced) {
    std::FILE* trace = std::tmpfile();
    Trace::Open(trace);
    {
        HostSetup setup;
        setup.seeds = {{"coins", 40}, {"speed", 1.5f}, {"skin", std::string("gold")}};
        EngineHost host(std::move(setup));
        EXPECT_EQ(StoredSettings::GetInt("coins"), 40);
        EXPECT_EQ(StoredSettings::GetFloat("speed"), 1.5f);
        EXPECT_EQ(StoredSettings::GetString("skin"), "gold");
        StoredSettings::SetInt("level", 3);
    }
    {
        EngineHost next;  // a fresh memory store: nothing of the last host's
        EXPECT_FALSE(StoredSettings::HasKey("level"));
        EXPECT_FALSE(StoredSettings::HasKey("coins"));
    }
    StoredSettings::SetInt("after", 1);  // no host: not traced
    // Detaches the trace from the file before it is read back. The file is closed only after
    // reading, because a tmpfile disappears when closed.
    Trace::Open(nullptr);
    std::vector<std::string> keys;
    for (const auto& line : testsupport::ReadTrace(trace, "pref"))
        keys.push_back(line["key"].get<std::string>() + " " + line["type"].get<std::string>());
    std::fclose(trace);
    // Seeds are traced like any other store, in the order given and with their types. The reads
    // and HasKey calls add no lines, and neither does the second host, which stores nothing.
    EXPECT_EQ(keys, (std::vector<std::string>{"coins int", "speed float", "skin string", "level int"}));
}

TEST(EngineHost, AGivenSettingsStoreKeepsWhatTheGameStored) {
    const std::string path = testing::TempDir() + "snapjaw_host_settings_" + std::to_string(::getpid()) + ".db";
    std::string error;
    {
        HostSetup setup;
        setup.backends.settings = SqliteSettings::Open(path, error);
        ASSERT_NE(setup.backends.settings, nullptr) << error;
        // The host takes over the store, so the end of this block closes the database before it is
        // opened again below.
        EngineHost host(std::move(setup));
        StoredSettings::SetInt("savedcoins", 250);
    }
    auto reopened = SqliteSettings::Open(path, error);
    ASSERT_NE(reopened, nullptr) << error;
    // No host is alive here, so the value is read from the store itself. It must come back as an
    // int, or std::get throws.
    auto value = reopened->Read("savedcoins");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::get<int>(*value), 250);
    // The database is closed before its files go. The -wal and -shm files are SQLite's own
    // companions and may be absent, which remove accepts.
    reopened.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST(EngineHost, TheUISeesThePointerOfTheFrameItWentDownIn) {
    auto source = std::make_unique<uitest::Finger>();
    // Taken before the pointer is moved away. The move hands over ownership but not the object's
    // address, so the reference stays good while the host lives.
    uitest::Finger& finger = *source;
    HostSetup setup;
    setup.backends.input = std::move(source);
    EngineHost host(std::move(setup));
    host.engine().EnsureActiveScene();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button", &canvas->transform());
    button->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    // A frame without a touch comes first, so the press is new in the frame that follows.
    host.engine().Frame(kFrame);

    finger.Down({540, 960});
    host.engine().Frame(kFrame);
    // Only one frame has run since the finger went down, so input has to be read before the UI
    // within a frame. The other order would show the press a frame late.
    EXPECT_EQ(host.ui().pressedObject(), button);
}

TEST(EngineHost, FramesGoToTheGivenRendererAndSoundToTheRecorder) {
    // Passed as a plain pointer and still owned by the test. It is declared before the host so
    // that it outlives it.
    rendertest::CapturingBackend drawn;
    HostSetup setup;
    setup.backends.render = &drawn;
    EngineHost host(std::move(setup));
    host.engine().EnsureActiveScene();
    auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    AudioClip tone("tone", 1, 1000, std::vector<float>(1000, 0.1f));
    source->PlayOneShot(&tone, 1.0f);
    host.engine().Frame(kFrame);
    host.engine().Frame(kFrame);
    EXPECT_EQ(drawn.frames, 2);
    // No sound backend was given, and the host then offers a recorder whose calls can be read
    // back.
    ASSERT_NE(host.recordedSound(), nullptr);
    ASSERT_FALSE(host.recordedSound()->calls.empty());
    EXPECT_EQ(host.recordedSound()->calls[0].clip, "tone");
    source->Stop();
}

}  // namespace
}  // namespace engine
