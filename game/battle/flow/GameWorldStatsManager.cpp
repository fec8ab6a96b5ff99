/*
 * Keeps the coins and base health of a battle and gathers the figures of each fight. Changes of
 * coins go through SetCoins and changes of current health through SetCurrentHealth, which bound
 * the value and then tell the listeners, so new code should not write those fields directly. The
 * states raised by GameStateManager drive the rest: Combat clears the fight's figures, the opening
 * Store refills the base, and the first state of any kind makes health ready. Spawn events of the
 * two sides feed the troop count and the damage total, which the getters turn into averages.
 */
#include "game/battle/flow/GameWorldStatsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/shop/BlessingsManager.h"
#include "game/data/records/ItemNames.h"
#include "game/meta/progression/skilltree/ScriptableSkill.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/kernel/ContextLookup.h"

namespace {

constexpr int32_t kGoldCoins = static_cast<int32_t>(ItemNames::GoldCoins);

// Without a notification service the event is dropped, so coins and health change the same way
// whether or not anything listens.
void Post(const NotificationEvent& event, NotificationEventData data) {
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    bus->Notify(event, std::move(data));
}
}  // namespace

GameWorldStatsManager* GameWorldStatsManager::Instance() { return SceneSingleton<GameWorldStatsManager>::Instance(); }

// Null entries and skills that are not tracked are skipped, so the list may hold either.
void GameWorldStatsManager::AddSkillsToDictionary(engine::json::Json& parameters) const {
  for (const ScriptableSkill* skill : allSkillsToTrack)
    if (skill && skill->IsTracked()) parameters[skill->AnalyticsTrackingID()] = skill->Value();
}

// Callers do their sums in 64 bits and narrow here: 2147483647 coins plus 100 stays at 2147483647
// where a 32-bit sum would overflow. The cast comes after the clamp, when the value is known to
// fit.
int32_t GameWorldStatsManager::Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void GameWorldStatsManager::Awake() {
  (void)SceneSingleton<GameWorldStatsManager>::Claim(this);
}

void GameWorldStatsManager::OnDestroy() {
  (void)SceneSingleton<GameWorldStatsManager>::Release(this);
}

void GameWorldStatsManager::Start() {
  // A manager given earlier through Attach is kept; the scene's own is only the fallback.
  if (!states_)
    if (GameStateManager* states = GameStateManager::Instance()) Attach(*states);
  SubscribeSides();
}

// Handlers run only while stateChanged_ holds the subscription, so its result has to be stored.
// Attaching again puts the new subscription in place of the old one.
void GameWorldStatsManager::Attach(GameStateManager& states) {
  states_ = &states;
  stateChanged_ = states.OnStateChanged.Subscribe([this](GameStateManager::GameState s) { OnStateChanged(s); });
}

// Each side is looked up on its own, so a scene with only one of them still gets that side's
// counts.
void GameWorldStatsManager::SubscribeSides() {
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  if (!sides) return;
  if (AllyManager* allies = sides->GetAllyManager())
    allySpawned_ = allies->OnCharacterSpawned.Subscribe([this](TroopController* t) { AllySpawned(t); });
  if (EnemyManager* enemies = sides->GetEnemyManager())
    enemySpawned_ = enemies->OnCharacterSpawned.Subscribe([this](TroopController* t) { EnemySpawned(t); });
}

void GameWorldStatsManager::Update() {
  // Only Combat time counts, so minutes spent in a shop do not thin out the damage per second.
  if (states_ && states_->CurrentGameState() == GameStateManager::GameState::Combat)
    totalTimer += engine::Time::deltaTime();
}

// A negative total becomes 0. The event is raised even when the total stays the same, unlike the
// one for health.
void GameWorldStatsManager::SetCoins(int64_t value) {
  coins = Saturate(std::max<int64_t>(value, 0));
  OnCoinsChanged.Invoke(static_cast<float>(coins));
}

// Bounds the value below at 0 but not above at maxHealth: a caller that needs the cap applies it
// first, as Heal does. An unchanged value returns early, so listeners hear real changes only.
void GameWorldStatsManager::SetCurrentHealth(int64_t value) {
  const int32_t health = Saturate(std::max<int64_t>(value, 0));
  if (health == currentHealth) return;
  currentHealth = health;
  OnHealthChanged.Invoke(currentHealth);
}

// The skill value is cut before the 10 is added: 7.9 gives 17.
int32_t GameWorldStatsManager::BaseHealth() const { return static_cast<int32_t>(healthSkillValue_) + 10; }

