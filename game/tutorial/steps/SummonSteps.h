#pragma once
// Steps around the summon tab: what the next summon yields, gears kept out
// of summons, a purchase button made free for a passage of a tutorial,
// pending rewards queued, the tab opened on a banner and its banner bar
// sized and used, the duplicate-card popup, summoned cards and deck cards
// highlighted, and the tap that reveals the cards. Items are authored by id.
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/records/ItemNames.h"
#include "game/data/records/TransactionLocation.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/TutorialUISystem.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
class PurchaseButton;

// An item and an amount; an entry of an unknown item is skipped.
struct ItemQuantity {
  ItemNames Item = ItemNames::UNDEFINED;
  int32_t Amount = 0;
  bool operator==(const ItemQuantity&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Item", &ItemQuantity::Item), Field("Amount", &ItemQuantity::Amount)};
  }
};

// Grants the items now and makes them the next summon's result on the open
// summon screen.
class SetNextSummonRewards final : public ATutorialStep {
 public:
  std::vector<ItemQuantity> _rewards;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_rewards", &SetNextSummonRewards::_rewards)});
  }
};

// Opens the summon tab under the blocker and makes new gears the next
// summon's result there, unless that screen already has forced results. The
// gears are the player's from this moment, as the summon then shows them.
class SetOverrideRewardsInSummon final : public ATutorialStep {
 public:
  std::vector<ItemQuantity> _rewards;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_rewards", &SetOverrideRewardsInSummon::_rewards)});
  }
};

// Queues forced results for the next summon of any banner.
class OverrideSummonRewards final : public ATutorialStep {
 public:
  std::vector<ItemQuantity> Rewards;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("Rewards", &OverrideSummonRewards::Rewards)});
  }
};

// Keeps gears out of summon results; the device file is written once per id added.
class AddGearsToSummonBlacklist final : public ATutorialStep {
 public:
  std::vector<ItemNames> _gearsToBlacklist;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_gearsToBlacklist",
                                                                       &AddGearsToSummonBlacklist::_gearsToBlacklist)});
  }
};

class RemoveGearsFromSummonBlacklist final : public ATutorialStep {
 public:
  std::vector<ItemNames> _gearsToRemoveFromBlacklist;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_gearsToRemoveFromBlacklist",
                                                         &RemoveGearsFromSummonBlacklist::_gearsToRemoveFromBlacklist)});
  }
};

// Binds the purchase button registered under `_targetID` to a free action,
// or gives it back the action it had. What a button had before it was set
// free is kept for the run, so a later step (of any tutorial) restores it; a
// run that fails or is cancelled restores what it set free itself.
class SetPurchaseButtonFree final : public ATutorialStep {
 public:
  SetPurchaseButtonFree() = default;
  SetPurchaseButtonFree(std::string targetID, bool setFree) : _targetID(std::move(targetID)), _setFree(setFree) {}
  std::string _targetID;
  bool _setFree = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  void SetFree(PurchaseButton& button, TutorialSystem& system);
  void Restore(PurchaseButton& button);
  // Whether the button's own action is kept, waiting to be given back.
  static bool IsHeldFree(const PurchaseButton& button);
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetID", &SetPurchaseButtonFree::_targetID),
                                                   Field("_setFree", &SetPurchaseButtonFree::_setFree)});
  }
};

// Queues the items in the player's pending rewards.
class AddPendingRewards final : public ATutorialStep {
 public:
  std::vector<ItemQuantity> _rewards;
  TransactionLocation _transactionLocation = TransactionLocation::LevelWinningRewards;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_rewards", &AddPendingRewards::_rewards),
                                                   Field("_transactionLocation", &AddPendingRewards::_transactionLocation)});
  }
};

// Opens a banner's summon screen, once the summon tab is there.
class OpenSummonScreen final : public ATutorialStep {
 public:
  std::string _gachaScreen;  // the banner's id
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_gachaScreen", &OpenSummonScreen::_gachaScreen)});
  }
};

