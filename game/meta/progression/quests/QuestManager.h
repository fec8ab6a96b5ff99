#pragma once
// The quest system's scene singleton. Once the menu's missions entry is
// unlocked it activates the system, keeps the active daily and weekly lists
// (as saved: a player's quests change only at a period roll-over or the first
// unlock), turns the game's notifications into quest progress, checks the
// periods once a second on the trusted clock, carries out claims and answers
// the menu's, the tutorial's and analytics' queries. All quest state lives
// in the device preferences.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/core/events/NotificationEventData.h"
#include "game/data/SavedValues.h"
#include "game/ui/screens/ITabBadgeSource.h"
#include "game/meta/progression/quests/QuestCatalogue.h"
#include "game/meta/progression/quests/QuestGroup.h"

class NotificationEvent;
class QuestGoalTypeTag;
class QuestNotificationViewController;

class QuestManager final : public engine::Behaviour, public ITabBadgeSource {
 public:
  static constexpr const char* QUESTS_LIST_SEPARATOR = "(##:qst:##)";
  static constexpr const char* QUESTS_LAST_TIME_OPENED_KEY = "Quests_lastTime_launched";
  static constexpr const char* QUESTS_SYSTEM_UNLOCKED_KEY = "QUESTS_SYSTEM_UNLOCKED";
  static constexpr const char* MISSIONS_LOCK_ID = "MissionsUnlockDisplay";

  static QuestManager* Instance();

  // Authored values (see QuestCatalogue.h).
  bool notificationsEnabled = true;
  // The toast template's resource path and the toasts' parent.
  std::string notificationPrefab;
  engine::Ref<engine::Transform> notificationsContainer;
  float notificationsVerticalPadding = 0;
  float notifyEveryCompletionPercentage = 0;
  float notificationsCooldownSecs = 0.3f;
  float notificationAppearDelay = 0.3f;
  int32_t questAmountToShow = 3;
  bool uniqueGoalType = false;

  std::unique_ptr<QuestGroupSO> ActiveDailyQuests;
  std::unique_ptr<QuestGroupSO> ActiveWeelyQuests;
  std::vector<QuestGroup> QuestPoolGroups;
  std::vector<engine::Ref<QuestNotificationViewController>> notificationViewList;
  int32_t notificationViewAmount = 0;
  // Real seconds since start of the last toast (the cooldown is measured on
  // the frame loop's real time, which no clock change moves).
  double lastNotificationTimestamp = 0;

  // Wiring, before the first activation: the trusted clock (Realtime by
  // default) and the content (the shipped assets by default, at Awake).
  QuestGroup::Clock utcNow;
  void Configure(const QuestManagerSettings& settings, std::vector<QuestGroup> pools);
  // The shipped settings and pools.
  void LoadContent();

  // Activation.
  void TryToActivateQuestsSystem();
  bool IsUIMissionButtonUnlocked() const;
  bool AreQuestsLocked();
  void UnlockQuests();
  void Initialize();
  void EnableQuests();
  void DisableQuests() { _questsEnabled = false; }
  void EnableNotifications() { notificationsEnabled = true; }
  void DisableNotifications() { notificationsEnabled = false; }
  bool QuestsEnabled() const { return _questsEnabled; }
  bool Initialized() const { return initialized; }

  // Progress.
  void AddQuestGoalProgress(const QuestGoalTypeTag& goalType, int32_t amount, int32_t subType);
  void AddQuestGoalProgress(const QuestGoalTypeTag& goalType, int32_t amount, std::string_view id);

  // Active lists.
  std::unique_ptr<QuestGroupSO> RefreshActiveQuests(QuestGroupType type, std::set<int32_t>& taken);
  void SaveActiveQuestsList(const QuestGroupSO& list);
  bool TryResumeActiveQuestsList(QuestGroupType type, std::vector<QuestSO*>& quests);
  // The saved lists become the active ones; a type with none saved (or whose
  // saved quests are all gone) is picked and saved.
  void ResumeActiveQuestGroup();
  void RefreshAllQuests();
  void RefreshQuestsGroup(QuestGroupType type, bool resetPoolQuests);
  static std::string QuestsToString(const std::vector<QuestSO*>& quests);
  static std::vector<std::string> StringToQuestsID(std::string_view text);
  void ResetQuestsSystem();
  void ResetAllPoolsQuests();
  void ResetAllPoolsGroupIndex();
  void ResetPoolQuests(QuestGroupType type);

