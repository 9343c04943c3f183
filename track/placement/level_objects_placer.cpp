/*
 * Fills a level with its objects when it wakes. Awake first raises the finish line's position on
 * the scene hub, then hands each list with its container to Place, which makes the copies.
 * CheckFields names the incomplete entries, and Place skips those same entries, so one bad entry
 * does not stop the rest.
 */
#include "track/placement/level_objects_placer.h"

#include <string>

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "player/health/scene_hub.h"

// Each struct is registered ahead of the type that holds it as a field.
const bool LevelObjectsPlacer::registered = [] {
    engine::RegisterType<MultiSpawnData>("MultiSpawnData")
        .Field("minX", &MultiSpawnData::minX)
        .Field("maxX", &MultiSpawnData::maxX);
    engine::RegisterType<SpawnData>("SpawnData")
        .Field("animalTemplate", &SpawnData::animalTemplate)
        .Field("spawnPos", &SpawnData::spawnPos)
        .Field("spawnMultiple", &SpawnData::spawnMultiple)
        .Field("multiSpawnData", &SpawnData::multiSpawnData);
    engine::RegisterType<LevelObjectsPlacer>("LevelObjectsPlacer")
        .Base<GameBehaviour>()
        .Field("finishLinePosition", &LevelObjectsPlacer::finishLinePosition)
        .Field("spawnObjects", &LevelObjectsPlacer::spawnObjects)
        .Field("Smallcontainer", &LevelObjectsPlacer::Smallcontainer)
        .Field("smallAnimals", &LevelObjectsPlacer::smallAnimals)
        .Field("Largecontainer", &LevelObjectsPlacer::Largecontainer)
        .Field("LargeAnimals", &LevelObjectsPlacer::LargeAnimals);
    return true;
}();

void LevelObjectsPlacer::CheckFields(std::vector<engine::FieldFault>& faults) const {
    auto checkList = [&faults](const std::vector<SpawnData>& list, const char* name) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Entries count from 0, and one lacking both references gives two faults.
            const std::string entry = "entry " + std::to_string(i);
            if (!list[i].animalTemplate) faults.push_back({name, entry + " has no animalTemplate; nothing to place"});
            if (!list[i].spawnPos) faults.push_back({name, entry + " has no spawnPos; no marker to place it at"});
        }
    };
    checkList(smallAnimals, "smallAnimals");
    checkList(LargeAnimals, "LargeAnimals");
}

void LevelObjectsPlacer::Awake() {
    if (!finishLinePosition)
        engine::Log::Error("FinishLine Target not Assigned!!!");
    else if (GlobalEventSystem* hub = SceneHub())
        hub->RaiseOnLevelLoad(*finishLinePosition);
    // Comes after the finish line step, so a level that places no objects still announces its
    // finish line.
    if (!spawnObjects) return;
    Place(smallAnimals, Smallcontainer);
    Place(LargeAnimals, Largecontainer);
}

void LevelObjectsPlacer::Place(const std::vector<SpawnData>& list, const engine::Ref<engine::GameObject>& container) {
    engine::Transform& parent = container ? container->transform() : transform();
    for (const SpawnData& entry : list) {
        if (!entry.animalTemplate || !entry.spawnPos) continue;  // reported when the level file was read
        // A copy of the marker's position, so the offset below does not move the marker itself.
        engine::Vector3 position = entry.spawnPos->transform().position();
        // With the marker at x = 2 and a range of -1 to 1, the copy lands between 1 and 3. Only
        // these entries draw a random number, so adding, removing or reordering them changes the
        // offsets of later ones under the same seed.
        if (entry.spawnMultiple)
            position.x += engine::Random::Range(entry.multiSpawnData.minX, entry.multiSpawnData.maxX);
        // The rotation comes from the template; turning the marker has no effect.
        engine::Instantiate(*entry.animalTemplate, position, entry.animalTemplate->transform().rotation(), &parent);
    }
}
