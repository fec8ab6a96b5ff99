#pragma once
// The lost-battle chests: after a lost level the main menu's entry offers a
// popup where each chest is earned by watching its number of rewarded videos
// (placement "consecutive_loss"). Every watched video is counted in the
// commit of its grant; an earned chest is claimed and shown at once, or at
// the next entry when the game was killed in between.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/sequences/SequenceItem.h"
#include "game/ui/views/BaseView.h"
#include "game/data/records/ItemNames.h"

class RvConsecutiveLossPopUp final : public BasePopUp {
 public:
  static constexpr const char* kSteel = "ChestSteel";
  static constexpr const char* kWood = "ChestWood";

  // Set by the template. A chest's area is its button's grandparent.
  engine::Ref<engine::Button> _steelChestButton, _woodChestButton;
  engine::Ref<engine::Text> _steelChestCounterText, _woodChestCounterText;

  std::string Name() const override { return "RvConsecutiveLossPopUp"; }
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;
  void OnSteelChestButtonClicked();
  void OnWoodChestButtonClicked();
  bool IsShowInFlight() const { return _inFlight; }

  // Grants every earned, unclaimed chest, commits, and opens its opening
  // animation and its reward list; false when none was earned.
  static bool ClaimEarnedChests();
  static void RegisterTemplate();

 private:
  void Watch(const std::string& chest, const std::string& placement);
  void OnWatched(const std::string& chest);
  engine::Text* CounterText(const std::string& chest) const;

  std::map<std::string, int32_t> _configurationLimit, _savedCounters;
  std::vector<engine::Subscription> _clicks;
  // One video at a time: a second press during a show is ignored.
  bool _inFlight = false;
};

class RvConsecutiveLossSequenceItem final : public SequenceItem {
 public:
  using SequenceItem::SequenceItem;
  engine::Task<> StartAsync() override;
};