  // Periods and claims.
  engine::Task<> CheckTimers(engine::CancellationToken token);
  // One pass of the period check over every pool.
  void CheckTimersOnce();
  std::optional<std::string> GetRemainingTime(QuestGroupType type) const;
  // True when a pool claimed and paid it.
  bool ClaimQuestRewards(engine::Vector3 origin, const QuestSO& quest);

  // Queries; none of them writes.
  bool HasPendingQuestsToClaim();
  bool HasPendingQuestsToClaim(QuestGroupType type);
  std::vector<QuestSO*> GetPendingQuestsToClaim() const;
  QuestGroupSO* ResumeAndGetActiveQuestGroup(QuestGroupType type);
  QuestGroupSO* GetActiveQuestGroupNoRefresh(QuestGroupType type) const;
  QuestGroup* GetPoolGroup(QuestGroupType type);
  QuestGroupSO* GetPoolQuestGroup(QuestGroupType type);
  QuestSO* GetQuestById(std::string_view id) const;
  bool TryGetQuestGroupTypeById(std::string_view id, QuestGroupType& type) const;
  bool TryGetPoolQuestSoByID(std::string_view id, QuestSO*& quest) const;
  static int32_t GetQuestProgression(const QuestSO& quest) { return quest.GetProgression(); }
  int32_t GetQuestGroupMaxProgress(QuestGroupType type);
  int32_t GetQuestGroupProgress(QuestGroupType type);
  void AddProgress(QuestGroupType type, int32_t amount);

  bool HasSomethingWaiting() const override;
  engine::Event<>& WaitingChanged() override { return _waitingChanged; }

#ifdef BRASSMOOR_DEBUG_TOOLS
  // Testers' time shifts of every pool.
  void AdvanceOneDay();
  void AdvanceOneHour();
  void SetToOneMinute(int32_t secs);
  static void SetLessThanOneMinuteMenu();
  void TestAchievementNotification();
#endif

  // Toasts (QuestToasts.cpp).
  engine::Task<> LaunchNotificationsAsync(std::vector<QuestSO*> quests, int32_t amount, engine::CancellationToken token);
  void NotifyQuestAchievement(const QuestSO& quest);
  void ReorderExistingNotificationViews();
  // Raised for every toast shown.
  engine::Event<const QuestSO&> ToastShown;

  static void ResetFirstLaunch() { _firstLaunch = false; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Handler = std::function<void(NotificationEventData&)>;
  using NotificationMap = std::unordered_map<const NotificationEvent*, Handler>;

  // Reports (QuestManagerReports.cpp).
  void RegisterNotifications();
  std::shared_ptr<NotificationMap> DefineNotificationMap();
  void CallbackSummonEvent(const NotificationEventData& data);
  void CallbackGear(const NotificationEventData& data);
  static int32_t FromTroopTypeToQuestGoalEntityType(int32_t category);

  std::unique_ptr<QuestGroupSO>& Active(QuestGroupType type);
  // The saved lists of the types without an active list, without picking.
  void ResumeSavedLists();
  void StartToasts(const std::vector<QuestSO*>& touched, int32_t amount);
  void RemoveMarkedToasts();
  void StartPeriodChecks();

  static bool _firstLaunch;

  QuestCatalogue _catalogue;
  std::optional<SavedDateTime> currentStartDate;
  std::optional<SavedBool> _systemUnlocked;
  bool initialized = false;
  bool _questsEnabled = false;
  bool _contentLoaded = false;
  std::shared_ptr<NotificationMap> notificationsMap;
  std::optional<engine::CancellationTokenSource> cancellationTokenSource;
  engine::Task<> _periodChecks;
  std::optional<engine::CancellationTokenSource> questNotificationToken;
  std::vector<engine::Task<>> _toastSequences;
  engine::Event<> _waitingChanged;
  engine::Subscription _updated;
};
