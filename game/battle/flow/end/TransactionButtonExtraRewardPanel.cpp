/*
 * Shows extra rewards beside a purchase and pays them out when that purchase reports success.
 * Initialize drops the earlier subscription and views, builds a view for each reward given, then
 * subscribes to the button's completion event. A successful completion pays the gold through the
 * stats manager and the gear through its view, then hides the panel.
 */
#include "game/battle/flow/end/TransactionButtonExtraRewardPanel.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/items/NumberExtension.h"

void ExtraGoldView::Initialize(int32_t gold) {
  if (_text) _text->SetText(NumberExtension::Format(gold, 1) + _suffix);
}

void ExtraGoldView::CollectGold(int32_t gold) {
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(gold);
}

void ExtraGearView::Initialize(ItemNames gear) {
  _toCollect = gear;
  auto found = std::find_if(_gearGraphics.begin(), _gearGraphics.end(),
                            [gear](const ExtraGearGraphics& entry) { return entry.AssociatedItem == gear; });
  // A gear without an entry gets blank graphics, so the sprite and text are emptied rather than
  // left from an earlier gear, and CollectGear later places nothing because its path is empty.
  if (found == _gearGraphics.end()) {
    engine::Log::Error(engine::Strings::Format("no graphics for {0}", engine::json::EnumToString(gear)));
    _graphics = {};
  } else {
    _graphics = *found;
  }
  if (_backGround) _backGround->sprite = _graphics.GearSprite;
  if (_text) _text->SetText(_graphics.Text);
}

void ExtraGearView::CollectGear() {
  GearGridController* grid = GearGridController::Instance();
  if (grid && !_graphics.GearController.empty()) grid->TryPlaceGearRandomly(_graphics.GearController, true);
}

void TransactionButtonExtraRewardPanel::ClearViews() {
  // Any of the three may be absent, since each is created only for the rewards given; null entries
  // are skipped.
  for (engine::GameObject* view : {_extraGoldView ? &_extraGoldView->GetGameObject() : nullptr,
                                   _extraGearView ? &_extraGearView->GetGameObject() : nullptr, _separator.Get()})
    if (view) engine::Object::Destroy(view);
  _extraGoldView.Reset();
  _extraGearView.Reset();
  _separator.Reset();
}

void TransactionButtonExtraRewardPanel::Initialize(int32_t gold, std::optional<ItemNames> extraGear) {
  // A previous initialisation's subscription would pay its rewards too.
  _completed.Reset();
  ClearViews();
  if (gold <= 0 && !extraGear) {
    Hide();
    return;
  }
  _gold = gold;
  _extraGear = extraGear;
  if (gold > 0) {
    _extraGoldView = engine::Instantiate<ExtraGoldView>(_extraGoldPrefab, _container.Get());
    if (_extraGoldView) _extraGoldView->Initialize(gold);
    // The separator goes in between the two views, so it is made only when both rewards exist.
    if (extraGear) _separator = engine::Instantiate(_separationPrefab, _container.Get());
  }
  if (extraGear) {
    _extraGearView = engine::Instantiate<ExtraGearView>(_extraGearPrefab, _container.Get());
    if (_extraGearView) _extraGearView->Initialize(*extraGear);
  }
  if (engine::Event<bool>* completed = _currencyTransactionButton ? _currencyTransactionButton() : nullptr)
    _completed = completed->Subscribe([this](bool success) { OnTransactionCompleted(success); });
  Show();
}

void TransactionButtonExtraRewardPanel::OnTransactionCompleted(bool success) {
  // A failed purchase keeps the subscription, so a later successful attempt still pays.
  if (!success) return;
  // Unsubscribing before paying keeps a further completion of the same button from paying this set
  // again.
  _completed.Reset();
  if (_gold > 0) ExtraGoldView::CollectGold(_gold);
  if (_extraGear && _extraGearView) _extraGearView->CollectGear();
  Hide();
}

void TransactionButtonExtraRewardPanel::Show() {
  if (_extraRewardPanel) _extraRewardPanel->SetActive(true);
}

void TransactionButtonExtraRewardPanel::Hide() {
  if (_extraRewardPanel) _extraRewardPanel->SetActive(false);
}
