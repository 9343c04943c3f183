#pragma once
// Picks the level a freshly loaded game scene shows and moves the player's
// progress on when a level is completed. Progress is one stored integer,
// "LevelNumber", that only grows; it is wrapped onto the levels that exist,
// so after the last level they repeat from the first.
//
// Two ways to author levels: inactive level objects already in the scene
// (`loadFromScene`, listed in `levels`), or one template copied in at load
// time (`loadFromResources`, from `path`). The level is shown in the
// creation hook, so it is there before the first frame's Home state; the
// shared random generator is seeded with 1 just before, so every load of a
// level draws the same numbers as its contents wake.
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"

namespace engine {
class Camera;
class GameObject;
class Material;
}  // namespace engine

namespace Quorvel::BasicGameSet {

/// A level's look.
struct ExtraInfo {
    /// Applied by the resources scheme only.
    engine::Color fogColor;
    engine::Ref<engine::Material> color;  // kept with the level
    engine::Ref<engine::Camera> camera;   // kept with the level
};

struct LevelInfo {
    engine::Ref<engine::GameObject> levelObject;
    Quorvel::BasicGameSet::ExtraInfo ExtraInfo;
};

/// Where the resources scheme finds its level template and records.
struct Path {
    std::string URL;
    std::vector<LevelInfo> levels;
};

class LevelManager : public GameBehaviour {
public:
    /// The record of the level that was loaded.
    LevelInfo currentLevel;
    /// Plays `customLevelNumber` and never advances the progress.
    bool isTesting = false;
    int customLevelNumber = 0;
    bool loadFromScene = false;
    std::vector<LevelInfo> levels;
    bool loadFromResources = false;
    int resourseLevelCount = 0;
    Path path;
    /// The level index chosen for this scene load.
    int levelNo = 0;

    /// Levels completed so far: the next level to play, unwrapped.
    static int LevelNumber();
    static void SetLevelNumber(int value);

    /// Chooses and shows the level, then listens for its completion.
    void Awake() override;

private:
    static bool isGameRepeating();
    void ActiveLevel();
    int GetLevelNumber();
    void ValidateLevel(int& number);
    void CheckNumberisValid(int& number, int count);
    void CheckSceneLoadMethod();
    void LoadSceneFromCurrentScene(const LevelInfo& level);
    void LoadSceneFromResource(int number);
    void OnLevelComplete();
};

}  // namespace Quorvel::BasicGameSet
