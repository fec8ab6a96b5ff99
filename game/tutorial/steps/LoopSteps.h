#pragma once
// Steps that walk the player's hand through a series of buttons: for each, a
// finger on it, the one button let through the blocker, and a wait for its
// click. The generic loop equips new gears into the empty deck slots, claims
// the free blessings and the shop's gifts; two loops of their own buy
// affordable skills and claim a finished quest. Screens are reached through
// their tutorial ports; a walk whose screen is missing fails its tutorial's
// run, and a button that goes away under a wait ends that wait with a warning.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/Waits.h"
#include "game/data/records/ItemNames.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/seams/IShopPort.h"
#include "game/tutorial/steps/InteractionSteps.h"

class Gear;

class ALoopThroughButton {
 public:
  virtual ~ALoopThroughButton() = default;
  virtual engine::Button* GetButton() const = 0;
};

class SimpleButton final : public ALoopThroughButton {
 public:
  explicit SimpleButton(engine::Button* button) : _button(button) {}
  engine::Button* GetButton() const override { return _button.Get(); }

 private:
  engine::Ref<engine::Button> _button;
};

class FreebieButton final : public ALoopThroughButton {
 public:
  FreebieButton(TutorialFreebie freebie, std::string funnelStep)
      : Freebie(std::move(freebie)), FunnelStep(std::move(funnelStep)) {}
  engine::Button* GetButton() const override { return Freebie.claim.Get(); }
  TutorialFreebie Freebie;
  std::string FunnelStep;
};

class DeckCardButton final : public ALoopThroughButton {
 public:
  explicit DeckCardButton(std::shared_ptr<::Gear> gear) : Gear(std::move(gear)) {}
  // The button of the first shown card of this gear; none (with a warning)
  // when the grid shows no card of it.
  engine::Button* GetButton() const override;
  std::shared_ptr<::Gear> Gear;
};

// Waits for a click on `button` with a finger on it and the button let
// through the blocker; the finger is hidden and the button taken back after.
engine::Task<> WaitForTargetClicked(TutorialSystem& system, const FingerLook& finger, engine::Button& button,
                                    bool attach);

// The walk: BeforeLoop, then for each target with a button BeforeIteration,
// the click, AfterIteration; then AfterLoop. The base waits a frame after the
// fingers are hidden and after each click.
template <class T>
class ALoopThroughButtonsStep : public ATutorialStep, public FingerLook {
 public:
  engine::Task<> Execute(TutorialSystem& system) final {
    co_await BeforeLoop(system);
    std::vector<T> targets = GetTargets(system);
    for (T& target : targets) {
      engine::Button* button = target.GetButton();
      if (!button) continue;
      co_await BeforeIteration(system, target);
      co_await WaitForTargetClicked(system, *this, *button, AttachFingerToTarget());
      co_await AfterIteration(system, target);
    }
    co_await AfterLoop(system);
  }
  static constexpr auto Fields() { return std::tuple_cat(BaseFields(), LookFields()); }

 protected:
  virtual bool AttachFingerToTarget() const = 0;
  virtual std::vector<T> GetTargets(TutorialSystem& system) = 0;
  virtual engine::Task<> BeforeLoop(TutorialSystem& system) {
    if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
    co_await engine::NextFrame();
  }
  virtual engine::Task<> BeforeIteration(TutorialSystem&, T&) { co_return; }
  virtual engine::Task<> AfterIteration(TutorialSystem&, T&) { co_await engine::NextFrame(); }
  virtual engine::Task<> AfterLoop(TutorialSystem&) { co_return; }
};

