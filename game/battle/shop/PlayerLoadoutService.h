#pragma once
// The three gears the in-battle shop offers before a fight when the level
// prescribes no store collection: deck gears (a regular shop goes through a
// per-battle pool so the deck is used up before a gear repeats; a premium
// shop takes the rarest) mixed with core gears unlocked by the shop's tier,
// production core gears weighted against what already stands on the board.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/core/utilities/RandomGenerator.h"
#include "game/meta/collection/Gear.h"

// Where the loadout reads the player's gears: the current deck and the
// always-available core gears of the gear settings.
class ILoadoutGearSource {
 public:
  virtual ~ILoadoutGearSource() = default;
  // The non-empty slots of the current deck, in deck order.
  virtual std::vector<Gear> DeckGears() const = 0;
  // Every core gear definition as a level-1, rank-1 gear (new objects on every
  // call).
  virtual std::vector<Gear> CoreGears() const = 0;
  // The level-1, rank-1 gear of an item id, or none when the catalogue lacks
  // it.
  virtual std::optional<Gear> GearOfItem(int32_t itemId) const = 0;
};

struct CoreGearQuantityRate {
  float Weight = 0;  // percent
  int32_t Amount = 0;
};

class PlayerLoadoutService final : public Interfaces::IService {
 public:
  using Generator = Tallowmere::Utility::RandomGenerator;
  using Offer = std::array<std::optional<Gear>, 3>;

  std::string Name() const override { return "PlayerLoadoutService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Until the gear collection is attached the deck and the core list are empty.
  void SetGearSource(const ILoadoutGearSource* source) { _source = source; }
  const ILoadoutGearSource* GearSource() const { return _source; }
  // Each offer draws from a new generator; tests make them reproducible.
  void SetGeneratorFactory(std::function<Generator()> factory) { _newGenerator = std::move(factory); }
  // Test hook and the initialisation step: the rates captured from
  // `InGameShopConfig`.
  void SetCoreQuantityRates(std::vector<CoreGearQuantityRate> rates) { _coreQuantityRates = std::move(rates); }
  // Read at every offer (a remote change of the quantity rates waits for the
  // next run).
  void SetProducerRates(std::function<float()> producerRates) { _producerRates = std::move(producerRates); }

  // s: fight index plus the shop's level offset.
  Offer ABGachaGenerateGears(int32_t s, int32_t maxTier, bool isPremium, const std::vector<Gear>& existingGears);
  void ResetGearShopPool();

  std::vector<Gear> GetCoreGearsByTier(int32_t maxTier, bool isPremium) const;
  int32_t CalculateCoreGearQuantity(int32_t s, Generator& generator) const;
  int32_t FillGearsWithDeckPool(int32_t s, bool isPremium, Generator& generator, Offer& target, int32_t amount);
  std::vector<Gear> GetGear() const;
  Gear GetRandomDeckGear(Generator& generator, bool weighted) const;
  std::optional<Gear> GetRarestGear() const;
  // Weights of 0 or below never win; a walk that float rounding carries past
  // the end takes the last entry of positive weight.
  static std::optional<Gear> GetRandomWeightedGear(const std::vector<std::pair<Gear, float>>& entries,
                                                   Generator& generator);
  static float CalculateProductionGearDropWeight(const Gear& gear, const std::vector<Gear>& existingGears);
  void RemoveDuplicate(Offer& offer) const;

  size_t PoolSize() const { return _gearShopPool.size(); }
  int32_t ShuffleCount() const { return _shuffleCount; }

 private:
  std::vector<Gear> _gearShopPool;
  int32_t _shuffleCount = 0;
  std::vector<CoreGearQuantityRate> _coreQuantityRates;
  const ILoadoutGearSource* _source = nullptr;
  std::function<Generator()> _newGenerator = [] { return Generator::Unseeded(); };
  std::function<float()> _producerRates;
  bool IsInitialized_ = false;
};

namespace PlayerLoadoutServiceExtensions {
// The context's loadout service, or null without a context or the service.
PlayerLoadoutService* GetPlayerLoadoutService();
}  // namespace PlayerLoadoutServiceExtensions
