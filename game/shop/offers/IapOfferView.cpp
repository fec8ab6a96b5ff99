/*
 * Shows one offer pack with its buttons, countdown and day panels, and passes the player's presses
 * on. `Refresh` is the centre: it asks the offer service for the pack's state, redraws from that
 * answer and hands the pack type to the store button, which needs it to find its product. A claim
 * goes straight to the service, whereas a purchase goes through the store button and returns as an
 * event; both end in another `Refresh` and then `onChanged`. No progress is kept here beyond the
 * shown type and the cooldown's end.
 */
#include "game/shop/offers/IapOfferView.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/Realtime.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/RewardView.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"
#include "game/ui/screens/UIManager.h"

namespace {

std::string Translated(const char* key) { return Orvane::Distribution::Localization::GetTranslation(key); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

namespace IapOfferViews {

IOfferService* Offers() {
  // Null until the pack configuration service is registered; callers here check for it and then do
  // nothing or fall back to empty values.
  auto* packs = ContextLookup::Find<OfferPackConfigService>();
  return packs ? &packs->Offers() : nullptr;
}

// Purely visual: the amounts were credited before this is called. An empty list, as from a refused
// claim, animates nothing.
void Animate(const std::vector<RewardData>& granted) {
  const engine::Vector3 center = UIManager::ScreenCenter();
  for (const RewardData& reward : granted)
    if (reward.Item) reward.Item->Animate(Items::WholeAmount(reward.Amount), {center.x, center.y}, reward.Options);
}

}  // namespace IapOfferViews

// --- day panel ---

void IapOfferDailyView::Initialize(const std::vector<PurchaseReward>& rewards, OfferRewardState state) {
  // Only the claimed state changes the look of a panel; claimable and unclaimed ones are drawn
  // alike. The method may run again on the same panel, so it sets both looks explicitly and
  // rebuilds the rewards.
  const bool claimed = state == OfferRewardState::Claimed;
  if (_background) _background->color = claimed ? _backgroundClaimedColor : _backgroundDefaultColor;
  if (_titleBackground) _titleBackground->color = claimed ? _titleBackgroundClaimedColor : _titleBackgroundDefaultColor;
  if (_toDisableOnClaimed) _toDisableOnClaimed->SetActive(!claimed);
  if (_claimedTxt) {
    _claimedTxt->GetGameObject().SetActive(claimed);
    if (claimed) _claimedTxt->SetText(Translated(IapOfferView::_localizationKeyClaimed));
  }
  // The panel's own reward views are released first, while their objects still stand; the loop
  // after it destroys whatever else sits in the container.
  Despawn();
  if (!_rewardContainer) return;
  // The list is taken before the loop so that destroying children cannot disturb the iteration.
  const std::vector<engine::Transform*> old = _rewardContainer->Children();
  for (engine::Transform* child : old) engine::Object::Destroy(&child->GetGameObject());
  ItemService* items = ContextLookup::Find<ItemService>();
  if (!items) return;
  for (const PurchaseReward& reward : rewards) {
    // An unknown item is skipped and logged, and the other rewards of the day still appear.
    if (!items->Contains(reward.Item)) {
      engine::Log::Error(std::string("An offer pack rewards an item the catalogue lacks: ") +
                         std::string(engine::json::EnumToString(reward.Item)));
      continue;
    }
    if (RewardView* view = items->RewardViews().GetView(items->Get(reward.Item), {}, _rewardContainer.Get())) {
      view->SetSize(_rewardSize).SetAmountWithFormatting(reward.Amount);
      _views.emplace_back(view);
    }
  }
}

void IapOfferDailyView::Despawn() {
  for (engine::Ref<RewardView>& view : _views)
    if (view) view->Despawn();
  _views.clear();
}

// --- store button ---

void IapOfferIAPController::Initialize(OfferType type, bool hasBeenPurchased) {
  // Must run before the button is used, since the product key and the purchase check both start
  // from this type.
  _offerType = type;
  HasBeenPurchased = hasBeenPurchased;
  transactionLocation = IOfferService::GetTransactionLocation(type);
}

// Returns an empty key when the type is unset, the service is absent or the pack is not
// configured.
std::string IapOfferIAPController::IAPProductKey() const {
  if (_offerType == OfferType::None) {
    engine::Log::Warning("A pack's store button has no pack type.");
    engine::Log::Error(engine::Strings::Format("IAP Offer Type {0} not set on {1}!! ",
                                               engine::json::EnumToString(_offerType), GetGameObject().GetName()));
    return {};
  }
  IOfferService* offers = IapOfferViews::Offers();
  const OfferPackConfig* config = offers ? offers->GetConfig(_offerType) : nullptr;
  return config ? config->ProductKey : std::string();
}

void IapOfferIAPController::OnEnable() {
  // The base class is not enabled while there is no pack type, because `IAPProductKey` could then
  // name no product.
  if (_offerType != OfferType::None) IAPButtonController::OnEnable();
}

bool IapOfferIAPController::CanBePurchased() const {
  IOfferService* offers = IapOfferViews::Offers();
  return offers && offers->CanPurchase(_offerType);
}

// The grant path has paid the pack; the button only shows it.
void IapOfferIAPController::PurchaseCompleted(const PurchaseConclusion& conclusion) {
  IapOfferViews::Animate(conclusion.Rewards);
}

// --- pack view ---

void IapOfferView::OnEnable() {
  // The handles are kept so that `OnDisable` can end the subscriptions. Without that, enabling the
  // view again would make one press act twice.
  if (_purchaseButton) _purchaseClick = _purchaseButton->onClick.Subscribe([this] { OnPurchaseClicked(); });
  if (_claimButton) _claimClick = _claimButton->onClick.Subscribe([this] { OnClaimClicked(); });
  if (_iapController) _purchased = _iapController->OnPurchaseCompleted().Subscribe([this] { OnPurchaseCompleted(); });
  Refresh();
}

void IapOfferView::OnDisable() {
  _purchaseClick.Reset();
  _claimClick.Reset();
  _purchased.Reset();
}

void IapOfferView::Refresh(OfferType type) {
  IOfferService* offers = IapOfferViews::Offers();
  // Until the store has started well, the view keeps its look.
  if (!offers || !IAPPurchaseHandler::IsReady()) return;
  // Stored only after the readiness check, so a call that returned early leaves the previous type
  // in place for later clicks.
  _offerType = type;
  // Everything that depends on the state is cleared or hidden first, and each case below turns on
  // just what it needs. Nothing from the last state, such as an old countdown, can then remain.
  _claimCooldownEndTime.reset();
  if (_purchaseButton) _purchaseButton->GetGameObject().SetActive(false);
  if (_claimButton) {
    _claimButton->GetGameObject().SetActive(false);
    _claimButton->SetInteractable(false);
  }
  Show(_claimNotification, false);
  Show(_claimButtonShine, false);
  if (_claimButtonText) _claimButtonText->SetText("");
  if (_timerText) _timerText->GetGameObject().SetActive(false);
  auto claimButton = [&](const char* key, bool interactable) {
    if (!_claimButton) return;
    _claimButton->GetGameObject().SetActive(true);
    _claimButton->SetInteractable(interactable);
    if (_claimButtonText) _claimButtonText->SetText(Translated(key));
  };
  const OfferState state = offers->GetOfferState(type);
  switch (state) {
    case OfferState::Inactive:
    // A pack that is no longer on offer looks the same as a finished one: a visible button that
    // cannot be pressed.
    case OfferState::Completed: claimButton(_localizationKeyClaimed, false); break;
    case OfferState::Claimable:
      claimButton(_localizationKeyClaim, true);
      Show(_claimNotification, true);
      Show(_claimButtonShine, true);
      break;
    case OfferState::Purchasable:
      if (_purchaseButton) _purchaseButton->GetGameObject().SetActive(true);
      break;
    case OfferState::Locked:
      // The button shows the last set as taken while the timer counts down to the next.
      claimButton(_localizationKeyClaimed, false);
      _claimCooldownEndTime = offers->GetCooldownEndTime(type);
      if (_timerText) _timerText->GetGameObject().SetActive(true);
      break;
    default: throw engine::ArgumentOutOfRange("state");
  }
  if (const OfferPackConfig* config = offers->GetConfig(type)) {
    const int32_t claimed = offers->GetClaimedAmount(type);
    // A template with fewer panels than sets shows the first ones (logged).
    if (_dailyViews.size() < config->Rewards.size())
      engine::Log::Error(engine::Strings::Format("The view of {0} has {1} day panels for {2} reward sets.",
                                                 engine::json::EnumToString(type), _dailyViews.size(),
                                                 config->Rewards.size()));
    const size_t panels = std::min(_dailyViews.size(), config->Rewards.size());
    for (size_t i = 0; i < panels; ++i) {
      const auto set = static_cast<int32_t>(i);
      // With two of five sets taken, panels 0 and 1 are claimed, panel 2 is claimable, and 3 and 4
      // are unclaimed. A purchasable pack ignores the count, so a consumable one bought before
      // still shows its set as open.
      const OfferRewardState shown = state == OfferState::Purchasable ? OfferRewardState::Unclaimed
                                     : set < claimed                  ? OfferRewardState::Claimed
                                     : set == claimed                 ? OfferRewardState::Claimable
                                                                      : OfferRewardState::Unclaimed;
      if (_dailyViews[i]) _dailyViews[i]->Initialize(config->Rewards[i], shown);
    }
  }
  if (_stockText)
    _stockText->SetText(engine::Strings::Format(Translated(_stockKey.c_str()), offers->GetRemainingStock(type)));
  if (_iapController) _iapController->Initialize(type, offers->TryGetPurchaseDate(type).has_value());
}

void IapOfferView::Update() {
  if (!_timerText || !_claimCooldownEndTime) return;
  // Clamped at zero, so a passed due time reads 00:00:00 and not a negative wait.
  const engine::TimeSpan left = std::max(engine::TimeSpan(), *_claimCooldownEndTime - Realtime::UtcNow());
  // In whole hours: a wait of more than a day must not read as a few hours.
  const auto hours = static_cast<int64_t>(left.TotalHours());
  _timerText->SetText(engine::Strings::Format("{0:00}:{1:00}:{2:00}", hours, left.Minutes(), left.Seconds()));
}

void IapOfferView::OnPurchaseClicked() {
  if (_iapController) _iapController->OnPressed();
}

void IapOfferView::OnClaimClicked() {
  IOfferService* offers = IapOfferViews::Offers();
  if (!offers) return;
  // Readiness is left to `Claim`, which changes nothing when no set is due. The refresh has to
  // follow it in order to read the new count.
  IapOfferViews::Animate(offers->Claim(_offerType));
  Refresh(_offerType);
  onChanged.Invoke();
}

void IapOfferView::OnPurchaseCompleted() {
  // Refreshed before listeners are told, so they find this view already showing the new state.
  Refresh(_offerType);
  onChanged.Invoke();
}
