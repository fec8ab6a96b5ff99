#pragma once
// One owned copy of a gear definition (or one offered by the battle's shop):
// its saved record (shared with GearData.Gears, so a change of the gear is a
// change of what is saved), its effective level and power (set by the upgrade
// rules), the board figures of its definition, and the badge and equip flags,
// which are recomputed at every load and never saved.
//
// A Gear value is a handle: copies share the record and compare equal, as the
// identity is the record's Guid. The Guid is drawn anew whenever a Gear is
// built over a record, so it identifies a gear within one load only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemSO.h"
#include "game/items/balancing/GearComponents.h"
#include "game/meta/collection/ScriptableGear.h"

// Badge flags of a runtime gear.
enum class GearNotifTag : int32_t { None = 0, CanLevelup = 1, CanRankup = 2, New = 4 };
constexpr GearNotifTag operator|(GearNotifTag a, GearNotifTag b) {
  return static_cast<GearNotifTag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr GearNotifTag operator&(GearNotifTag a, GearNotifTag b) {
  return static_cast<GearNotifTag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr GearNotifTag operator~(GearNotifTag a) { return static_cast<GearNotifTag>(~static_cast<int32_t>(a)); }
constexpr bool HasFlag(GearNotifTag tags, GearNotifTag flag) { return (tags & flag) == flag; }

// What a deck places in its slots.
class IEquipable {
 public:
  virtual ~IEquipable() = default;
  virtual bool IsEquipped() const = 0;
  virtual void SetIsEquipped(bool value) = 0;
};

class Gear final : public Items::Item, public IEquipable {
 public:
  // Over `data`, whose Guid is replaced and whose Id (and Rarity, when the
  // result has one) are written: null `rarity` takes the definition's.
  Gear(const ScriptableGear& settings, const RaritySO* rarity, std::shared_ptr<GearSerializer> data);
  Gear(const ScriptableGear& settings, std::shared_ptr<GearSerializer> data);
  // Over a new record at level 1, rank 1, experience 0.
  Gear(const ScriptableGear& settings, const RaritySO* rarity);

  const ScriptableGear* GearSettings;
  int32_t ELevel = 0;
  double Power = 0;
  std::shared_ptr<GearSerializer> Data;
  GearComponent GearData;
  GearNotifTag NotifTag = GearNotifTag::None;

  const std::string& Guid() const { return _guid; }
  int32_t Level() const { return Data->Level; }
  int32_t Rank() const { return Data->Rank; }
  float Exp() const { return Data->Exp; }
  int32_t Cost() const { return GearData.Cost; }
  float ProductionRequirement() const { return GearData.ProductionRequirement; }
  const FactionSO* Faction() const { return GearSettings->Faction; }
  bool IsDummy() const { return GearSettings->IsDummy(); }
  // The rarity's order; 0 for a gear without a rarity.
  int32_t RarityOrder() const { return _raritySO ? _raritySO->Order() : 0; }

  const ItemSO* Settings() const override { return GearSettings; }
  const RaritySO* Rarity() const override { return _raritySO; }
  // The same gear: another Gear with the same Guid.
  bool Equals(const Items::Item& other) const override;
  bool IsEquipped() const override { return _isEquipped; }
  void SetIsEquipped(bool value) override { _isEquipped = value; }

 private:
  std::string _guid;
  const RaritySO* _raritySO = nullptr;
  bool _isEquipped = false;
};