// The blessing scales the whole base, the fixed 10 included, and the result is rounded down: a
// base of 17 with a multiplier of 1.5 is 25.5, so 25.
int32_t GameWorldStatsManager::FreshMaximum() const {
  const float blessing = BlessingsManager::CurrentIncreaseMultiplier(BlessingType::Health);
  return static_cast<int32_t>(std::floor(static_cast<float>(BaseHealth()) * blessing));
}

// Before the first state change the value is only stored, because OnStateChanged will build the
// full health from it. Later calls work on whole points: with 3 last checked, a value of 5.8 gives
// a difference of 2, so 4 of 13 health becomes 6 of 15. Going from 5.8 to 5.9 changes nothing.
void GameWorldStatsManager::SetHealthSkillValue(double value) {
  healthSkillValue_ = value;
  if (!hasInitializedHealth) return;
  // Each change applies its own difference and raises the maximum with it.
  const int32_t now = static_cast<int32_t>(value);
  const int32_t delta = now - lastCheckedHealth;
  lastCheckedHealth = now;
  if (delta == 0) return;
  // The maximum moves first, so a listener of OnHealthChanged that reads MaxHealth sees the new
  // one.
  SetMaxHealth(static_cast<int64_t>(maxHealth) + delta);
  SetCurrentHealth(static_cast<int64_t>(currentHealth) + delta);
}

void GameWorldStatsManager::Init(int32_t startingCoins) { SetCoins(startingCoins); }

// The total is updated before OnCoinsCollected is raised, so its listeners already read the new
// sum from Coins.
void GameWorldStatsManager::CollectCoins(engine::Vector2 screenPosition, int32_t amount) {
  SetCoins(static_cast<int64_t>(coins) + amount);
  OnCoinsCollected.Invoke(screenPosition, amount);
  NotificationEventData data;
  data.SetValue("type", ItemNames::GoldCoins);
  data.SetValue("amount", amount);
  Post(NotificationGameplay::CollectableEarned, std::move(data));
}

void GameWorldStatsManager::CollectExtraCoins(engine::Vector2 screenPosition, int32_t amount, ItemNames item) {
  CollectCoins(screenPosition, amount);
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>())
    analytics->RegisterExtraCoinGenerated(amount, item);
}

void GameWorldStatsManager::IncrementCoins(int32_t value) { SetCoins(static_cast<int64_t>(coins) + value); }

// Returns true only when the coins were taken; a refusal leaves the total as it was and posts
// nothing. A price of 0 succeeds even with no coins.
bool GameWorldStatsManager::TrySpendCoins(int32_t positiveAmount) {
  if (positiveAmount < 0) {
    // Spending a negative amount would pay the player: a caller's price is wrong.
    engine::Log::Error("Cannot spend a negative amount of coins: " + std::to_string(positiveAmount));
    return false;
  }
  if (coins < positiveAmount) return false;
  SetCoins(static_cast<int64_t>(coins) - positiveAmount);
  NotificationEventData data;
  data.SetValue("type", kGoldCoins);
  data.SetValue("amount", positiveAmount);
  Post(NotificationGameplay::CollectableSpent, std::move(data));
  return true;
}

// Does nothing once the base is down, so hits landing after the fall add no damage and post no
// notification.
void GameWorldStatsManager::TakeDamage(int32_t amount) {
  if (amount == 0 || currentHealth < 1) return;
  const int64_t magnitude = std::llabs(static_cast<int64_t>(amount));  // |INT_MIN| fits in 64 bits
  SetCurrentHealth(static_cast<int64_t>(currentHealth) - magnitude);
  // The full hit is counted, not just the health it removed: a hit of 10 on 3 health leaves 0 and
  // adds 10.
  damageLastTurn = Saturate(static_cast<int64_t>(damageLastTurn) + magnitude);
  NotificationEventData data;
  data.SetValue("amount", amount);
  Post(NotificationGameplay::TookDamage, std::move(data));
}

// Caps at the maximum: 7 of 20 healed by 50 gives 20. The sum is made in 64 bits, so a huge heal
// cannot overflow before the clamp.
void GameWorldStatsManager::Heal(int32_t amount) {
  const int64_t healed = std::clamp<int64_t>(static_cast<int64_t>(currentHealth) + std::llabs(static_cast<int64_t>(amount)),
                                             0, maxHealth);
  SetCurrentHealth(healed);
}

