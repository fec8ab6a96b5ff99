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
#include <set>
#include <string>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/game/ChainedOfferSave.h"

class DataManager;
class FeatureClient;

namespace LiveOps {

struct OfferDefinition {
  std::string ID;
  engine::DateTime EndDate;  // UTC, whole seconds
  std::string DictionaryID() const { return OfferKeys::Make(ID, EndDate); }
  bool operator==(const OfferDefinition& other) const {
    return ID == other.ID && EndDate.Ticks() == other.EndDate.Ticks();
  }
};

}  // namespace LiveOps

class LiveOpsManager {
 public:
  using ClientSource = std::function<FeatureClient*()>;
  using DataSource = std::function<DataManager*()>;

  LiveOpsManager(ClientSource client, DataSource data);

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

  engine::Event<> OnOffersUpdate;

 private:
  // MinChapter and MinLevel from the "AppearAt:" tag; a value that does not read hides the offer.
  void ComputeAppearance(IFeature& feature);
  uint32_t Checksum(const FeatureClient& client) const;

  ClientSource _client;
  DataSource _data;
  std::list<LiveOps::OfferDefinition> _currentOffers;
  std::optional<uint32_t> _checksum;
  std::set<std::string> _loggedWithoutWindow;  // feature ids
};
