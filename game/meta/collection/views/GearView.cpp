/*
 * Fills a gear card with texts, colours, stats, stars and level, from either a bare definition or
 * an owned gear. The public ways in all end in the one Initialize that takes definition, cost,
 * power, record and rarity, and they differ in where the power and record come from. The gear
 * being shown is kept in _associatedGear, which UpdateNotif falls back on. Card parts are
 * optional, and a part that is not set is skipped. The rest animates the card: stars that pulse, a
 * root that shakes and effects that fade, with tweens killed before the values they drive are
 * reset.
 */
#include "game/meta/collection/views/GearView.h"

#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/items/NumberExtension.h"
#include "game/meta/collection/GearCurves.h"
#include "game/meta/collection/stats/StatCalculator.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/SkillViews.h"
#include "game/meta/collection/views/XpBar.h"

namespace Items {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->SetActive(active);
}

// Shows a definition nobody owns yet as a gear of level 1 and rank 1. The rarity is passed on
// separately, so the record carries -1 for it.
void GearView::Initialize(const ItemSO& item, const RaritySO* rarity, const std::string& icon, SelectCallback select) {
  ItemView::Initialize(item, rarity, icon, std::move(select));
  const auto* gear = dynamic_cast<const ScriptableGear*>(&item);
  if (!gear) return;  // only gear definitions have a card
  // Otherwise UpdateNotif would go on reading the tags of the gear this card showed before.
  _associatedGear.reset();
  GearSerializer record{.Id = static_cast<int32_t>(gear->Id), .Rarity = -1, .Level = 1, .Rank = 1};
  const GearCurves& curves = CollectionViews::Curves();
  const double power = curves.GetPower(rarity, curves.GetELevel(record, rarity));
  Initialize(*gear, _cost ? gear->InGameCost() : 0, power, record, rarity);
}

void GearView::Initialize(const Items::Item& item, SelectCallback) {
  const auto* gear = dynamic_cast<const Gear*>(&item);
  if (!gear) return;
  // The card keeps the gear it shows alive: copies share its record.
  Initialize(std::make_shared<Gear>(*gear), *gear->Data);
}

// Besides the card itself, this overload brings the notification markers up to date.
void GearView::Initialize(const std::shared_ptr<Gear>& gear) {
  if (!gear) return;
  Initialize(gear, *gear->Data);
  UpdateNotif();
}

// Lets a card show a gear with a record other than its own. OnSelect() is passed back in so that
// the click callback survives the refresh.
void GearView::Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& data) {
  if (!gear) return;
  ItemView::Initialize(*gear, OnSelect());
  _associatedGear = gear;
  double power = gear->Power;
  // Compares addresses, not contents. The gear's own record goes with the power the gear already
  // holds, while any other record, even an equal copy, has its power worked out from the curves.
  if (&data != gear->Data.get()) {
    const GearCurves& curves = CollectionViews::Curves();
    power = curves.GetPower(gear->Rarity(), curves.GetELevel(data, gear->Rarity()));
  }
  Initialize(*gear->GearSettings, gear->Cost(), power, data, gear->Rarity());
}

