/*
 * Turns the feature client's active list into offers with a fixed end and keeps their chain states
 * in LiveOpsSave. Refresh compares a checksum, updates the offer list and raises OnOffersUpdate.
 * States are keyed by id and end together, so an offer that returns with a new end starts a state
 * of its own. A settled step, heard through SetCommerce, leads to CompleteOffer once the stored
 * state says completed. The client and the data manager are fetched at each use, and a null one
 * ends the work early or gives an empty result.
 */
#include "game/liveops/game/LiveOpsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <vector>

#include "engine/log/Log.h"
#include "game/data/DataManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/liveops/features/CustomConditions.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/features/TimeConditions.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/sdk/TimeProvider.h"

namespace {

constexpr std::string_view kAppearAt = "AppearAt:";

std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" reads as 12, while "12a", " 12", an empty text and a
  // value beyond int32_t give none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

LiveOpsManager* instance = nullptr;

}  // namespace

std::string LiveOps::UIConfig::GetSprite(const std::string& key) const {
  auto found = Sprites.find(key);
  return found == Sprites.end() ? "" : found->second;
}

const LiveOps::LiveOpsConfig* OLDataBridge::GetConfig(const std::string& id) {
  auto found = Configs.find(id);
  if (found != Configs.end()) return &found->second;
  if (_logged.insert(id).second) engine::Log::Error("No config found for id: " + id);
  return nullptr;
}

LiveOpsManager::LiveOpsManager(ClientSource client, DataSource data)
    : _client(std::move(client)), _data(std::move(data)) {
  if (!instance) instance = this;
}

LiveOpsManager::~LiveOpsManager() {
  // Only the registered manager clears the pointer, so destroying a second one leaves the first in
  // place. A surviving second one is not promoted.
  if (instance == this) instance = nullptr;
}

LiveOpsManager* LiveOpsManager::Instance() { return instance; }

void LiveOpsManager::SetCommerce(Commerce commerce) {
  _commerce = std::move(commerce);
  // Dropped before the check below, so a commerce without purchases leaves no old subscription
  // behind.
  _stepSettled = {};
  if (!_commerce.purchases) return;
  // However the last step was paid and wherever its grant came from (a popup
  // still open or not), the offer completes here.
  _stepSettled = _commerce.purchases->StepSettled.Subscribe([this](const std::string& offerKey) {
    for (const LiveOps::OfferDefinition& offer : _currentOffers)
      if (offer.DictionaryID() == offerKey) {
        if (IsOfferCompleted(offer)) CompleteOffer(offer);
        // Leaves the loop at once: completing raises events whose listeners may change the list
        // being walked.
        return;
      }
  });
}

uint32_t LiveOpsManager::Checksum(const FeatureClient& client) const {
  // Order counts, and overflow just wraps. An empty list at generation 3 gives 17 * 31 + 3 = 530.
  uint32_t checksum = 17;
  for (const IFeature* feature : client.GetActiveFeatures())
    checksum = checksum * 31 + static_cast<uint32_t>(std::hash<const IFeature*>()(feature));
  return checksum * 31 + static_cast<uint32_t>(client.Generation());
}

void LiveOpsManager::Refresh() {
  FeatureClient* client = _client();
  if (!client) return;
  const uint32_t checksum = Checksum(*client);
  // The checksum starts unset, so the first call with a client always computes. It is stored
  // before the work, so a listener calling Refresh again with nothing changed returns here.
  if (_checksum == checksum) return;
  _checksum = checksum;
  std::vector<LiveOps::OfferDefinition> active;
  for (IFeature* feature : client->GetActiveFeatures()) {
    // Done before OnOffersUpdate is raised, so its listeners find the gate already set.
    ComputeAppearance(*feature);
    std::optional<LiveOps::OfferDefinition> offer = DefinitionOf(*feature);
    if (!offer) continue;
    active.push_back(*offer);
    // Known offers keep their place and new ones go to the end. The same id with another end
    // counts as a new offer, and the old entry is removed below.
    if (std::find(_currentOffers.begin(), _currentOffers.end(), *offer) == _currentOffers.end())
      _currentOffers.push_back(*offer);
  }
  // A vanished offer leaves the list; its saved progress stays until its end.
  _currentOffers.remove_if([&](const LiveOps::OfferDefinition& offer) {
    return std::find(active.begin(), active.end(), offer) == active.end();
  });
  OnOffersUpdate.Invoke();
}

std::optional<LiveOps::OfferDefinition> LiveOpsManager::DefinitionOf(IFeature& feature) {
  auto* window = feature.GetCondition<TimeConditions>();
  if (!window) {
    if (_loggedWithoutWindow.insert(feature.id).second)
      engine::Log::Error("The live offer " + feature.id + " has no time window, so no end: it is not offered.");
    return std::nullopt;
  }
  // One reading of the clock: now + (end - now) is the window's end, the same at every refresh.
  const engine::DateTime now = TimeProvider::Now();
  const int64_t end = (now + window->GetRemainingTime(now)).Ticks();
  // Cuts the end to a whole second: 12:00:05.7 becomes 12:00:05, so a differing fraction within
  // that second still gives the same save key.
  return LiveOps::OfferDefinition{
      feature.id, engine::DateTime(end - end % engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc)};
}

