#pragma once
// The reveal of a summon: one card per reward flies out of the portal into
// the single-card slot or the grid, highest rarity first. Several cards land
// face down; a tap on the backdrop turns them all, a press turns one. Once
// every card is shown the repeat button appears and a tap closes the reveal.
// A successful repeat closes it without ending the banner screen's reveal,
// since the screen goes straight on to the next one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Ease.h"
#include "game/core/utilities/RandomGenerator.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/collection/GearUpgradeSystem.h"
#include "game/meta/progression/summon/SummonView.h"
#include "game/ui/screens/Popup.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Gear;
class PurchaseButton;

class SummonAnimationPopup final : public Popup {
 public:
  // Binds the repeat button as the banner screen binds its own of that size.
  using RepeatBinder = std::function<void(PurchaseButton&)>;

  static constexpr float MULTI_CARD_LAYOUT_IPAD_SCALE_MODIFIER = 0.84f;
  static constexpr float kMaxRevealDelay = 0.25f;

  // Set by the template.
  engine::Ref<engine::RectTransform> _singleCardRoot;
  std::vector<engine::Ref<engine::RectTransform>> _cardSpawnPoints;
  engine::Prefab _summonGearView;
  engine::Prefab _summonGxpView;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Text> _bottomText;
  engine::Ref<engine::GameObject> _newGearSummonedText;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::Transform> _multiCardGrid;
  // Designer values.
  engine::Ease _backgroundEase = engine::Ease::OutBack;
  float _backgroundFadeDuration = 0.4f;
  float _backgroundAlpha = 0.75f;
  bool _startingFromBottom = false;
  bool _sortByRarity = true;
  float delayBetweenItems = 0.2f;
  float drawDuration = 0.25f;
  float rotationDuration = 0.25f;
  float scaleDuration = 0.5f;
  engine::Ease RotationEase = engine::Ease::OutQuad;
  engine::Ease ScaleEase = engine::Ease::OutBack;
  engine::Ease MoveEase = engine::Ease::OutQuad;
  float GlowDelay = 0.3f;
  float GlowSpeed = 0.25f;
  float AppearanceTiltMax = 10;
  float singleCardScaleModifier = 1.5f;
  float multiCardScaleModifier = 1;
  SummonView::HoverData HoverInfos;

  // Closing ends the banner screen's reveal, unless a repeat summon follows.
  bool ShouldTriggerCloseEvent = true;

  // `broken`: the copies the collection broke into GXP; `start`: where the
  // cards fly from; without a binder there is no repeat button.
  void Initialize(std::vector<RewardData> rewards, std::vector<std::shared_ptr<Gear>> newGears,
                  std::vector<BrokenDuplicate> broken, engine::RectTransform* start, RepeatBinder binder);
  const std::vector<SummonView*>& SummonViews() const { return _summonGearViews; }
  bool RevealClickTriggered() const { return _revealClickTriggered; }
  bool CanTap() const { return _canTap; }
  int32_t HiddenCount() const { return _hiddenCount; }
  void OnBackdropClick() override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::RectTransform* LandingPoint(size_t index, bool several) const;
  void SpawnCard(const RewardData& reward, engine::RectTransform& landing, bool several);
  void OnCardRevealed();
  void ShowRepeatButton();

  std::vector<RewardData> _rewards;
  std::vector<std::shared_ptr<Gear>> _newlyAcquiredGears;
  std::vector<BrokenDuplicate> _broken;
  engine::Ref<engine::RectTransform> _start;
  bool _hasRepeat = false;
  bool _canTap = false;
  bool _revealClickTriggered = false;
  int32_t _hiddenCount = 0;
  std::vector<SummonView*> _summonGearViews;
  std::vector<engine::Subscription> _cardReveals;
  engine::Subscription _repeatDone;
  Tallowmere::Utility::RandomGenerator _random = Tallowmere::Utility::RandomGenerator::Unseeded();
};
