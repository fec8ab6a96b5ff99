/*
 * Plays the result of a summon as cards that fly from a start point to their places. Initialize
 * orders the rewards, schedules one SpawnCard for each and then lets the backdrop take taps. With
 * several rewards each card counts as hidden until its reveal event; a tap reveals those left, and
 * once none is hidden a tap closes the popup. A single card is not counted, so its repeat button
 * shows at once instead of after the last reveal.
 */
#include "game/meta/progression/summon/SummonAnimationPopup.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/meta/collection/Gear.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/ResolutionScaler.h"

namespace {

std::string Translate(std::string_view key) { return Orvane::Distribution::Localization::GetTranslation(key); }

const RaritySO* RarityOf(const RewardData& reward) {
  RarityOption granted;
  // A rarity granted with the reward goes before the item's own; the result is null when there is
  // neither an option nor an item.
  if (RewardOptionsExtension::TryGetOption(reward.Options, granted)) return granted.Rarity;
  return reward.Item ? reward.Item->Rarity() : nullptr;
}

}  // namespace

void SummonAnimationPopup::Initialize(std::vector<RewardData> rewards, std::vector<std::shared_ptr<Gear>> newGears,
                                      std::vector<BrokenDuplicate> broken, engine::RectTransform* start,
                                      RepeatBinder binder) {
  _revealClickTriggered = false;
  _rewards = std::move(rewards);
  _newlyAcquiredGears = std::move(newGears);
  _broken = std::move(broken);
  _start = start;
  if (_newGearSummonedText) _newGearSummonedText->SetActive(false);
  const size_t count = _rewards.size();
  const bool several = count > 1;

  _hasRepeat = binder && _purchaseButton;
  if (_purchaseButton) _purchaseButton->GetGameObject().SetActive(false);
  if (_hasRepeat) {
    binder(*_purchaseButton);
    // The popup closes whether or not the purchase succeeded; success only silences the close
    // event.
    _repeatDone = _purchaseButton->RegisterOnComplete([this](bool success) {
      // The banner screen plays the new summon itself: this reveal only makes way.
      if (success) ShouldTriggerCloseEvent = false;
      Close();
    });
    // Set after the binder has run, so it replaces a header the binder may have written. The
    // number is that of the rewards just shown, so ten give "x10".
    _purchaseButton->SetHeaderText(engine::Strings::Format("{0} x{1}", Translate("l_summon"), count));
    // OnCardRevealed is not subscribed for a single card, so nothing later would show the button.
    if (!several) ShowRepeatButton();
  }

  if (_sortByRarity) {
    // Highest rarity first and rewards without a rarity last; the stable sort keeps equal ones in
    // the order they were granted.
    std::stable_sort(_rewards.begin(), _rewards.end(), [](const RewardData& a, const RewardData& b) {
      const RaritySO* left = RarityOf(a);
      const RaritySO* right = RarityOf(b);
      return left && (!right || left->CompareTo(*right) > 0);
    });
  } else {
    Tallowmere::Utility::MiscUtility::Shuffle(_rewards, &_random);
  }
  if (several && count > _cardSpawnPoints.size())
    engine::Log::Warning(engine::Strings::Format("SummonAnimationPopup: {0} cards for a grid of {1}; the last place takes the rest.",
                                                 count, _cardSpawnPoints.size()));

  for (size_t i = 0; i < count; ++i) {
    // The index picks both the reward and its place, so starting from the bottom changes only the
    // timing: of ten, reward 9 appears first, still on place 9.
    const size_t index = _startingFromBottom ? count - 1 - i : i;
    engine::RectTransform* landing = LandingPoint(index, several);
    if (!landing) continue;
    // The callback keeps an index into _rewards, not a copy, so the list must not be reordered or
    // shortened while spawns are pending. The landing point is tested again because it may be gone
    // by then.
    engine::Tweens::DelayedCall(static_cast<float>(i) * delayBetweenItems,
                                [this, index, several, at = engine::Ref<engine::RectTransform>(landing)] {
                                  if (at) SpawnCard(_rewards[index], *at, several);
                                })
        .SetLink(this);
  }
  if (count == 1 && _newGearSummonedText) {
    const auto& item = _rewards.front().Item;
    // Has to be worked out here: SpawnCard later removes the gear from this list. The match is by
    // instance, not by kind of gear.
    _newGearSummonedText->SetActive(std::any_of(_newlyAcquiredGears.begin(), _newlyAcquiredGears.end(),
                                                [&](const auto& gear) { return gear && gear == item; }));
  }
  if (several && _multiCardGrid && !ResolutionScaler::IsPhone())
    _multiCardGrid->SetLocalScale(engine::Vector3::one() * MULTI_CARD_LAYOUT_IPAD_SCALE_MODIFIER);
  // With ten cards the last one spawns after 9 intervals and taps count from 11, so by then the
  // hidden count covers the cards that were spawned.
  engine::Tweens::DelayedCall(static_cast<float>(count + 1) * delayBetweenItems, [this] {
    _canTap = true;
    if (_background) engine::DOFade(*_background, _backgroundAlpha, _backgroundFadeDuration).SetEase(_backgroundEase);
  }).SetLink(this);
}

