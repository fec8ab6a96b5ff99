#pragma once
// Item definitions (authored data) and runtime items (owned or granted
// instances). Every thing the player can own or be given is an item with one
// `ItemNames` id; its kind selects the claim processor that grants it.
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "game/data/records/ItemNames.h"
#include "game/items/Rarity.h"
#include "game/items/RewardOptions.h"

class ItemService;
class ItemServiceSO;

// The item kind: one claim processor per kind.
enum class Types : int32_t { Currency = 0, Gear = 1, Rewards = 2, DailyChest = 3 };

// The item type reported with every item-transaction analytics event.
enum class ItemSubType : int32_t {
  soft_currency = 0,
  hard_currency = 1,
  consumable = 2,
  persistent = 3,
  other = 4,
  unknown = 5,
};

template <>
struct engine::json::EnumNames<Types> {
  static constexpr std::array values{std::pair{Types::Currency, std::string_view("Currency")},
                                     std::pair{Types::Gear, std::string_view("Gear")},
                                     std::pair{Types::Rewards, std::string_view("Rewards")},
                                     std::pair{Types::DailyChest, std::string_view("DailyChest")}};
};
template <>
struct engine::json::EnumNames<ItemSubType> {
  static constexpr std::array values{std::pair{ItemSubType::soft_currency, std::string_view("soft_currency")},
                                     std::pair{ItemSubType::hard_currency, std::string_view("hard_currency")},
                                     std::pair{ItemSubType::consumable, std::string_view("consumable")},
                                     std::pair{ItemSubType::persistent, std::string_view("persistent")},
                                     std::pair{ItemSubType::other, std::string_view("other")},
                                     std::pair{ItemSubType::unknown, std::string_view("unknown")}};
};

class ItemSO {
 public:
  virtual ~ItemSO() = default;

  ItemNames Id = ItemNames::UNDEFINED;
  // Whether a rewarded-video doubling multiplies pending rewards of this item.
  bool Multiplayable = true;
  ItemSubType SubType = ItemSubType::soft_currency;
  std::string Icon;
  std::string OfferIconOverride;  // empty: the offer shows `Icon`
  std::string NameKey;
  // The default rarity; the catalogue resolves it from `RarityId` (the
  // rarity's `Id` in authored data). Null: the item has no rarity.
  const RaritySO* Rarity = nullptr;
  std::string RarityId;
  std::string DescriptionKey;

  virtual Types Type() const = 0;
  virtual bool Stackable() const { return true; }
  virtual const std::string& OfferIcon() const { return OfferIconOverride.empty() ? Icon : OfferIconOverride; }
  virtual double GetBalance() const { return 1.0; }

  std::string Name() const;
  // "test" when the description has no translation.
  std::string LocalizedDescription() const;

  // Resolves the ids of the catalogue's own tables that a kind names beyond
  // the rarity (a gear's faction and class), when the catalogue is read. An
  // unknown id is logged and leaves none.
  virtual void ResolveIds(const ItemServiceSO&) {}
  // Links the other catalogue definitions this one names (a drop table's
  // entries), once the catalogue maps its ids; most kinds name none.
  virtual void Resolve(const ItemService&) {}

  // The authored members every definition has, for the derived types' Fields().
  static constexpr auto BaseFields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &ItemSO::Id),
                      Field("Multiplayable", &ItemSO::Multiplayable),
                      Field("SubType", &ItemSO::SubType),
                      Field("Icon", &ItemSO::Icon),
                      Field("OfferIcon", &ItemSO::OfferIconOverride),
                      Field("Name", &ItemSO::NameKey),
                      Field("Rarity", &ItemSO::RarityId),
                      Field("Description", &ItemSO::DescriptionKey)};
  }

  // `found`, with a warning when the authored id names something the catalogue lacks.
  template <class T>
  const T* Resolved(const T* found, const std::string& id, const char* what) const {
    if (!found && !id.empty()) WarnUnknown(what, id);
    return found;
  }

 private:
  void WarnUnknown(const char* what, const std::string& id) const;
};

namespace Items {

class Item {
 public:
  virtual ~Item() = default;
  virtual const ItemSO* Settings() const = 0;
  virtual std::string Name() const { return Settings()->Name(); }
  virtual std::string Icon() const { return Settings()->Icon; }
  virtual const RaritySO* Rarity() const { return Settings()->Rarity; }
  // Same definition; two items without one are equal too.
  virtual bool Equals(const Item& other) const { return Settings() == other.Settings(); }
  // Bursts `amount` icons of this item from the screen position.
  virtual void Animate(int32_t amount, engine::Vector2 screenPosition, const RewardOptionList& options);
  virtual void PrepareAnimate() {}
  virtual double GetBalance() const { return Settings()->GetBalance(); }

  ItemNames Id() const { return Settings()->Id; }
  bool operator==(const Item& other) const { return Equals(other); }
};

}  // namespace Items

// By the definition alone, as equality is: two equal items of different
// rarities must still land in the same bucket.
template <>
struct std::hash<Items::Item> {
  size_t operator()(const Items::Item& item) const noexcept { return std::hash<const void*>{}(item.Settings()); }
};
