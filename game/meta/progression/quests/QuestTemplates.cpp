/*
 * Builds the quest interface in code: the popup with its daily and weekly screens, the quest row,
 * the toast and the menu's quests button. Each builder adds components to a bare object, creates
 * the children and stores them in the fields those components expect from their template. The
 * popup builder makes both screens, and each screen receives the row prefab from which its quest
 * rows are made. The toast is registered under a path, while the popup and the row are handed out
 * by functions.
 */
#include "game/meta/progression/quests/QuestTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/debug/DebugHooks.h"
#include "game/core/localization/Translator.h"
#include "game/meta/menu/locks/FeatureLocker.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestNotificationViewController.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/meta/progression/quests/RvPlacementQuest.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace QuestTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::Child;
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
  // With the pivot on the left edge, a change of width moves only the right end. The fill starts
  // at width 0, so a new bar is empty.
  RectOf(*fill).SetPivot({0, 0.5f});
  Fill(*fill, {0.95f, 0.75f, 0.25f, 1});
  progress->_fill = &RectOf(*fill);
  return progress;
}

GameObject* Badge(GameObject& parent, Vector2 position) {
  GameObject* dot = At(parent, "Badge", position, {36, 36});
  // The dot takes no pointer input, so a tap on it still reaches the button it overlaps. It starts
  // hidden and waits for its controller to show it.
  Fill(*dot, {0.9f, 0.2f, 0.2f, 1})->raycastTarget = false;
  dot->SetActive(false);
  return dot;
}

// Also sets the width of the rows container in Screen, which leaves the rows at their own size.
constexpr Vector2 kRowSize{880, 200};

// A left-aligned line of a quest row.
engine::Text* RowText(GameObject& row, const char* name, float y, float height, float fontSize) {
  // The column runs from x -420 to 100, inside a row that reaches from -440 to 440, and leaves the
  // right side to the reward and the buttons. The row's progress bar uses the same x and width and
  // has to move along with it.
  engine::Text* text = TemplateParts::TextIn(row, name, {-160, y}, {520, height}, fontSize);
  text->alignment = engine::Text::Alignment::Left;
  return text;
}

void BuildRow(GameObject& go) {
  RectOf(go).SetSizeDelta(kRowSize);
  auto* row = go.AddComponent<QuestItem>();
  Fill(go, {0.2f, 0.22f, 0.3f, 1});
  row->BackgroundClaimed = Child(go, "BackgroundClaimed");
  TemplateParts::Stretch(*row->BackgroundClaimed);
  Fill(*row->BackgroundClaimed, {0.2f, 0.35f, 0.25f, 1});
  row->Description = RowText(go, "Description", 55, 80, 30);
  row->Description->wordWrap = true;
  row->Progression = RowText(go, "Progression", -22, 40, 28);
  row->FillAmount = Bar(go, {-160, -65}, {520, 24});
  row->RewardImage = At(go, "RewardImage", {290, 45}, {70, 70})->AddComponent<engine::Image>();
  row->RewardAmount = TemplateParts::TextIn(go, "RewardAmount", {380, 45}, {100, 60}, TemplateParts::kSmallFont);
  row->ClaimedBlocker = Child(go, "ClaimedBlocker");
  TemplateParts::Stretch(*row->ClaimedBlocker);
  // Despite its name this tint lets pointer input through, as raycastTarget is off; it only
  // darkens the row.
  Fill(*row->ClaimedBlocker, {0, 0, 0, 0.25f})->raycastTarget = false;
  row->ClaimedCheckmark = At(go, "ClaimedCheckmark", {380, -45}, {60, 60});
  Fill(*row->ClaimedCheckmark, {0.3f, 0.8f, 0.3f, 1});
  row->Clickable = TemplateParts::LabelledButton(go, "ClaimButton", {330, -45}, {200, 80}, "Q_Claim_btn", nullptr, 36);
  // Both fields refer to one button: Clickable is its component, for listening to clicks, and
  // ClaimButton the object that holds it, for showing or hiding the whole button.
  row->ClaimButton = &row->Clickable->GetGameObject();
  row->Animator = go.AddComponent<engine::Animator>();
  row->ClaimAudioSource = go.AddComponent<engine::AudioSource>();
  // The complete-now video stands over the progress while it is offered,
  // with the videos it takes on it.
  auto* video = go.AddComponent<RvPlacementQuestItem>();
  engine::Text* counter = nullptr;
  video->_completeNowButton =
      TemplateParts::LabelledButton(go, "CompleteNow", {130, -45}, {200, 80}, "", &counter, 30);
  video->_rvCounterText = counter;
  // The button spans x 30 to 230 and the progression text runs up to 100 at the same height, so
  // the two would overlap if the text stayed visible. The claim button begins at 230, just where
  // this one ends.
  video->_objectsToHide = {&row->Progression->GetGameObject()};
  // Runs last so that the hook finds the row complete; without an installed hook nothing is added.
  if (auto decorate = DebugHooks::Installed().DecorateQuestRow) decorate(go);
}

