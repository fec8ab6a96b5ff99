#pragma once
// The definition of a gear: an item of kind `Gear` with its text id, its
// board template's kind, the in-battle shop's tiers, its faction and class,
// the art and texts of its cards, the stats and skills its screens list, and
// the rules the collection reads (dummies, costs, the shown flag). Art is
// named by resource key; the faction and class by their catalogue ids,
// resolved by the catalogue.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/VectorCodecs.h"
#include "game/core/stats/Stat.h"
#include "game/items/ItemSO.h"
#include "game/meta/collection/SkillDescription.h"

class Gear;

class ScriptableGear : public ItemSO {
 public:
  // The kind of the gear's template.
  enum class GearType : int32_t { Producer = 0, Spell = 1, Boost = 2, Troop = 3 };
  // How the gear becomes available.
  enum class UnlockType : int32_t { None = 0, CustomGears = 1, Special = 2 };
  // Which in-battle shops may offer the gear as a core gear.
  enum class SpawningType : int32_t { None = 0, Regular = 1, Premium = 2, Both = 3 };

  // Card art: the icon's offset and scale on a card, the other art variants.
  engine::Vector2 AnchorIconCardOffset;
  engine::Vector3 IconCardScale = engine::Vector3::one();
  std::string SpecialIcon, MiniIcon;
  engine::Vector3 MiniIconScale = engine::Vector3::one();
  std::string InGearIcon;
  std::string GearIcon, GearBackgroundIcon, GearBackgroundMaterial;
  std::string ID;
  bool HasGearTemplate = true;
  GearType TemplateGearType = GearType::Producer;
  SpawningType ThisSpawningType = SpawningType::None;
  // Shop tier from which a core gear may be offered, per shop kind.
  int32_t SpawningTierRegular = 0;
  int32_t SpawningTierPremium = 0;
  UnlockType ThisUnlockType = UnlockType::None;
  // Null: the gear belongs to no faction. Two gears share a faction when they
  // point to the same asset.
  const FactionSO* Faction = nullptr;
  const ClassSO* Class = nullptr;
  std::string FactionId, ClassId;  // authored; empty for none
  std::vector<StatNames> StatsToShow{StatNames::DAMAGE, StatNames::HEALTH, StatNames::SPAWN_RATE};
  std::string PortraitIcon;
  std::string _loreLocalizationKey;
  // The second list is the troop-behaviour test's alternative (see GetSkillDescriptions).
  std::vector<SkillDescription> SkillDescriptions, NewSkillDescriptions;
  // The name of a quest goal entity type.
  std::string goalEntityType;
  bool ExcludeFromCheats = false;

  Types Type() const override { return Types::Gear; }
  double GetBalance() const override { return 0; }
  // The portrait when there is one.
  const std::string& OfferIcon() const override { return PortraitIcon.empty() ? ItemSO::OfferIcon() : PortraitIcon; }
  // The faction and class.
  void ResolveIds(const ItemServiceSO& catalogue) override;

  // Item ids 164 to 169: gears that exist only to be sacrificed.
  bool IsDummy() const;
  std::string Lore() const;
  // The alternative list for the viking while the troop-behaviour test runs
  // its new troop ("Vurur"), the authored list otherwise.
  const std::vector<SkillDescription>& GetSkillDescriptions() const;
  bool HasGearController() const { return HasGearTemplate; }
  // The Cost of the gear's balancing component.
  int32_t InGameCost() const;
  // Sets the GearData flag "<ID>_Shown" (not saved).
  void TriggerHasBeenShown() const { TriggerHasBeenShown(ID); }
  // The same for the definition of that id (a gear on the board knows only its id).
  static void TriggerHasBeenShown(const std::string& id);
  // A gear for display and board use at that level and rank, over a new
  // record, neither owned nor saved: effective level 1 and the power the
  // upgrade rules give there (the rarity's start power, rounded down).
  Gear AsGear(int32_t level, int32_t rank) const;

  static constexpr auto Fields() {
    using S = ScriptableGear;
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("AnchorIconCardOffset", &S::AnchorIconCardOffset),
                                    Field("IconCardScale", &S::IconCardScale), Field("SpecialIcon", &S::SpecialIcon),
                                    Field("MiniIcon", &S::MiniIcon), Field("MiniIconScale", &S::MiniIconScale),
                                    Field("InGearIcon", &S::InGearIcon), Field("Faction", &S::FactionId),
                                    Field("Class", &S::ClassId), Field("PortraitIcon", &S::PortraitIcon),
                                    Field("GearIcon", &S::GearIcon), Field("GearBackgroundIcon", &S::GearBackgroundIcon),
                                    Field("GearBackgroundMaterial", &S::GearBackgroundMaterial),
                                    Field("SkillDescriptions", &S::SkillDescriptions),
                                    Field("NewSkillDescriptions", &S::NewSkillDescriptions), Field("ID", &S::ID),
                                     Field("HasGearTemplate", &S::HasGearTemplate),
                                     Field("GearType", &S::TemplateGearType),
                                     Field("ThisSpawningType", &S::ThisSpawningType),
                                     Field("SpawningTierRegular", &S::SpawningTierRegular),
                                     Field("SpawningTierPremium", &S::SpawningTierPremium),
                                     Field("ThisUnlockType", &S::ThisUnlockType),
                                     Field("StatsToShow", &S::StatsToShow),
                                     Field("_loreLocalizationKey", &S::_loreLocalizationKey),
                                     Field("goalEntityType", &S::goalEntityType),
                                     Field("ExcludeFromCheats", &S::ExcludeFromCheats)});
  }
};