void GearView::Initialize(const ScriptableGear& gear, int32_t cost, double power, const GearSerializer& data,
                          const RaritySO* rarity) {
  _gearName = gear.Id;
  SetSelected(false);
  SetCost(std::to_string(cost));

  const std::vector<SkillDescription>& skills = gear.GetSkillDescriptions();
  // Hides every view, then shows as many as there are skills, so nothing is left over from a gear
  // with more of them: 4 views and 2 skills leave the last two hidden.
  auto fillSkills = [&skills](const auto& views) {
    if (views.empty()) return;
    for (const auto& view : views)
      if (view) view->GetGameObject().SetActive(false);
    for (size_t i = 0; i < views.size() && i < skills.size(); ++i) {
      if (!views[i]) continue;
      views[i]->GetGameObject().SetActive(true);
      views[i]->Initialize(skills[i]);
    }
  };
  fillSkills(_skillDescriptions);
  fillSkills(_skillButtons);

  if (_lore) _lore->SetText(gear.Lore());
  if (_class && gear.Class) {
    _class->SetText(gear.Class->Name());
    if (_classBG) _classBG->color = gear.Class->Color;
  }
  if (_classRoot) _classRoot->SetActive(gear.Class != nullptr);

  // Without a rarity the background, name and effect colours stay as they were; the stars below
  // are set either way.
  if (rarity) {
    if (_bgRarity) _bgRarity->sprite = rarity->CardBg;
    SetBackground(rarity->Colors.CardColor);
    if (_rarityTxt) _rarityTxt->SetText(rarity->LocalizedName());
    for (const auto& image : _vfxToColors)
      if (image) image->color = rarity->Colors.VFXColor;
  }
  SetStars(data.Rank, CollectionViews::Curves().GetMaxRank(rarity));

  if (Power) Power->SetMainValue(NumberExtension::Format(power));
  // Stat views name their stat through the stat format asset; without one they stay as they are.
  const bool statFormat = FormattedText::StatFormat() != nullptr;
  if (PowerStat && statFormat) {
    PowerStat->Initialize(StatNames::POWER);
    PowerStat->SetValue(power);
  }
  if (statFormat) FillStats(data, power, gear);

  // Faction names, icons and colours are filled even while the faction objects are hidden; only
  // their visibility depends on this flag.
  const bool showFaction = gear.Faction && CollectionViews::ShowsFactions();
  SetAllActive(_factionObjs, showFaction);
  if (gear.Faction) {
    if (_factionName) _factionName->SetText(gear.Faction->Name());
    for (const auto& image : _factionIcons)
      if (image) image->sprite = gear.Faction->Icon;
    for (const auto& image : _factionColors)
      if (image) image->color = gear.Faction->Color;
  }

  if (_icon) {
    engine::RectTransform* rect = _icon->GetRectTransform();
    if (_useOffsetOnIcon && rect) rect->SetAnchoredPosition(gear.AnchorIconCardOffset);
    if (_useScaleOnIcon) _icon->GetTransform().SetLocalScale(gear.IconCardScale);
  }
  if (_specialIcon) _specialIcon->sprite = gear.SpecialIcon;
  if (_miniIcon) {
    _miniIcon->sprite = gear.MiniIcon;
    _miniIcon->GetTransform().SetLocalScale(gear.MiniIconScale);
  }
  if (_headIcon) _headIcon->sprite = gear.GearIcon;

  SetAllActive(_toHideIfDummy, !gear.IsDummy());
  SetLevel(data.Level);
  if (XpBar) XpBar->Initialize(data.Exp, CollectionViews::Curves().GetExpToLevelUp(data, rarity));
}

// Shows the listed stats that the gear has, packed into the first views. Views are hidden first,
// so the unused ones at the end stay off.
void GearView::FillStats(const GearSerializer& data, double power, const ScriptableGear& gear) {
  if (StatViews.empty()) return;
  StatsContainer stats = Gameplay::Stats::StatCalculator::GetStats(data, power);
  for (const auto& view : StatViews)
    if (view) view->GetGameObject().SetActive(false);
  size_t used = 0;
  float delay = 0;
  for (size_t j = 0; j < StatViews.size() && j < gear.StatsToShow.size(); ++j) {
    const StatNames stat = gear.StatsToShow[j];
    if (!stats.HasStat(stat)) continue;  // the next listed stat takes this view
    Gameplay::Stats::Views::StatView* view = StatViews[used++].Get();
    if (!view) continue;
    view->GetGameObject().SetActive(true);
    view->Initialize(stat);
    view->SetValue(stats[stat].Value());
    if (_animateStats && view->Root) {
      engine::Transform& root = *view->Root;
      // A card can be filled again while its stats are still popping in; without the kill, two
      // tweens would set the same scale.
      engine::Tweens::Kill(&root, true);
      root.SetLocalScale(engine::Vector3::zero());
      engine::DOScale(root, 1, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(delay);
      // Grows only for views that are animated, so the first starts at 0, the second at 0.1 and
      // the third at 0.2, with no pause for skipped stats.
      delay += 0.1f;
    }
  }
}

void GearView::SetLevel(int16_t level) {
  if (Level) Level->SetMainValue(static_cast<int32_t>(level));
}

void GearView::SetCost(const std::string& text) {
  if (_cost) _cost->SetText(text);
}

void GearView::SetStars(int32_t current, int32_t max) {
  if (_rarityRoot) SpawnStars(*_rarityRoot, current, max, Stars);
}

// The vector is both input and output: the stars it holds are destroyed, then it is refilled, so
// old references to them must not be kept. A filled count of 2 with a max of 5 gives two full and
// three empty stars, and a filled count above max gives max full ones.
void SpawnStars(engine::Transform& root, int32_t filled, int32_t max, std::vector<engine::Ref<engine::GameObject>>& stars) {
  for (const auto& star : stars)
    if (star) engine::Object::Destroy(star.Get());
  stars.clear();
  const engine::Prefab* full = engine::Templates::Find(CollectionViews::kStarTemplate);
  const engine::Prefab* empty = engine::Templates::Find(CollectionViews::kEmptyStarTemplate);
  for (int32_t i = 0; i < max; ++i) {
    const engine::Prefab* prefab = i < filled ? full : empty;
    // A missing template adds no entry, so the list can be shorter than max and PulseStar checks
    // its index against the real size.
    if (prefab) stars.emplace_back(engine::Instantiate(*prefab, &root));
  }
}

void PulseStar(const std::vector<engine::Ref<engine::GameObject>>& stars, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(stars.size()) || !stars[static_cast<size_t>(index)]) return;
  engine::Transform& star = stars[static_cast<size_t>(index)]->GetTransform();
  star.SetLocalScale({1.1f, 1.1f, 1.1f});
  engine::DOScale(star, 1.25f, 1).SetEase(engine::Ease::InOutQuart).SetLoops(-1, engine::LoopType::Yoyo);
}

