#pragma once
// Stand-ins for the screens and features the tutorials reach through their
// ports, each installed while it lives and set by the test.
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/tutorial/seams/IDailyChestPort.h"
#include "game/tutorial/seams/IDeckScreenPort.h"
#include "game/tutorial/seams/IGachaPort.h"
#include "game/tutorial/seams/ILiveOpsPort.h"
#include "game/tutorial/seams/IMainMenuPort.h"
#include "game/tutorial/seams/IQuestPort.h"
#include "game/tutorial/seams/TutorialPort.h"

namespace tutorial_fakes {

template <class Port>
class Installed : public Port {
 public:
  Installed() { TutorialPort<Port>::Install(this); }
  ~Installed() override { TutorialPort<Port>::Uninstall(this); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

struct DailyChest final : Installed<IDailyChestPort> {
  bool enabled = false, unlockMoment = false;
  bool IsFeatureEnabled() const override { return enabled; }
  bool IsFeatureEnableAndIsUnlockLevel() const override { return enabled && unlockMoment; }
};

struct Quests final : Installed<IQuestPort> {
  bool pending = false;
  engine::Event<const std::vector<std::string>&> completed;
  bool HasPendingQuestsToClaim() const override { return pending; }
  engine::Event<const std::vector<std::string>&>& OnQuestCompleted() override { return completed; }
};

struct MainMenu final : Installed<IMainMenuPort> {
  bool menuOpen = true, preGameOpen = false;
  engine::Event<bool> shown;
  std::vector<TabId> tabsOpened;
  int fights = 0;
  bool IsMainMenuOpen() const override { return menuOpen; }
  bool IsPreGameScreenOpen() const override { return preGameOpen; }
  void SimulateClickOnTab(TabId tab, bool) override { tabsOpened.push_back(tab); }
  void StartFight() override { ++fights; }
  engine::Event<bool>& OnPreGameScreenShown() override { return shown; }
  void Show(bool open) {
    preGameOpen = open;
    shown.Invoke(open);
  }
};

struct DeckScreen final : Installed<IDeckScreenPort> {
  bool open = false;
  engine::Event<bool> shown;
  std::shared_ptr<Gear> upgrading;
  std::shared_ptr<Gear> UpgradingGear() const override { return upgrading; }
  bool IsDeckScreenOpen() const override { return open; }
  engine::Event<bool>& OnDeckScreenShown() override { return shown; }
};

// Chained offers are popups of the class ChainedOfferPopup or derived ones.
template <class ChainedOfferPopup>
struct LiveOps final : Installed<ILiveOpsPort> {
  engine::Event<Popup&> shown;
  engine::Event<Popup&>& OnLiveOpsPopupShown() override { return shown; }
  bool IsChainedOfferPopup(const Popup& popup) const override {
    return dynamic_cast<const ChainedOfferPopup*>(&popup) != nullptr;
  }
};

struct Gacha final : Installed<IGachaPort> {
  bool open = true;
  engine::Event<const std::vector<ItemNames>&> summoned;
  engine::Event<const std::vector<ItemNames>&>* OnSummoned() override { return open ? &summoned : nullptr; }
};

}  // namespace tutorial_fakes
