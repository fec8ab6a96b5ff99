/*
 * Runs the menu's home screen and its mission panel. The panel reads level, chapter length and
 * last battle result into one snapshot, draws the bar from it, and after a win draws it one level
 * back so that SetProgressBar can animate the step. The screen refreshes the panel and the reward
 * preview when it wakes and on each menu entry, and picks the fight button when it opens. Both
 * fight buttons lead to OnStartPressed, which raises OnPlayButtonPressed at most once until the
 * game state changes.
 */
#include "game/meta/menu/screens/PreGameRootCanvasController.h"

#include "engine/text/Format.h"
#include "engine/text/Guid.h"
#include "engine/tween/Tweens.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/core/modes/IGameProgressManager.h"
#include "game/core/modes/IGameStateManager.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/items/views/RewardPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/shop/dailychest/IDailyChestFeature.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/kernel/ContextLookup.h"

namespace {
using State = IGameStateManager::GameState;
using Orvane::Distribution::Localization::GetTranslation;
}  // namespace

// Missing data keeps the defaults: a total of 0 makes both bar methods return before dividing, and
// a combat state of -1 counts as no battle fought yet.
MainMissionPanel::Levels MainMissionPanel::Current() {
  Levels levels;
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  const GameParams* params = CairnManager::Find<GameParams>();
  if (variables) {
    levels.level = variables->Level;
    levels.lastCombatState = variables->LastCombatState;
  }
  if (params) levels.total = ChaptersProgressionSettings::Current().ChapterLevelCount(params->AnalyticsTracking);
  return levels;
}

void MainMissionPanel::Awake() {
  if (_chestButton) _chestClick = _chestButton->onClick.Subscribe([this] { OnChestButtonClicked(); });
}

// The flag is cleared first, so from counter 4 on the button works at once. Without GameParams the
// counter is unknown and the cooldown applies.
void MainMissionPanel::OnEnable() {
  const GameParams* params = CairnManager::Find<GameParams>();
  _buttonInCooldown = false;
  if (params && params->AnalyticsTracking >= 4) return;
  _buttonInCooldown = true;
  // Ends the delayed call of an earlier showing, which would otherwise cut the new cooldown short:
  // shown at 0 s and again at 2 s, the old call would free the button at 3 s instead of 5 s.
  engine::Tweens::KillById(ChestButtonCooldownId);
  // The delayed call can outlive the panel, so it holds a reference that it checks before writing
  // the flag.
  engine::Ref<MainMissionPanel> self = this;
  engine::Tweens::DelayedCall(ButtonCooldownDuration, [self] {
    if (self) self->_buttonInCooldown = false;
  }).SetId(ChestButtonCooldownId);
}

void MainMissionPanel::OnChestButtonClicked() {
  if (_buttonInCooldown) return;
  Popup::New<ChestRewardPopup>(engine::Guid::NewGuid().ToString(), true).SetBackdrop(BackdropUsage::TriggerEvent);
}

void MainMissionPanel::Initialize() {
  const Levels levels = Current();
  const GameParams* params = CairnManager::Find<GameParams>();
  const int32_t counter = params ? params->AnalyticsTracking : 0;
  if (_chapterNameText) {
    const ChaptersProgressionSettings& progression = ChaptersProgressionSettings::Current();
    const ChapterSettings* chapter = nullptr;
    std::string name;
    // When no settings are found for the chapter the name stays empty, and the title is just the
    // number and its dot. Chapter values count from 0, so value 2 is shown as 3.
    if (progression.TryGetChapterSettings(progression.ChapterAndLevelFrom(counter).first, chapter))
      name = GetTranslation(chapter->DisplayNameLocalizationKey);
    _chapterNameText->SetText(
        engine::Strings::Format("{0}. {1}", ChaptersProgressionSettings::RetrieveChapterValue(counter) + 1, name));
  }
  if (_missionProgressText)
    _missionProgressText->SetText(engine::Strings::Format(GetTranslation("l_mission"), levels.level + 1, levels.total));
  if (!_progressBar || levels.total <= 0) return;
  const float total = static_cast<float>(levels.total);
  const float level = static_cast<float>(levels.level);
  const auto last = static_cast<State>(levels.lastCombatState);
  // The bar's fill is the levels done and its background reaches one level further. With level 4
  // of 10 and no battle or a lost one, they stand at 0.4 and 0.5; after a win at 0.3 and 0.4. Any
  // other state leaves the bar as it was. The negative value is tested as a number, before the
  // enum comparison counts.
  if (levels.lastCombatState < 0 || last == State::FailGame) {
    _progressBar->SetProgress(level / total);
    _progressBar->SetBackgroundProgress((level + 1) / total);
  } else if (last == State::WinGame) {
    // Where the bar stood before the win; SetProgressBar moves it on.
    _progressBar->SetProgress((level - 1) / total);
    _progressBar->SetBackgroundProgress(level / total);
  }
}