void GearView::SetSelected(bool on) { SetAllActive(_selected, on); }
void GearView::SetSameFaction(bool on) { SetAllActive(_sameFaction, on); }

// Built from the instance id, so killing the tween by this name stops this card's shake and leaves
// other cards alone.
std::string GearView::ReplaceableTweenId() const {
  return std::to_string(GetGameObject().GetInstanceID()) + "_replaceable";
}

// Two opposite twists of half the duration each, 0.1 and 0.1 for a duration of 0.2, with a random
// side first so that cards do not all move alike. The sequence loops forever, so the caller needs
// a handle or an id to stop it.
engine::Sequence GearView::DOShakeRoot(float force, float duration) {
  const float sign = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  engine::Sequence shake = engine::Tweens::NewSequence();
  if (engine::Transform* root = Root()) {
    shake.Append(engine::DOPunchRotation(*root, {0, 0, sign * force}, duration / 2, 1, 0));
    shake.Append(engine::DOPunchRotation(*root, {0, 0, -sign * force}, duration / 2, 1, 0));
  }
  shake.SetLoops(-1);
  return shake;
}

void GearView::SetReplaceable(bool on) {
  if (on) {
    DOShakeRoot(0, 0.2f).SetId(ReplaceableTweenId());
  } else {
    // The shake is stopped before the angles are cleared, as a running tween would turn the root
    // again.
    engine::Tweens::KillById(ReplaceableTweenId(), true);
    if (engine::Transform* root = Root()) root->SetLocalEulerAngles(engine::Vector3::zero());
  }
  SetAllActive(_replaceable, on);
}

// Brings the root back under the card after it has been moved or animated. Tweens go first, since
// they would overwrite the reset, and the parent is set before the local values, which are
// relative to it.
void GearView::ResetRootTransform() {
  engine::Transform* root = Root();
  if (!root) return;
  engine::Tweens::Kill(root, true);
  root->SetParent(&GetTransform(), false);
  root->SetLocalPosition(engine::Vector3::zero());
  root->SetLocalEulerAngles(engine::Vector3::zero());
  root->SetLocalScale(engine::Vector3::one());
}

// Fades to black with zero alpha, so the original colour is lost; the next Initialize with a
// rarity sets it again.
void GearView::FadeVFXColors(float duration) {
  for (const auto& image : _vfxToColors)
    if (image) engine::DOColor(*image, {0, 0, 0, 0}, duration);
}

// Level-up and rank-up share one marker, lit if either tag is set. With no argument and no
// associated gear, the markers stay as they are.
void GearView::UpdateNotif(const Gear* gear) {
  if (!gear) gear = _associatedGear.get();
  if (!gear) return;
  if (_notif)
    _notif->SetActive(HasFlag(gear->NotifTag, GearNotifTag::CanLevelup) || HasFlag(gear->NotifTag, GearNotifTag::CanRankup));
  if (_notifNew) _notifNew->SetActive(HasFlag(gear->NotifTag, GearNotifTag::New));
}

// Hides the marker without touching the gear's tag, so the next UpdateNotif shows it again if the
// tag is still set. HideNewNotif works the same way.
void GearView::HideNotif() {
  if (_notif) _notif->SetActive(false);
}

void GearView::HideNewNotif() {
  if (_notifNew) _notifNew->SetActive(false);
}

}  // namespace Items
