#include "game/meta/progression/quests/QuestTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/Translator.h"
#include "game/meta/menu/locks/FeatureLocker.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestNotificationViewController.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/sdk/ads/RvPlacementQuest.h"
#include "game/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/CheatTemplates.h"
#endif

namespace QuestTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::At;
using TemplateParts::Fill;

// A bar filling from the left.
UIProgressBar* Bar(GameObject& parent, Vector2 position, Vector2 size) {
  GameObject* bar = At(parent, "Bar", position, size);
  Fill(*bar, {0.1f, 0.1f, 0.12f, 1});
  auto* progress = bar->AddComponent<UIProgressBar>();
  GameObject* fill = TemplateParts::Child(*bar, "Fill", {0, size.y});
  RectOf(*fill).SetAnchors({0, 0}, {0, 1});
  RectOf(*fill).SetPivot({0, 0.5f});
  Fill(*fill, {0.95f, 0.75f, 0.25f, 1});
  progress->_fill = &RectOf(*fill);
  return progress;
}

GameObject* Badge(GameObject& parent, Vector2 position) {
  GameObject* dot = At(parent, "Badge", position, {24, 24});
  Fill(*dot, {0.9f, 0.2f, 0.2f, 1})->raycastTarget = false;
  dot->SetActive(false);
  return dot;
}

void BuildRow(GameObject& go) {
  RectOf(go).SetSizeDelta({620, 140});
  auto* row = go.AddComponent<QuestItem>();
  Fill(go, {0.2f, 0.22f, 0.3f, 1});
  row->BackgroundClaimed = At(go, "BackgroundClaimed", {0, 0}, {620, 140});
  Fill(*row->BackgroundClaimed, {0.2f, 0.35f, 0.25f, 1});
  row->Description = TextChild(go, "Description");
  row->Progression = TextChild(go, "Progression");
  row->FillAmount = Bar(go, {-60, -40}, {360, 20});
  row->RewardImage = At(go, "RewardImage", {230, 20}, {60, 60})->AddComponent<engine::Image>();
  row->RewardAmount = TextChild(go, "RewardAmount");
  row->ClaimedBlocker = At(go, "ClaimedBlocker", {0, 0}, {620, 140});
  Fill(*row->ClaimedBlocker, {0, 0, 0, 0.25f})->raycastTarget = false;
  row->ClaimedCheckmark = At(go, "ClaimedCheckmark", {250, -30}, {50, 50});
  Fill(*row->ClaimedCheckmark, {0.3f, 0.8f, 0.3f, 1});
  row->Clickable = ButtonChild(go, "ClaimButton");
  row->ClaimButton = &row->Clickable->GetGameObject();
  RectOf(*row->ClaimButton).SetAnchoredPosition({230, -35});
  row->Animator = go.AddComponent<engine::Animator>();
  row->ClaimAudioSource = go.AddComponent<engine::AudioSource>();
  // The complete-now video stands over the progress while it is offered.
  auto* video = go.AddComponent<RvPlacementQuestItem>();
  video->_completeNowButton = ButtonChild(go, "CompleteNow");
  RectOf(video->_completeNowButton->GetGameObject()).SetAnchoredPosition({120, -35});
  GameObject* counter = At(go, "RvCounter", {120, 10}, {80, 40});
  video->_rvCounterText = TextChild(*counter, "Count");
  video->_objectsToHide = {&row->Progression->GetGameObject()};
#ifdef BRASSMOOR_DEBUG_TOOLS
  Cheats::CheatTemplates::AddQuestRowCheats(go, *row);
#endif
}

