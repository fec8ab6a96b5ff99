#pragma once
// The deck tab's standalone level-up and rank-up screens: full screens doing
// the work of the sacrifice screen's two modules. The level-up screen is the
// shared sacrifice grid without the automatic selection or the hints; the
// rank-up screen adds a row per stat that the next rank changes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/upgrade/SacrificeGrid.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/views/RankupRequirement.h"
#include "game/ui/screens/Screen.h"
#include "game/ui/text/FormatSO.h"

namespace Items {

class GearLevelupScreen : public ::UI::Screen, public UI::SacrificeGrid {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _close;
  engine::Ref<GearPreview> _gearPreview;

  // The whole set-up for the gear; `onClose` runs when the screen is left
  // (its close button, or the level-up's result popup closing).
  void Initialize(const UI::GearPtr& gear, std::function<void()> onClose);

  engine::Behaviour& Object() override { return *this; }
  void ScrollToGear(GearView& card, std::function<void()> onComplete) override { ScrollToGear(card, std::move(onComplete), 0.25f); }
  void ScrollToGear(GearView& card, std::function<void()> onComplete, float duration);

 protected:
  void OnClose() override;
  GearPreview* Preview() const override { return _gearPreview.Get(); }
  LockReason LockAfterUnselect() const override { return LockReason::None; }
  std::function<void()> OnResultClosed() override;

 private:
  void Leave();

  bool _isInitialized = false;
  std::function<void()> _onClose;
  engine::Subscription _click;
};

// One stat of the rank-up screen: its icon and name, the value now and the
// value at the next rank.
class StatRankupView : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::RectTransform> Root;
  engine::Ref<engine::Image> _icon;
  bool _useAcronym = false;
  engine::Ref<engine::Text> _name, _value, _upgradeValue;

  void Initialize(const FormatSettings& format, double before, double after, engine::Color upgradeColor);
  static void SetValue(const FormatSettings& format, engine::Text* text, double value);
};

class GearRankupScreen : public ::UI::Screen {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _close;
  RankupRequirement _requirement;
  engine::Ref<PurchaseButton> _purchaseRankup;
  engine::Ref<GearView> _gearView, _gearViewEvolved;
  engine::Ref<MaxLevelView> _upgradeLevel;
  std::vector<engine::Ref<StatRankupView>> _statRankupViews;
  float _statXStartPos = -600, _statSpawnDelay = 0.2f, _delayInBetweenStatSpawn = 0.1f, _statAnimDuration = 0.3f;
  engine::Ease _statAnimEase = engine::Ease::OutBack;

  // The gear and its next rank; `onClose` runs when the screen is left
  // (its close button, or the rank-up's result popup closing).
  void Initialize(const UI::GearPtr& gear, std::function<void()> onClose);

 private:
  void ShowStats(const Gear& gear, const GearSerializer& next);
  void OnRankupPurchased(bool success);
  void Leave();

  bool _isInitialized = false;
  std::function<void()> _onClose;
  UI::GearPtr _gear;
  GearSerializer _preUpgradeData;
  engine::Subscription _click;
};

}  // namespace Items
