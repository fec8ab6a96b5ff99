#pragma once
// Steps that move the game itself forward from inside a tutorial: unlock a
// feature and wait for its popup, give currencies, switch the deck-upgrade
// restrictions, open a menu tab, lead the player into a fight or start it,
// record other tutorials as done, and let locked feature buttons show their
// foreshadowed look. The menu is reached through its tutorial port.
#include <tsl/ordered_map.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/tutorial/TutorialStep.h"
#include "game/data/tutorial/TutorialTypes.h"
#include "game/ui/screens/Tab.h"

// Waits for the feature's unlock popup, when it has one, to close.
class UnlockFeature final : public ATutorialStep {
 public:
  std::string _featureID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_featureID", &UnlockFeature::_featureID)});
  }
};

// Each currency, by item name, gets its amount; a name that is no currency
// and an addition that fails are logged and the others still given.
class AddCurrency final : public ATutorialStep {
 public:
  tsl::ordered_map<std::string, double> _currenciesToAdd;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_currenciesToAdd", &AddCurrency::_currenciesToAdd)});
  }
};

// The gear service's switch, which is not saved: a run that fails or is
// cancelled puts back the value it found.
class ToggleDeckUpgradeRestrictions final : public ATutorialStep {
 public:
  bool _enableRestrictions = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field(
                                            "_enableRestrictions", &ToggleDeckUpgradeRestrictions::_enableRestrictions)});
  }
};

// Opens the tab as its button would, even a locked one.
class SimulateClickOnTab final : public ATutorialStep {
 public:
  TabId _tabId = TabId::Root;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_tabId", &SimulateClickOnTab::_tabId)});
  }
};

// Points the player at the play button (unless the pre-game screen is open
// already) and then at the fight button, under the blocker, until both are
// pressed; the blocker is hidden at the end.
class LeadPlayerToStartFight final : public ATutorialStep {
 public:
  static constexpr const char* PlayButtonID = "UIMenu_PlayButton";
  static constexpr const char* FightButtonID = "UIMenu_FightButton";
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// The pre-game screen's fight button, pressed by script.
class StartFight final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Gives the completed version "0.1" to the ids without one; written with the
// record's next save.
class ValidateTutorialsID final : public ATutorialStep {
 public:
  std::vector<TutorialId> _idsToValidate;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_idsToValidate", &ValidateTutorialsID::_idsToValidate)});
  }
};

// Lets (or forbids) the feature buttons of the ids show their foreshadowed look.
class ToggleForeshadow final : public ATutorialStep {
 public:
  std::vector<std::string> _targetID;
  bool _allowForeshadow = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetID", &ToggleForeshadow::_targetID),
                                                   Field("_allowForeshadow", &ToggleForeshadow::_allowForeshadow)});
  }
};

// Scrolls the shop to the registered entry, waiting for the scroll when asked;
// a missing shop or target scrolls nothing.
class ScrollShopToPosition final : public ATutorialStep {
 public:
  std::string _targetID;
  bool _waitForScrollCompletion = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_targetID", &ScrollShopToPosition::_targetID),
                                     Field("_waitForScrollCompletion", &ScrollShopToPosition::_waitForScrollCompletion)});
  }
};

// Until a currency gift of the shop is ready.
class WaitForFreebiesToBeAvailable final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

namespace GameFlowSteps {
void RegisterTypes();
}  // namespace GameFlowSteps