// Beyond the grid's places the cards pile on its last one rather than read past it.
engine::RectTransform* SummonAnimationPopup::LandingPoint(size_t index, bool several) const {
  if (!several) return _singleCardRoot.Get();
  // Also guards the subtraction below, which would wrap around on an empty list. With ten places,
  // index 11 becomes 9.
  if (_cardSpawnPoints.empty()) return nullptr;
  return _cardSpawnPoints[std::min(index, _cardSpawnPoints.size() - 1)].Get();
}

void SummonAnimationPopup::SpawnCard(const RewardData& reward, engine::RectTransform& landing, bool several) {
  auto gear = std::dynamic_pointer_cast<Gear>(reward.Item);
  SummonView* card = nullptr;
  if (gear) {
    auto* gearCard = engine::Instantiate<SummonGearView>(_summonGearView, &landing);
    // A broken duplicate is recognised by its gear instance, and the card is told before it is
    // initialized.
    auto broken = std::find_if(_broken.begin(), _broken.end(), [&](const BrokenDuplicate& copy) { return copy.Broken == gear; });
    if (gearCard && broken != _broken.end()) gearCard->MarkBroken(broken->Gxp);
    card = gearCard;
  } else {
    card = engine::Instantiate<SummonGxpView>(_summonGxpView, &landing);
  }
  if (!card) {
    engine::Log::Error("SummonAnimationPopup: a card template is missing its view.");
    return;
  }
  engine::Transform& transform = card->GetTransform();
  // The card is a child of its landing point but starts at another position, so the move to local
  // zero below is what brings it home.
  if (_start) transform.SetPosition(_start->Position());
  card->Initialize(reward, several);
  // The card starts edge-on, with a random tilt between minus and plus the maximum: a draw of 0
  // gives the minimum, 0.5 gives no tilt.
  card->SetRotation({0, 90, static_cast<float>(_random.NextDouble()) * 2 * AppearanceTiltMax - AppearanceTiltMax});
  transform.SetLocalScale(engine::Vector3::zero());
  card->TweenRotation({0, 0, 0}, rotationDuration, RotationEase);
  // Hovering waits until the turn to zero is over, so the two do not overlap.
  engine::Tweens::DelayedCall(rotationDuration, [card, hover = HoverInfos] { card->SetInHoveringMode(hover); })
      .SetLink(card);
  engine::DOLocalMove(transform, engine::Vector3::zero(), drawDuration).SetEase(MoveEase);
  if (several)
    engine::Tweens::DelayedCall(GlowDelay, [card, speed = GlowSpeed] { card->TweenGlow(1, speed); }).SetLink(card);
  engine::DOScale(transform, several ? multiCardScaleModifier : singleCardScaleModifier, scaleDuration).SetEase(ScaleEase);
  _summonGearViews.push_back(card);
  if (gear) {
    card->ActivateNewItem(HasFlag(gear->NotifTag, GearNotifTag::New));
    // Done after the card has read the gear's own New tag; the list then holds only gears whose
    // cards have not appeared.
    std::erase(_newlyAcquiredGears, gear);
  }
  if (several) {
    ++_hiddenCount;
    _cardReveals.push_back(card->OnRevealed().Subscribe([this](const RewardData&) { OnCardRevealed(); }));
  }
}

void SummonAnimationPopup::OnCardRevealed() {
  // With ten cards the first nine reveals stop here; the tenth brings the count to 0, clears the
  // background and offers the repeat.
  if (--_hiddenCount > 0) return;
  if (_background) engine::DOFade(*_background, 0, _backgroundFadeDuration);
  ShowRepeatButton();
}

void SummonAnimationPopup::ShowRepeatButton() {
  if (_hasRepeat) _purchaseButton->GetGameObject().SetActive(true);
}

void SummonAnimationPopup::Update() {
  // Chosen anew at each update, so the hint changes as soon as the last hidden card is revealed.
  if (_bottomText) _bottomText->SetText(Translate(_hiddenCount > 0 ? "tapToRevealAll" : "l_tap_to_close"));
}

void SummonAnimationPopup::OnBackdropClick() {
  if (!_canTap) return;
  if (_hiddenCount <= 0) {
    Close();
    return;
  }
  // Each hidden card turns after its own random delay. The count falls in OnCardRevealed, not
  // here, so a tap closes the popup only once the last of them has turned.
  for (SummonView* card : _summonGearViews)
    if (!card->IsRevealed())
      engine::Tweens::DelayedCall(static_cast<float>(_random.NextDouble()) * kMaxRevealDelay, [card] { card->Reveal(); })
          .SetLink(card);
  _revealClickTriggered = true;
}

void SummonAnimationPopup::OnDestroy() {
  // The reveal and purchase handlers point at this popup, so they are released before the base
  // class tears it down.
  _cardReveals.clear();
  _repeatDone.Reset();
  Popup::OnDestroy();
}
