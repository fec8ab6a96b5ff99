/*
 * Shows one daily-chest slot, plays the result of an upgrade attempt and starts the opening
 * sequence. Initialize must run first, because it stores the service and the slot index the other
 * methods read. The popup keeps no copy of the slot: after an attempt the service has already
 * changed the save, so OnUpgrade reads the outcome from there, plays it, and Refresh redraws from
 * the same source. OpenChest closes this popup, lets the service pay, and hands the rewards to
 * ShowOpening, which queues the animation and the reward list.
 */
#include "game/shop/dailychest/DailyChestPopup.h"

#include <string>

#include "engine/async/Waits.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/NumberExtension.h"
#include "game/items/chests/Chest.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/views/RewardPopup.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/shop/dailychest/RvDailyChest.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/WarningPopup.h"

namespace {

std::string Translated(const char* key) { return Orvane::Distribution::Localization::GetTranslation(key); }

// Without a currency service the balance reads as 0, the same as an empty one, so UpdateSlots may
// then offer the video.
double UpgradeBalance(const DailyChestService& service) {
  const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  return currencies ? currencies->GetAmount(service.Settings().UpgradeCurrency->Id) : 0;
}

// The world point half the target's height plus the gap above it.
engine::Vector3 Above(engine::Transform& target, float gap) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&target);
  // A target that is no RectTransform counts as having no height. Example: a target at y 100 with
  // height 80 and a gap of 30 gives 100 + 40 + 30 = 170.
  const float halfHeight = rect ? rect->SizeDelta().y / 2 : 0.0f;
  const engine::Vector3 at = target.Position();
  return {at.x, at.y + halfHeight + gap, at.z};
}

}  // namespace

void DailyChestPopup::Awake() {
  if (_openChest) _open = _openChest->onClick.Subscribe([this] { OpenChest(); });
}

// The service is stored before anything else because UpdateView and UpdateSlots dereference it
// unchecked. A slot without a chest is logged and the popup closes itself, leaving the upgrade
// views uninitialized.
void DailyChestPopup::Initialize(DailyChestService& service, int32_t slotIndex) {
  _chestService = &service;
  const std::string sprite =
      engine::Strings::Format("<sprite={0}>", service.Settings().UpgradeCurrency->SpriteIndex);
  if (_toolTipText) _toolTipText->SetText(engine::Strings::Format(Translated("l_play_to_earn_gems"), sprite));
  if (_infoText) _infoText->SetText(engine::Strings::Format(Translated("l_dailychest_upgrade_info"), sprite));
  const auto [slot, chest] = service.GetSlotData(slotIndex);
  _slotIndex = slotIndex;
  if (!chest) {
    engine::Log::Error(engine::Strings::Format("The daily-chest slot {0} holds no chest to show.", slotIndex));
    Close();
    return;
  }
  for (size_t i = 0; i < _upgrades.size(); ++i) {
    if (!_upgrades[i]) continue;
    // A save with fewer statuses than the popup has positions is read as not yet attempted for the
    // rest.
    const ChestUpgradeStatus status =
        i < slot.UpgradeStatuses.size() ? slot.UpgradeStatuses[i] : ChestUpgradeStatus::None;
    _upgrades[i]->Initialize(service, slotIndex, status, [this](bool ok) { OnUpgrade(ok); });
  }
  // Tier indexes start at 0 and stars at 1, so the first tier shows one star. A chest outside the
  // tier list has index -1 and shows none.
  SetStars(service.GetChestIndex(&chest->ChestSO()) + 1);
  UpdateView(*chest);
  UpdateSlots(slot, *chest);
}

// Lights the first `count` stars and darkens the rest: a count of 3 shows stars 0, 1 and 2. A
// count of 0 or less darkens all, and one above the number of stars lights all.
void DailyChestPopup::SetStars(int32_t count) {
  for (size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i]) _stars[i]->SetActive(static_cast<int32_t>(i) < count);
}

void DailyChestPopup::UpdateView(const Chest& chest) {
  const CurrencySO& gem = *_chestService->Settings().UpgradeCurrency;
  // The amount and its sprite tag are joined first, then put as one value into the translated
  // sentence, so translations need a single placeholder.
  if (_gemCount)
    _gemCount->SetText(engine::Strings::Format(
        Translated("l_boss_gem_amount"),
        engine::Strings::Format("{0} <sprite={1}>", NumberExtension::Format(UpgradeBalance(*_chestService)),
                                gem.SpriteIndex)));
  if (_chestView) _chestView->Initialize(chest.ChestSO());
  const RaritySO* rarity = chest.ChestSO().Rarity;
  // The background whose index equals the rarity's order is shown. A chest without a rarity shows
  // none of them.
  for (size_t i = 0; i < _chestBackgrounds.size(); ++i)
    if (_chestBackgrounds[i])
      _chestBackgrounds[i]->SetActive(rarity && static_cast<int32_t>(i) == rarity->Order());
}