void LiveOpsManager::ComputeAppearance(IFeature& feature) {
  // Zeroed first, so a gate from an earlier refresh does not outlive its tag.
  feature.MinChapter = 0;
  feature.MinLevel = 0;
  const auto* custom = feature.GetCondition<CustomConditions>();
  if (!custom) return;
  for (const std::string& tag : custom->tags) {
    // The first tag with the prefix decides; later ones are not read.
    if (!tag.starts_with(kAppearAt)) continue;
    const std::string_view value = std::string_view(tag).substr(kAppearAt.size());
    // Nothing after the colon means no gate: the zeros stand.
    if (value.empty()) return;
    const size_t bar = value.find('|');
    // "AppearAt:3|12" gives chapter 3 and level 12. "AppearAt:3" has no bar, so both parts are
    // none and the offer is hidden below.
    const std::optional<int32_t> chapter = bar == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(0, bar));
    const std::optional<int32_t> level = bar == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(bar + 1));
    if (chapter && level) {
      feature.MinChapter = *chapter;
      feature.MinLevel = *level;
      return;
    }
    engine::Log::Error("The live offer " + feature.id + " has the gate \"" + tag +
                       "\", which is not a chapter and a level: it is not shown.");
    feature.MinChapter = INT32_MAX;
    feature.MinLevel = INT32_MAX;
    return;
  }
}

void LiveOpsManager::CleanupSave() {
  DataManager* data = _data();
  auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  if (!save) return;
  const engine::DateTime now = TimeProvider::Now();
  // Keys are gathered first, since erasing inside the loop would disturb the walk over the same
  // map.
  std::vector<std::string> ended;
  for (const auto& [key, stored] : save->Offers) {
    const std::optional<OfferKeys::Parts> parts = OfferKeys::Split(key);
    // A key that does not split has no known end, so its entry is kept.
    if (!parts || !(parts->end < now)) continue;
    // A store-paid step still owed to the player keeps its state until it is granted.
    const std::optional<ChainedOfferSave> state = ChainedOfferSave::From(stored);
    // A state of another kind reads as none and is removed like the rest once its end has passed.
    if (state && state->Pending) continue;
    ended.push_back(key);
  }
  for (const std::string& key : ended) save->Offers.erase(key);
  if (!ended.empty()) save->Save();
}

std::optional<ChainedOfferSave> LiveOpsManager::GetOfferSave(const LiveOps::OfferDefinition& offer) const {
  DataManager* data = _data();
  const auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  if (!save) return std::nullopt;
  auto found = save->Offers.find(offer.DictionaryID());
  if (found == save->Offers.end()) return ChainedOfferSave();
  return ChainedOfferSave::From(found->second);
}

bool LiveOpsManager::UpdateOfferSave(const LiveOps::OfferDefinition& offer, const ChainedOfferSave& state) {
  DataManager* data = _data();
  auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  // GetOfferSave acts as the kind check: it gives none over a state of another kind, so the write
  // below either adds an entry or replaces a chain state.
  if (!save || !GetOfferSave(offer)) return false;
  state.WriteTo(save->Offers[offer.DictionaryID()]);
  save->Save();
  return true;
}

bool LiveOpsManager::IsOfferCompleted(const LiveOps::OfferDefinition& offer) const {
  const std::optional<ChainedOfferSave> state = GetOfferSave(offer);
  return state && state->IsCompleted;
}

void LiveOpsManager::CompleteOffer(const LiveOps::OfferDefinition& offer) {
  DataManager* data = _data();
  auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  if (save) {
    // Looks in the map itself, because GetOfferSave would answer a missing entry with a new state,
    // and a completion would then be stored for an offer that has none.
    auto found = save->Offers.find(offer.DictionaryID());
    std::optional<ChainedOfferSave> state =
        found == save->Offers.end() ? std::nullopt : ChainedOfferSave::From(found->second);
    if (state && !state->IsCompleted) {
      state->IsCompleted = true;
      state->WriteTo(found.value());
      save->Save();
    }
  }
  // Set after the save, so a status listener that reads the state finds it completed. It is also
  // set when no state was stored.
  if (IFeature* feature = ActiveFeature(offer.ID)) feature->SetStatus(NPOStatus::NPOCompleted);
  OnOffersUpdate.Invoke();
}

void LiveOpsManager::SetTrackingEventSource(const std::string& sourceType, const std::string& sourceValue) {
  if (!_trackingSource) _trackingSource.emplace(sourceType, sourceValue);
}

std::optional<std::pair<std::string, std::string>> LiveOpsManager::ConsumeTrackingEventSource() {
  // Taking the pair empties the slot, so one tap's source serves one consumer and the next tap can
  // store its own.
  return std::exchange(_trackingSource, std::nullopt);
}

IFeature* LiveOpsManager::ActiveFeature(const std::string& id) const {
  FeatureClient* client = _client();
  if (!client) return nullptr;
  for (IFeature* feature : client->GetActiveFeatures())
    if (feature && feature->id == id) return feature;
  return nullptr;
}
