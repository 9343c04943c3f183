/*
 * Keeps the player's coin balance in memory, shows it on a label and pays bonuses through a shower
 * of pooled coin objects. Awake builds the pool and loads the balance; CollectCoin changes only
 * memory and label, while spending, the end of a shower and OnDestroy write the balance to the
 * store. AddBonusCoins draws indices from coinsQueue, Launch flies each coin in two tween legs,
 * and Land returns the index and pays one coin. numCompleted counts the coins still to be paid; at
 * zero FinishShower saves and schedules RestartScene. Tween callbacks hold a raw this, so
 * OnDestroy kills them.
 */
#include "economy/coins/coins_manager.h"

#include <algorithm>
#include <charconv>

#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween.h"

engine::ClassWide<engine::Ref<CoinsManager>> CoinsManager::instance{"CoinsManager.instance"};

// The comma expression runs the registration chain for its side effect during static
// initialisation and leaves the flag true. Invoke and StartRoutine below pass "RestartScene" and
// "ResetTextColor" as strings, so renaming either means changing both places.
const bool CoinsManager::registered = (engine::RegisterType<CoinsManager>("CoinsManager")
                                           .Base<GameBehaviour>()
                                           .State("Coins", &CoinsManager::Coins)
                                           .Field("sceneLoad", &CoinsManager::sceneLoad)
                                           .Field("coinText", &CoinsManager::coinText)
                                           .Field("coinTextAnim", &CoinsManager::coinTextAnim)
                                           .Field("UseAnimatedCoins", &CoinsManager::UseAnimatedCoins)
                                           .Field("animatedCoinTemplate", &CoinsManager::animatedCoinTemplate)
                                           .Field("Container", &CoinsManager::Container)
                                           .Field("target", &CoinsManager::target)
                                           .Field("StartPos", &CoinsManager::StartPos)
                                           .Field("maxCoins", &CoinsManager::maxCoins)
                                           .Field("minAnimDuration", &CoinsManager::minAnimDuration)
                                           .Field("maxAnimDuration", &CoinsManager::maxAnimDuration)
                                           .Field("easeType", &CoinsManager::easeType)
                                           .Field("spreadX", &CoinsManager::spreadX)
                                           .Field("spreadY", &CoinsManager::spreadY)
                                           .Field("confiti", &CoinsManager::confiti)
                                           .Field("dimondParticle", &CoinsManager::dimondParticle)
                                           .State("CollectedCoins", &CoinsManager::CollectedCoins)
                                           .State("targetPosition", &CoinsManager::targetPosition)
                                           .State("numCompleted", &CoinsManager::numCompleted)
                                           .Method("RestartScene", &CoinsManager::RestartScene)
                                           .Routine("ResetTextColor", &CoinsManager::ResetTextColor),
                                       true);

namespace {
/// Destroyed, or going at the end of this frame.
bool IsGone(const CoinsManager* wallet) {
    // A wallet marked for destruction is still a non-null pointer until it goes, so a null test
    // alone would let Awake keep an instance that is about to vanish. The owner is asked too,
    // because its destruction takes the component with it.
    return !wallet || wallet->IsDestroyPending() || wallet->gameObject().IsDestroyPending();
}
}  // namespace

// --- Stored wallet ---------------------------------------------------------

int CoinsManager::SavedCoins() { return engine::StoredSettings::GetInt(kSavedCoinsKey); }
void CoinsManager::SetSavedCoins(int value) { engine::StoredSettings::SetInt(kSavedCoinsKey, value); }
int CoinsManager::InitialCash() { return engine::StoredSettings::GetInt(kInitialCashKey); }
void CoinsManager::SetInitialCash(int value) { engine::StoredSettings::SetInt(kInitialCashKey, value); }

// --- Coin queue ------------------------------------------------------------

void CoinsManager::CoinQueue::Reset(std::size_t capacity) {
    slots.assign(capacity, -1);
    head = 0;
    count = 0;
}

void CoinsManager::CoinQueue::Enqueue(int coin) {
    if (count == slots.size()) return;  // every pooled coin is in already
    // Ring buffer insert: with 4 slots, head 3 and count 2, the index lands in slot (3 + 2) % 4 =
    // 1. The full check above also catches a capacity of 0, where the modulo would divide by zero.
    slots[(head + count) % slots.size()] = coin;
    ++count;
}

bool CoinsManager::CoinQueue::TryDequeue(int& coin) {
    // An empty queue leaves coin untouched, so the caller must look at the result before using it.
    if (count == 0) return false;
    coin = slots[head];
    head = (head + 1) % slots.size();
    --count;
    return true;
}