// The base can still be hit, only from a very large number. A later refill in OnStateChanged
// replaces both values with the normal maximum.
void GameWorldStatsManager::UnlimitedHealth() {
  maxHealth = std::numeric_limits<int32_t>::max();
  SetCurrentHealth(maxHealth);
}

// Spawns of other categories are left out of the total.
void GameWorldStatsManager::AllySpawned(TroopController* troop) {
  const TroopCategory category = troop->Data.TroopCategory;  // the balancing category
  if (category == TroopCategory::Grunt || category == TroopCategory::Ranger || category == TroopCategory::Brute)
    ++totalAlliedTroopSpawns;
}

// The subscription is kept in enemyHealth_, which OnStateChanged empties when Combat is set; from
// then on only enemies spawned afterwards are counted.
void GameWorldStatsManager::EnemySpawned(TroopController* troop) {
  TroopHealthController* health = troop->HealthController();
  if (!health) return;
  // The damage dealt is what the health lost since its last value (a heal lowers the total).
  enemyHealth_.push_back(health->OnHealthChanged.Subscribe([this](TroopHealthController* h, double hp) {
    // Falling from 50 to 42 adds 8, and a heal back to 45 takes 3 off again.
    totalDamageAgainstEnemies += h->LastHealth - hp;
  }));
}

float GameWorldStatsManager::GetAverageDelayBeforeAttack() const {
  // Avoids dividing zero by zero when no delay was recorded.
  if (allDelaysBeforeAttack.empty()) return 0;
  float sum = 0;
  for (float delay : allDelaysBeforeAttack) sum += delay;
  return sum / static_cast<float>(allDelaysBeforeAttack.size());
}

double GameWorldStatsManager::GetDamagePerSecond() const {
  return totalTimer > 0 ? totalDamageAgainstEnemies / totalTimer : 0.0;
}

// Runs on every set, repeats included, so setting Combat a second time starts the figures again
// from zero.
void GameWorldStatsManager::OnStateChanged(GameStateManager::GameState state) {
  using State = GameStateManager::GameState;
  if (state == State::Combat) {
    totalAlliedTroopSpawns = 0;
    totalDamageAgainstEnemies = 0;
    totalTimer = 0;
    damageLastTurn = 0;
    fightStartTime = static_cast<float>(engine::Time::time());
    allDelaysBeforeAttack.clear();
    enemyHealth_.clear();
  }
  // Only the shop that opens the battle refills the base: not the shops
  // between fights, nor the one a revive reopens (the revive heals half).
  if (state == State::Store && _previousState != State::Transition && _previousState != State::FailGame) {
    const int32_t fresh = FreshMaximum();
    SetCurrentHealth(fresh);
    SetMaxHealth(fresh);
  }
  // The first state of any kind fills the base, so a battle that does not open with the shop has
  // health too. From here on SetHealthSkillValue applies differences, measured from
  // lastCheckedHealth. If that first state is the shop, the second fill finds equal health and
  // raises no second event.
  if (!hasInitializedHealth) {
    hasInitializedHealth = true;
    lastCheckedHealth = static_cast<int32_t>(healthSkillValue_);
    const int32_t fresh = FreshMaximum();
    SetCurrentHealth(fresh);
    SetMaxHealth(fresh);
  }
  if (state != State::Combat) fightEndTime = static_cast<float>(engine::Time::time());
  // Stored last, because the refill test above needs the state that came before this one.
  _previousState = state;
}

std::vector<IGameplaySaveLoad::SaveChunk> GameWorldStatsManager::GetSaveData() const {
  return {{"Coins", std::to_string(coins)},
          {"CurrentHealth", std::to_string(currentHealth)},
          {"MaxHealth", std::to_string(maxHealth)}};
}

// All three entries must be present and readable as integers; one missing entry rejects the whole
// set.
bool GameWorldStatsManager::ValidateValues(const SaveData& data) const {
  for (const char* id : {"Coins", "CurrentHealth", "MaxHealth"})
    if (!GetInt(data, id)) return false;
  return true;
}

// An entry that cannot be read keeps the present value, and the setters turn negative numbers into
// 0. Load after the first state change: the first fill in OnStateChanged would overwrite health
// restored earlier.
void GameWorldStatsManager::SetSaveData(const SaveData& data) {
  SetCoins(GetInt(data, "Coins").value_or(coins));
  SetCurrentHealth(GetInt(data, "CurrentHealth").value_or(currentHealth));
  SetMaxHealth(GetInt(data, "MaxHealth").value_or(maxHealth));
}
