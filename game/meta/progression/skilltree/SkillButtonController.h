#pragma once
// One node of the skill tree: a skill node shows its skill's icon and
// increase, a step shows the items of its bundle. It shows the node's state
// (bought, buyable, locked), carries the buy button with the price in green
// coins and, once paid, buys the node through the skill tree.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/progression/skilltree/SkillRewardContainer.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

class CurrencySO;
class PurchaseButton;
class SkillTreeRow;

// The colours and sprites of the improved look, per skill and for steps.
struct SkillTreeButtonConfig {
  struct SkillBackgroundPerRarity {
    ScriptableSkill::SkillID AssociatedSkill = ScriptableSkill::SkillID::Damage;
    std::string Background;
    engine::Color PriceBackgroundColor{1, 1, 1, 1};
    engine::Color GlowBackgroundColor{1, 1, 1, 1};
    std::string Outline;
    engine::Color OutlineColor{1, 1, 1, 1};
  };
  std::vector<SkillBackgroundPerRarity> _backgroundPerRarities;
  std::string StepBackground;
  engine::Color StepPriceBackgroundColor{1, 1, 1, 1};
  engine::Color StepGlowBackgroundColor{1, 1, 1, 1};

  // Whether the improved look is on (the remote switch of the skill tree's test).
  static bool Enabled();
};

class SkillButtonController final : public engine::Behaviour {
 public:
  using Status = SkillTreeManager::Status;
  struct SkillButtonCoords {
    int32_t Column = 0;  // 1 for a step
    int32_t Index = 0;   // the tree row
    bool operator==(const SkillButtonCoords&) const = default;
  };
  using StatusFunction = std::function<Status(const SkillButtonCoords&)>;

  // Set by the template.
  std::vector<engine::Ref<engine::Image>> _icons, _iconsBG;
  std::shared_ptr<const SkillTreeButtonConfig> _buttonConfig;
  engine::Ref<engine::Button> _button;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::Text> incrementText;
  const CurrencySO* currency = nullptr;  // green coins; the catalogue's when unset
  engine::Ref<engine::GameObject> _notBoughtParent, _boughtParent, _lockedParent;
  std::vector<engine::Ref<SkillRewardContainer>> _ownedSkillRewardContainers, _notOwnedSkillRewardContainers,
      _lockedSkillRewardContainers;
  engine::Ref<engine::Text> _addedValue;
  std::vector<engine::Ref<engine::GameObject>> _oldUIToDisable, _newUIToEnable;
  engine::Ref<engine::Image> _priceBackground, _glowBackground;
  std::vector<engine::Ref<engine::Image>> _newBackgrounds, _strokes, _colorUpdatables;
  engine::Event<> UnlockedCallback;

  void Setup(StatusFunction statusFunction, SkillTreeRow* row);
  void Initialize(const SkillTreeManager::SkillTreeEntry& entry, SkillButtonCoords coords);
  void Refresh();
  void RefreshStatus();
  // The node is bought: it shows as Obtained and adds its amount to the totals.
  void Unlock(const std::optional<SkillTreeManager::SkillTreeEntry>& entry);
  // Where the flight of the step's i-th item starts.
  engine::Vector2 GetRewardIconPositionForStep(size_t index) const;
  // The buy button's completion: buys the node when paid while Current.
  void OnPressed(bool success);

  engine::Event<SkillButtonController*, SkillButtonCoords> onSkillBought;

  Status ButtonStatus() const { return _status; }
  SkillTreeRow* SkillTreeRowOwner() const { return _skillTreeRowOwner; }
  const SkillTreeManager::SkillTreeEntry& SkillEntry() const { return _skillEntry; }
  SkillButtonCoords Coords() const { return _coords; }
  bool CanAfford() const;
  bool IsObtained() const { return _status == Status::Obtained; }

 protected:
  void OnDestroy() override { _affordability.Reset(); }

 private:
  bool IsStep() const { return _skillEntry.Bundle.has_value(); }
  void InitializeStep();
  void InitializeSkill();
  void ApplyImprovedLook();
  void OnAffordabilityChanged(bool canAfford);
  const CurrencySO* Currency() const;

  Status _status = Status::Locked;
  SkillTreeRow* _skillTreeRowOwner = nullptr;
  SkillTreeManager::SkillTreeEntry _skillEntry;
  bool _isSetup = false;
  SkillButtonCoords _coords;
  StatusFunction _getStatusDelegate;
  engine::Subscription _affordability;
};
