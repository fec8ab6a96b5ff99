/*
 * Builds a three-gear offer from the player's deck and the core gears. `ABGachaGenerateGears`
 * first decides how many places go to core gears, lets `FillGearsWithDeckPool` fill the others
 * from the front, then draws core gears into what is left and shuffles the result. The pool and
 * its shuffle count carry over from one offer to the next, so `ResetGearShopPool` has to run
 * between battles. Without a gear source both draws come back empty and the offer's entries stay
 * empty.
 */
#include "game/battle/shop/PlayerLoadoutService.h"

#include <algorithm>

#include "game/kernel/ContextLookup.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/data/records/ItemNames.h"

namespace {

using Definition = ScriptableGear;

bool SameDefinition(const Gear& a, const Gear& b) { return a.GearSettings == b.GearSettings; }

// Rarity order descending; stable, so the random order of the input decides
// among equals.
void SortRarestFirst(std::vector<Gear>& gears) {
  std::stable_sort(gears.begin(), gears.end(),
                   [](const Gear& a, const Gear& b) { return a.RarityOrder() > b.RarityOrder(); });
}

}  // namespace

engine::Task<> PlayerLoadoutService::InitializeAsync(IInitializeData*) {
  if (!IsInitialized_) {
    const InGameShopConfig& config = RemoteConfigOrDefaults<InGameShopConfig>();
    auto rate = [&](size_t index) { return index < config.CoreRates.size() ? config.CoreRates[index] : 0.0f; };
    // The order matters because `CalculateCoreGearQuantity` walks the list from the front: two
    // core gears, one, none, then three. Rates missing from the configuration count as 0, and the
    // guard above keeps a repeated call from replacing rates already set.
    _coreQuantityRates = {{rate(0), 2}, {rate(1), 1}, {rate(2), 0}, {config.OnlyCoreRates, 3}};
    IsInitialized_ = true;
  }
  co_return;
}

void PlayerLoadoutService::ResetGearShopPool() {
  _gearShopPool.clear();
  // Back to 0, so the next battle's first offer again counts as the one before any refill.
  _shuffleCount = 0;
}

PlayerLoadoutService::Offer PlayerLoadoutService::ABGachaGenerateGears(int32_t s, int32_t maxTier, bool isPremium,
                                                                       const std::vector<Gear>& existingGears) {
  Offer offer;
  Generator generator = _newGenerator();
  const int32_t coreCount = CalculateCoreGearQuantity(s, generator);
  // Returns how many places it filled, which is fewer than asked when the deck is empty; the core
  // draw below continues from there.
  const int32_t filled = FillGearsWithDeckPool(s, isPremium, generator, offer, 3 - coreCount);
  if (s == 0) {
    // The first shop asks for one core gear, so the deck fills at most places 0 and 1 and this
    // fixed production gear takes place 2.
    if (_source) offer[2] = _source->GearOfItem(static_cast<int32_t>(ItemNames::GearProductionOne));
  } else {
    std::vector<std::pair<Gear, float>> producers;
    std::vector<Gear> others;
    for (Gear& gear : GetCoreGearsByTier(maxTier, isPremium)) {
      // `GetCoreGearsByTier` has already dropped gears without `GearSettings`, so the pointer can
      // be followed here.
      if (!gear.GearSettings->HasGearTemplate) continue;
      if (gear.GearSettings->TemplateGearType == Definition::GearType::Producer) {
        float weight = CalculateProductionGearDropWeight(gear, existingGears);
        producers.emplace_back(std::move(gear), weight);
      } else {
        others.push_back(std::move(gear));
      }
    }
    const double producerRates = _producerRates ? _producerRates() : RemoteConfigOrDefaults<InGameShopConfig>().ProducerRates;
    // Removes what it draws, so one entry cannot fill two places of the same offer; producers stay
    // in their list and can repeat. Call it only while `others` has entries.
    auto takeOther = [&]() {
      auto at = others.begin() + generator.Next(static_cast<int32_t>(others.size()));
      Gear gear = std::move(*at);
      others.erase(at);
      return gear;
    };
    for (int32_t i = filled; i < 3; ++i) {
      const double y = generator.NextDouble() * 100;
      // `producerRates` is the percentage of draws that go to a producer: at 40, a y of 55 takes
      // another gear and a y of 30 a producer. When the chosen kind has run out the other one
      // steps in, and with both empty the place stays empty.
      if (y > producerRates && !others.empty())
        offer[i] = takeOther();
      else if (!producers.empty())
        offer[i] = GetRandomWeightedGear(producers, generator);
      else if (!others.empty())
        offer[i] = takeOther();
    }
  }
  if (isPremium) RemoveDuplicate(offer);
  // Mixes the places so that deck gears do not always stand before core gears; empty entries are
  // shuffled along with the rest.
  std::vector<std::optional<Gear>> shuffled(offer.begin(), offer.end());
  Generator shuffle = _newGenerator();
  Tallowmere::Utility::MiscUtility::Shuffle(shuffled, &shuffle);
  std::move(shuffled.begin(), shuffled.end(), offer.begin());
  return offer;
}

