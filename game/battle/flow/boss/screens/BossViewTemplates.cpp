#include "game/battle/flow/boss/screens/BossViewTemplates.h"

#include "engine/ui/Image.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossModePlayTransitionPopup.h"
#include "game/battle/flow/boss/screens/OutOfBossTicketsPopup.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

constexpr const char* kBattleScreen = "Views/Screens/BossBattleCanvasController";
constexpr const char* kTransitionPopup = "Views/PopUps/BossModePlayTransitionPopup";
constexpr const char* kOutOfTicketsPopup = "Views/PopUps/OutOfBossTicketsPopup";
constexpr const char* kTicketPurchasePopup = "Views/PopUps/BossTicketPurchasePopup";

using engine::GameObject;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

// Three packs, each a diamond buy button with its ticket count and its
// daily-limit feedback, and the allowance label.
void BuildTicketShop(GameObject& root, OutOfBossTicketsPopup& popup) {
  popup._cappingText = TextChild(root, "Capping");
  popup._outOfTicketsAnimator = Child(root, "OutOfTickets")->AddComponent<engine::Animator>();
  for (const char* name : {"Pack0", "Pack1", "Pack2"}) {
    GameObject* pack = Child(root, name);
    pack->AddComponent<engine::Image>();
    auto* button = pack->AddComponent<PurchaseButton>();
    button->Button = pack->AddComponent<engine::Button>();
    button->_priceText = TextChild(*pack, "Price");
    auto* feedback = pack->AddComponent<OutOfBossTicketFeedback>();
    feedback->_objects.emplace_back(Child(*pack, "LimitReached"));
    popup._purchaseButtons.emplace_back(button);
    popup._priceTexts.emplace_back(TextChild(*pack, "Tickets"));
  }
}

template <class P>
void AddPopup(PopupDictionnarySO& dictionary, const char* path) {
  if (const engine::Prefab* prefab = engine::Templates::Find(path))
    dictionary.Popups.push_back(PopupTemplate::Of<P>(*prefab));
}

}  // namespace

namespace BossViewTemplates {

void RegisterAll() {
  engine::Templates::Register(kBattleScreen, UiPrefab("BossBattleCanvasController", [](GameObject& root) {
    auto* screen = root.AddComponent<BossBattleCanvasController>();
    screen->_inputGroup = root.AddComponent<engine::CanvasGroup>();
    screen->rightArrowRoot = Child(root, "RightArrow");
    screen->leftArrowRoot = Child(root, "LeftArrow");
    GameObject* display = Child(root, "Display");
    screen->bossBattleDisplay = display->AddComponent<BossBattleDisplayController>();
    screen->bossBattleDisplay->_inputGroup = display->AddComponent<engine::CanvasGroup>();
  }));
  engine::Templates::Register(kTransitionPopup, UiPrefab("BossModePlayTransitionPopup", [](GameObject& root) {
    root.AddComponent<BossModePlayTransitionPopup>()->_ticketLoseText = TextChild(root, "TicketLoseText");
  }));
  engine::Templates::Register(kOutOfTicketsPopup, UiPrefab("OutOfBossTicketsPopup", [](GameObject& root) {
    BuildTicketShop(root, *root.AddComponent<OutOfBossTicketsPopup>());
  }));
  engine::Templates::Register(kTicketPurchasePopup, UiPrefab("BossTicketPurchasePopup", [](GameObject& root) {
    BuildTicketShop(root, *root.AddComponent<BossTicketPurchasePopup>());
  }));
}

const engine::Prefab* BattleScreen() { return engine::Templates::Find(kBattleScreen); }

void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<BossModePlayTransitionPopup>(dictionary, kTransitionPopup);
  AddPopup<OutOfBossTicketsPopup>(dictionary, kOutOfTicketsPopup);
  AddPopup<BossTicketPurchasePopup>(dictionary, kTicketPurchasePopup);
}

}  // namespace BossViewTemplates
