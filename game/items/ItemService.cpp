/*
 * Turns the catalogue's text into definitions and serves them by id. `FromText` parses, drops
 * undefined ids and links each definition to the catalogue's own tables; the `ItemService`
 * constructor then fills the id map and lets definitions link to one another. The claim path is
 * made in that constructor and the reward views on first request, both through the registered
 * `Parts`, which all catalogues share.
 */
#include "game/items/ItemService.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"

namespace {

template <class T>
const T* FindById(const std::vector<std::unique_ptr<T>>& list, std::string_view id) {
  // An empty id means that none was authored, so it matches nothing, even an entry whose own id is
  // empty.
  if (id.empty()) return nullptr;
  for (const auto& entry : list)
    if (entry->Id == id) return entry.get();
  return nullptr;
}

ItemService::Parts& RegisteredParts() {
  static ItemService::Parts parts;
  return parts;
}

}  // namespace

ItemServiceSO ItemServiceSO::FromText(std::string_view text) {
  ItemServiceSO settings;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "ItemService";
  std::string error;
  auto json = engine::json::Parse(text, &error);
  if (!json) {
    engine::Log::Error("Failed to read the item catalogue: " + error);
    return settings;
  }
  engine::json::Populate(*json, settings, options);
  // Runs before the resolving loop, so dropped entries cause no further warnings about their
  // rarity or other ids.
  std::erase_if(settings.Items, [](const std::unique_ptr<ItemSO>& item) {
    if (ItemNamesHelper::IsDefined(item->Id)) return false;
    engine::Log::Warning("The item catalogue names the undefined id " + std::to_string(static_cast<int32_t>(item->Id)) +
                         "; the entry is left out.");
    return true;
  });
  for (const auto& item : settings.Items) {
    // The pointer leads to an object held by `unique_ptr`, so it stays valid when the settings are
    // moved into the service.
    if (!item->RarityId.empty())
      item->Rarity = item->Resolved(settings.FindRarity(item->RarityId), item->RarityId, "rarity");
    item->ResolveIds(settings);
  }
  return settings;
}

ItemServiceSO ItemServiceSO::LoadAsset(const std::string& path) {
  auto text = engine::Resources::ReadText(path);
  return text ? FromText(*text) : ItemServiceSO{};
}

const RaritySO* ItemServiceSO::FindRarity(std::string_view id) const { return FindById(Rarities, id); }
const FactionSO* ItemServiceSO::FindFaction(std::string_view id) const { return FindById(Factions, id); }
const ClassSO* ItemServiceSO::FindClass(std::string_view id) const { return FindById(Classes, id); }

void ItemService::RegisterParts(Parts parts) { RegisteredParts() = parts; }

// The claim path is made while the id map is still empty: its factory may keep the reference, but
// a `Get` from inside it would throw.
ItemService::ItemService(ItemServiceSO settings) : _settings(std::move(settings)) {
  if (RegisteredParts().claimPath) _rewardSystem = RegisteredParts().claimPath(*this);
  // The id map is ready before initialisation: services initialised earlier
  // (the summon tables) resolve their items through it.
  for (const auto& item : _settings.Items) {
    if (!ItemNamesHelper::IsDefined(item->Id)) continue;
    ItemSO*& slot = _items[Slot(item->Id)];
    if (slot) {
      engine::Log::Error("The item catalogue lists " + std::string(engine::json::EnumToString(item->Id)) +
                         " twice; the first definition is kept.");
      // The duplicate is left out of the map only; it stays in the settings list, so `GetAll`
      // still returns it and `Resolve` still runs on it.
      continue;
    }
    slot = item.get();
  }
  // Tables of the catalogue (the experience cards) name other catalogue items.
  for (const auto& item : _settings.Items) item->Resolve(*this);
}

ItemService::~ItemService() = default;

engine::Task<> ItemService::InitializeAsync(IInitializeData*) {
  // A repeated call changes nothing.
  if (_initialized) co_return;
  for (size_t i = 0; i < _settings.Rarities.size(); ++i) _settings.Rarities[i]->SetOrder(static_cast<int32_t>(i));
  _initialized = true;
}

ItemSO& ItemService::Get(ItemNames id) const {
  if (!Contains(id))
    throw engine::KeyNotFound("The given key '" + std::string(engine::json::EnumToString(id)) +
                              "' was not present in the dictionary.");
  return *_items[Slot(id)];
}

// Id -1 lands in slot 0 and 192 in slot 193. An id below -1 wraps to a huge unsigned value, so the
// one upper-bound test rejects it too.
bool ItemService::Contains(ItemNames id) const {
  size_t slot = Slot(id);
  return slot < _items.size() && _items[slot];
}

// A negative index is a valid way to say "no rarity", while one past the end is treated as an
// error.
const RaritySO* ItemService::GetRarity(int32_t index) const {
  if (index < 0) return nullptr;
  if (static_cast<size_t>(index) >= _settings.Rarities.size())
    throw engine::ArgumentOutOfRange(
        "Index was out of range. Must be non-negative and less than the size of the "
        "collection.");
  return _settings.Rarities[static_cast<size_t>(index)].get();
}

// Null covers just the absent catalogue; one made without a claim path still throws through
// `Reward()`.
RewardSystem* ItemService::FindReward() {
  auto* items = ContextLookup::Find<ItemService>();
  return items ? &items->Reward() : nullptr;
}

RewardSystem& ItemService::Reward() const {
  if (!_rewardSystem) throw engine::InvalidOperation("The item catalogue was made with no claim path registered.");
  return *_rewardSystem;
}

// The factory is looked up at call time, so views registered after the catalogue was made are
// still found, unlike the claim path. The result is kept in a mutable member, which lets this
// const method fill it once.
RewardViewProvider& ItemService::RewardViews() const {
  if (!_rewardViews && RegisteredParts().rewardViews) _rewardViews = RegisteredParts().rewardViews(*this);
  if (!_rewardViews) throw engine::InvalidOperation("The item catalogue has no reward views registered.");
  return *_rewardViews;
}
