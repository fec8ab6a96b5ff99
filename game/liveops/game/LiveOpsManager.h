#pragma once
// The game's view of the live offers: every active feature becomes an offer
// of a fixed end (its key in `LiveOpsSave`), the player's progress in each is
// kept there, and the appearance gate of each is read from its tags. It polls
// the feature client (the identity of its active list, and the client's
// generation, so a rebuilt list whose objects reuse old addresses is still
// seen) and raises OnOffersUpdate when the offers were recomputed.
//
// Progress is never deleted because an offer left the configuration: a
// reload, a refused document or a pause of the service would otherwise let
// bought steps be bought again. A state goes only once its end has passed,
// and never while a store-paid step of it waits for its grant.
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/game/ChainedOfferSave.h"

class ChainedOfferPurchases;
class DataManager;
class FeatureClient;
class ItemService;
class Popup;
class RewardSystem;
class RewardedGrantLedger;
namespace Items {
class CurrencyService;
}

namespace LiveOps {

struct OfferDefinition {
  std::string ID;
  engine::DateTime EndDate;  // UTC, whole seconds
  std::string DictionaryID() const { return OfferKeys::Make(ID, EndDate); }
  bool operator==(const OfferDefinition& other) const {
    return ID == other.ID && EndDate.Ticks() == other.EndDate.Ticks();
  }
};

// The visuals and button templates of one feature type.
struct UIConfig {
  std::string FullArt;
  std::map<std::string, std::string> Sprites;  // badge-icon and item keys to sprite names
  engine::Prefab EventButtonPrefab;            // the menu's; may be empty (no button)
  engine::Prefab EventShopButtonPrefab;        // the shop's; may be empty
  // The sprite of the key; empty for none.
  std::string GetSprite(const std::string& key) const;
};

struct LiveOpsConfig {
  LiveOps::UIConfig UIConfig;
};

}  // namespace LiveOps

// The visual configuration of each feature type the game shows.
class OLDataBridge {
 public:
  std::map<std::string, LiveOps::LiveOpsConfig> Configs;  // by feature type ("NPO")
  // Null, logged once per type, for a type without an entry: that feature gets
  // no button and no popup, and the others are still shown.
  const LiveOps::LiveOpsConfig* GetConfig(const std::string& id);
  const LiveOps::LiveOpsConfig* GetConfig(const IFeature& feature) { return GetConfig(feature.type); }

 private:
  std::set<std::string> _logged;
};

class LiveOpsManager {
 public:
  using ClientSource = std::function<FeatureClient*()>;
  using DataSource = std::function<DataManager*()>;

  // The first live manager is the instance; a second is not registered.
  LiveOpsManager(ClientSource client, DataSource data);
  ~LiveOpsManager();
  LiveOpsManager(const LiveOpsManager&) = delete;
  LiveOpsManager& operator=(const LiveOpsManager&) = delete;
  static LiveOpsManager* Instance();

  // What the chained offers' steps are bought and granted with.
  struct Commerce {
    ChainedOfferPurchases* purchases = nullptr;
    std::function<RewardSystem*()> rewards;
    std::function<Items::CurrencyService*()> currencies;
    // The catalogue the steps' rewards are shown from.
    std::function<const ItemService*()> items;
    // Shows the videos that pay for steps, and grants them.
    std::function<RewardedGrantLedger*()> videos;
  };
  // The manager hears every step the purchases settle: a last step completes its offer (see CompleteOffer).
  void SetCommerce(Commerce commerce);
  const Commerce& GetCommerce() const { return _commerce; }
  OLDataBridge DataBridge;
  FeatureClient* Client() const { return _client(); }
  // The client's active feature of that id; null for none.
  IFeature* ActiveFeature(const std::string& id) const;
  DataManager* Data() const { return _data(); }

  // Recomputes the offers when the active list changed; raises OnOffersUpdate then.
  void Refresh();
  // Removes the states whose end has passed (an end equal to now stays).
  void CleanupSave();

  // The offer of an active feature, its end read from one clock reading; none
  // (logged once per feature) for a feature without a time window.
  std::optional<LiveOps::OfferDefinition> DefinitionOf(IFeature& feature);
  const std::list<LiveOps::OfferDefinition>& CurrentOffers() const { return _currentOffers; }

  // The saved state of the offer; none for a state of another kind (left as it
  // is) or without records. A missing state reads as a new one, not stored.
  std::optional<ChainedOfferSave> GetOfferSave(const LiveOps::OfferDefinition& offer) const;
  // Stores the state (queued with the record's next save); false without records
  // or over a state of another kind.
  bool UpdateOfferSave(const LiveOps::OfferDefinition& offer, const ChainedOfferSave& state);
  bool IsOfferCompleted(const LiveOps::OfferDefinition& offer) const;
  // Marks the offer completed when a state of it is stored (its last step's
  // grant already did), tells its feature "NPOCompleted" (its cooldown starts
  // and its campaign's cache lets it go), then raises OnOffersUpdate so its
  // buttons go.
  void CompleteOffer(const LiveOps::OfferDefinition& offer);

  // A live-ops popup was opened and set up.
  void DisplayedPopup(Popup& popup) { OnLiveOpsPopupShown.Invoke(popup); }
  // Where the next popup was opened from; a stored pair is kept until consumed.
  void SetTrackingEventSource(const std::string& sourceType, const std::string& sourceValue);
  std::optional<std::pair<std::string, std::string>> ConsumeTrackingEventSource();

  engine::Event<> OnOffersUpdate;
  engine::Event<Popup&> OnLiveOpsPopupShown;

 private:
  // MinChapter and MinLevel from the "AppearAt:" tag; a value that does not read hides the offer.
  void ComputeAppearance(IFeature& feature);
  uint32_t Checksum(const FeatureClient& client) const;

  ClientSource _client;
  DataSource _data;
  std::list<LiveOps::OfferDefinition> _currentOffers;
  std::optional<uint32_t> _checksum;
  std::set<std::string> _loggedWithoutWindow;  // feature ids
  std::optional<std::pair<std::string, std::string>> _trackingSource;
  Commerce _commerce;
  engine::Subscription _stepSettled;
};
