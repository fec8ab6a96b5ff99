/*
 * Builds the freebies row of the shop screen in code and hands its parts to the controllers that
 * run them. AddSection makes the row and puts ShopFreebies on the screen object; AddFreebie builds
 * one button for the controller class it is given and fills the fields CurrencyFreebieController
 * works with. The order of the calls sets the order in _freebies.
 */
#include "game/shop/freebies/FreebieTemplates.h"

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/shop/freebies/RandomFreebieController.h"
#include "game/shop/freebies/ShopFreebies.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/shop/purchase/ShopTemplateParts.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using TemplateParts::Child;
using TemplateParts::TextChild;

std::shared_ptr<const engine::AnimatorController> UnlockAnimation() {
  // Built on the first call and shared by the four buttons. The trigger's name comes from the
  // controller that fires it, so the two cannot drift apart.
  static const auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
      .parameters = {{.name = CurrencyFreebieController::kUnlockTrigger, .type = engine::AnimatorParameterType::Trigger}},
      .states = {{.name = "Idle", .clip = {.name = "Idle", .length = 0.5f}}}});
  return controller;
}

// One gift button: its value, the claim look and the countdown look.
template <class Freebie>
Freebie* AddFreebie(GameObject& section, const char* name, ItemNames item) {
  GameObject* go = Child(section, name, {240, 320});
  go->AddComponent<engine::Image>()->color = {0.22f, 0.26f, 0.36f, 1};
  auto* freebie = go->AddComponent<Freebie>();
  freebie->_item = item;
  freebie->Claim = go->AddComponent<engine::Button>();
  freebie->anim = go->AddComponent<engine::Animator>();
  freebie->anim->SetController(UnlockAnimation());
  freebie->displayRewardValueText = TemplateParts::TextIn(*go, "Value", {0, 100}, {220, 60}, 38);
  // The currency given, drawn between the value and the foot.
  auto* icon = TemplateParts::At(*go, "RewardIcon", {0, 5}, {120, 120})->AddComponent<engine::Image>();
  icon->sprite = "Icons/Items/" + std::string(engine::json::EnumToString(item));
  // The claim look and the countdown look share the button's foot.
  freebie->activeRoot = TemplateParts::At(*go, "Claimable", {0, -110}, {240, 80});
  TemplateParts::TranslatedLabel(*freebie->activeRoot, "l_free", 38);
  // SetTimerActiveState shows one of the two looks and hides the other, so they can have the same
  // place and size.
  freebie->timerRoot = TemplateParts::At(*go, "Waiting", {0, -110}, {240, 80});
  freebie->timerText = TemplateParts::FillingText(*freebie->timerRoot, "Countdown", TemplateParts::kSmallFont);
  return freebie;
}

}  // namespace

namespace FreebieTemplates {

void AddSection(GameObject& screen, GameObject& content, ABTestSkillTree_ShopController* abTest) {
  // Four buttons of 240 take 960 of the 1080 width, which leaves 120 for the gaps.
  GameObject* section = Child(content, "Freebies", {1080, 340});
  section->GetTransform().SetSiblingIndex(0);
  ShopTemplates::ProductRow(*section);
  section->AddComponent<TutorialTarget>("UIShop_Freebies", TutorialTarget::RegisterBehaviour::OnEnable);
  // Goes on the screen and not on the section, because MoveToPosition looks for
  // IAPCanvasController on its own object.
  auto* freebies = screen.AddComponent<ShopFreebies>();
  freebies->_freebies.push_back(AddFreebie<CurrencyFreebieController>(*section, "GemFreebie", ItemNames::Diamonds));
  freebies->_freebies.push_back(AddFreebie<CurrencyFreebieController>(*section, "BlueCoinFreebie", ItemNames::BlueCoins));
  auto* green = AddFreebie<CurrencyFreebieController>(*section, "GreenCoinFreebie", ItemNames::GreenCoins);
  freebies->_freebies.push_back(green);
  if (abTest) abTest->_greenCoinFreebies = &green->GetGameObject();
  // Diamonds holds just until Refresh takes the item from the placement's offer.
  auto* random = AddFreebie<RandomFreebieController>(*section, "RandomFreebie", ItemNames::Diamonds);
  // The name must match the child made in AddFreebie; Refresh swaps this image's sprite for the
  // offered item's icon.
  random->_rewardIcon = random->GetTransform().Find("RewardIcon")->GetGameObject().GetComponent<engine::Image>();
  freebies->_freebies.push_back(random);
}

}  // namespace FreebieTemplates
