/*
 * Puts shipped templates into the loaded game scene and reads results back from the trace and from
 * live components. Placement depends on where the crocodile is at the time of the call, and the
 * counts cover the trace from its start, so a test that wants only later events must remember
 * where it began.
 */
#include "tests/track/track_harness.h"

#include "economy/coins/coins_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/object_cloner.h"

namespace tracktest {

namespace {
constexpr float kNose = 2.2f;  // the front of the jaw trigger, ahead of the crocodile's origin
}  // namespace

engine::GameObject& TrackSceneTest::Place(const std::string& path, const engine::Vector3& position) {
    std::string error;
    engine::GameObject* source = engine.assets().LoadTemplate(path, error);
    EXPECT_NE(source, nullptr) << error;
    // The template's own rotation is passed on, so only the position differs from the shipped
    // piece.
    return *engine::Instantiate(*source, position, source->transform().rotation());
}

AnimalBase& TrackSceneTest::PlaceAnimal(const std::string& file, int level, float ahead, float x) {
    std::string error;
    engine::GameObject* source = engine.assets().LoadTemplate("prefabs/animals/" + file + ".json", error);
    EXPECT_NE(source, nullptr) << error;
    // Set before it wakes, as a level file's override is.
    std::unique_ptr<engine::GameObject> copy = engine::CloneTree(*source);
    // `ahead` starts at the nose, not the origin: with the crocodile at z 0, an `ahead` of 3 gives
    // z 5.2.
    copy->transform().SetPosition({x, 0.0f, Position().z + kNose + ahead});
    AnimalBase* animal = copy->GetComponent<AnimalBase>();
    EXPECT_NE(animal, nullptr) << file;
    animal->animalLevel = level;
    engine.Adopt(std::move(copy), *engine.activeScene());
    return *animal;
}

int TrackSceneTest::Sounds(const std::string& clip) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise; other sound operations on the same clip
    // are not counted.
    for (const nlohmann::json& line : Trace("sound")) count += line["op"] == "one_shot" && line["clip"] == clip;
    return count;
}

int TrackSceneTest::Haptics(const std::string& op) {
    int count = 0;
    for (const nlohmann::json& line : Trace("haptic")) count += line["op"] == op;
    return count;
}

std::string TrackSceneTest::Jaw() const {
    return Controller().animationControllerr->jawController->currentStateName();
}

int TrackSceneTest::Coins() const { return CoinsManager::instance->Coins; }

std::vector<std::string> TrackSceneTest::HubSince(std::size_t from) {
    std::vector<std::string> all = StatesAndHubEvents();
    // Clamping `from` makes an index past the end give an empty list. With five lines and `from`
    // 3, the last two come back, state changes included.
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

std::vector<std::string> TrackSceneTest::Errors() {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : services.Trace("log"))
        if (line["level"] == "error") lines.push_back(line["text"].get<std::string>());
    return lines;
}

}  // namespace tracktest
