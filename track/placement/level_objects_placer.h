#pragma once
// On every level object: when the level wakes (the level manager activates
// it) the placer announces where the level's finish line stands
// (onLevelLoad, for the island ring and the environment), then copies the
// level's track objects, the small list first, then the large one, each
// entry once: at its marker, or at a random sideways offset from it. The
// shared random generator is seeded before the level wakes, so a replayed
// level places everything where it did before.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

class LevelObjectsPlacer : public GameBehaviour {
public:
    /// The range of a random sideways offset, world units.
    struct MultiSpawnData {
        float minX = 0.0f;
        float maxX = 0.0f;
    };

    struct SpawnData {
        /// What is copied; required.
        engine::Ref<engine::GameObject> animalTemplate;
        /// The marker whose position is used; required.
        engine::Ref<engine::GameObject> spawnPos;
        /// Offset the one copy by a random x in multiSpawnData's range.
        bool spawnMultiple = false;
        MultiSpawnData multiSpawnData;
    };

    engine::Ref<engine::GameObject> finishLinePosition;
    /// Copy the listed objects on creation.
    bool spawnObjects = true;
    /// Parent of the small objects; the placer's own object when unset.
    engine::Ref<engine::GameObject> Smallcontainer;
    std::vector<SpawnData> smallAnimals;
    /// Parent of the large objects; the placer's own object when unset.
    engine::Ref<engine::GameObject> Largecontainer;
    std::vector<SpawnData> LargeAnimals;

    void Awake() override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    static const bool registered;
    void Place(const std::vector<SpawnData>& list, const engine::Ref<engine::GameObject>& container);
};
