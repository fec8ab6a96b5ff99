#pragma once
// The panel of extra battle rewards on a coin buy button: some battle gold
// and/or a gear placed on the board once the purchase succeeds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/ItemNames.h"

class ExtraGoldView : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  std::string _suffix;

  void Initialize(int32_t gold);
  // Adds the gold to the battle's coins.
  static void CollectGold(int32_t gold);
};

class ExtraGearView : public engine::Behaviour {
 public:
  struct ExtraGearGraphics {
    ItemNames AssociatedItem = ItemNames::UNDEFINED;
    std::string GearSprite;
    std::string Text;
    std::string GearController;  // resource path of the gear's definition
  };
  engine::Ref<engine::Image> _backGround;
  engine::Ref<engine::Text> _text;
  std::vector<ExtraGearGraphics> _gearGraphics;

  void Initialize(ItemNames gear);
  // Places the gear on any free board cell.
  void CollectGear();
  ItemNames ToCollect() const { return _toCollect; }

 private:
  ItemNames _toCollect = ItemNames::UNDEFINED;
  ExtraGearGraphics _graphics;
};

class TransactionButtonExtraRewardPanel : public engine::Behaviour {
 public:
  // Set by the template. The coin button's completion event (true: paid),
  // looked up at each use because the button may go before the panel.
  std::function<engine::Event<bool>*()> _currencyTransactionButton;
  engine::Ref<engine::GameObject> _extraRewardPanel;
  engine::Ref<engine::Transform> _container;
  engine::Prefab _extraGoldPrefab, _separationPrefab, _extraGearPrefab;

  // Gold 0 and no gear hides the panel. Initialising again replaces the
  // previous rewards: one purchase pays one set.
  void Initialize(int32_t gold, std::optional<ItemNames> extraGear = std::nullopt);
  void Show();
  void Hide();

  ExtraGoldView* GoldView() const { return _extraGoldView.Get(); }
  ExtraGearView* GearView() const { return _extraGearView.Get(); }
  bool HasSeparator() const { return static_cast<bool>(_separator); }

 private:
  void OnTransactionCompleted(bool success);
  void ClearViews();

  int32_t _gold = 0;
  std::optional<ItemNames> _extraGear;
  engine::Ref<ExtraGoldView> _extraGoldView;
  engine::Ref<ExtraGearView> _extraGearView;
  engine::Ref<engine::GameObject> _separator;
  engine::Subscription _completed;
};