// Marks each position by its distance from the next attempt, then decides whether that attempt is
// offered for a gem or a video. It is run again after each attempt, since both the next position
// and the balance may have moved.
void DailyChestPopup::UpdateSlots(const SlotSave& slot, const Chest& chest) {
  const int32_t next = SlotSaveExtension::GetNextChestUpgradeSlot(slot);
  const int32_t tiersLeft = _chestService->GetMaxUpgrade(static_cast<int32_t>(chest.ChestSO().Id));
  for (size_t j = 0; j < _upgrades.size(); ++j) {
    if (!_upgrades[j]) continue;
    const auto position = static_cast<int32_t>(j);
    // With next = 1 and three positions, position 2 is marked as still waiting and positions 0 and
    // 1 are not. The max mark goes to position 1 alone, and just when the chest has no higher tier
    // left.
    _upgrades[j]->SetUpgradeAtEmpty(position > next);
    _upgrades[j]->SetUpgradeAtEmptyMax(position == next && tiersLeft <= 0);
  }
  const double balance = UpgradeBalance(*_chestService);
  const bool hasVideo = next >= 0 && static_cast<size_t>(next) < _rvUpgrades.size() && _rvUpgrades[next];
  const bool atPosition = next >= 0 && static_cast<size_t>(next) < _upgrades.size() && _upgrades[next];
  RvPlacementService* placements = RvPlacementServiceExtensions::GetRvPlacementService();
  // The video is a fallback: it is offered at a balance of exactly 0, when the placement allows it
  // and this position has a video view.
  const bool offerVideo = balance == 0 && placements && placements->IsChestUpgradeChipRvAvailable() && hasVideo;
  // The video's own attempt is made certain when the video is watched, not
  // here: a gem found meanwhile would otherwise pay for a certain upgrade.
  auto onVideo = [view = atPosition ? _upgrades[next] : engine::Ref<DailyChestUpgradeStatusView>()](bool ok) {
    if (view) view->OnTransactionComplete(ok);
  };
  if (offerVideo) {
    _rvUpgrades[next]->UpdateView(balance, true, onVideo);
    // While the video is offered, the gem purchase at the same position is switched off, so the
    // two don't compete.
    if (atPosition) _upgrades[next]->SetCanPurchase(false);
  } else if (hasVideo) {
    _rvUpgrades[next]->UpdateView(balance, false, onVideo);
  }
}

// Runs when an upgrade view reports its transaction. A refused one leads to the tooltip; an
// accepted one has already been recorded by the service.
void DailyChestPopup::OnUpgrade(bool ok) {
  if (!ok) {
    ShowTooltip();
    return;
  }
  const auto [slot, chest] = _chestService->GetSlotData(_slotIndex);
  const int32_t next = SlotSaveExtension::GetNextChestUpgradeSlot(slot);
  // An attempt always fills a position; without one there is nothing to play.
  if (next <= 0 || !chest) return;
  // The position before the next one is the attempt just made: after the first attempt next is 1,
  // so the result is in status 0.
  if (slot.UpgradeStatuses[next - 1] == ChestUpgradeStatus::Fail) StartCoroutine(FailAsync());
  else StartCoroutine(SucceedAsync(next - 1));
}

void DailyChestPopup::Refresh() {
  const auto [slot, chest] = _chestService->GetSlotData(_slotIndex);
  // A reset during the animation empties the slot. The view then stays as it was, since there is
  // no chest to draw.
  if (!chest) return;
  SetStars(_chestService->GetChestIndex(&chest->ChestSO()) + 1);
  UpdateView(*chest);
  UpdateSlots(slot, *chest);
}

// The redraw comes one frame after the trigger, so the animator has taken up the failure before
// the positions change.
engine::Task<> DailyChestPopup::FailAsync() {
  co_await engine::WaitForSeconds(_failAnimDelay);
  if (_chestAnimator) _chestAnimator->SetTrigger(FAIL_ANIMATION_HASH());
  co_await engine::NextFrame();
  Refresh();
}

