#pragma once
// When an offer pack is on offer, what a purchase records and what a claim
// pays. It holds no state of its own: every pack's state is its entry in the
// saved `IapOfferSave`, the configuration is the active pack set, and time is
// the trusted clock. Whether a pack is consumable comes from our purchase
// catalogue, never from the store's product list (empty until the store has
// started), so a purchase handled early still pays.
//
// A multi-day pack pays set 0 at once and set k from k whole days after its
// purchase, whenever the earlier sets were taken.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/items/rewards/RewardData.h"
#include "game/shop/offers/OfferRotation.h"

class ABOfferPacks;
class DataManager;
class OfferPackTabPopup;
class RewardSystem;
struct IapOfferSave;
struct OfferPackConfig;
struct OfferPackSave;
struct PurchaseConfigSO;
struct PurchaseDefinition;

enum class OfferState : int32_t { Inactive = 0, Completed = 1, Claimable = 2, Purchasable = 3, Locked = 4 };
enum class OfferRewardState : int32_t { Unclaimed = 0, Claimable = 1, Claimed = 2 };

class IOfferService {
 public:
  struct Sources {
    std::function<DataManager*()> data;                      // IapOfferSave, UIUnlockSave
    std::function<const OfferPackConfig*(OfferType)> config;  // the active pack set's entry
    std::function<const ABOfferPacks*()> switches;
    std::function<const PurchaseConfigSO*()> catalogue;
    std::function<bool()> rankOffersUnlocked;  // the main menu's "RankOffers" meta lock
    std::function<RewardSystem*()> rewards;
    std::function<engine::DateTime()> now;     // the trusted clock
    // The store has started and is ready, and the device is online: a pack
    // may then show itself.
    std::function<bool()> storeOnline;
  };
  // Unset sources read the game context.
  explicit IOfferService(Sources sources = {});

  // Saved state; null without a loaded record. The first query of a pack
  // makes its entry (the gear packs seeded from the legacy offers), and the
  // first query of a new purchase cycle forgets a fully claimed purchase.
  OfferPackSave* GetSave(OfferType type);
  int32_t GetClaimedAmount(OfferType type);
  std::optional<engine::DateTime> TryGetPurchaseDate(OfferType type);
  void StartOffer(OfferType type);
  void MarkAsShown(OfferType type);

  // Configuration; null (logged once per type) for a type the set lacks.
  const OfferPackConfig* GetConfig(OfferType type) const;
  bool IsConsumable(OfferType type) const;
  static TransactionLocation GetTransactionLocation(OfferType type);
  // Pyramid packs: the two parts of the purchase cycle, in hours.
  bool TryGetCycleConfig(OfferType type, int32_t& duration, int32_t& cooldown) const;

  // Calendar (weekdays in the device's zone of the trusted time).
  static std::string ToDayKey(int32_t day);
  static bool IsCalendarBased(OfferType type);
  bool IsOfferAvailableForDay(const std::string& dayKey, OfferType type) const;
  bool IsOfferAvailableForToday(OfferType type) const;
  engine::TimeSpan GetRemainingUntilEndOfStreak(OfferType type) const;
  engine::TimeSpan GetRemainingToday() const;

  // Decisions.
  bool IsActive(OfferType type);
  bool TryGetTimedOfferEnd(OfferType type, engine::DateTime& end);
  bool CanPurchase(OfferType type);
  bool CanClaim(OfferType type);
  OfferState GetOfferState(OfferType type);
  int32_t GetRemainingStock(OfferType type);
  std::optional<engine::DateTime> GetCooldownEndTime(OfferType type);
  // A pack on offer that was not shown since the start and can be bought or
  // claimed, while the store is ready and the device online.
  bool CanAutoShow(OfferType type);
  OfferType GetPreferredOffer(const std::vector<OfferType>& types);
  std::optional<engine::DateTime> GetOfferRotationEndTime(OfferType type);

  // Opens the pack's popup (a pyramid pack's only on its calendar days, else
  // `onClose` at once) and marks the pack shown; `onClose` runs when the popup
  // closes. Null when no popup opened. A type without a popup is an
  // ArgumentOutOfRange("offerType").
  OfferPackTabPopup* Open(OfferType type, std::function<void()> onClose);

  // The store reported the pack's product paid: the purchase is recorded, and
  // a consumable pack pays its set at once. Only the purchase service calls
  // it, inside its grant; the grant's commit saves what this changed.
  std::vector<RewardData> Purchase(OfferType type);
  // The grant of a catalogue definition naming an offer pack.
  std::vector<RewardData> GrantPurchase(const PurchaseDefinition& definition);
  // The player takes the next due set; nothing (and nothing changed) unless
  // `CanClaim`. Its rewards and the pack's count are committed together.
  std::vector<RewardData> Claim(OfferType type);

 private:
  engine::DateTime Now() const;
  engine::DateTime LocalNow() const;
  const ABOfferPacks& Switches() const;
  const IOfferRotationService& Rotation() const;
  IapOfferSave* Record() const;
  bool CanClaim(OfferType type, const OfferPackConfig& config, const OfferPackSave& save, bool consumable) const;
  // Pays one set; `index` is checked against the configured sets.
  std::vector<RewardData> PaySet(OfferType type, const OfferPackConfig& config, OfferPackSave& save, bool consumable);

  Sources _sources;
  mutable std::optional<IOfferRotationService> _rotation;  // built on first use, kept for the process
  mutable std::set<OfferType> _unconfiguredLogged, _unsoldLogged;
};
