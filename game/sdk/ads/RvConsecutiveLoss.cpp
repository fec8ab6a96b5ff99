/*
 * Runs the lost-battle chests from the menu entry to the claimed chest. StartAsync first claims
 * what was earned earlier, then may open the popup and wait until it closes. A press goes through
 * Watch to the grant ledger, which counts the video; OnWatched then rereads the counters and, at
 * the limit, claims the chest and hides the popup. The counts belong to the placement service, and
 * the popup's two maps are copies refreshed in Show and OnWatched.
 */
#include "game/sdk/ads/RvConsecutiveLoss.h"

#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/UIService.h"
#include "game/kernel/ContextLookup.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/RvPlacementService.h"
#include "game/core/ads/AdsLogger.h"
#include "game/sdk/ads/RewardedGrantLedger.h"
#include "game/items/chests/Chest.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

constexpr const char* kTag = "RvConsecutiveLoss";

std::string CounterLabel(int32_t watched, int32_t required) {
  return std::to_string(watched) + "/" + std::to_string(required);
}

// The coroutine holds the popup by handle: it may close while the video plays.
engine::Task<> WatchAsync(engine::Ref<RvConsecutiveLossPopUp> popup, std::string chest, std::string placement,
                          std::function<void(RvConsecutiveLossPopUp&, bool)> done) {
  // Stays false without the placement service, so `done` still runs and the popup can accept
  // presses again.
  bool watched = false;
  // The reward list and the plain counter are empty: the grant pays no item and only raises the
  // count under `chest`. It still answers true, which here means that the video was counted.
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    watched = co_await service->Rewarded().ShowAsync(std::move(placement), {}, TransactionLocation::None, {},
                                                     std::move(chest));
  if (popup) done(*popup, watched);
}

}  // namespace