// --- Lifecycle -------------------------------------------------------------

void CoinsManager::Awake() {
    if (IsGone(instance.Get()))
        instance = this;
    else
        engine::Log::Info("Instance Error");
    if (UseAnimatedCoins) BuildPool();
    LoadWallet();
}

void CoinsManager::OnDestroy() {
    // CollectCoin does not write to the store, so this keeps coins gathered since the last save.
    SetSavedCoins(Coins);
    // Coins still in the air must not call back into a wallet that is gone.
    for (auto& coin : pooledCoins)
        if (engine::GameObject* object = coin.Get()) engine::Tween::KillByTarget(object->transform());
}

void CoinsManager::Report(const std::string& problem) const {
    engine::Log::Error("CoinsManager on \"" + gameObject().Path() + "\": " + problem);
}

void CoinsManager::BuildPool() {
    if (!animatedCoinTemplate || !Container) {
        engine::Log::Error("Coin Refrences not Assign !!");
        return;
    }
    // A negative maxCoins would turn into a huge size in the casts below; it gives an empty pool
    // instead.
    const int count = std::max(maxCoins, 0);
    pooledCoins.clear();
    pooledCoins.reserve(static_cast<std::size_t>(count));
    coinsQueue.Reset(static_cast<std::size_t>(count));
    engine::Transform& home = Container->transform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = engine::Instantiate(*animatedCoinTemplate, &home);
        if (!coin) continue;
        coin->transform().SetPosition(home.position());
        coin->transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        coin->SetActive(false);
        pooledCoins.emplace_back(coin);
        // The queue holds positions in pooledCoins, not i. If the second of three copies fails,
        // the third sits at position 1, and queueing its i of 2 would point past the end.
        coinsQueue.Enqueue(static_cast<int>(pooledCoins.size()) - 1);
    }
}

void CoinsManager::LoadWallet() {
    // The second key marks that the wallet was set up before. A player who spent everything has 0
    // saved coins but an initial cash of 1, so loads 0 instead of being given the starting amount
    // again.
    if (SavedCoins() != 0 || InitialCash() != 0) {
        Coins = SavedCoins();
        ShowCoins();
        return;
    }
    // First launch: the label holds the starting amount of a new player.
    SetInitialCash(1);
    Coins = StartingAmount();
    SetSavedCoins(Coins);
}

int CoinsManager::StartingAmount() const {
    if (!coinText) {
        Report("coinText is not set; a new player starts with 0 coins");
        return 0;
    }
    const std::string& text = coinText->text();
    int amount = 0;
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, amount);
    // from_chars stops at the first character that does not fit: "250" gives 250, but "1,000"
    // parses as 1 and stops at the comma, so it is refused. A number too large for int is refused
    // through problem.
    if (problem != std::errc() || stop != end || text.empty()) {
        Report("the coin label reads \"" + text + "\", not a whole number; a new player starts with 0 coins");
        return 0;
    }
    return amount;
}

// --- Wallet ----------------------------------------------------------------

void CoinsManager::ShowCoins() {
    if (coinText) coinText->SetText(std::to_string(Coins));
}

void CoinsManager::PulseLabel() {
    // An animation that reports its end belongs to someone else's sequence.
    if (coinTextAnim && !coinTextAnim->hasOnComplete) coinTextAnim->DORestart();
}

void CoinsManager::CollectCoin(int value) {
    // A negative value counts as 0, so collecting cannot lower the balance.
    value = std::max(value, 0);
    Coins += value;
    CollectedCoins += value;
    PulseLabel();
    ShowCoins();
}

void CoinsManager::DeductCoins(int price) {
    // The balance stops at 0: with 30 coins and a price of 50 it becomes 0, not -20. Nothing tells
    // the caller that the price was not covered.
    Coins = std::max(Coins - price, 0);
    ShowCoins();
    PulseLabel();
    if (dimondParticle) dimondParticle->Play();
    SetSavedCoins(Coins);
    if (coinText) coinText->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    StartRoutine("ResetTextColor");
}

engine::Routine CoinsManager::ResetTextColor() {
    co_await engine::WaitSeconds{kSpendTintSeconds};
    // Goes to plain white, whatever colour the label had before the spending.
    if (coinText) coinText->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The first spending of a quick series ends the tint for all of them.
    StopRoutine("ResetTextColor");
}

void CoinsManager::SaveCoins() { SetSavedCoins(Coins); }