std::vector<Gear> PlayerLoadoutService::GetCoreGearsByTier(int32_t maxTier, bool isPremium) const {
  std::vector<Gear> result;
  if (!_source) return result;
  using Spawning = Definition::SpawningType;
  for (Gear& gear : _source->CoreGears()) {
    const Definition* definition = gear.GearSettings;
    if (!definition) continue;
    const Spawning type = definition->ThisSpawningType;
    const bool kindAllowed =
        type == Spawning::Both || (isPremium ? type == Spawning::Premium : type == Spawning::Regular);
    // The regular and premium shops have separate thresholds; a gear is unlocked once the shop's
    // tier reaches its threshold.
    const int32_t threshold = isPremium ? definition->SpawningTierPremium : definition->SpawningTierRegular;
    if (kindAllowed && threshold <= maxTier) result.push_back(std::move(gear));
  }
  return result;
}

int32_t PlayerLoadoutService::CalculateCoreGearQuantity(int32_t s, Generator& generator) const {
  if (s == 0) return 1;
  float x = static_cast<float>(generator.Next(0, 100));
  for (const CoreGearQuantityRate& rate : _coreQuantityRates) {
    // Walks the weights, taking each one off the draw. With weights 20, 30 and 50, a draw of 45
    // leaves 25 after the first and stops at the second. A draw beyond the sum of all weights, or
    // an empty list, gives 0 core gears.
    if (x <= rate.Weight) return rate.Amount;
    x -= rate.Weight;
  }
  return 0;
}

int32_t PlayerLoadoutService::FillGearsWithDeckPool(int32_t s, bool isPremium, Generator& generator, Offer& target,
                                                    int32_t amount) {
  // Taken before any refill below, so it describes the pool as this offer found it. At 0 the gears
  // come from the front of the pool, at 1 they are weighted by cost, and after further refills
  // they come from the front of a shuffled pool again.
  const int32_t shuffles = _shuffleCount;
  if (s == 0 && _gearShopPool.empty()) {
    ++_shuffleCount;
    _gearShopPool = GetGear();
    // Cheapest first, so a level's first offer holds the cheapest deck gears.
    std::stable_sort(_gearShopPool.begin(), _gearShopPool.end(), [](const Gear& a, const Gear& b) {
      if (a.Cost() != b.Cost()) return a.Cost() < b.Cost();
      return a.ProductionRequirement() < b.ProductionRequirement();
    });
  }
  int32_t i = 0;
  for (; i < amount && i < static_cast<int32_t>(target.size()); ++i) {
    if (_gearShopPool.empty()) {
      ++_shuffleCount;
      _gearShopPool = GetGear();
      if (_gearShopPool.empty()) break;
    }
    // The premium pick looks at the whole deck, not the pool, so it may return a gear the pool no
    // longer holds; that is why the erase below checks its result.
    std::optional<Gear> gear = isPremium ? GetRarestGear() : GetRandomDeckGear(generator, shuffles == 1);
    if (!gear) break;
    auto inPool = std::find(_gearShopPool.begin(), _gearShopPool.end(), *gear);
    if (inPool != _gearShopPool.end()) _gearShopPool.erase(inPool);
    target[i] = std::move(gear);
  }
  return i;
}

