#pragma once
// The chest popup's free upgrade: with no upgrade gem left, the next upgrade
// position offers one certain attempt for a rewarded video (placement
// "chest_upgrade_chip"), a limited number of times per period. While the
// placement is closed the button hides and a timer on the trusted clock
// brings it back when the placement reopens.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class DailyChestUpgradeStatusView;
class Timer;

class RvDailyChest final : public engine::Behaviour {
 public:
  using OnTransactionSucceed = std::function<void(bool)>;

  // Set by the template.
  engine::Ref<engine::Button> _button;
  std::string _placementId = "chest_upgrade_chip";

  // The popup's refresh: `enable` asks for the offer (no gem left);
  // `onTransactionSucceed` carries out the attempt once a video is watched.
  void UpdateView(double chipAmount, bool enable, OnTransactionSucceed onTransactionSucceed);
  void OnButtonClicked();
  void OnTimerComplete(Timer& timer);
  bool IsShowInFlight() const { return _inFlight; }
  bool HasTimer() const { return static_cast<bool>(_timer); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnWatched();
  DailyChestUpgradeStatusView* StatusView();

  OnTransactionSucceed _onTransactionSucceed;
  std::shared_ptr<Timer> _timer;
  engine::Ref<DailyChestUpgradeStatusView> _upgradeStatusView;
  double _lastChipAmount = 0;
  engine::Subscription _click;
  bool _inFlight = false;
};