engine::Task<> DailyChestPopup::SucceedAsync(int32_t position) {
  co_await engine::WaitForSeconds(_succeedAnimDelay);
  // A missing star prefab, chest centre or upgrade view skips just the flight; the chest's
  // animation and the redraw still follow.
  if (_starPrefab && _chestCenter && static_cast<size_t>(position) < _upgrades.size() && _upgrades[position]) {
    engine::GameObject* star = engine::Instantiate(_starPrefab, &GetTransform());
    star->GetTransform().SetPosition(_upgrades[position]->GetTransform().Position());
    engine::Tween flight =
        engine::DOMove(star->GetTransform(), _chestCenter->Position(), _starAnimSpeed).SetEase(_starAnimEase);
    // The wait ends when the flight completes or when the tween is no longer active, so a tween
    // stopped early still leads to the star being destroyed.
    co_await engine::WaitWhile([flight] { return flight.IsActive() && !flight.IsComplete(); });
    engine::Object::Destroy(star);
  }
  if (_chestAnimator) _chestAnimator->SetTrigger(SUCCEED_ANIMATION_HASH());
  // The redraw is held back so the new tier's picture appears during the success animation and not
  // before it. With the field defaults it comes 0.25 s after the trigger.
  co_await engine::WaitForSeconds(_succeedChangeSprite);
  Refresh();
}

void DailyChestPopup::ShowTooltip() {
  if (!_toolTip || !_chestService) return;
  const auto [slot, chest] = _chestService->GetSlotData(_slotIndex);
  const int32_t next = SlotSaveExtension::GetNextChestUpgradeSlot(slot);
  // Past the last position the tooltip keeps its place.
  if (next >= 0 && static_cast<size_t>(next) < _upgrades.size() && _upgrades[next])
    _toolTip->SetPosition(Above(_upgrades[next]->GetTransform(), TOOL_TIP_POSITION_Y_OFFSET));
  _toolTip->GetGameObject().SetActive(true);
  // The callback holds its own reference to the tooltip and not the popup, because it may run
  // after this popup is gone. The reference is tested there for the same reason.
  engine::Ref<engine::Transform> toolTip = _toolTip;
  // An empty popup serves as the click catcher: closing it is what hides the tooltip.
  Popup::New<EmptyPopup>().SetBackdrop(BackdropUsage::TriggerEvent).OnClose([toolTip](EmptyPopup*) {
    if (toolTip) toolTip->GetGameObject().SetActive(false);
  });
}

void DailyChestPopup::OpenChest() {
  if (!_chestService) return;
  Close();
  const auto [slot, chest] = _chestService->GetSlotData(_slotIndex);
  if (!chest) return;
  // The definition is a catalogue entry, so it stays usable even if a reset drops the slot's Chest
  // object.
  const ChestSO* definition = &chest->ChestSO();
  std::vector<RewardData> rewards = _chestService->OpenChest(_slotIndex, TransactionLocation::DailyChestOpen);
  // An opened slot pays nothing: no animation of an empty chest either.
  if (rewards.empty()) return;
  DailyChestOpenAnimationPopup::ShowOpening(definition, std::move(rewards));
}

void DailyChestOpenAnimationPopup::ShowOpening(const ChestSO* chest, std::vector<RewardData> rewards) {
  // The first request captures a copy of the rewards, because the list is moved into the second
  // request afterwards. Swapping the two would leave the animation with an emptied list.
  if (chest)
    Popup::New<DailyChestOpenAnimationPopup>()
        .SetBackdrop(BackdropUsage::BlockRaycast)
        .SetPriority(0)
        .OnOpen([chest, rewards](DailyChestOpenAnimationPopup* popup) { popup->Initialize(*chest, rewards); });
  Popup::New<RewardPopup>()
      .SetBackdrop(BackdropUsage::BlockRaycast)
      .SetPriority(1)
      .OnOpen([rewards = std::move(rewards)](RewardPopup* popup) { popup->Initialize(rewards); });
}

void DailyChestOpenAnimationPopup::Initialize(const ChestSO& chest, const std::vector<RewardData>&) {
  // The definition is kept by address for the later switch to the opened picture, so it must
  // outlive the popup.
  _chestSO = &chest;
  ShowIcon(chest.Icon);
}

void DailyChestOpenAnimationPopup::ShowIcon(const std::string& sprite) {
  for (auto& icon : _chestIcons)
    if (icon) icon->sprite = sprite;
}

void DailyChestOpenAnimationPopup::OnAnimationChangeToOpen() {
  if (_chestSO) ShowIcon(_chestSO->OpenedState);
}

void DailyChestOpenAnimationPopup::OnAnimationComplete() { Close(); }

// Events are matched by name, so these strings must equal the ones in the animation clip. Other
// names are ignored.
void DailyChestOpenAnimationPopup::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "OnAnimationChangeToOpen") OnAnimationChangeToOpen();
  else if (event.functionName == "OnAnimationComplete") OnAnimationComplete();
}