// Equips unequipped gears into the deck's empty slots, card then Add button,
// and reports the gears equipped.
class LoopThroughDeckCards final : public ALoopThroughButtonsStep<DeckCardButton> {
 public:
  int32_t _loopCount = 4;
  std::string _stepNameClickCollectionItem = "click_collection_item";
  std::string _stepNameClickEquipButton = "new_gears_equipped";
  // Offered first, in order, when `_setSpecificGears` is set.
  bool _setSpecificGears = false;
  std::vector<ItemNames> _specificGearsToEquip;
  bool _skipAlreadyEquippedGearTypes = false;
  int32_t _equipMostPowerfulIfAboveLevel = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = LoopThroughDeckCards;
    return std::tuple_cat(ALoopThroughButtonsStep::Fields(),
                          std::tuple{Field("_loopCount", &S::_loopCount),
                                     Field("_stepNameClickCollectionItem", &S::_stepNameClickCollectionItem),
                                     Field("_stepNameClickEquipButton", &S::_stepNameClickEquipButton),
                                     Field("_setSpecificGears", &S::_setSpecificGears),
                                     Field("_specificGearsToEquip", &S::_specificGearsToEquip),
                                     Field("_skipAlreadyEquippedGearTypes", &S::_skipAlreadyEquippedGearTypes),
                                     Field("_equipMostPowerfulIfAboveLevel", &S::_equipMostPowerfulIfAboveLevel)});
  }

 protected:
  bool AttachFingerToTarget() const override { return false; }
  std::vector<DeckCardButton> GetTargets(TutorialSystem& system) override;
  engine::Task<> BeforeLoop(TutorialSystem& system) override;
  engine::Task<> BeforeIteration(TutorialSystem& system, DeckCardButton& target) override;
  engine::Task<> AfterIteration(TutorialSystem& system, DeckCardButton& target) override;
  engine::Task<> AfterLoop(TutorialSystem& system) override;

 private:
  std::vector<std::string> _equippedGearNamesForAnalytics;
  std::vector<bool> _gearsEquipped;
};

// Claims the free blessings that can be claimed, left to right.
class LoopThroughFreeBlessingsStep final : public ALoopThroughButtonsStep<SimpleButton> {
 protected:
  bool AttachFingerToTarget() const override { return true; }
  std::vector<SimpleButton> GetTargets(TutorialSystem& system) override;
};

// Claims the shop's claimable currency gifts, reporting each by its place.
class LoopThroughFreebies final : public ALoopThroughButtonsStep<FreebieButton> {
 public:
  static std::string GetFunnelStep(int32_t index);

 protected:
  bool AttachFingerToTarget() const override { return true; }
  std::vector<FreebieButton> GetTargets(TutorialSystem& system) override;
  engine::Task<> AfterIteration(TutorialSystem& system, FreebieButton& target) override;
};

// Buys the first affordable current skill again and again, up to
// `_maxSkillCount` (negative: no limit; the limit is tested after a purchase,
// so 0 still buys one), and reports the skills bought.
class LoopThroughSkillTreeNodes final : public ATutorialStep, public FingerLook {
 public:
  int32_t _maxSkillCount = -1;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), LookFields(),
                          std::tuple{engine::json::Field("_maxSkillCount", &LoopThroughSkillTreeNodes::_maxSkillCount)});
  }
};

// Has the player pick the gears to feed on the level-up screen, card by card,
// until enough are chosen or the preview reaches the maximum level.
class LoopThroughSacrificeGears final : public ATutorialStep, public FingerLook {
 public:
  LoopThroughSacrificeGears() { _fingerType = TutorialUISystem::FingerType::Click; }
  int32_t _maxGearCount = -1;  // below 1: every candidate
  bool _setSpecificGears = false;
  std::vector<ItemNames> _specificGearsToSacrifice;
  bool _setFirstGearViews = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = LoopThroughSacrificeGears;
    return std::tuple_cat(BaseFields(), LookFields(),
                          std::tuple{Field("_maxGearCount", &S::_maxGearCount),
                                     Field("_setSpecificGears", &S::_setSpecificGears),
                                     Field("_specificGearsToSacrifice", &S::_specificGearsToSacrifice),
                                     Field("_setFirstGearViews", &S::_setFirstGearViews)});
  }
};

// Opens the quest screen of the group with a finished quest (daily first)
// once a quest popup is open, and makes the player claim its first
// claimable quest.
class ForceToClaimQuest final : public ATutorialStep, public FingerLook {
 public:
  bool _attachAsTargerChild = false;
  float _waitTimeBeforeStep = 0.5f;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), LookFields(),
                          std::tuple{Field("_attachAsTargerChild", &ForceToClaimQuest::_attachAsTargerChild),
                                     Field("_waitTimeBeforeStep", &ForceToClaimQuest::_waitTimeBeforeStep)});
  }
};

namespace LoopSteps {
void RegisterTypes();
}  // namespace LoopSteps