// --- Coin shower -----------------------------------------------------------

void CoinsManager::AddBonusCoins(int animateCount, int totalCash, engine::GameObject* spawnPoint) {
    // The part that does not fly is paid at once; each flying coin adds 1 later. For 10 coins and
    // a total of 50, 40 are added here and 10 as the coins finish.
    CollectCoin(totalCash - animateCount);
    engine::GameObject* start = spawnPoint ? spawnPoint : StartPos.Get();
    if (confiti) confiti->SetActive(true);
    // Set before the loop, since coins that cannot fly are counted off inside it. With 5 requested
    // and 3 idle, two are paid at once and the last of the three landings brings the count to 0.
    numCompleted = std::max(animateCount, 0);
    if (numCompleted == 0) {  // nothing to fly: the shower is over before it began
        FinishShower();
        return;
    }
    const bool canFly = start && target;
    if (!canFly)
        Report(std::string("the coin shower needs ") + (target ? "StartPos or a spawn point" : "a target") +
               "; its coins are paid without flying");
    // Read once per shower and kept in a member, which the second leg of each flight uses.
    if (target) targetPosition = target->transform().position();
    const engine::Vector3 from = start ? start->transform().position() : engine::Vector3();
    for (int i = 0; i < animateCount; ++i) {
        int coin = -1;
        if (canFly && coinsQueue.TryDequeue(coin)) {
            Launch(coin, from);
        } else {
            // No coin to fly: pay it at once, so the shower still ends.
            CollectCoin(1);
            CoinDone();
        }
    }
}

void CoinsManager::Launch(int coin, const engine::Vector3& start) {
    engine::GameObject* object = pooledCoins[static_cast<std::size_t>(coin)].Get();
    if (!object) {  // destroyed behind the wallet's back
        CollectCoin(1);
        CoinDone();
        return;
    }
    object->transform().SetPosition(start);
    object->SetActive(true);
    // One duration serves both legs, so a draw of 0.5 keeps the coin in the air for about a
    // second.
    const float duration = engine::Random::Range(minAnimDuration, maxAnimDuration);
    const float x = engine::Random::Range(-spreadX, spreadX);
    const float y = engine::Random::Range(-spreadY, spreadY);
    // Small captures keep the callbacks inside std::function's own storage.
    engine::Tween::Move(object->transform(), start + engine::Vector3(x, y, 0.0f), duration)
        .OnComplete([this, coin, duration] {
            // Looked up again by index because the object may have been destroyed during the first
            // leg, when a captured pointer would dangle.
            engine::GameObject* flying = pooledCoins[static_cast<std::size_t>(coin)].Get();
            if (!flying) return;
            engine::Tween::Move(flying->transform(), targetPosition, duration)
                .SetEase(easeType)
                .OnComplete([this, coin] { Land(coin); });
        });
}

void CoinsManager::Land(int coin) {
    if (engine::GameObject* object = pooledCoins[static_cast<std::size_t>(coin)].Get()) object->SetActive(false);
    // The index goes back only after the object is hidden, making the coin available to a later
    // launch. CoinDone comes last because it may save the balance, which must already include this
    // coin.
    coinsQueue.Enqueue(coin);
    CollectCoin(1);
    CoinDone();
}

void CoinsManager::CoinDone() {
    // Testing for exactly zero after the decrement lets only the last coin finish the shower.
    if (--numCompleted == 0) FinishShower();
}

void CoinsManager::FinishShower() {
    // Saved before the delay, so the payout is in the store even if the restart never runs.
    SaveCoins();
    Invoke("RestartScene", kRestartDelay);
}

void CoinsManager::RestartScene() {
    if (confiti) confiti->SetActive(false);
    // Stops every tween, not just those of the coins, so that no completion callback fires into
    // the scene being replaced.
    engine::Tween::KillAll();
    StopAllRoutines();
    if (sceneLoad)
        sceneLoad->ReloadScene();
    else
        Report("sceneLoad is not set; the scene is not reloaded after the coin shower");
}

// Walks the ring from head without removing anything, so the result is in the order coins would be
// launched. An entry is null where the pooled object has been destroyed.
std::vector<engine::GameObject*> CoinsManager::IdleCoins() const {
    std::vector<engine::GameObject*> idle;
    for (std::size_t i = 0; i < coinsQueue.count; ++i) {
        int coin = coinsQueue.slots[(coinsQueue.head + i) % coinsQueue.slots.size()];
        idle.push_back(pooledCoins[static_cast<std::size_t>(coin)].Get());
    }
    return idle;
}