void RvConsecutiveLossPopUp::Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) {
  // A popup shown again would otherwise keep its earlier subscriptions beside the new ones, and
  // one press would be handled twice.
  _clicks.clear();
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    service->GetConsecutiveRvCounters(_configurationLimit, _savedCounters);
  struct Area {
    const char* chest;
    engine::Button* button;
    void (RvConsecutiveLossPopUp::*click)();
  };
  for (const Area& area : {Area{kSteel, _steelChestButton.Get(), &RvConsecutiveLossPopUp::OnSteelChestButtonClicked},
                           Area{kWood, _woodChestButton.Get(), &RvConsecutiveLossPopUp::OnWoodChestButtonClicked}}) {
    // Reading a missing key of the map inserts 0. A chest without a configured limit thus shows
    // "0/0" and falls into the branch that hides its area.
    const int32_t watched = _savedCounters[area.chest], required = _configurationLimit[area.chest];
    if (engine::Text* label = CounterText(area.chest)) label->SetText(CounterLabel(watched, required));
    if (!area.button) continue;
    // With a limit of 3, a count of 2 leaves the button pressable, while a count of 3 hides the
    // whole area, its label included.
    if (watched < required) {
      _clicks.push_back(area.button->onClick.Subscribe([this, click = area.click] { (this->*click)(); }));
    } else if (engine::Transform* parent = area.button->GetTransform().Parent(); parent && parent->Parent()) {
      parent->Parent()->GetGameObject().SetActive(false);
    }
  }
  BaseView::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void RvConsecutiveLossPopUp::OnSteelChestButtonClicked() { Watch(kSteel, "consecutive_loss_steel"); }

void RvConsecutiveLossPopUp::OnWoodChestButtonClicked() { Watch(kWood, "consecutive_loss_chest"); }

void RvConsecutiveLossPopUp::Watch(const std::string& chest, const std::string& placement) {
  // Without a ready video the press ends before the mark is set, so the player can simply press
  // again.
  if (_inFlight || !OrvanePimentra::IsRewardedVideoAvailable()) return;
  // Set before the task starts: the show may fail without waiting, and a mark set afterwards would
  // then never be cleared.
  _inFlight = true;
  // The callback receives the popup from WatchAsync instead of capturing `this`, so it runs only
  // on a popup that still exists. It clears the mark whether or not the video was watched.
  engine::Forget(WatchAsync(this, chest, placement, [chest](RvConsecutiveLossPopUp& popup, bool watched) {
    popup._inFlight = false;
    if (watched) popup.OnWatched(chest);
  }));
}

void RvConsecutiveLossPopUp::OnWatched(const std::string& chest) {
  // The ledger has already counted the video by now, so the copies are read again rather than
  // raised by hand.
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    service->GetConsecutiveRvCounters(_configurationLimit, _savedCounters);
  const int32_t watched = _savedCounters[chest], required = _configurationLimit[chest];
  if (engine::Text* label = CounterText(chest)) label->SetText(CounterLabel(watched, required));
  // Below the limit the popup stays open for the next video: at "2/3" only the label changes, at
  // "3/3" the chest is claimed and the popup hides.
  if (watched < required) return;
  ClaimEarnedChests();
  if (UIService* views = ContextLookup::Find<UIService>()) views->HidePopUp(Id());
}

engine::Text* RvConsecutiveLossPopUp::CounterText(const std::string& chest) const {
  return (chest == kSteel ? _steelChestCounterText : _woodChestCounterText).Get();
}

bool RvConsecutiveLossPopUp::ClaimEarnedChests() {
  RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService();
  auto* chests = ContextLookup::Find<DailyChestService>();
  // Both services are needed before anything is taken: chests taken from the placement service
  // could not be claimed without the chest service.
  if (!service || !chests) return false;
  const std::vector<ItemNames> earned = service->TakeEarnedConsecutiveChests();
  // With nothing earned there is nothing to make durable: every menu entry
  // comes here, and a commit would wait for the save pass still on the disk.
  if (earned.empty()) return false;
  // The two lists run in step: entry i of each belongs to the same earned chest. They are filled
  // for all chests first, so that one commit covers them together and the openings follow it.
  std::vector<std::vector<RewardData>> contents;
  std::vector<const ChestSO*> definitions;
  for (ItemNames id : earned) {
    std::shared_ptr<Chest> chest;
    contents.push_back(chests->ClaimChest(id, chest));
    // The claim may leave `chest` empty; its place is then filled with null to keep the indexes
    // matched.
    definitions.push_back(chest ? &chest->ChestSO() : nullptr);
  }
  // The chests and their claimed marks are written together; when that
  // fails they stay queued with the records and are written with them.
  if (!service->Commit()) AdsLogger().LogError("The lost-battle chests could not be written yet.", kTag);
  // The chest's opening animation first (priority 0), then its reward list.
  for (size_t i = 0; i < contents.size(); ++i)
    DailyChestOpenAnimationPopup::ShowOpening(definitions[i], std::move(contents[i]));
  return true;
}

void RvConsecutiveLossPopUp::RegisterTemplate() {
  engine::Templates::Register(
      "Views/PopUps/RvConsecutiveLossPopUp",
      {"RvConsecutiveLossPopUp",
       [](engine::GameObject& root) {
         root.AddComponent<engine::CanvasGroup>();
         auto* popup = root.AddComponent<RvConsecutiveLossPopUp>();
         auto child = [](engine::GameObject& parent, const char* name) {
           return engine::GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
         };
         // Builds the area with "Frame" and "Counter" under it and "Button" under "Frame". Show
         // hides a finished chest through the button's grandparent, so another level between area
         // and button, or one fewer, would make it hide the wrong object.
         auto chestArea = [&](const char* name, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& label) {
           engine::GameObject* area = child(root, name);
           engine::GameObject* frame = child(*area, "Frame");
           engine::GameObject* press = child(*frame, "Button");
           press->AddComponent<engine::Image>();
           button = press->AddComponent<engine::Button>();
           label = child(*area, "Counter")->AddComponent<engine::Text>();
         };
         chestArea("WoodChest", popup->_woodChestButton, popup->_woodChestCounterText);
         chestArea("SteelChest", popup->_steelChestButton, popup->_steelChestCounterText);
         engine::GameObject* back = child(root, "Back");
         back->AddComponent<engine::Image>();
         popup->SetBackButton(back->AddComponent<engine::Button>());
       },
       [] { return std::make_unique<engine::RectTransform>(); }});
}

engine::Task<> RvConsecutiveLossSequenceItem::StartAsync() {
  // A chest earned before the game was killed is granted first.
  RvConsecutiveLossPopUp::ClaimEarnedChests();
  RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService();
  UIService* views = ContextLookup::Find<UIService>();
  // In this order: the availability test may create or reset the saved entry,
  // so it runs only after a loss.
  if (service && views && TutorialHelpers::IsTutorialCompleted(TutorialId::DailyChest) &&
      RvPlacementService::CurrentLevel() != -1 && service->IsConsecutiveRvAvailable()) {
    // Waits for the popup to open; an empty handle means that it did not, and the sequence then
    // goes on without marking the level.
    engine::Ref<BasePopUp> popup = co_await views->ShowPopUp<RvConsecutiveLossPopUp>();
    if (popup) {
      // Marked once offered: a popup that could not open leaves the level to be offered again.
      service->SetConsecutiveRvLevelFailed();
      // Looks about every 16 ms whether the popup is still up. The handle is tested first on each
      // turn, because the popup may be destroyed during the delay.
      engine::CancellationToken token = CancellationTokenSource.Token();
      while (popup && popup->IsVisible) co_await engine::Delay(16, token);
    }
  }
  // Reached also when no popup was offered, so an entry with nothing to show does not hold up the
  // sequence.
  IsSequenceFinished = true;
}
