/*
 * Fills a reward card, turns it face up in two half flips and sways it while it is shown.
 * Initialize dresses the card and hands the rest to InitializeKind, where the gear and GXP cards
 * set their own parts and may pass a gain to ShowGxp. A press then runs Reveal on a hidden card or
 * OnClickedRevealed on a shown one. The end of the flip releases a waiting gain and raises the
 * revealed event.
 */
#include "game/meta/progression/summon/SummonView.h"

#include "engine/random/Noise.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/views/ItemView.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/GearPopup.h"
#include "game/meta/progression/summon/SummonInfoPopups.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

constexpr float kShineDelay = 0.15f;
constexpr float kShineFrom = -200, kShineTo = 200;
constexpr float kRevealedGlowDelay = 0.5f, kRevealedGlowFade = 1.0f, kTurnedGlowFade = 0.5f;

// Falls back to sprite 0 when there is no item service, no GXP entry, or an entry that is not a
// CurrencySO.
int32_t GxpSpriteIndex() {
  const auto* catalogue = ContextLookup::Find<ItemService>();
  const auto* gxp = catalogue && catalogue->Contains(ItemNames::Gxp)
                        ? dynamic_cast<const CurrencySO*>(&catalogue->Get(ItemNames::Gxp))
                        : nullptr;
  return gxp ? gxp->SpriteIndex : 0;
}

// The size tag closes before the plus sign, so it scales the icon and leaves the amount at the
// text's own size.
std::string GxpText(const char* size, double amount) {
  return engine::Strings::Format("<size={0}><sprite={1}></size>+{2}", size, GxpSpriteIndex(),
                                 NumberExtension::Format(amount, 1));
}

}  // namespace

void SummonView::Awake() {
  if (_button) _press = _button->onClick.Subscribe([this] { Press(); });
}

// The handler holds a bare `this`, so the subscription must end with the card.
void SummonView::OnDestroy() { _press.Reset(); }

void SummonView::Initialize(const RewardData& reward, bool hidden) {
  _reward = reward;
  // Set before InitializeKind runs, because ShowGxp reads it to choose between showing the gain
  // now and keeping it for the flip.
  _isRevealed = !hidden;
  if (_hiddenImage) _hiddenImage->SetActive(hidden);
  if (_itemView) _itemView->GetGameObject().SetActive(!hidden);
  // A reward without an item still gets its face or back set, but no icon, colours or
  // kind-specific part.
  if (!reward.Item) return;
  const RaritySO* rarity = reward.Item->Rarity();
  std::string icon = reward.Item->Icon();
  RarityOption rarityOption;
  // Options on the reward take precedence over the item's own rarity and icon.
  if (RewardOptionsExtension::TryGetOption(reward.Options, rarityOption)) rarity = rarityOption.Rarity;
  IconOption iconOption;
  if (RewardOptionsExtension::TryGetOption(reward.Options, iconOption)) icon = iconOption.Icon;
  if (_itemView) _itemView->Initialize(*reward.Item->Settings(), rarity, icon);
  // Comes before the rarity check, so a card without a rarity still gets its kind-specific part.
  InitializeKind(reward);
  if (!rarity) return;
  for (auto& image : _imagesToColor)
    if (image) image->color = rarity->Colors.BackgroundColor;
  if (_gearIcon) _gearIcon->color = rarity->Colors.GearIconColor;
  if (_glowImage) _glowImage->color = rarity->Colors.OuterGlowColor;
  // A card that lands shown loses its glow by itself: 0.5 s of waiting and 1 s of fading, gone
  // after 1.5 s. A hidden card keeps its glow until the flip reaches halfway.
  if (_isRevealed) {
    if (_glowImage) engine::DOFade(*_glowImage, 0, kRevealedGlowFade).SetDelay(kRevealedGlowDelay);
  } else if (_cardFrame) {
    _cardFrame->color = rarity->Colors.OutlineColor;
  }
}

void SummonView::Press() {
  if (!_isRevealed) Reveal();
  else
    OnClickedRevealed();
}

void SummonView::Reveal() {
  // `_isRevealed` turns true only at the end of the flip, so `_isRevealing` has to block a second
  // press during the two quarter-second halves.
  if (_isRevealed || _isRevealing) return;
  _isRevealing = true;
  // At 90 degrees the card stands edge-on, so back and face can be swapped without the change
  // being seen.
  TweenRotation({0, 90, 0}, kFlipDuration, engine::Ease::InQuad, [this] {
    if (_hiddenImage) _hiddenImage->SetActive(false);
    if (_itemView) _itemView->GetGameObject().SetActive(true);
    TweenGlow(0, kTurnedGlowFade);
    TweenRotation({0, 0, 0}, kFlipDuration, engine::Ease::OutQuad, [this] {
      if (_mirrorImage) {
        // Puts the shine back at its left start, keeping its height, before it sweeps 400 units
        // across.
        _mirrorImage->SetAnchoredPosition({kShineFrom, _mirrorImage->AnchoredPosition().y});
        engine::DOAnchorPosX(*_mirrorImage, kShineTo, _mirrorSpeed).SetDelay(kShineDelay);
      }
      // Both flags change before the event goes out, so a subscriber that asks IsRevealed gets
      // true.
      _isRevealing = false;
      _isRevealed = true;
      ShowPendingGxp();
      _onRevealed.Invoke(_reward);
    });
  });
}

void SummonView::SetRotation(engine::Vector3 degrees) {
  if (_rotateParent) _rotateParent->SetLocalEulerAngles(degrees);
}

