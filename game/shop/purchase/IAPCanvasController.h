#pragma once
// The shop screen of the main menu's shop tab: one vertically scrolling
// content of named sections ("Coins", "Gems") holding the shop's packs, each
// a buy button. Other parts of the game reach it through `Instance`: the
// get-more flow scrolls it to a missing currency's section, the buy button's
// all-packs callback to the gems. Above the sections it shows the shop button
// of each live chained offer, kept in step with the live-ops offers.
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/records/ItemNames.h"
#include "game/liveops/game/EventButtonList.h"
#include "game/liveops/sample/ShopSectionUI.h"
#include "game/ui/screens/Screen.h"

// Hides the green-coin offers for the players of the limited-rewards test.
class ABTestSkillTree_ShopController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _greenCoinSection, _greenCoinFreebies;
  void Setup();
};

class IAPCanvasController final : public UI::Screen {
 public:
  static constexpr const char* kCoinsSection = "Coins";
  static constexpr const char* kGemsSection = "Gems";

  // Authored on the template.
  engine::Ref<engine::Transform> contentTransform;
  engine::Ref<engine::ScrollRect> scrollRect;
  float motionTime = 0.5f;
  engine::Prefab shopSectionUIPrefab;
  std::vector<engine::Ref<ShopSectionUI>> _sections;
  engine::Ref<ABTestSkillTree_ShopController> _abTestSkillTree_ShopController;

  // The one shop screen; null while there is none.
  static IAPCanvasController* Instance();

  // BlueCoins and GreenCoins scroll to "Coins", Diamonds to "Gems"; other items do nothing.
  void MoveToSection(ItemNames item);
  void MoveToGemsSection() { MoveToSection(std::string(kGemsSection)); }
  // Scrolls (after one frame) to the first product container of the section;
  // a name no authored section carries gets a new section at the top.
  void MoveToSection(const std::string& sectionName);
  // Scrolls the content so that the target reaches the screen's height.
  engine::Sequence MoveToPosition(engine::Transform& target);
  void OnPurchaseClickedButCannotAfford(ItemNames currency);
  ShopSectionUI* FindSection(const std::string& sectionName);
  // The live-ops event buttons at the top of the content, in the client's order (the last one on top).
  const std::vector<engine::Ref<EventButton>>& EventButtons() const { return _eventButtons.Buttons(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnOpen() override;

 private:
  engine::Sequence currentMotion;
  engine::ScrollRect::MovementType startingType = engine::ScrollRect::MovementType::Elastic;
  engine::Subscription _sectionRequested;
  engine::Task<> _pendingMove;
  EventButtonList _eventButtons{EventButtonList::Kind::Shop, "shop_button", "shop_banner"};
};

// A badge shown while a currency's balance is above 0.
class ShopPriceButtonWarningCurrencyCoupler : public engine::Behaviour {
 public:
  ItemNames _currency = ItemNames::Diamonds;

 protected:
  void Awake() override;
  void Start() override { Refresh(); }

 private:
  void Refresh();
  engine::Subscription _changed;
};