void MainMissionPanel::SetProgressBar() {
  const Levels levels = Current();
  if (!_progressBar || levels.total <= 0 || static_cast<State>(levels.lastCombatState) != State::WinGame) return;
  const float total = static_cast<float>(levels.total);
  const float level = static_cast<float>(levels.level);
  // Starts from the same values that Initialize set after a win, so the bar does not jump: with
  // level 4 of 10 the fill runs from 0.3 to 0.4 and the background from 0.4 to 0.5. Keep the two
  // methods in step.
  _progressBar->AnimateFillTo((level - 1) / total, level / total);
  _progressBar->AnimateFillBackgroundTo(level / total, (level + 1) / total);
}

void PreGameRootCanvasController::Awake() {
  if (_normalButtonFight) _fightClick = _normalButtonFight->onClick.Subscribe([this] { OnStartPressed(); });
  if (_eliteButtonFight) _eliteClick = _eliteButtonFight->onClick.Subscribe([this] { OnStartPressed(); });
  if (_settingsButton) _settingsClick = _settingsButton->onClick.Subscribe([this] { OnSettingsButtonClicked(); });
  OnMenuEntered();
  if (chestRewardDisplay) chestRewardDisplay->SetActive(false);
  if (_playerProfileRoot) _playerProfileRoot->SetActive(RemoteConfigOrDefaults<ABLeaderboard>().Activate);
}

void PreGameRootCanvasController::OnMenuEntered() {
  if (_mainMissionPanel) _mainMissionPanel->Initialize();
  RefreshMenuRewardView();
}

void PreGameRootCanvasController::OnOpen() {
  UI::Screen::OnOpen();
  // The slot is typed as a plain component, so the cast also covers an empty slot or a component
  // that is no strip; both are skipped.
  if (auto* strip = dynamic_cast<IDailyChestStrip*>(_dailyChestView.Get())) strip->Initialize();
  SetupFightButton();
}

void PreGameRootCanvasController::SetupFightButton() {
  const auto* chest = ContextLookup::Find<IDailyChestFeature>();
  if (!chest || !chest->IsFeatureEnabled()) return;
  const IGameProgressManager* progress = IGameProgressManager::Find();
  const std::optional<std::string> eliteHead = progress ? progress->EliteFightHeadSprite() : std::nullopt;
  // A head sprite is what marks a level as having an elite fight. Without a progress manager there
  // is none, and the normal button shows.
  const bool hasElite = eliteHead.has_value();
  if (_eliteButtonFight) _eliteButtonFight->GetGameObject().SetActive(hasElite);
  if (_normalButtonFight) _normalButtonFight->GetGameObject().SetActive(!hasElite);
  if (hasElite && _eliteFightIcon) _eliteFightIcon->sprite = *eliteHead;
}

void PreGameRootCanvasController::RefreshMenuRewardView() {
  if (_menuRewardView) _menuRewardView->Initialize();
}

void PreGameRootCanvasController::OnSettingsButtonClicked() {
  UISettingsMenuController::Request(false);
}

void PreGameRootCanvasController::OnStartPressed() {
  IGameStateManager* states = IGameStateManager::Find();
  if (!states || states->CurrentGameState() != State::Pregame) return;
  // Two presses in one frame both see Pregame: only the first starts a battle,
  // until the state moves on.
  if (_stateChanged.Active()) return;
  // The subscription doubles as the guard against a second press, so it must exist before the
  // event is raised: a listener may change the state at once, and a subscription made afterwards
  // would miss that change and block presses until a later one.
  _stateChanged = states->StateChanged().Subscribe([this](State) { _stateChanged.Reset(); });
  OnPlayButtonPressed.Invoke();
  if (auto* bus = ContextLookup::Find<NotificationService>()) bus->Notify(ContextVariables::MAIN_MENU_FIGHT_BUTTON_CLICKED);
}

void PreGameRootCanvasController::UpdateMainMissionPanel() {
  if (_mainMissionPanel) _mainMissionPanel->SetProgressBar();
}