void SummonView::TweenRotation(engine::Vector3 degrees, float duration, engine::Ease ease,
                               std::function<void()> onComplete) {
  // With nothing to rotate, the callback runs at once, inside this call. Reveal then still goes
  // through both of its steps and ends with the card shown.
  if (!_rotateParent) {
    if (onComplete) onComplete();
    return;
  }
  // The tween can outlast the card, and callbacks such as those of Reveal use a bare `this`. The
  // Ref is therefore tested before `done` is called.
  engine::DOLocalRotate(*_rotateParent, degrees, duration).SetEase(ease).OnComplete(
      [handle = engine::Ref<SummonView>(this), done = std::move(onComplete)] {
        if (handle && done) done();
      });
}

void SummonView::TweenGlow(float alpha, float duration) {
  if (_glowImage) engine::DOFade(*_glowImage, alpha, duration).SetEase(engine::Ease::InQuad);
}

void SummonView::SetInHoveringMode(const HoverData& hover) {
  _hoverInfos = hover;
  _isHovering = true;
}

// A hidden card that is not hovering is held straight every frame, so a rotation set on its own
// transform from elsewhere does not last. The flip works on `_rotateParent` instead.
void SummonView::Update() {
  engine::Transform& card = GetTransform();
  if (!_isHovering && !_isRevealed) {
    card.SetLocalEulerAngles({0, 0, 0});
    return;
  }
  // Each card its own stretch of noise, so the cards sway apart.
  const float p = engine::Noise::Perlin(static_cast<float>(GetInstanceID()),
                                        engine::Time::time() * _hoverInfos.RotationSpeed);
  // Maps noise from 0..1 to -1..1 around the upright pose: with an amplitude of 3, p = 0.75 gives
  // 1.5 degrees and p = 0.5 gives 0. One noise value drives all three axes.
  card.SetLocalEulerAngles(_hoverInfos.RotationAmplitude * (2 * p - 1));
}

// The text is hidden first, so a face-down card cannot give the gain away; ShowPendingGxp turns it
// on again.
void SummonView::ShowGxp(engine::Text* text, std::string content, std::shared_ptr<Items::Item> gxp) {
  _gxpText = text;
  _gxpContent = std::move(content);
  _gxpItem = std::move(gxp);
  if (_gxpText) _gxpText->GetGameObject().SetActive(false);
  if (_isRevealed) ShowPendingGxp();
}

void SummonView::ShowPendingGxp() {
  if (_gxpText) {
    _gxpText->SetText(_gxpContent);
    _gxpText->GetGameObject().SetActive(true);
  }
  if (!_gxpItem) return;
  const engine::Vector3 at = GetTransform().Position();
  _gxpItem->Animate(10, {at.x, at.y}, {});
  // Letting go of the item keeps the burst from playing again if this method runs a second time.
  _gxpItem.reset();
}

// Hides the new-gear mark, so ActivateNewItem must be called after Initialize to have a lasting
// effect.
void SummonGearView::InitializeKind(const RewardData&) {
  if (_newGearDisplay) _newGearDisplay->SetActive(false);
  // An intact copy never reaches ShowGxp, so its later flip finds no pending gain and shows none.
  if (!_brokenGxp) {
    if (_gxpAmount) _gxpAmount->GetGameObject().SetActive(false);
    return;
  }
  if (_itemView && _itemView->_icon) _itemView->_icon->SetMaterial(_deactivatedMaterial);
  ShowGxp(_gxpAmount.Get(), GxpText("80", _brokenGxp->Amount), _brokenGxp->Item);
}

void SummonGearView::ActivateNewItem(bool isNew) {
  if (_newGearDisplay) _newGearDisplay->SetActive(isNew);
}

void SummonGearView::OnClickedRevealed() {
  // A broken copy is no longer in the collection: there is nothing to show.
  if (_brokenGxp) return;
  auto gear = std::dynamic_pointer_cast<Gear>(Reward().Item);
  if (!gear) return;
  // The callback holds its own shared pointer, which keeps the gear alive until the popup opens.
  Popup::New<Items::GearPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([gear](Items::GearPopup* popup) { popup->Initialize(gear, Items::GearPopup::Buttons::Close); });
}

void SummonGxpView::InitializeKind(const RewardData& reward) {
  // Initialize returns early for a reward without an item, so Item can be read here unchecked. The
  // item's rarity stands unless an option brings a non-null one.
  _rarity = reward.Item->Rarity();
  // The last rarity option wins.
  for (const IRewardOption& option : reward.Options)
    if (const auto* rarity = std::get_if<RarityOption>(&option); rarity && rarity->Rarity) _rarity = rarity->Rarity;
  if (_bgRarity && _rarity) _bgRarity->sprite = _rarity->GxpCardBg;
  ShowGxp(_gxpAmount.Get(), GxpText("50", reward.Amount), reward.Item);
}

void SummonGxpView::OnClickedRevealed() {
  auto* gears = ContextLookup::Find<GearService>();
  if (!gears || !_rarity) return;
  const auto& cards = gears->Settings().GxpByRarity;
  // The rarity's order is the index into the card list: order 2 picks the third entry. A negative
  // order becomes a huge size_t and is stopped by the bounds check below.
  const auto order = static_cast<size_t>(_rarity->Order());
  if (order >= cards.size() || !cards[order]) return;
  const RewardSO* card = cards[order];
  Popup::New<GxpPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([card](GxpPopup* popup) { popup->Initialize(*card); });
}
