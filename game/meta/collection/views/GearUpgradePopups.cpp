/*
 * Shows what an upgrade would do to a gear, sells it, and breaks gears into GXP. GearUpgradePopup
 * hands the gear to its modules and keeps one of them active; that module draws its plan on the
 * shared UpgradeGearView and puts a transaction on its purchase button. Previews work on copies of
 * the gear's record, and the gear itself is changed through the service's upgrade system once a
 * purchase reports success. The module then closes the popup through the callback set in Awake and
 * queues an animation and a result popup, both given the record from before the upgrade. Awake
 * must wire the preview and close callback before a module is used, and Initialize must run before
 * Activate.
 */
#include "game/meta/collection/views/GearUpgradePopups.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/text/Format.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/views/RewardPopup.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/stats/StatCalculator.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/IGearAnalytics.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"

namespace Items {

namespace {

std::string Translate(const std::string& key) { return Orvane::Distribution::Localization::GetTranslation(key); }

// Takes any record, so a planned level or rank can be priced in power without touching a gear. The
// curves first turn the record into the value GetELevel gives, and that with the rarity yields the
// power.
double PowerOf(const GearSerializer& record, const RaritySO* rarity) {
  const GearCurves& curves = CollectionViews::Curves();
  return curves.GetPower(rarity, curves.GetELevel(record, rarity));
}

}  // namespace

// A null gear is still stored, which turns the preview and update methods into no-ops until a real
// one arrives. Both maxima are read once here, so this has to run again when the card is to show
// another gear or rank.
void UpgradeGearView::Initialize(const std::shared_ptr<Gear>& gear) {
  _gear = gear;
  if (!gear) return;
  _maxRank = CollectionViews::Curves().GetMaxRank(gear->Rarity());
  _maxLevel = CollectionViews::Curves().GetMaxLevel(*gear->Data, gear->Rarity());
  if (_view) _view->Initialize(gear);
}

// Feeds the gear's own record through the same updates as a preview, so level and rank match and
// the power modifier is hidden. Initializing the card last also restores its stars and level.
void UpgradeGearView::ResetPreview() {
  if (!_gear) return;
  if (_view && _view->Level) _view->Level->SetModifierValue(0, false, OperatorSign::Plus);
  UpdateStats(*_gear->Data);
  UpdatePower(*_gear->Data);
  if (_view) _view->Initialize(_gear);
}

// With maxLevel set the level stays as it is, whatever levelGain says. The card keeps the current
// level as its main value and shows the gain beside it: level 4 with a gain of 3 reads 4 and +3,
// while stats and power are worked out for level 7.
void UpgradeGearView::PreviewLevelup(int32_t levelGain, bool maxLevel) {
  if (!_gear) return;
  // A copy by value: writing through _gear->Data here would change the real gear.
  GearSerializer record = *_gear->Data;
  if (!maxLevel) record.Level = static_cast<int16_t>(record.Level + levelGain);
  record.Exp = 0;
  if (_view && _view->Level) {
    _view->Level->SetMainValue(static_cast<int32_t>(_gear->Level()));
    _view->Level->SetModifierValue(levelGain, levelGain > 0, OperatorSign::Plus);
  }
  UpdateStats(record);
  UpdatePower(record);
  if (_view) _view->SetStars(record.Rank, _maxRank);
}

void UpgradeGearView::PreviewRankup(bool maxRank) {
  if (!_gear || !_view) return;
  // There is no next rank to show, so this just clears a level modifier that another preview may
  // have left.
  if (maxRank) {
    if (_view->Level) _view->Level->SetModifierValue(0, false, OperatorSign::Plus);
    return;
  }
  GearSerializer record = *_gear->Data;  // a preview: never saved
  record.Exp = 0;
  record.Level = 1;
  record.Rank = static_cast<int16_t>(record.Rank + 1);
  if (_view->Level) {
    _view->Level->SetMainValue(1);
    // The modifier is a text here, not a gain: with a rank maximum of 10 it reads 10>1, level 10
    // giving way to level 1. OperatorSign::None keeps a plus away from it.
    _view->Level->SetModifierValue(engine::Strings::Format("{0}>1", _maxLevel), true, OperatorSign::None);
  }
  UpdateStats(record);
  UpdatePower(record);
  _view->SetStars(record.Rank, _maxRank);
  // Must follow SetStars, which destroys the old stars and spawns new ones. Star indexes start at
  // 0, so going from rank 2 to 3 pulses index 2, the third and newly filled star.
  PulseStar(_view->Stars, record.Rank - 1);
}

// Computes the stats twice, once for the gear as it is and once for the record at the power the
// curves give it, and shows the second set with the difference.
void UpgradeGearView::UpdateStats(const GearSerializer& record) {
  if (!_gear || !_view || _view->StatViews.empty()) return;
  using Gameplay::Stats::StatCalculator::GetStats;
  StatsContainer now = GetStats(*_gear->Data, _gear->Power);
  StatsContainer then = GetStats(record, PowerOf(record, _gear->Rarity()));
  const std::vector<StatNames>& listed = _gear->GearSettings->StatsToShow;
  size_t used = 0;
  // j walks the listed stats and used walks the views, so a stat the record lacks leaves no gap.
  // GearView::FillStats packs its views the same way, and the two must agree or a value lands
  // under another stat's name. With three stats listed and the second absent, the third goes to
  // view 1.
  for (size_t j = 0; j < _view->StatViews.size() && j < listed.size(); ++j) {
    if (!then.HasStat(listed[j])) continue;
    auto* view = _view->StatViews[used++].Get();
    if (!view) continue;
    const double value = then[listed[j]].Value();
    // A stat the gear does not have yet shows a gain of 0 instead of its whole value.
    view->SetValues(value, now.HasStat(listed[j]) ? value - now[listed[j]].Value() : 0);
  }
}

// The modifier is switched by level and rank, not by the power difference, so a change of either
// shows even if the power happens to stay equal.
void UpgradeGearView::UpdatePower(const GearSerializer& record) {
  if (!_gear || !_view || !_view->Power) return;
  const double power = PowerOf(record, _gear->Rarity());
  const bool same = record.Level == _gear->Level() && record.Rank == _gear->Rank();
  _view->Power->SetModifierValue(NumberExtension::Format(power - _gear->Power), !same, OperatorSign::Plus);
  _view->Power->SetMainValue(NumberExtension::Format(power));
}

// Each step compares the whole balance with the cost of n + 1 levels from the gear's current
// level, so the costs are totals and nothing is subtracted along the way. With totals of 100, 250
// and 450, a balance of 300 gives 2. Counting stops at the first total out of reach or at the
// rank's maximum, and only GXP is looked at.
int32_t LevelingUpModuleView::AffordableLevels(const Gear& gear, double gxpBalance) {
  GearService* service = CollectionViews::Service();
  if (!service) return 0;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  const int32_t maxLevel = rules.GetMaxLevel(gear);
  int32_t n = 0;
  while (gear.Level() + n < maxLevel && gxpBalance >= rules.GetExpToLevelUp(gear, n + 1)) ++n;
  return n;
}

void LevelingUpModuleView::Awake() {
  if (_slider) _subscriptions.push_back(_slider->onValueChanged.Subscribe([this](float v) { OnSliderValueChanged(v); }));
  // The buttons just move the slider by one, so a step by button and a drag share
  // OnSliderValueChanged and cannot drift apart.
  if (_minusBtn)
    _subscriptions.push_back(_minusBtn->onClick.Subscribe([this] {
      if (_slider) _slider->SetValue(_slider->Value() - 1);
    }));
  if (_plusBtn)
    _subscriptions.push_back(_plusBtn->onClick.Subscribe([this] {
      if (_slider) _slider->SetValue(_slider->Value() + 1);
    }));
}

// Works out how many levels to offer, then sets the slider, the button and the visible objects
// from that number. Without a currency service nothing counts as affordable.
void LevelingUpModuleView::Initialize(const std::shared_ptr<Gear>& gear) {
  UpgradeModuleView::Initialize(gear);
  GearService* service = CollectionViews::Service();
  auto* currencies = ContextLookup::Find<CurrencyService>();
  if (!gear || !service) return;
  _maxLevel = service->UpgradeSystem().GetMaxLevel(*gear);
  _isMaxLevel = gear->Level() >= _maxLevel;
  const int32_t affordable = currencies ? AffordableLevels(*gear, currencies->GetBalance(ItemNames::Gxp)) : 0;
  // The tutorial's first level is offered even when it cannot be paid; never past the rank's maximum.
  const int32_t offered = service->IgnoreDeckUpgradeRestrictions && affordable < 1 && !_isMaxLevel ? 1 : affordable;
  _canLevelup = offered > 0;
  if (_slider) {
    _slider->SetWholeNumbers(true);
    _slider->SetMinValue(_canLevelup ? 1 : 0);
    // The offer is capped by the configured number of levels per purchase: 14 affordable levels
    // under a cap of 10 give a slider from 1 to 10.
    _slider->SetMaxValue(static_cast<float>(
        std::min(offered, RemoteConfigOrDefaults<GearGxpUpgradeSystem>().MaxSimultaneousLevelUpgrades)));
    // Set silently, because the handler is called once by hand further down, when the range is
    // final.
    _slider->SetValueWithoutNotify(_slider->MinValue());
    _slider->SetInteractable(true);
  }
  SetAllActive(_activateOnCantLevelup, !_canLevelup);
  SetAllActive(_activateOnCanLevelup, _canLevelup);
  // With a single level there is nothing to choose. The range becomes 0 to 1 with the value at 1,
  // since a range from 1 to 1 would have no length, and the slider is locked with its buttons
  // hidden.
  if (offered == 1 && _slider) {
    if (_minusBtn) _minusBtn->GetGameObject().SetActive(false);
    if (_plusBtn) _plusBtn->GetGameObject().SetActive(false);
    _slider->SetMinValue(0);
    _slider->SetMaxValue(1);
    _slider->SetValueWithoutNotify(1);
    _slider->SetInteractable(false);
  }
  if (_canLevelup) OnSliderValueChanged(_slider ? _slider->Value() : 1);
  // Has to come after the call above, which marks the slider as used. Analytics would otherwise
  // count this setup as a move by the player.
  _sliderUsed = false;
  SetAllActive(_deactivateOnMaxLevel, !_isMaxLevel);
  SetAllActive(_activateOnMaxLevel, _isMaxLevel);
}

void LevelingUpModuleView::Activate() {
  UpgradeModuleView::Activate();
  if (_canLevelup && _slider && _slider->MaxValue() > 1) _slider->SetValue(_slider->MinValue());
  // Drawn here even if the slider did not move, because GearUpgradePopup::ActivateModule has just
  // reset the card.
  if (_preview) _preview->PreviewLevelup(_levelGain, _isMaxLevel);
}

// Everything that depends on the chosen gain is refreshed here: the label, the transaction and the
// card.
void LevelingUpModuleView::OnSliderValueChanged(float value) {
  _sliderUsed = true;
  _levelGain = engine::Mathf::RoundToInt(value);
  if (!_upgradingGear) return;
  // The gain is replaced by the maximum-level text as soon as it reaches the top: at level 7 of
  // 10, a gain of 2 shows 2 and a gain of 3 shows the text.
  if (_levelupAmount)
    _levelupAmount->SetText(_upgradingGear->Level() + _levelGain < _maxLevel ? std::to_string(_levelGain)
                                                                            : Translate("l_max_level"));
  GearService* service = CollectionViews::Service();
  // The transaction is built for one particular gain, so each change needs a new one; keeping the
  // old one would charge for a different number of levels.
  if (_purchaseLevelup && service)
    _purchaseLevelup->Initialize(
        std::shared_ptr<ITransaction>(service->UpgradeSystem().GetLevelupTransaction(*_upgradingGear, _levelGain)),
        [this](bool success) { OnLevelupPurchased(success); });
  if (_preview) _preview->PreviewLevelup(_levelGain, _isMaxLevel);
}

void LevelingUpModuleView::OnLevelupPurchased(bool success) {
  GearService* service = CollectionViews::Service();
  if (!service || !_upgradingGear) return;
  if (success) {
    const std::shared_ptr<Gear> gear = _upgradingGear;
    // Copied before LevelUpGear runs, so the popups can compare the old record with the upgraded
    // gear.
    const GearSerializer before = *gear->Data;
    service->UpgradeSystem().LevelUpGear(gear, _levelGain);
    if (auto* analytics = ContextLookup::Find<IGearAnalytics>())
      analytics->OnLevelUp(gear->Id(), _sliderUsed,
                           _slider ? engine::Mathf::RoundToInt(_slider->MaxValue()) : _levelGain, _levelGain);
    CloseScreen();
    // Both callbacks capture the gear and the old record by value, so they do not rely on this
    // module after its screen has closed.
    Popup::New<GearGxpLevelupAnimationPopup>().SetPriority(0).OnOpen(
        [gear, before](GearGxpLevelupAnimationPopup* popup) { popup->Initialize(gear, before); });
    Popup::New<GearLevelupPopup>().SetPriority(1).SetBackdrop(BackdropUsage::TriggerEvent).OnOpen(
        [gear, before](GearLevelupPopup* popup) { popup->Initialize(gear, before); });
    return;
  }
  CollectionViews::ExplainMissing(_purchaseLevelup.Get(), ItemNames::Gxp);
}

void RankingUpModuleView::Initialize(const std::shared_ptr<Gear>& gear) {
  UpgradeModuleView::Initialize(gear);
  GearService* service = CollectionViews::Service();
  if (!gear || !service) return;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  _previewData = *gear->Data;
  _isMaxRank = rules.IsMaxRank(*gear);
  // At the last rank there is no transaction, requirement or star row to prepare, so the rest is
  // skipped.
  if (_isMaxRank) {
    SetAllActive(_deactivateOnMaxRank, false);
    SetAllActive(_activateOnMaxRank, true);
    if (_preview) _preview->Initialize(gear);
    return;
  }
  SetAllActive(_activateOnMaxRank, false);
  _maxLevel = rules.GetMaxLevel(*gear);
  if (_purchaseRankup) {
    _purchaseRankup->Initialize(std::shared_ptr<ITransaction>(rules.GetRankupTransaction(*gear)),
                                [this](bool success) { OnRankupPurchased(success); });
    // A rank-up is sold only at the rank's maximum level: at level 8 of 10 the button is blocked,
    // at 10 it is open.
    _purchaseRankup->SetForceBlockPurchase(gear->Level() < _maxLevel);
  }
  _requirement.Show(gear->Level(), _maxLevel);
  const int32_t maxRank = rules.GetMaxRank(gear->Rarity());
  if (_rootCurrentRankStar) SpawnStars(*_rootCurrentRankStar, gear->Rank(), maxRank, _currentStars);
  if (_rootRankUpStar) {
    SpawnStars(*_rootRankUpStar, gear->Rank() + 1, maxRank, _rankUpStars);
    // The row has Rank() + 1 filled stars, so index Rank() is the last filled one, the star being
    // bought.
    PulseStar(_rankUpStars, gear->Rank());
  }
}

void RankingUpModuleView::Activate() {
  UpgradeModuleView::Activate();
  if (_preview) _preview->PreviewRankup(_isMaxRank);
  // Set after the base call, so these lists decide for an object that is also in _toActivate.
  SetAllActive(_deactivateOnMaxRank, !_isMaxRank);
  SetAllActive(_activateOnMaxRank, _isMaxRank);
  if (!_isMaxRank && _upgradingGear) _requirement.Show(_upgradingGear->Level(), _maxLevel);
}

void RankingUpModuleView::OnRankupPurchased(bool success) {
  GearService* service = CollectionViews::Service();
  if (!service || !_upgradingGear) return;
  if (!success) return CollectionViews::ExplainMissing(_purchaseRankup.Get(), ItemNames::RankToken);
  const std::shared_ptr<Gear> gear = _upgradingGear;
  // The record as it was at Initialize, which is why Initialize must run again for each gear
  // shown.
  const GearSerializer before = _previewData;
  service->UpgradeSystem().RankUpGear(gear);
  CloseScreen();
  Popup::New<GearRankupAnimationPopup>().SetPriority(0).OnOpen(
      [gear, before](GearRankupAnimationPopup* popup) { popup->Initialize(gear, before); });
  Popup::New<GearRankupPopup>().SetPriority(1).SetBackdrop(BackdropUsage::TriggerEvent).OnOpen(
      [gear, before](GearRankupPopup* popup) { popup->Initialize(gear, before); });
}

void GearUpgradePopup::Awake() {
  if (_close) _subscriptions.push_back(_close->onClick.Subscribe([this] { Close(); }));
  for (const auto& module : _modules) {
    if (!module) continue;
    module->SetPreview(_view.Get());
    module->SetCloseScreen([this] { Close(); });
    if (module->AccessButton) {
      // The click handler holds a Ref and tests it, so a click finding the module gone does
      // nothing.
      engine::Ref<UpgradeModuleView> handle = module;
      _subscriptions.push_back(module->AccessButton->onClick.Subscribe([this, handle](bool unlocked) {
        if (unlocked && handle) ActivateModule(handle.Get());
      }));
    }
  }
}

void GearUpgradePopup::Initialize(const std::shared_ptr<Gear>& gear, std::function<void()> next,
                                  std::function<void()> previous) {
  // Held in members of their own instead of _subscriptions, so a later Initialize overwrites them
  // rather than adding to the list.
  if (_nextGear) _next = _nextGear->onClick.Subscribe(std::move(next));
  if (_prevGear) _previous = _prevGear->onClick.Subscribe(std::move(previous));
  _upgradingGear = gear;
  if (_view) _view->Initialize(gear);
  // A locked module is left without the gear, except for the default one, which is opened right
  // after and so must be ready.
  for (const auto& module : _modules)
    if (module && gear && (module == _default || !module->LockedCondition(*gear))) module->Initialize(gear);
  ActivateModule(_default.Get());
}

// The others are deactivated before the chosen one is activated, so an object shared by two
// modules ends up on. Passing null leaves every module off.
void GearUpgradePopup::ActivateModule(UpgradeModuleView* active) {
  for (const auto& module : _modules) {
    if (!module || module.Get() == active) continue;
    module->Deactivate();
    if (!module->AccessButton) continue;
    const bool open = module == _default || (_upgradingGear && !module->LockedCondition(*_upgradingGear));
    module->AccessButton->SetHasAccess(open);
    module->AccessButton->UpdateUI();
  }
  _activeModule = active;
  if (!active) return;
  // The reset has to precede Activate, which draws the module's own preview over it.
  if (_view) _view->ResetPreview();
  active->Activate();
  if (active->AccessButton) {
    // The open module's button loses access while it is active and is given it back by the loop
    // above when another module takes over, unless its module is locked.
    active->AccessButton->SetHasAccess(false);
    active->AccessButton->UpdateUI();
  }
}

void GearUpgradePopup::OnClose() {
  Popup::OnClose();
  _activeModule = nullptr;
  for (const auto& module : _modules)
    if (module) module->OnClose();
}

void BreakGearPopup::Awake() {
  if (_cancel) _clicks.push_back(_cancel->onClick.Subscribe([this] { Close(); }));
  if (_break) _clicks.push_back(_break->onClick.Subscribe([this] { Break(); }));
}

void BreakGearPopup::Initialize(const std::shared_ptr<Gear>& gear, std::function<void()> onBreak) {
  _gear = gear;
  _onBreak = std::move(onBreak);
  GearService* service = CollectionViews::Service();
  if (!gear || !service) return;
  if (_gearView) _gearView->Initialize(gear);
  using engine::Strings::Format;
  // The inner format builds the name with its level, such as a name followed by (lvl5), and the
  // translated question takes that as one argument.
  if (_refundQuestion)
    _refundQuestion->SetText(
        Format(Translate("l_refund_question"), Format("{0}(lvl{1})", gear->Name(), static_cast<int32_t>(gear->Level()))));
  if (_refundInfo)
    _refundInfo->SetText(Format(Translate("l_refund_info"), RemoteConfigOrDefaults<GearGxpUpgradeSystem>().BreakValuePct));
  const auto* catalogue = ContextLookup::Find<ItemService>();
  // Contains is asked before Get, and the sprite index falls back to 0 when the currency is not
  // found.
  const auto* gxp = catalogue && catalogue->Contains(ItemNames::Gxp)
                        ? dynamic_cast<const CurrencySO*>(&catalogue->Get(ItemNames::Gxp))
                        : nullptr;
  if (_refund)
    _refund->SetText(Format("<uppercase>{0}</uppercase>: {1} <sprite={2}>", Translate("l_refund"),
                            NumberExtension::Format(service->UpgradeSystem().GetGxpBreakAmount(*gear), 1),
                            gxp ? gxp->SpriteIndex : 0));
}

// Dropping _gear right after the break makes a second call return early, so one gear cannot be
// broken twice from here. The owner's callback runs before the popup closes, and the rewards are
// captured by value because this popup is closing when they are shown.
void BreakGearPopup::Break() {
  GearService* service = CollectionViews::Service();
  if (!service || !_gear) return;
  std::vector<RewardData> rewards = service->UpgradeSystem().Break(_gear, TransactionLocation::BreakingCard);
  _gear.reset();
  if (_onBreak) _onBreak();
  Close();
  Popup::New<RewardPopup>().SetBackdrop(BackdropUsage::BlockRaycast).OnOpen([rewards](RewardPopup* popup) {
    popup->Initialize(rewards);
  });
}

}  // namespace Items