QuestScreen* Screen(GameObject& popup, const char* name, QuestGroupType type, const char* titleKey) {
  GameObject* go = At(popup, name, {0, -40}, {660, 760});
  auto* screen = go->AddComponent<QuestScreen>();
  screen->QuestType = type;
  go->AddComponent<RvPlacementQuestScreen>()->_placementId =
      type == QuestGroupType::Daily ? "quest_completion_daily" : "quest_completion_weekly";
  screen->QuestItemPrefab = Row();
  GameObject* title = At(*go, "Title", {0, 340}, {400, 60});
  title->AddComponent<engine::Text>()->fontSize = 40;
  title->AddComponent<Orvane::Distribution::Translator>()->key = titleKey;
  screen->QuestTimerText = TextChild(*go, "Timer");
  screen->LocalizationString = "quest_refresh_in";
  screen->QuestGroupProgressFill = Bar(*go, {0, 260}, {500, 28});
  screen->QuestGroupProgress = TextChild(*go, "GroupProgress");
  GameObject* rows = At(*go, "Rows", {0, -40}, {620, 480});
  screen->QuestItemsParent = &rows->GetTransform();
  screen->_changeTabButton = ButtonChild(*go, "ChangeTab");
  RectOf(screen->_changeTabButton->GetGameObject()).SetAnchoredPosition({type == QuestGroupType::Daily ? 160.f : -160.f, 420});
#ifdef BRASSMOOR_DEBUG_TOOLS
  Cheats::CheatTemplates::AddQuestScreenCheats(*go);
#endif
  return screen;
}

void BuildPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({700, 1000});
  Fill(go, {0.12f, 0.12f, 0.16f, 1});
  auto* popup = go.AddComponent<QuestPopup>();
  popup->dailyQuestScreen = Screen(go, "DailyQuests", QuestGroupType::Daily, "quest_daily_title");
  popup->weeklyQuestScreen = Screen(go, "WeeklyQuests", QuestGroupType::Weekly, "quest_weekly_title");
  // The badges sit on the tab buttons, which belong to the other screen.
  popup->_dailyNotification = Badge(go, {-80, 440});
  popup->_weeklyNotification = Badge(go, {240, 440});
  popup->_okButton = ButtonChild(go, "Ok");
  RectOf(popup->_okButton->GetGameObject()).SetAnchoredPosition({0, -460});
}

void BuildToast(GameObject& go) {
  RectOf(go).SetSizeDelta({600, 110});
  Fill(go, {0.16f, 0.2f, 0.28f, 0.95f})->raycastTarget = false;
  auto* toast = go.AddComponent<QuestNotificationViewController>();
  toast->achievementText = TextChild(go, "Achievement");
  toast->achievementProgressText = TextChild(go, "Progress");
  toast->rewardAmountText = TextChild(go, "Reward");
  toast->currencyImage = At(go, "Currency", {250, 0}, {50, 50})->AddComponent<engine::Image>();
  toast->progressFill = Bar(go, {-40, -30}, {400, 18});
  toast->anim = go.AddComponent<engine::Animator>();
}

}  // namespace

void RegisterAll() { engine::Templates::Register(kToastPath, TemplateParts::UiPrefab("QuestNotification", BuildToast)); }

PopupTemplate Popup() { return PopupTemplate::Of<QuestPopup>(TemplateParts::UiPrefab("QuestPopup", BuildPopup)); }

engine::Prefab Row() { return TemplateParts::UiPrefab("QuestItem", BuildRow); }

void AddOpener(GameObject& parent, Vector2 position) {
  GameObject* go = At(parent, "QuestsButton", position, {140, 140});
  engine::Image* icon = Fill(*go, {0.3f, 0.55f, 0.75f, 1});
  auto* access = go->AddComponent<AccessControlButton>();
  access->_button = go->AddComponent<engine::Button>();
  go->AddComponent<QuestOpener>()->_accessButton = access;
  go->AddComponent<TutorialTarget>("UIMenu_QuestsButton", TutorialTarget::RegisterBehaviour::OnEnable);
  auto* locker = go->AddComponent<LevelFeatureLocker>();
  locker->_accessButton = access;
  locker->LockId = QuestManager::MISSIONS_LOCK_ID;
  locker->_unlockLevel = 3;
  locker->_hasFeatureUnlockPopup = true;
  locker->_featureUnlockTextLocKey = "feature_unlocked_quests";
  locker->_targetImage = icon;
  go->AddComponent<QuestsTabController>()->_notif = Badge(*go, {56, 56});
}

}  // namespace QuestTemplates
