/*
 * Runs the mini-boss warning, which closes itself on a timer, and the reward popup. On opening,
 * the reward popup fixes its reward list and starts two routines: one deals the cards and then
 * offers the claim, the other offers it after a fixed wait. The claim pays from the list, not from
 * the cards shown, and closing hands the card views back to their provider.
 */
#include "game/battle/flow/MiniBossPopups.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/core/localization/Localization.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/kernel/ContextLookup.h"

// ---- MiniBossSpottedCanvasController

void MiniBossSpottedCanvasController::Initialize(const std::string& headSpottedSprite) {
  spottedSprite = headSpottedSprite;
  if (headImage) headImage->sprite = headSpottedSprite;
}

// A routine of the popup: a popup destroyed first never closes itself.
void MiniBossSpottedCanvasController::OnOpen() { StartCoroutine(HideLater()); }

engine::Task<> MiniBossSpottedCanvasController::HideLater() {
  co_await engine::WaitForSeconds(_hideDelay);
  Close();
}

// ---- MiniBossCanvasController

void MiniBossCanvasController::Awake() {
  if (claimButton) _claimClick = claimButton->onClick.Subscribe([this] { OnClaimPressed(); });
}

void MiniBossCanvasController::Initialize(const std::string& headSprite, bool isChest) {
  if (claimRoot) claimRoot->SetActive(false);
  if (headImage) headImage->sprite = headSprite;
  if (titleText)
    titleText->SetText(Orvane::Distribution::Localization::GetTranslation(isChest ? "l_structureDestroyed"
                                                                                  : "l_miniBossDefeated"));
}

void MiniBossCanvasController::OnOpen() {
  DataProvider* data = ContextLookup::Find<DataProvider>();
  // Stored once per opening, so the dealing and the claim work from the same list. Without a data
  // provider it is empty and the claim is offered at once.
  _currentRewards = data ? data->Rewards().GetEliteRewards() : std::vector<RewardAmountPair>{};
  StartCoroutine(Deal());
  StartCoroutine(ClaimFallback());
}

engine::Task<> MiniBossCanvasController::Deal() {
  ItemService* items = ContextLookup::Find<ItemService>();
  for (const RewardAmountPair& reward : _currentRewards) {
    // The wait comes before the checks, so a reward that cannot be shown still takes its 0.25
    // seconds. With four rewards the last card and the claim come after about 1 second.
    co_await engine::WaitForSeconds(kDealInterval);
    if (!items || !reward.Reward) continue;
    if (RewardView* view = items->RewardViews().GetView(*reward.Reward, {}, cardsParent.Get())) {
      view->SetAmountWithFormatting(reward.Amount).SetSize(_rewardSize);
      _views.emplace_back(view);
    }
  }
  if (cardPlayAudio) cardPlayAudio->Play();
  ShowClaim();
}

// Keeps the player from being stuck if dealing is slow: more than 20 rewards at 0.25 seconds each
// would pass the 5 seconds. ShowClaim may therefore run twice, which only sets the same state
// again.
engine::Task<> MiniBossCanvasController::ClaimFallback() {
  co_await engine::WaitForSeconds(kClaimFallback);
  ShowClaim();
}

void MiniBossCanvasController::ShowClaim() {
  if (claimRoot) claimRoot->SetActive(true);
  if (animator) animator->SetBool("Claim Active", true);
}

void MiniBossCanvasController::OnClaimPressed() {
  // Sets the flag before anything is granted, so a second press pays nothing.
  if (std::exchange(_claimed, true)) return;
  ItemService* items = ContextLookup::Find<ItemService>();
  const auto* chests = ContextLookup::Find<IDailyChestRewards>();
  // Null without a chest service; since null rewards are skipped below, nothing then matches it
  // and every reward is claimed directly.
  const ItemSO* upgradeCurrency = chests ? chests->GetUpgradeCurrencyReward().Reward : nullptr;
  for (const RewardAmountPair& reward : _currentRewards) {
    if (!items || !reward.Reward) continue;
    // The daily chest's upgrade currency waits with the battle's other rewards.
    if (reward.Reward == upgradeCurrency)
      items->Reward().AddPending(reward.Reward->Id, reward.Amount, TransactionLocation::EliteEnemiesRewards);
    else
      items->Reward().Claim(*reward.Reward, reward.Amount, TransactionLocation::EliteEnemiesRewards);
  }
  if (claimAudio) claimAudio->Play();
  if (animator) animator->SetBool("Active", false);
  Close();
}

void MiniBossCanvasController::OnClose() {
  if (ItemService* items = ContextLookup::Find<ItemService>())
    for (const auto& view : _views)
      if (view) items->RewardViews().Release(view.Get());
  _views.clear();
}
