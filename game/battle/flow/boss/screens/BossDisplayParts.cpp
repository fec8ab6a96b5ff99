/*
 * Pushes the shown mission and its UI state into the areas of the boss battle screen, as sprites,
 * texts and active flags on template references. Progress and reward figures are read from the
 * boss mode service on each call, not cached here, and a service that is not yet initialized
 * counts as absent. The A/B flags choose between paired widgets at refresh time. The deck button
 * alone has a flow of its own: it swaps the boss screen for the deck screen and waits for a bottom
 * bar click to swap back.
 */
#include "game/battle/flow/boss/screens/BossDisplayParts.h"

#include "engine/text/Format.h"
#include "game/meta/menu/MainMenuService.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"
#include "game/core/localization/Localization.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

// Folds "no service" and "not initialized yet" into one null, so callers need a single test before
// they touch the sub-services.
const BossModeService* Service() {
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? service : nullptr;
}

bool OneOf(BossUIState state, std::initializer_list<BossUIState> states) {
  for (BossUIState s : states)
    if (s == state) return true;
  return false;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// Switches the component's whole game object, not the component alone; a null reference is
// skipped.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
  if (component) component->GetGameObject().SetActive(active);
}

}  // namespace

void BossDisplayText::Refresh(const BossMissionSO& mission) {
  if (!_displayText) return;
  // The name is written even while its object is hidden, so the text already fits the mission when
  // the object is shown.
  _displayText->GetGameObject().SetActive(!mission.IsForeshadowed());
  _displayText->SetText(mission.GetLocalizedDisplayName());
}

void BossDisplaySprite::Refresh(const BossMissionSO& mission) {
  if (_bigBossDisplayImage) _bigBossDisplayImage->sprite = mission.MainTroopDisplaySprite;
  if (_smallTroopDisplayImage) _smallTroopDisplayImage->sprite = mission.SmallTroopDisplaySprite;
}

void BossDisplayBackground::Refresh(const BossMissionSO& mission, BossUIState) {
  if (!_backgroundImage) return;
  _backgroundImage->sprite = mission.BackgroundDisplaySprite;
  const std::shared_ptr<engine::Material>& current = _backgroundImage->GetMaterial();
  // The offset goes into a copy, so a material shared with other images keeps its own value. An
  // image without a material starts from a fresh one.
  std::shared_ptr<engine::Material> own = current ? current->Copy() : std::make_shared<engine::Material>();
  own->SetFloat(OFFSET_UV_Y_PARAMETER_NAME, mission.BackgroundOffsetY);
  _backgroundImage->SetMaterial(std::move(own));
}

void BossDisplayLockedTimer::Refresh(BossUIState state) {
  SetActive(_timerDisplay, state == BossUIState::LockedTimer);
}

void BossMenuRewardView::Refresh(const BossMissionSO& mission, BossUIState state) {
  const bool shown = OneOf(state, {BossUIState::LockedTimer, BossUIState::Unlocked});
  GetGameObject().SetActive(shown);
  // GetRewardViews reads the mission from this field, so it is set before Initialize runs. Only
  // the address is kept: the mission has to outlive this view's use of it.
  _bossMission = &mission;
  if (shown) Initialize();
}

std::vector<std::unique_ptr<ItemDrop>> BossMenuRewardView::GetRewardViews() const {
  const BossModeService* service = Service();
  if (!service || !_bossMission) return {};
  return BossRewardDrops(service->ProgressionSubService().GetRewards(*_bossMission, true));
}

// The level is stored from 0 and shown from 1: a current level of 2 in a tier of 5 gives the
// translation 3 and 5. A missing service reads the same as a locked boss, and a mission without
// BossInfo gets a level count of 0.
std::string BossDisplayMissionPanel::GetText(const BossMissionSO& mission) {
  const BossModeService* service = Service();
  if (!service || service->ProgressionSubService().IsLock(mission)) return BossModeService::LOCKED_TEXT;
  const BossInfo* boss = service->GetBossInfo(mission);
  return engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("l_mission"),
                                 service->ProgressionSubService().GetCurrentLevel(mission) + 1,
                                 boss ? boss->NbLevelsPerHardcoreMode : 0);
}

void BossDisplayMissionPanel::Refresh(const BossMissionSO& mission, BossUIState state) {
  const bool newUI = BossModeService::AB_BossUIActivated();
  SetActive(_bossChestMissionPanel, newUI);
  SetActive(_bossMissionPanel, !newUI);
  const BossModeService* service = Service();
  // The panels are already switched at this point, so without a service the right one is active
  // but keeps its earlier contents.
  if (!service) return;
  const BossModeProgressionSubService& progression = service->ProgressionSubService();
  // Both panels get this level counted from 0; only GetText adds the 1 for display.
  const int32_t current = progression.GetCurrentLevel(mission);
  const BossInfo* boss = service->GetBossInfo(mission);
  const int32_t levels = boss ? boss->NbLevelsPerHardcoreMode : 0;
  const bool visible = state != BossUIState::Foreshadowed;
  if (newUI) {
    if (_bossChestMissionPanel) _bossChestMissionPanel->RefreshPanel(visible, state, current, levels);
  } else if (_bossMissionPanel) {
    _bossMissionPanel->RefreshPanel(visible, GetText(mission), current, levels, progression.IsMaxLevel(mission));
  }
}

