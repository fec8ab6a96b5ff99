/*
 * Claims the pending chapter rewards before anything is shown, so the popup only displays what has
 * already been paid. StartAsync passes the claimed list and a close callback to the request
 * function, then waits until that callback sets IsSequenceFinished. The default request keeps the
 * list in a shared vector, which the open handler and the later collect action both read.
 */
#include "game/items/chapters/ChapterRewardsPopUpSequenceItem.h"

#include "engine/async/Waits.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChapterRewardsManager.h"
#include "game/items/views/RewardPopup.h"
#include "game/ui/screens/PopupSystem.h"

void ChapterRewardsPopupController::Awake() {
  if (_collectButton) _collectClick = _collectButton->onClick.Subscribe([this] { Collect(); });
}

void ChapterRewardsPopupController::Initialize(std::vector<RewardData> rewards, std::function<void()> collect) {
  _rewards = std::move(rewards);
  _collect = std::move(collect);
}

void ChapterRewardsPopupController::Collect() {
  // The action is moved out of the member before it runs, so a second click or a nested call finds
  // it empty and only closes the popup.
  if (auto collect = std::exchange(_collect, nullptr)) collect();
  Close();
}

ChapterRewardsPopUpSequenceItem::ChapterRewardsPopUpSequenceItem(std::string name, ChapterRewardsManager* manager,
                                                                 PopupRequest request)
    : SequenceItem(std::move(name)), _manager(manager), _request(request ? std::move(request) : RequestPopup) {}

void ChapterRewardsPopUpSequenceItem::RequestPopup(std::vector<RewardData> rewards, std::function<void()> closed) {
  // The handlers run after this function has returned, so they share ownership of the list instead
  // of referring to the parameter.
  auto shared = std::make_shared<std::vector<RewardData>>(std::move(rewards));
  auto request = Popup::New<ChapterRewardsPopupController>("", true);
  // Without a popup system or a template nothing would ever close, and the
  // menu's entry sequence would wait for ever with the controls locked.
  if (!request || !request.Data()->Template) {
    if (request) request.Cancel();
    closed();
    return;
  }
  request.SetPriority(kPopupPriority)
      .OnOpen([shared](ChapterRewardsPopupController* popup) {
        popup->Initialize(*shared, [shared] { RewardPopup::AnimateHome(*shared); });
      })
      .OnClose([closed](ChapterRewardsPopupController*) { closed(); });
}

engine::Task<> ChapterRewardsPopUpSequenceItem::StartAsync() {
  ChapterRewardsManager* manager = _manager ? _manager : ChapterRewardsManager::Instance();
  ChapterSave* save = manager ? manager->Record() : nullptr;
  const RewardProvider* rewards = manager ? manager->Rewards() : nullptr;
  if (!save || !rewards || save->ChapterRewardsPending < 1) {
    IsSequenceFinished = true;
    co_return;
  }
  // The callback may run inside this call, as it does when RequestPopup finds no template. The
  // flag is then already true and the loop below never waits.
  _request(ChapterRewardsManager::ClaimPending(*save, *rewards), [this] { IsSequenceFinished = true; });
  engine::CancellationToken token = CancellationTokenSource.Token();
  while (!IsSequenceFinished) co_await engine::Delay(16, token);
}