class SetPortalButtonsAmount final : public ATutorialStep {
 public:
  int32_t _amount = 0;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_amount", &SetPortalButtonsAmount::_amount)});
  }
};

class ResetPortalButtonsAmount final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Points at a banner button and waits for a click on one arrow of the bar.
class WaitForSummonBannerButton final : public ATutorialStep {
 public:
  enum class Direction : int32_t { Left = 0, Right = 1 };
  int32_t _bannerButtonIndex = 0;
  Direction _direction = Direction::Left;
  bool _showFinger = true;
  TutorialUISystem::FingerType _fingerType = TutorialUISystem::FingerType::Show;
  AuthoredVector3 _fingerPosition;
  AuthoredVector3 _fingerRotation;
  AuthoredVector3 _fingerScale{1, 1, 1};
  bool _attachAsTargerChild = false;
  bool _complete = false;
  void OnNavigationClicked() { _complete = true; }
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = WaitForSummonBannerButton;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_bannerButtonIndex", &S::_bannerButtonIndex), Field("_direction", &S::_direction),
                                     Field("_showFinger", &S::_showFinger), Field("_fingerType", &S::_fingerType),
                                     Field("_fingerPosition", &S::_fingerPosition),
                                     Field("_fingerRotation", &S::_fingerRotation), Field("_fingerScale", &S::_fingerScale),
                                     Field("_attachAsTargerChild", &S::_attachAsTargerChild)});
  }
};

// Opens the duplicate-card popup and waits until the player closes it.
class OpenAndWaitForDuplicatePopup final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// What the two highlight steps share: the ids, the background and the pause.
class AHighlightCardsStep : public ATutorialStep {
 public:
  std::vector<ItemNames> _itemNamesToHighlight;
  bool _withBackground = true;
  float _overrideAlpha = -1;
  float _waitBeforeHighlight = 0.5f;
  static constexpr auto HighlightFields() {
    using engine::json::Field;
    using S = AHighlightCardsStep;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_itemNamesToHighlight", &S::_itemNamesToHighlight),
                                     Field("_withBackground", &S::_withBackground),
                                     Field("_overrideAlpha", &S::_overrideAlpha),
                                     Field("_waitBeforeHighlight", &S::_waitBeforeHighlight)});
  }

 protected:
  bool Listed(ItemNames id) const;
  void Highlight(TutorialSystem& system, const std::vector<engine::Transform*>& cards) const;
};

// Highlights the summoned cards of the listed items.
class HighlightSummonedCards final : public AHighlightCardsStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return HighlightFields(); }
};

// Highlights the deck screen's cards of the listed gears: the grid's cards
// whose centre shows inside the scroll view's band, and the deck's own when asked.
class HighlightInventoryGears final : public AHighlightCardsStep {
 public:
  bool _includeEquippedGears = false;
  bool _onlyHighlightVisibleGears = true;
  float _viewportTopMargin = 0.2f;
  float _viewportBottomMargin = 0.15f;
  engine::Task<> Execute(TutorialSystem& system) override;
  // True without a target or a viewport; else whether the target's vertical
  // centre lies inside the viewport less its margins (bounds included).
  bool IsVisibleInScrollRect(const engine::RectTransform* target, const engine::RectTransform* viewport) const;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = HighlightInventoryGears;
    return std::tuple_cat(HighlightFields(),
                          std::tuple{Field("_includeEquippedGears", &S::_includeEquippedGears),
                                     Field("_onlyHighlightVisibleGears", &S::_onlyHighlightVisibleGears),
                                     Field("_viewportTopMargin", &S::_viewportTopMargin),
                                     Field("_viewportBottomMargin", &S::_viewportBottomMargin)});
  }
};

// Waits for the tap that starts revealing the summoned cards.
class WaitForClickReveal final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

namespace SummonSteps {
void RegisterTypes();
}  // namespace SummonSteps
