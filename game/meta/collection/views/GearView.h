#pragma once
// The gear card of every menu list and popup: the item cell's icon, background
// and name, then what the template has of rarity, rank stars, class, faction,
// skills, cost, level, experience bar, power and the listed stats, the dummy
// and selection marks and the badges. A card is filled whenever its owner
// calls Initialize; it never listens to the model.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/views/ItemView.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/stats/views/StatView.h"
#include "game/ui/effects/IViewRoot.h"
#include "game/ui/text/FormattedText.h"

class GearUpgradeSystem;

namespace Items {

class SkillView;
class SkillViewToggle;
class XpBar;

class GearView : public ItemView, public IViewRoot {
 public:
  // Set by the template; each may be left empty.
  bool _useOffsetOnIcon = true, _useScaleOnIcon = true;
  engine::Ref<engine::Image> _specialIcon, _miniIcon, _headIcon;
  engine::Ref<engine::Text> _factionName;
  std::vector<engine::Ref<engine::GameObject>> _factionObjs;
  std::vector<engine::Ref<engine::Image>> _factionIcons, _factionColors;
  engine::Ref<engine::Image> _bgRarity;
  engine::Ref<engine::Text> _rarityTxt;
  std::vector<engine::Ref<engine::Image>> _vfxToColors;
  engine::Ref<engine::Transform> _rarityRoot;
  std::vector<engine::Ref<engine::GameObject>> Stars;  // made by SetStars
  engine::Ref<engine::GameObject> _classRoot;
  engine::Ref<engine::Image> _classBG;
  engine::Ref<engine::Text> _class, _lore;
  std::vector<engine::Ref<SkillView>> _skillDescriptions;
  std::vector<engine::Ref<SkillViewToggle>> _skillButtons;
  engine::Ref<engine::Text> _cost;
  engine::Ref<FormattedText> Level;
  engine::Ref<Items::XpBar> XpBar;
  engine::Ref<FormattedText> Power;
  engine::Ref<Gameplay::Stats::Views::StatView> PowerStat;
  bool _animateStats = false;
  std::vector<engine::Ref<Gameplay::Stats::Views::StatView>> StatViews;
  std::vector<engine::Ref<engine::GameObject>> _toHideIfDummy, _selected, _replaceable, _sameFaction;
  engine::Ref<engine::GameObject> _notif, _notifNew;

  using ItemView::Root;
  engine::Transform* Root() override { return ItemView::Root(); }
  ItemNames GearName() const { return _gearName; }
  const std::shared_ptr<Gear>& AssociatedGear() const { return _associatedGear; }

  // A definition at level 1, rank 1 of that rarity (reward lists, drop rates).
  void Initialize(const ItemSO& item, const RaritySO* rarity, const std::string& icon,
                  SelectCallback onSelect = {}) override;
  // A gear with its own record; the select action stays as it was.
  void Initialize(const Items::Item& item, SelectCallback onSelect = {}) override;
  // The gear as it is, with its badges.
  void Initialize(const std::shared_ptr<Gear>& gear);
  // The gear at another record's level and rank (its power computed for it).
  void Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& data);
  // The full fill.
  void Initialize(const ScriptableGear& gear, int32_t cost, double power, const GearSerializer& data,
                  const RaritySO* rarity);

  void SetLevel(int16_t level);
  void SetCost(const std::string& text);
  // `current` stars from the settings' star template, the rest empty.
  void SetStars(int32_t current, int32_t max);
  void SetSelected(bool on);
  void SetSameFaction(bool on);
  // Two opposite punch rotations of the root (the first way drawn at random), looping.
  engine::Sequence DOShakeRoot(float force, float duration);
  // The card shakes while it may be replaced (replacement mode of the deck screen).
  void SetReplaceable(bool on);
  void ResetRootTransform();
  // Every effect-coloured image fades to transparent black.
  void FadeVFXColors(float duration);
  // The upgrade mark for a possible level-up or rank-up, the new mark for a new gear.
  void UpdateNotif(const Gear* gear = nullptr);
  void HideNotif();
  void HideNewNotif();

 private:
  void FillStats(const GearSerializer& data, double power, const ScriptableGear& gear);
  std::string ReplaceableTweenId() const;

  ItemNames _gearName = ItemNames::UNDEFINED;
  std::shared_ptr<Gear> _associatedGear;
};

// Shows or hides every object of a list.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
// Replaces `stars` by `max` stars under `root`, the first `filled` from the
// settings' star template and the rest empty.
void SpawnStars(engine::Transform& root, int32_t filled, int32_t max, std::vector<engine::Ref<engine::GameObject>>& stars);
// The star of a rank about to be reached grows and shrinks without end; nothing past the row.
void PulseStar(const std::vector<engine::Ref<engine::GameObject>>& stars, int32_t index);

}  // namespace Items
