#pragma once
// The item catalogue: every item definition by id, the rarities in order, and
// the currency names the store, the SDK and the game server use. It owns the
// one claim path of the game (`RewardSystem`) and the pooled reward views,
// which stand on it and are made for it by the code above (see `Parts`).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/kernel/Interfaces.h"
#include "game/items/ItemSO.h"

class RewardSystem;
class RewardViewProvider;

// The catalogue's settings asset ("Items/ItemService.json").
class ItemServiceSO {
 public:
  static constexpr const char* kAssetPath = "Items/ItemService.json";

  std::vector<std::unique_ptr<ItemSO>> Items;
  // Ascending; a rarity's index is its `Order`.
  std::vector<std::unique_ptr<RaritySO>> Rarities;
  std::map<std::string, ItemNames> NameToId;
  // The gears' factions and troop classes, found by their `Id`.
  std::vector<std::unique_ptr<FactionSO>> Factions;
  std::vector<std::unique_ptr<ClassSO>> Classes;

  // Reads the asset text, whose kinds of definition (by "$type") are those
  // registered with `Polymorphic<ItemSO>` before (the game registers every
  // kind at start). Entries that do not read (an unknown "$type", a member of
  // the wrong type) are logged and left out; malformed text gives an empty
  // catalogue and an error. Each definition then resolves the ids it names of
  // the catalogue's own tables: its rarity, and a kind's own (`ItemSO::ResolveIds`).
  static ItemServiceSO FromText(std::string_view text);
  // The shipped asset under the assets folder.
  static ItemServiceSO LoadAsset(const std::string& path = kAssetPath);

  const RaritySO* FindRarity(std::string_view id) const;
  const FactionSO* FindFaction(std::string_view id) const;
  const ClassSO* FindClass(std::string_view id) const;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Items", &ItemServiceSO::Items), Field("Rarities", &ItemServiceSO::Rarities),
                      Field("NameToId", &ItemServiceSO::NameToId), Field("Factions", &ItemServiceSO::Factions),
                      Field("Classes", &ItemServiceSO::Classes)};
  }
};

class ItemService final : public Interfaces::IService {
 public:
  // What the subsystems above the catalogue make for each catalogue: its claim
  // path, made with it, and its pooled reward views, made on first use. The
  // game registers them once at start, before any catalogue is made. Held by
  // shared_ptr for the deleter that comes with them: the catalogue does not
  // see their types.
  struct Parts {
    std::shared_ptr<RewardSystem> (*claimPath)(ItemService& catalogue) = nullptr;
    std::shared_ptr<RewardViewProvider> (*rewardViews)(const ItemService& catalogue) = nullptr;
  };
  static void RegisterParts(Parts parts);

  // Maps every definition by its id. A second definition of an id is logged
  // and left out: the first one stays, so one authoring slip does not leave
  // the whole catalogue unusable.
  explicit ItemService(ItemServiceSO settings);
  ~ItemService() override;
  // The reward system refers back to this object.
  ItemService(const ItemService&) = delete;
  ItemService& operator=(const ItemService&) = delete;

  std::string Name() const override { return "ItemService"; }
  bool IsInitialized() const override { return _initialized; }
  // Numbers the rarities by their position, once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // KeyNotFound when the catalogue has no such id.
  ItemSO& Get(ItemNames id) const;
  // The definition as a T; InvalidCast when it is of another type.
  template <class T>
  T& Get(ItemNames id) const {
    if (auto* typed = dynamic_cast<T*>(&Get(id))) return *typed;
    throw engine::InvalidCast("Item " + std::string(engine::json::EnumToString(id)) + " is not a " +
                              engine::TypeName<T>() + ".");
  }
  bool Contains(ItemNames id) const;
  // Every definition of the settings list that is a T, in list order (usable
  // before initialisation).
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    for (const auto& item : _settings.Items)
      if (auto* typed = dynamic_cast<T*>(item.get())) found.push_back(typed);
    return found;
  }
  // Null for a negative index; ArgumentOutOfRange past the list.
  const RaritySO* GetRarity(int32_t index) const;

  // The claim path of the game, owned for the whole process. InvalidOperation
  // when none was registered before the catalogue was made.
  RewardSystem& Reward() const;
  // The claim path of the context's catalogue, or null without one.
  static RewardSystem* FindReward();
  const ItemServiceSO& Settings() const { return _settings; }
  // The pooled reward views, made on first use (from the shipped view
  // database); InvalidOperation when none are registered.
  RewardViewProvider& RewardViews() const;

 private:
  static constexpr size_t Slot(ItemNames id) { return static_cast<size_t>(static_cast<int32_t>(id) + 1); }

  ItemServiceSO _settings;
  std::shared_ptr<RewardSystem> _rewardSystem;
  mutable std::shared_ptr<RewardViewProvider> _rewardViews;
  // Indexed by id + 1: ids run from -1 to 192.
  std::array<ItemSO*, 194> _items{};
  bool _initialized = false;
};
