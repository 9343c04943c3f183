/*
 * Chooses a level index when the scene wakes, fits it to the levels that exist and shows that
 * level. The index comes from stored progress, or from the custom number when testing, and travels
 * through levelNo: first picked, then wrapped in place, then used to load. The load either
 * activates an object already in the scene or copies a template. Completing a level changes only
 * the stored progress, so the new index takes effect at the next load.
 */
#include "game_flow/level_manager.h"

#include "game_flow/game_controller.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"

namespace Quorvel::BasicGameSet {

namespace {
// Both keys name values kept in the stored settings; renaming one makes existing progress read as
// the default 0.
const char* const kLevelNumberKey = "LevelNumber";
const char* const kRepeatingKey = "isrepeating";
constexpr int kLevelSeed = 1;

const bool registered = [] {
    engine::RegisterType<ExtraInfo>("ExtraInfo")
        .Field("fogColor", &ExtraInfo::fogColor)
        .Field("color", &ExtraInfo::color)
        .Field("camera", &ExtraInfo::camera);
    engine::RegisterType<LevelInfo>("LevelInfo")
        .Field("levelObject", &LevelInfo::levelObject)
        .Field("ExtraInfo", &LevelInfo::ExtraInfo);
    engine::RegisterType<Path>("Path").Field("URL", &Path::URL).Field("levels", &Path::levels);
    engine::RegisterType<LevelManager>("LevelManager")
        .Base<GameBehaviour>()
        .State("currentLevel", &LevelManager::currentLevel)
        .Field("isTesting", &LevelManager::isTesting)
        .Field("customLevelNumber", &LevelManager::customLevelNumber)
        .Field("loadFromScene", &LevelManager::loadFromScene)
        .Field("levels", &LevelManager::levels)
        .Field("loadFromResources", &LevelManager::loadFromResources)
        .Field("resourseLevelCount", &LevelManager::resourseLevelCount)
        .Field("path", &LevelManager::path)
        .State("levelNo", &LevelManager::levelNo);
    return true;
}();

/// An index outside its list loads nothing; said once, so the author sees why.
bool InList(int index, const std::vector<LevelInfo>& list) {
    if (index >= 0 && index < static_cast<int>(list.size())) return true;
    engine::Log::Error("Level index " + std::to_string(index) + " is outside the level list (" +
                       std::to_string(list.size()) + " levels); no level loaded");
    return false;
}
}  // namespace

int LevelManager::LevelNumber() { return engine::StoredSettings::GetInt(kLevelNumberKey, 0); }

// Stores the value as given, with no range check; wrapping happens only when a level is chosen.
void LevelManager::SetLevelNumber(int value) { engine::StoredSettings::SetInt(kLevelNumberKey, value); }

bool LevelManager::isGameRepeating() { return engine::StoredSettings::GetInt(kRepeatingKey, 0) == 1; }

void LevelManager::Awake() {
    // The level's contents draw from the shared generator as they wake (the
    // placer's random offsets): seeded first, a replayed level is the same.
    engine::Random::InitState(kLevelSeed);
    ActiveLevel();
    GameController::onLevelComplete.Subscribe(*this, &LevelManager::OnLevelComplete);
}

void LevelManager::ActiveLevel() {
    // The order matters: the next call wraps levelNo by reference, and the last one uses it as a
    // list index.
    levelNo = GetLevelNumber();
    ValidateLevel(levelNo);
    CheckSceneLoadMethod();
}

int LevelManager::GetLevelNumber() {
    if (!isTesting) return LevelNumber();
    // With neither scheme switched on there is no list to measure against, so the custom number
    // goes on unchecked to the later steps.
    const std::vector<LevelInfo>* list = loadFromScene ? &levels : loadFromResources ? &path.levels : nullptr;
    if (!list) return customLevelNumber;
    // Equal to the length passes here and is wrapped to 0 by the repeating rule.
    if (customLevelNumber <= static_cast<int>(list->size())) return customLevelNumber;
    engine::Log::Error("Invalid Index !.. State Reset ");
    return 0;
}

// The resources scheme takes its count from a separate field, not from the length of path.levels.
// The two can differ, which is why InList checks the wrapped index again before the load.
void LevelManager::ValidateLevel(int& number) {
    int count = static_cast<int>(levels.size());
    if (loadFromResources) {
        count = resourseLevelCount;
        if (count <= 0) engine::Log::Error("Please define levels COunt!!");
    }
    CheckNumberisValid(number, count);
}

// Wraps an index past the end onto the list. With 5 levels, index 4 stays, 5 becomes 0 and 12
// becomes 2. A negative index passes the first test unchanged and is turned away later by InList.
void LevelManager::CheckNumberisValid(int& number, int count) {
    if (number <= count - 1) return;
    if (!isGameRepeating()) {
        // Written once, the first time an index runs past the end; the wrap itself does not depend
        // on this flag.
        engine::StoredSettings::SetInt(kRepeatingKey, 1);
        engine::Log::Info("Repeating Levels");
    }
    // The guard avoids a division by zero when there are no levels; the number then stays as it
    // is.
    if (count > 0) number %= count;
}

// The resources scheme wins when both switches are on. With both off, a filled levels list is
// still used as if loadFromScene were set; only an empty one is reported as a missing scheme.
void LevelManager::CheckSceneLoadMethod() {
    if (loadFromResources) {
        if (path.URL.empty()) {
            engine::Log::Error("Path not Defined Or Wrong !!");
            return;
        }
        LoadSceneFromResource(levelNo);
        return;
    }
    if (!loadFromScene && levels.empty()) {
        engine::Log::Error("Please Chose one Loading Scheme !!!");
        return;
    }
    if (InList(levelNo, levels)) LoadSceneFromCurrentScene(levels[levelNo]);
}

void LevelManager::LoadSceneFromCurrentScene(const LevelInfo& level) {
    // Recorded before the object is tested, so currentLevel names the chosen record even when
    // nothing could be shown.
    currentLevel = level;
    engine::GameObject* object = level.levelObject.Get();
    if (!object) {
        engine::Log::Error("Level " + std::to_string(levelNo) + " of " + gameObject().Path() +
                           " has no level object");
        return;
    }
    // Wakes the level's contents during this component's own Awake, hence the seeding before
    // ActiveLevel.
    object->SetActive(true);
}

// The number selects the record and its fog colour; the template comes from path.URL whatever the
// number is.
void LevelManager::LoadSceneFromResource(int number) {
    if (!InList(number, path.levels)) return;
    currentLevel = path.levels[number];
    engine::Object* loaded = engine::Resources::Load(path.URL);  // a bad file is reported by the loader
    // A failed load gives null, which fails this cast and the test after it, so only an object of
    // the wrong kind reaches the second message.
    if (auto* level = dynamic_cast<engine::GameObject*>(loaded))
        engine::Instantiate(*level);
    else if (loaded)
        engine::Log::Error("\"" + path.URL + "\" is a data asset, not a level template");
    // Applied from the record even when no template was instantiated.
    engine::RenderSettings::SetFogColor(path.levels[number].ExtraInfo.fogColor);
}

void LevelManager::OnLevelComplete() {
    // Counts on from the stored number, not from the wrapped levelNo. With 5 levels and progress
    // 12, level index 2 was played; storing 13 leads to index 3, whereas 2 + 1 would throw the
    // progress away.
    if (!isTesting) SetLevelNumber(LevelNumber() + 1);
}

}  // namespace Quorvel::BasicGameSet