void BossDisplayLockedInfoText::Refresh(const BossMissionSO& mission, BossUIState state) {
  // An empty key hides the text even for a locked boss. LockedTimer is left out on purpose of the
  // list: that state shows the countdown instead, so the two don't appear together.
  const bool shown = !mission._lockInfoTextLocKey.empty() && OneOf(state, {BossUIState::Locked, BossUIState::Foreshadowed});
  SetActive(_lockedInfoText, shown);
  if (shown)
    _lockedInfoText->SetText(Orvane::Distribution::Localization::GetTranslation(mission._lockInfoTextLocKey, std::nullopt,
                                                                                _lockedInfoTextParameter));
}

void BossDisplayComingSoonRoot::Refresh(const BossMissionSO&, BossUIState state) {
  GetGameObject().SetActive(state == BossUIState::Foreshadowed);
}

// May return null when the template leaves the current mode's button unset, so callers test the
// result.
engine::Button* BossDisplayPlayButtons::PlayButton() const {
  return (BossModeService::AB_BossTicketSystemActivated() ? _playButtonTicket : _playButton).Get();
}

engine::Button* BossDisplayPlayButtons::LockedButton() const {
  return (BossModeService::AB_BossTicketSystemActivated() ? _lockedButton : _lockedTimerButton).Get();
}

void BossDisplayPlayButtons::Refresh(BossUIState state) {
  // Hiding all four first also clears the other mode's pair should the flag have changed since the
  // last refresh. In ticket mode with an unlocked boss, only _playButtonTicket ends up active; a
  // state named in neither test below leaves them all hidden.
  for (const auto& button : {_lockedButton, _lockedTimerButton, _playButton, _playButtonTicket}) SetActive(button, false);
  if (engine::Button* locked = LockedButton())
    locked->GetGameObject().SetActive(
        OneOf(state, {BossUIState::Locked, BossUIState::LockedTimer, BossUIState::Foreshadowed}));
  if (engine::Button* play = PlayButton()) play->GetGameObject().SetActive(state == BossUIState::Unlocked);
  // Set whatever the state is, so the block follows the decks as they were at the last refresh.
  if (_purchaseButton) _purchaseButton->SetForceBlockPurchase(MainMenuService::HasIncompletedDeck());
}

void BossDisplayHardMode::Refresh(const BossMissionSO& mission, BossUIState state) {
  SetActive(_hardModeRoot, state != BossUIState::Foreshadowed);
  if (!_skullContainer) return;
  // Initialize only adds skulls, so without this Release each refresh would lengthen the row.
  _skullContainer->Release();
  _skullContainer->Initialize(mission);
}

void BossDisplayTopCurrencySection::Refresh(const BossMissionSO&, BossUIState) {
  const bool tickets = BossModeService::AB_BossTicketSystemActivated();
  SetActive(_topCurrencySectionTicket, tickets);
  SetActive(_topCurrencySection, !tickets);
}

void BossDisplayDeckButton::Refresh(BossUIState state) { GetGameObject().SetActive(state == BossUIState::Unlocked); }

void BossDisplayDeckButton::OnEnable() {
  if (_button) _click = _button->onClick.Subscribe([this] { OpenDeckView(); });
}

void BossDisplayDeckButton::OpenDeckView() {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  auto* deck = MainMenuScreenExtensions::GetMainMenuSubScreen<Items::DeckBuildingScreen>();
  // Both screens are needed; leaving here means nothing has been closed or faded yet.
  if (!menu || !deck) return;
  // Opening the deck in the menu's screen system closes the boss screen.
  menu->ScreenSystem()->Open<UI::Screen>(deck);
  // The Open above may already have closed the boss screen, so it is closed here only if still
  // active.
  if (_bossBattleCanvasController && _bossBattleCanvasController->GetGameObject().ActiveSelf())
    _bossBattleCanvasController->Close();
  if (menu->TabsController()) menu->TabsController()->FadeOut(true);
  if (::BottomScreenBar* bar = menu->BottomScreenBar()) {
    bar->Open();
    // The subscription serves one return trip: CloseCallback drops it, and a further OpenDeckView
    // replaces it.
    _barClicked = bar->ButtonClicked().Subscribe([this] { CloseCallback(); });
  }
}

void BossDisplayDeckButton::CloseCallback() {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  // Dropped before the menu test, so later clicks on the bar no longer bring the boss screen back.
  _barClicked.Reset();
  if (!menu) return;
  if (_bossBattleCanvasController) menu->ScreenSystem()->Open<UI::Screen>(_bossBattleCanvasController.Get());
  if (::BottomScreenBar* bar = menu->BottomScreenBar()) bar->Close();
}
