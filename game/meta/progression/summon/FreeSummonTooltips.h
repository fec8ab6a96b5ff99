#pragma once
// The menu's two signs of a waiting free summon: the bubble beside the
// summon tab, shown on the home tab once the tab is unlocked and outside the
// first tutorials, and the tab's badge, which gives way to the bubble while a
// free summon is up and otherwise shows while a banner nudges the player.
#include <array>
#include <optional>

#include "engine/core/Object.h"
#include "game/data/tutorial/TutorialTypes.h"
#include "game/ui/screens/Tab.h"

class FeatureLocker;

class FreeSummonTooltip final : public engine::Behaviour {
 public:
  static constexpr std::array<TutorialId, 6> _dontShowOnTutorials{TutorialId::Core,    TutorialId::Summon,
                                                                  TutorialId::Deck,    TutorialId::LevelUp,
                                                                  TutorialId::SkillTree, TutorialId::AddDummy};

  // Set by the template: the summon tab's lock.
  engine::Ref<FeatureLocker> _gachaFeatureLocker;

  // Follows the lock's unlock and the tab bar's clicks (once, however often
  // it is called), then refreshes.
  void Initialize();
  void Refresh();
  // A free summon is up on the main banner.
  static bool HasFreePurchaseAvailable();

 protected:
  void OnDestroy() override;

 private:
  engine::Subscription _unlocked, _tabClicks;
};

class GachaTabController final : public TabNotifier {
 public:
  static constexpr int32_t UpdateIntervalFrames = 60;

  void Refresh();
  // The next frame refreshes (an amount changed).
  void MarkDirty() { _lastFrameUpdated.reset(); }

 protected:
  void Update() override;

 private:
  // None: due now.
  std::optional<int64_t> _lastFrameUpdated;
};
