#pragma once
// The three small definitions that classify items and troops: the rarity of an
// item (colours, stars, card art), the class of a troop and its faction. Art
// (star template, materials, sounds, sprites) is named by resource key.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "game/items/ColorText.h"

struct RarityColors {
  engine::Color TextColor, RarityTextColor, CardColor, BackgroundColor, BackgroundGlowColor, OutlineColor, VFXColor,
      MeteorColor, MeteorTrailColor, MeteorSparksColor, GearIconColor, OuterGlowColor;
  bool operator==(const RarityColors&) const = default;
  static constexpr auto Fields() {
    using R = RarityColors;
    using engine::json::Field;
    return std::tuple{Field("TextColor", &R::TextColor),
                      Field("RarityTextColor", &R::RarityTextColor),
                      Field("CardColor", &R::CardColor),
                      Field("BackgroundColor", &R::BackgroundColor),
                      Field("BackgroundGlowColor", &R::BackgroundGlowColor),
                      Field("OutlineColor", &R::OutlineColor),
                      Field("VFXColor", &R::VFXColor),
                      Field("MeteorColor", &R::MeteorColor),
                      Field("MeteorTrailColor", &R::MeteorTrailColor),
                      Field("MeteorSparksColor", &R::MeteorSparksColor),
                      Field("GearIconColor", &R::GearIconColor),
                      Field("OuterGlowColor", &R::OuterGlowColor)};
  }
};

class RaritySO {
 public:
  std::string Id;
  std::string LocalizationKey;
  RarityColors Colors;
  int32_t Stars = 0;
  std::string StarPrefab, CardHeaderMaterial, CardRevealAudioClip, GearBackgroundMaterial, CardBg, GxpCardBg, RewardBG;

  // The position in the catalogue's rarity list, set by the catalogue.
  int32_t Order() const { return _order; }
  void SetOrder(int32_t order) { _order = order; }

  std::string LocalizedName() const;
  // The name in the rarity's text colour: "<color=#RRGGBB>name</color>".
  std::string ColoredLocalizedName() const;
  // By `Order` only: two rarities at one position compare equal.
  int CompareTo(const RaritySO& other) const { return (_order > other._order) - (_order < other._order); }
  friend bool operator<(const RaritySO& a, const RaritySO& b) { return a._order < b._order; }
  friend bool operator<=(const RaritySO& a, const RaritySO& b) { return a._order <= b._order; }
  friend bool operator>(const RaritySO& a, const RaritySO& b) { return a._order > b._order; }
  friend bool operator>=(const RaritySO& a, const RaritySO& b) { return a._order >= b._order; }

  static constexpr auto Fields() {
    using R = RaritySO;
    using engine::json::Field;
    return std::tuple{Field("Id", &R::Id),
                      Field("LocalizationKey", &R::LocalizationKey),
                      Field("Colors", &R::Colors),
                      Field("Stars", &R::Stars),
                      Field("StarPrefab", &R::StarPrefab),
                      Field("CardHeaderMaterial", &R::CardHeaderMaterial),
                      Field("CardRevealAudioClip", &R::CardRevealAudioClip),
                      Field("GearBackgroundMaterial", &R::GearBackgroundMaterial),
                      Field("CardBg", &R::CardBg),
                      Field("GxpCardBg", &R::GxpCardBg),
                      Field("RewardBG", &R::RewardBG)};
  }

 private:
  int32_t _order = 0;
};

class ClassSO {
 public:
  std::string Id;  // the catalogue's name of the class
  std::string _locaKey;
  engine::Color Color;
  std::string Icon;
  std::string Name() const;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &ClassSO::Id), Field("_locaKey", &ClassSO::_locaKey), Field("Color", &ClassSO::Color),
                      Field("Icon", &ClassSO::Icon)};
  }
};

class FactionSO {
 public:
  std::string Id;  // the catalogue's name of the faction
  std::string _locaKey;
  std::string Icon;
  engine::Color Color;
  int32_t Order = 0;
  std::string Name() const;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &FactionSO::Id), Field("_locaKey", &FactionSO::_locaKey),
                      Field("Icon", &FactionSO::Icon),
                      Field("Color", &FactionSO::Color), Field("Order", &FactionSO::Order)};
  }
};

namespace RarityExtension {
// `value` in the rarity's text colour.
std::string ColorString(const RaritySO& rarity, const std::string& value);
// "<color=#RRGGBB>value</color>": the alpha is never written.
std::string ColorString(engine::Color color, const std::string& value);
}  // namespace RarityExtension