std::vector<Gear> PlayerLoadoutService::GetGear() const {
  std::vector<Gear> gears;
  if (!_source) return gears;
  for (Gear& gear : _source->DeckGears())
    if (gear.GearSettings && gear.GearSettings->HasGearTemplate) gears.push_back(std::move(gear));
  // The random order decides which of several equal gears wins the stable sorts applied to this
  // list later.
  Generator order = _newGenerator();
  Tallowmere::Utility::MiscUtility::Shuffle(gears, &order);
  return gears;
}

Gear PlayerLoadoutService::GetRandomDeckGear(Generator& generator, bool weighted) const {
  // Needs a non-empty pool, which `FillGearsWithDeckPool` ensures before calling. Weighted entries
  // use the inverse of the cost: cost 2 weighs 0.5 and cost 5 weighs 0.2.
  if (!weighted) return _gearShopPool.front();
  std::vector<std::pair<Gear, float>> entries;
  entries.reserve(_gearShopPool.size());
  // A free gear (cost 0) weighs as one of cost 1 instead of dividing by zero.
  for (const Gear& gear : _gearShopPool) entries.emplace_back(gear, 1.0f / static_cast<float>(std::max(gear.Cost(), 1)));
  return GetRandomWeightedGear(entries, generator).value_or(_gearShopPool.front());
}

std::optional<Gear> PlayerLoadoutService::GetRarestGear() const {
  std::vector<Gear> deck = GetGear();
  if (deck.empty()) return std::nullopt;
  SortRarestFirst(deck);
  return deck.front();
}

std::optional<Gear> PlayerLoadoutService::GetRandomWeightedGear(const std::vector<std::pair<Gear, float>>& entries,
                                                                Generator& generator) {
  float total = 0;
  for (const auto& entry : entries)
    if (entry.second > 0) total += entry.second;
  // Scales the draw to the sum of the positive weights. With weights 1 and 0.25, a draw of 0.9
  // gives 1.125; the first entry takes off 1, and the remaining 0.125 falls in the second.
  float a = total * static_cast<float>(generator.NextDouble());
  const std::pair<Gear, float>* lastPositive = nullptr;
  for (const auto& entry : entries) {
    if (!(entry.second > 0)) continue;
    if (a <= entry.second) return entry.first;
    a -= entry.second;
    lastPositive = &entry;
  }
  if (lastPositive) return lastPositive->first;
  return std::nullopt;
}

float PlayerLoadoutService::CalculateProductionGearDropWeight(const Gear& gear,
                                                              const std::vector<Gear>& existingGears) {
  const auto same = std::count_if(existingGears.begin(), existingGears.end(),
                                  [&](const Gear& existing) { return SameDefinition(existing, gear); });
  // Each copy already on the board makes another less likely: none weighs 1, one weighs 0.25, two
  // weigh about 0.14.
  return 1.0f / (3.0f * static_cast<float>(same) + 1.0f);
}

void PlayerLoadoutService::RemoveDuplicate(Offer& offer) const {
  std::vector<const Definition*> seen;
  auto wasSeen = [&](const Definition* definition) {
    return std::find(seen.begin(), seen.end(), definition) != seen.end();
  };
  for (std::optional<Gear>& entry : offer) {
    if (!entry) continue;  // an empty entry stays empty
    if (wasSeen(entry->GearSettings)) {
      std::vector<Gear> unseen;
      for (Gear& gear : GetGear())
        if (!wasSeen(gear.GearSettings)) unseen.push_back(std::move(gear));
      SortRarestFirst(unseen);
      if (!unseen.empty()) entry = unseen.front();  // else the repeat stays
    }
    // Recorded after any replacement, so later entries are checked against what is really offered.
    // Three entries of one gear become that gear, then the rarest and second rarest deck gears of
    // other definitions, if the deck has them.
    seen.push_back(entry->GearSettings);
  }
}

PlayerLoadoutService* PlayerLoadoutServiceExtensions::GetPlayerLoadoutService() {
  return ContextLookup::Find<PlayerLoadoutService>();
}