QuestScreen* Screen(GameObject& popup, const char* name, QuestGroupType type, const char* titleKey,
                    const char* otherTitleKey) {
  // Both screens get the same rectangle in the popup, so they lie on top of each other and are
  // meant to be shown one at a time.
  GameObject* go = At(popup, name, {0, -60}, {920, 1340});
  auto* screen = go->AddComponent<QuestScreen>();
  screen->QuestType = type;
  go->AddComponent<RvPlacementQuestScreen>()->_placementId =
      type == QuestGroupType::Daily ? "quest_completion_daily" : "quest_completion_weekly";
  screen->QuestItemPrefab = Row();
  // The screen's own title and the tab to the other one side by side.
  const float side = type == QuestGroupType::Daily ? 1.f : -1.f;
  // The daily screen has its title at x -260 and the tab button at 260, the weekly screen the
  // reverse. The daily name therefore stands on the left and the weekly name on the right in both,
  // and switching tabs does not move them.
  engine::Text* title = TemplateParts::TextIn(*go, "Title", {-260 * side, 610}, {320, 90}, 48);
  title->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = titleKey;
  screen->_changeTabButton =
      TemplateParts::LabelledButton(*go, "ChangeTab", {260 * side, 610}, {320, 90}, otherTitleKey);
  screen->QuestTimerText = TemplateParts::TextIn(*go, "Timer", {0, 520}, {880, 55}, TemplateParts::kSmallFont);
  screen->LocalizationString = "quest_refresh_in";
  screen->QuestGroupProgressFill = Bar(*go, {0, 450}, {760, 44});
  // Placed on the bar's own object, so the text follows the bar when it is moved or resized.
  screen->QuestGroupProgress =
      TemplateParts::FillingText(screen->QuestGroupProgressFill->GetGameObject(), "GroupProgress", 26);
  // Five rows of 200 with four gaps of 16 take 1064 of the 1080 available; a sixth would run past
  // the lower edge.
  GameObject* rows = At(*go, "Rows", {0, -120}, {kRowSize.x, 1080});
  auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 16;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The layout only positions the rows. Their size comes from BuildRow, and turning control or
  // expansion on would let the layout override it.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  screen->QuestItemsParent = &rows->GetTransform();
  if (auto decorate = DebugHooks::Installed().DecorateQuestScreen) decorate(*go);
  return screen;
}

void BuildPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 1560});
  Fill(go, TemplateParts::kPanelColor);
  auto* popup = go.AddComponent<QuestPopup>();
  popup->dailyQuestScreen = Screen(go, "DailyQuests", QuestGroupType::Daily, "quest_daily_title", "quest_weekly_title");
  popup->weeklyQuestScreen =
      Screen(go, "WeeklyQuests", QuestGroupType::Weekly, "quest_weekly_title", "quest_daily_title");
  // The badges sit on the tab buttons, which belong to the other screen.
  popup->_dailyNotification = Badge(go, {-110, 595});
  // The daily screen's tab button has its centre at (260, 550) in the popup, 610 less the screen's
  // offset of 60, so its top right corner is at (420, 595) and the badge sits on it. The daily
  // badge does the same on the weekly screen's button, whose corner is at (-100, 595). Both are
  // children of the popup, so hiding a screen does not hide them; moving the screens or tab
  // buttons means moving these too.
  popup->_weeklyNotification = Badge(go, {410, 595});
  popup->_okButton = TemplateParts::LabelledButton(go, "Ok", {0, -720}, {300, 100}, "l_ok");
}

void BuildToast(GameObject& go) {
  RectOf(go).SetSizeDelta({900, 165});
  // The toast's panel takes no pointer input, so whatever lies under it can still be tapped.
  Fill(go, {0.16f, 0.2f, 0.28f, 0.95f})->raycastTarget = false;
  auto* toast = go.AddComponent<QuestNotificationViewController>();
  toast->achievementText = TemplateParts::TextIn(go, "Achievement", {-110, 40}, {640, 55}, 36);
  toast->achievementProgressText = TemplateParts::TextIn(go, "Progress", {270, -40}, {120, 45}, 30);
  toast->rewardAmountText = TemplateParts::TextIn(go, "Reward", {300, 40}, {120, 55}, 34);
  toast->currencyImage = At(go, "Currency", {400, 40}, {60, 60})->AddComponent<engine::Image>();
  toast->progressFill = Bar(go, {-120, -40}, {600, 27});
  toast->anim = go.AddComponent<engine::Animator>();
}

}  // namespace

// Has to run before the toast is asked for by its path.
void RegisterAll() { engine::Templates::Register(kToastPath, TemplateParts::UiPrefab("QuestNotification", BuildToast)); }

PopupTemplate Popup() { return PopupTemplate::Of<QuestPopup>(TemplateParts::UiPrefab("QuestPopup", BuildPopup)); }

engine::Prefab Row() { return TemplateParts::UiPrefab("QuestItem", BuildRow); }

void AddOpener(GameObject& parent, Vector2 position) {
  GameObject* go = At(parent, "QuestsButton", position, {210, 210});
  engine::Image* icon = Fill(*go, {0.3f, 0.55f, 0.75f, 1});
  // A band through the middle, clear of the badge in the corner.
  RectTransform& band = RectOf(TemplateParts::TranslatedLabel(*go, "l_quests", 40)->GetGameObject());
  band.SetAnchors({0, 0.5f}, {1, 0.5f});
  // Keeps the label's horizontal inset and fixes the height at 100, so the band ends 50 above the
  // middle, while the badge begins at 66.
  band.SetSizeDelta({band.SizeDelta().x, 100});
  auto* access = go->AddComponent<AccessControlButton>();
  access->_button = go->AddComponent<engine::Button>();
  // The opener and the locker below share this one access button, so the lock set by the one
  // decides whether a click on the other opens the popup.
  go->AddComponent<QuestOpener>()->_accessButton = access;
  go->AddComponent<TutorialTarget>("UIMenu_QuestsButton", TutorialTarget::RegisterBehaviour::OnEnable);
  auto* locker = go->AddComponent<LevelFeatureLocker>();
  locker->_accessButton = access;
  locker->LockId = QuestManager::MISSIONS_LOCK_ID;
  locker->_unlockLevel = 3;
  locker->_hasFeatureUnlockPopup = true;
  locker->_featureUnlockTextLocKey = "feature_unlocked_quests";
  locker->_targetImage = icon;
  // At 84 with a half size of 18 the badge reaches 102, just inside the button's edge at 105.
  go->AddComponent<QuestsTabController>()->_notif = Badge(*go, {84, 84});
}

}  // namespace QuestTemplates
