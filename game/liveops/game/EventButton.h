#pragma once
// A live offer's button: its title and icon, a tap that opens its popup
// through the client's trigger, remembering where the tap came from for the
// popup's analytics. It removes itself when its offer becomes invalid or is
// done, and lets its feature go at once (the client may be about to drop it).
//
// The main menu's bar (`LiveOpsUIManager`) and the shop screen rebuild their
// buttons from scratch whenever the live-ops manager recomputed its offers.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/EventButtonList.h"

class RewardView;

class EventButton : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Button> _button;

  virtual void Initialize(IFeature& feature, std::string sourceType, std::string sourceValue);
  // Null once the feature was invalidated or the button is going.
  IFeature* Feature() const { return _feature; }
  ContextParameters TrackingParams() const;
  virtual void OnButtonClicked();

 protected:
  virtual void OnFeatureStatusChanged(const std::string& status, IFeature* feature);
  void OnEnable() override;
  void OnDestroy() override;

 private:
  ContextParameters Context() const;

  IFeature* _feature = nullptr;
  std::string _sourceType;
  std::string _sourceValue;
  engine::Subscription _status, _click;
};

// The shop's button of a chained offer: beside the menu button's parts, the
// rarest rewards of all its steps (one view per item, amounts added and
// shortened) and its progress, refreshed at each status change.
class ChainedOfferShopEventButton : public EventButton {
 public:
  static constexpr size_t kMaxRewardViews = 5;

  // Set by the template.
  engine::Ref<ProgressBar> _progressBar;
  engine::Ref<engine::Transform> _rewardsParent;
  float _rewardViewsSize = 1;

  void Initialize(IFeature& feature, std::string sourceType, std::string sourceValue) override;
  // The progress bar at the offer's saved step.
  void Refresh();
  // The views it took from the item views' pool, rarest first.
  const std::vector<engine::Ref<RewardView>>& RewardViews() const { return _rewardViews; }

 protected:
  void OnFeatureStatusChanged(const std::string& status, IFeature* feature) override;
  void OnDestroy() override;

 private:
  void ReleaseRewardViews();

  std::vector<engine::Ref<RewardView>> _rewardViews;
  const ItemService* _items = nullptr;  // the catalogue the views came from
};

// The main menu's bar of event buttons, with the source pair ("badge", "main_menu").
class LiveOpsUIManager : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _buttonsContainer;

  void Rebuild() { _list.Rebuild(); }
  const std::vector<engine::Ref<EventButton>>& Buttons() const { return _list.Buttons(); }

 protected:
  void Start() override { _list.Follow(_buttonsContainer.Get()); }
  void Update() override { _list.Follow(_buttonsContainer.Get()); }
  void OnDestroy() override { _list.Stop(); }

 private:
  EventButtonList _list{EventButtonList::Kind::Menu, "badge", "main_menu"};
};
