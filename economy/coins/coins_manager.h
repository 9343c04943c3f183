#pragma once
// The player's coin wallet for one scene, reachable as CoinsManager::instance.
// It holds the live count (`Coins`), shows it on the coin label, counts the
// coins of this level (`CollectedCoins`, from 1), takes payments, and plays
// the end-of-level coin shower: pooled coins burst out from a start point,
// fly to the coin label and pay one coin each; 0.6 s after the last one
// landed the wallet is saved and the scene reloads for the next level.
//
// Stored settings: "savedcoins" (the wallet between scenes) and
// "InitialCash" (1 once the wallet was set up). On first launch the wallet
// starts with the amount written in the coin label's text.
//
// The flying coins are made once, on creation, as `maxCoins` inactive
// copies of `animatedCoinTemplate` under `Container`; a shower only
// activates, moves and returns them.
#include <string>
#include <vector>

#include "game_flow/scene_load.h"
#include "platform/core/class_wide.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/vector3.h"
#include "platform/render/particle_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/text.h"
#include "utilities/base/game_behaviour.h"

class CoinsManager : public GameBehaviour {
public:
    static constexpr const char* kSavedCoinsKey = "savedcoins";
    static constexpr const char* kInitialCashKey = "InitialCash";
    /// Seconds between the last landed coin and the scene reload.
    static constexpr float kRestartDelay = 0.6f;
    /// How long a spending leaves the label red.
    static constexpr float kSpendTintSeconds = 0.15f;

    /// The scene's wallet; unset once it is destroyed.
    static engine::ClassWide<engine::Ref<CoinsManager>> instance;

    /// The stored wallet ("savedcoins"), read and written on every call.
    static int SavedCoins();
    static void SetSavedCoins(int value);
    /// 1 once the wallet was initialised ("InitialCash").
    static int InitialCash();
    static void SetInitialCash(int value);

    /// Live coin count.
    int Coins = 0;
    /// Reloads the scene after the coin shower.
    engine::Ref<Quorvel::BasicGameSet::SceneLoad> sceneLoad;
    /// Shows Coins. Its text in the scene is the starting amount of a new player.
    engine::Ref<engine::Text> coinText;
    /// The label's pulse, restarted when coins change (unless it reports its end).
    engine::Ref<engine::TweenAnimation> coinTextAnim;
    /// Build the flying-coin pool on creation.
    bool UseAnimatedCoins = false;
    /// One flying coin (a template asset).
    engine::Ref<engine::GameObject> animatedCoinTemplate;
    /// Parent and home position of the pooled coins.
    engine::Ref<engine::GameObject> Container;
    /// Where the flying coins go (the coin label's place).
    engine::Ref<engine::GameObject> target;
    /// Where the coins start when no spawn point is given.
    engine::Ref<engine::GameObject> StartPos;
    /// Number of pooled coins; at least the largest shower (30).
    int maxCoins = 0;
    /// Seconds, shortest and longest flight leg.
    float minAnimDuration = 0.0f;
    float maxAnimDuration = 0.0f;
    /// Ease of the leg towards the target.
    engine::Ease easeType = engine::kDefaultEase;
    /// Half-width and half-height of the burst around the start point (world units).
    float spreadX = 0.3f;
    float spreadY = 0.3f;
    /// Shown during the coin shower; may be unset.
    engine::Ref<engine::GameObject> confiti;
    /// Played when coins are spent; may be unset.
    engine::Ref<engine::ParticleSystem> dimondParticle;
    /// Coins collected in this scene, starting from 1.
    int CollectedCoins = 1;
    /// The target's position taken when a shower starts.
    engine::Vector3 targetPosition;
    /// Coins of the current shower still to land.
    int numCompleted = 0;

    /// Adds coins; a negative value counts as 0. Nothing is stored.
    void CollectCoin(int value);
    /// Spends coins (not below 0) and stores the wallet.
    void DeductCoins(int price);
    bool CanDoTransaction(int amount) const { return Coins >= amount; }
    int GetCollectedCoins() const { return CollectedCoins; }
    /// "savedcoins" := Coins.
    void SaveCoins();
    /// Pays `totalCash - animateCount` at once and `animateCount` as flying
    /// coins from `spawnPoint` (StartPos when nullptr); then saves and reloads.
    void AddBonusCoins(int animateCount, int totalCash, engine::GameObject* spawnPoint);

    /// The idle flying coins, in the order they will be launched.
    std::vector<engine::GameObject*> IdleCoins() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static const bool registered;

    /// A fixed ring of indices into `pooledCoins`, first in, first out; it
    /// has room for the whole pool, so it never allocates after the build.
    struct CoinQueue {
        std::vector<int> slots;
        std::size_t head = 0;
        std::size_t count = 0;
        void Reset(std::size_t capacity);
        void Enqueue(int coin);
        bool TryDequeue(int& coin);
    };

    void Report(const std::string& problem) const;
    void BuildPool();
    void LoadWallet();
    int StartingAmount() const;
    void ShowCoins();
    void PulseLabel();
    /// Sends pooled coin `coin` out from `start`.
    void Launch(int coin, const engine::Vector3& start);
    void Land(int coin);
    /// One coin of the shower is done (landed, or paid without a flight).
    void CoinDone();
    /// Saves the wallet and reloads the scene kRestartDelay seconds later.
    void FinishShower();
    void RestartScene();
    engine::Routine ResetTextColor();

    std::vector<engine::Ref<engine::GameObject>> pooledCoins;
    CoinQueue coinsQueue;
};
