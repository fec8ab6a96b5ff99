/*
 * Runs the settings popup: Request queues it, Activate sets it up for battle or menu and pauses
 * the world, and the handlers bound in Awake serve its buttons. Work that finishes later, such as
 * ending the run or restoring purchases, holds a reference to the popup and tests it before use,
 * since the popup may have closed meanwhile. The pause is lifted by the exit button and again on
 * destruction. Code without a pointer to the popup reaches the open one through CloseActive and
 * RefreshActive.
 */
#include "game/meta/menu/UISettingsMenuController.h"

#include "engine/loop/Application.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/core/settings/IWorldSettings.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/settings/Freshdesk.h"
#include "game/meta/menu/settings/LanguagePopUp.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"
#include "game/ui/screens/PopupSystem.h"

namespace {
// Constant initialisation sets this before any dynamic initialiser runs, so a SetEndRun made
// during static start-up is not overwritten by the null.
constinit UISettingsMenuController::EndRun settingsEndRun = nullptr;

void SetPause(bool pause) {
  if (IWorldSettings* world = IWorldSettings::Find()) world->SetPause(pause);
}

// The result is null when there is no UI manager or popup system, so callers have to test it.
UISettingsMenuController* Active() {
  UIManager* ui = UIManager::Instance();
  UISettingsMenuController* settings = nullptr;
  if (ui && ui->PopupSystem()) ui->PopupSystem()->TryGetActive(settings);
  return settings;
}
}  // namespace

void UISettingsMenuController::SetEndRun(EndRun endRun) { settingsEndRun = endRun; }

void UISettingsMenuController::Request(bool isIngame) {
  UIManager* ui = UIManager::Instance();
  // Waiting popups count too, since a second tap can come before the first request has opened.
  if (ui && ui->PopupSystem() && ui->PopupSystem()->IsOpenOrWaiting<UISettingsMenuController>()) return;
  auto request = Popup::New<UISettingsMenuController>();
  // In the menu a tap beside the popup closes it.
  if (!isIngame) request.SetBackdrop(BackdropUsage::TriggerEvent);
  request.OnOpen([isIngame](UISettingsMenuController* settings) { settings->Activate(isIngame); });
}

void UISettingsMenuController::Awake() {
  if (restorePurchasesRoot) restorePurchasesRoot->SetActive(false);
  // The handlers capture a bare pointer to the popup, so a subscription must not outlive it; each
  // one is kept in a member of the popup. A button the template leaves out is skipped.
  auto bind = [this](engine::Ref<engine::Button>& button, engine::Subscription& click, void (UISettingsMenuController::*action)()) {
    if (button) click = button->onClick.Subscribe([this, action] { (this->*action)(); });
  };
  bind(_endRunButton, _endRunClick, &UISettingsMenuController::ExitGame);
  bind(_exitButton, _exitClick, &UISettingsMenuController::OnExitButtonPressed);
  bind(_languageButton, _languageClick, &UISettingsMenuController::OnLanguageButtonPressed);
  bind(_discordButton, _discordClick, &UISettingsMenuController::OpenDiscord);
  bind(_supportButton, _supportClick, &UISettingsMenuController::OpenFreshdeskSupport);
  bind(_restoreButton, _restoreClick, &UISettingsMenuController::OnRestorePurchasesPressed);
}

void UISettingsMenuController::Activate(bool isIngame) {
  if (inGameEndRun) inGameEndRun->SetActive(isIngame);
  SetPause(true);
  if (_languageButtonText) _languageButtonText->SetText(Orvane::Distribution::Localization::GetTranslation("langName"));
  RefreshCloudSettings();
}

void UISettingsMenuController::RefreshCloudSettings() {
  if (_cloudSettings) _cloudSettings->Init();
}

void UISettingsMenuController::OnExitButtonPressed() {
  SetPause(false);
  Close();
}

void UISettingsMenuController::ExitGame() {
  // Until SetEndRun has supplied a function, the button does nothing.
  if (!settingsEndRun) return;
  // Stops the popup's controls from taking further taps while the run is ending, so the end is not
  // requested twice.
  if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
  engine::Ref<UISettingsMenuController> self = this;
  // The popup stays up until the end-run function calls back. The task is not awaited here, and
  // the callback does nothing if the popup has gone.
  engine::Forget(settingsEndRun([self] {
    if (self) self->Close();
  }));
}

void UISettingsMenuController::OnLanguageButtonPressed() {
  engine::Ref<UISettingsMenuController> self = this;
  Popup::New<LanguagePopUp>().OnOpen([self](LanguagePopUp* languages) { languages->Open(self.Get()); });
}

void UISettingsMenuController::OpenDiscord() {
  // The link is copied because it may be opened only after the reward icons have landed, when this
  // popup may no longer exist.
  const std::string link = _communityLink;
  auto open = [link] { engine::Application::OpenURL(link); };
  ContextVariables* variables = ContextLookup::Find<ContextVariables>();
  // When the reward is granted, the link opens at the end of the icon burst. Otherwise
  // ApplyDiscordRewards has not used the callback, so the link is opened here, exactly once in
  // either case, and no notification is sent.
  if (!variables || !variables->ApplyDiscordRewards(open)) {
    open();
    return;
  }
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    bus->Notify(ContextVariables::DISCORD_BUTTON_CLICKED, {});
}

void UISettingsMenuController::OpenFreshdeskSupport() {
  const IapReceiptsSave* receipts = CairnManager::Find<IapReceiptsSave>();
  // A stored receipt is not enough: the player counts as paid once at least one receipt is also
  // marked as granted. No receipt record means "Free".
  bool paid = false;
  if (receipts)
    for (const auto& [id, receipt] : receipts->Receipts) paid = paid || receipts->IsGranted(id);
  Freshdesk::OpenLink(paid ? "Paid" : "Free");
}

void UISettingsMenuController::OnRestorePurchasesPressed() {
  // Set before the store is checked, because RestoreCompleted clears it on the failing path as
  // well as the successful one.
  if (restorePurchasesAnimator) restorePurchasesAnimator->SetBool("Restoring", true);
  ITransactionPlatform* store = TransactionPlatform::Current();
  if (!store || !store->IsStoreInitialized()) {
    RestoreCompleted(RestorationResult::FailStoreNotInitialized);
    return;
  }
  engine::Ref<UISettingsMenuController> self = this;
  // If the popup has gone, there is no animation left to update, but listeners still have to hear
  // that the restore finished.
  store->RestorePurchases([self] {
    if (self) self->RestoreCompleted(RestorationResult::SuccessRestorationProcess);
    else IAPPurchaseHandler::RaiseRestorePurchasesFinished();
  });
}

void UISettingsMenuController::RestoreCompleted(RestorationResult result) {
  // Raised ahead of the animator test, so a template without an animator still reports the end of
  // the restore.
  IAPPurchaseHandler::RaiseRestorePurchasesFinished();
  if (!restorePurchasesAnimator) return;
  restorePurchasesAnimator->SetBool("Restoring", false);
  restorePurchasesAnimator->SetTrigger(result == RestorationResult::SuccessRestorationProcess ? "Successful" : "Failed");
}

void UISettingsMenuController::OnDestroy() {
  Popup::OnDestroy();
  // Resumes the world for closings that bypass the exit button, such as CloseActive or the end of
  // a run.
  SetPause(false);
}

void UISettingsMenuController::CloseActive() {
  if (UISettingsMenuController* settings = Active()) settings->Close();
}

void UISettingsMenuController::RefreshActive() {
  if (UISettingsMenuController* settings = Active()) settings->RefreshCloudSettings();
}
