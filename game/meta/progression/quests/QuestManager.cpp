/*
 * Takes quests from loaded content to a claimed reward. Update waits for the missions button, then
 * activation loads the pools, sets up their rewards, restores or picks the active daily and weekly
 * lists and starts a check every second. Progress reports go to the active lists and out through
 * QuestEvents; claims go to the pools, which share the same QuestSO objects. Content must be
 * loaded and Initialize run before lists are resumed or picked, or saved IDs resolve to nothing
 * and disabled quests can be chosen.
 */
#include "game/meta/progression/quests/QuestManager.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/text/TextHash.h"
#include "engine/time/Time.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/core/time/Realtime.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/core/utilities/UsefulExtensions.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/quests/IEarnedVideoGrants.h"
#include "game/meta/progression/quests/IQuestAnalytics.h"
#include "game/meta/progression/quests/QuestEvents.h"
#include "game/meta/progression/quests/QuestGoalType.h"

// True once the launch goals of this run have been reported. It is static, so a new manager object
// does not report them again; the reset hook in Awake clears it.
bool QuestManager::_firstLaunch = false;

namespace {
// The loops over the active lists cover just these types, and Active sends whatever is not Daily
// to the weekly list, so a new type needs changes in both places.
constexpr std::array<QuestGroupType, 2> kTypes{QuestGroupType::Daily, QuestGroupType::Weekly};

std::string TypeText(QuestGroupType type) { return std::string(engine::json::EnumToString(type)); }
std::string ActiveListKey(QuestGroupType type) { return "CURRENT_ACTIVE_LIST_" + TypeText(type); }
}  // namespace

QuestManager* QuestManager::Instance() { return SceneSingleton<QuestManager>::Instance(); }

void QuestManager::Awake() {
  // A second manager stops here, before it takes over the badge or subscribes to anything.
  if (!SceneSingleton<QuestManager>::Claim(this)) return;
  // The static initialiser runs once per process, so later managers do not add the hook again.
  static const bool hooked = (engine::AddResetHook([] { _firstLaunch = false; }), true);
  (void)hooked;
  ITabBadgeSource::Claim(TabBadge::Quests, *this);
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  // A clock set before Awake is kept.
  if (!utcNow) utcNow = [] { return Realtime::UtcNow(); };
  lastNotificationTimestamp = engine::Time::realtimeSinceStartup();
  // Every change of a quest may change what waits to be claimed.
  _updated = QuestEvents::OnQuestUpdate().Subscribe([this](const std::vector<QuestSO*>&, double) {
    _waitingChanged.Invoke();
  });
}

void QuestManager::OnDestroy() {
  // The period loop uses this object again after each wait, so it has to be told to stop before
  // the object goes.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  if (questNotificationToken) questNotificationToken->Cancel();
  // The global callback holds the map weakly: without it every later event is ignored.
  notificationsMap.reset();
  ITabBadgeSource::Release(TabBadge::Quests, *this);
  SceneSingleton<QuestManager>::Release(this);
}

void QuestManager::Update() {
  if (CairnManager::ReloadingGame) return;
  // Tried each frame until activation succeeds and sets _questsEnabled.
  if (!_questsEnabled && IsUIMissionButtonUnlocked()) TryToActivateQuestsSystem();
  RemoveMarkedToasts();
}

void QuestManager::Configure(const QuestManagerSettings& settings, std::vector<QuestGroup> pools) {
  notificationsEnabled = settings.notificationsEnabled;
  notificationPrefab = settings.notificationPrefab;
  notificationsVerticalPadding = settings.notificationsVerticalPadding;
  notifyEveryCompletionPercentage = settings.notifyEveryCompletionPercentage;
  notificationsCooldownSecs = settings.notificationsCooldownSecs;
  notificationAppearDelay = settings.notificationAppearDelay;
  questAmountToShow = settings.questAmountToShow;
  uniqueGoalType = settings.uniqueGoalType;
  QuestPoolGroups = std::move(pools);
  // Content handed in through Configure counts as loaded, so LoadContent does not replace it
  // later.
  _contentLoaded = true;
}

void QuestManager::LoadContent() {
  const QuestManagerSettings settings = QuestCatalogue::LoadSettings();
  std::vector<QuestGroup> pools;
  for (const QuestPoolAsset& pool : settings.QuestPoolGroups) {
    std::vector<QuestGroupSO*> lists;
    for (const std::string& path : pool.QuestGroups)
      if (QuestGroupSO* list = _catalogue.LoadList(path)) lists.push_back(list);
    // The pool's constructor already asks for the time, so utcNow must be set by now. The lambda
    // calls utcNow on each use, so a clock replaced later takes effect. The lists stay owned by
    // _catalogue, and a pool is kept even when none of its lists could be read.
    pools.emplace_back(pool.GroupType, std::move(lists), [this] { return utcNow(); });
  }
  Configure(settings, std::move(pools));
}

bool QuestManager::IsUIMissionButtonUnlocked() const {
  static const std::string lockId = MISSIONS_LOCK_ID;  // asked every frame: made once
  const UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>();
  return unlocks && unlocks->IsUnlocked(lockId);
}

bool QuestManager::AreQuestsLocked() {
  if (!_systemUnlocked) _systemUnlocked.emplace(QUESTS_SYSTEM_UNLOCKED_KEY, false, true);
  return !_systemUnlocked->Value();
}

void QuestManager::UnlockQuests() {
  // Called for its side effect: it creates _systemUnlocked, which the next line dereferences.
  AreQuestsLocked();
  _systemUnlocked->SetValue(true);
  RefreshAllQuests();
}

void QuestManager::TryToActivateQuestsSystem() {
  if (!_contentLoaded) LoadContent();
  // With nothing saved the date defaults to now, so a first launch measures about 0 hours and does
  // not count as a new day.
  if (!currentStartDate) currentStartDate.emplace(QUESTS_LAST_TIME_OPENED_KEY, utcNow(), true);
  if (!IsUIMissionButtonUnlocked()) {
    _questsEnabled = false;
    // The button can be locked while the quests are still saved as unlocked; they are reset once,
    // and later calls find them locked and do nothing.
    if (!AreQuestsLocked()) ResetQuestsSystem();
    return;
  }
  // Initialised first, so that the first unlock's picks already leave out
  // the remotely disabled quests.
  if (!initialized) Initialize();
  if (AreQuestsLocked()) {
    UnlockQuests();
    if (IQuestAnalytics* analytics = IQuestAnalytics::Find()) analytics->QuestFeatureUnlocked();
  }
  // Set before the launch goals below, because AddQuestGoalProgress drops reports while this is
  // false.
  _questsEnabled = true;
  // After a first unlock both picks are already in place, so this fills only a type that still has
  // no list.
  ResumeActiveQuestGroup();
  StartPeriodChecks();
  // A video that finished a quest before the game was last killed is claimed now.
  if (IEarnedVideoGrants* videos = ContextLookup::Find<IEarnedVideoGrants>()) videos->GrantEarnedVideos();
  if (_firstLaunch) return;
  _firstLaunch = true;
  AddQuestGoalProgress(QuestGoalType::RepeatAction, 1, QuestGoalActionType::LaunchTheGame);
  const engine::DateTime now = utcNow();
  // A saved day ahead of the trusted clock (a device date from an older
  // build) counts from now, so it neither blocks nor fakes a new day.
  if (currentStartDate->Value() > now) currentStartDate->SetValue(now);
  // More than 20 hours is enough, so opening at 20:00 and again at 17:00 the next day (21 hours)
  // counts. The date moves only when a day counts: after 12 hours nothing happens, and a launch 12
  // hours later measures 24.
  if ((now - currentStartDate->Value()).TotalHours() > 20) {
    currentStartDate->SetValue(now);
    AddQuestGoalProgress(QuestGoalType::RepeatAction, 1, QuestGoalActionType::PlayDayInARow);
  }
}

void QuestManager::Initialize() {
  if (!_contentLoaded) LoadContent();
  initialized = true;
  const std::vector<std::string>& disabled = RemoteConfigOrDefaults<ABQuestConfig>().DisabledQuestIds;
  for (QuestGroup& pool : QuestPoolGroups) {
    pool.Setup();
    // Disabled quests leave the pool lists here, so GetQuestById no longer finds them and a saved
    // active list resumes without them.
    pool.SetupRewards(disabled);
  }
  RegisterNotifications();
}

// Lets progress reports through but fills no active list and starts no period checks;
// TryToActivateQuestsSystem does those.
void QuestManager::EnableQuests() {
  if (!initialized) Initialize();
  _questsEnabled = true;
}

void QuestManager::StartPeriodChecks() {
  // Activation can run more than once, so the earlier loop is cancelled before a new one starts.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.emplace();
  _periodChecks = CheckTimers(cancellationTokenSource->Token());
}

void QuestManager::AddQuestGoalProgress(const QuestGoalTypeTag& goalType, int32_t amount, int32_t subType) {
  if (!_questsEnabled) return;
  std::vector<QuestSO*> touched;
  if (ActiveDailyQuests) touched = ActiveDailyQuests->AddQuestProgress(goalType, amount, subType);
  if (ActiveWeelyQuests) {
    std::vector<QuestSO*> weekly = ActiveWeelyQuests->AddQuestProgress(goalType, amount, subType);
    touched.insert(touched.end(), weekly.begin(), weekly.end());
  }
  if (touched.empty()) return;
  // Listeners hear of the change before they hear of a completion, and a report that touches no
  // quest raises neither event.
  QuestEvents::OnQuestUpdate().Invoke(touched, static_cast<double>(amount));
  std::vector<QuestSO*> completed;
  for (QuestSO* quest : touched)
    if (quest->IsCompleted() && !quest->HasBeenClaimed()) completed.push_back(quest);
  if (!completed.empty()) QuestEvents::OnQuestCompleted().Invoke(completed);
  if (notificationsEnabled) StartToasts(touched, amount);
}

void QuestManager::AddQuestGoalProgress(const QuestGoalTypeTag& goalType, int32_t amount, std::string_view id) {
  // A text ID travels as its hash in the same parameter as the numeric sub-types.
  AddQuestGoalProgress(goalType, amount, engine::TextHash(id));
}

// Returns the owning pointer by reference so that callers can replace the list. The old list is
// then destroyed, but its quests are not, as they belong to the catalogue.
std::unique_ptr<QuestGroupSO>& QuestManager::Active(QuestGroupType type) {
  return type == QuestGroupType::Daily ? ActiveDailyQuests : ActiveWeelyQuests;
}

// Picks up to questAmountToShow quests at random from the pool's current list. Null means there is
// no current list; a list that exists but offers no eligible quest gives an empty result instead.
std::unique_ptr<QuestGroupSO> QuestManager::RefreshActiveQuests(QuestGroupType type, std::set<int32_t>& taken) {
  const QuestGroupSO* pool = GetPoolQuestGroup(type);
  if (!pool) return nullptr;
  auto list = std::make_unique<QuestGroupSO>();
  list->QuestGroupType = type;
  // A copy is shuffled, so the pool's own list keeps its authored order.
  std::vector<QuestSO*> candidates = pool->Quests;
  UsefulExtensions::Shuffle(candidates);
  for (QuestSO* candidate : candidates) {
    if (static_cast<int32_t>(list->Quests.size()) >= questAmountToShow) break;
    // Checked before the tag is taken, so a quest that cannot be picked does not block another
    // with the same goal.
    if (!candidate->CheckConditions()) continue;
    if (candidate->GoalTag != 0 && taken.contains(candidate->GoalTag)) continue;
    // The insert both tests and reserves the tag: of two quests with one unique tag, the first
    // shuffled wins. With uniqueGoalType off nothing is inserted, and since callers pass an empty
    // set, the test above lets every quest through too.
    if (uniqueGoalType && !taken.insert(engine::TextHash(candidate->GetQuestUniqueTag())).second) continue;
    list->Quests.push_back(candidate);
  }
  return list;
}

std::string QuestManager::QuestsToString(const std::vector<QuestSO*>& quests) {
  std::string text;
  bool first = true;
  for (const QuestSO* quest : quests) {
    // Quests without a usable ID are skipped together with their separator, so the text gets no
    // empty entries. The flag, unlike an index, stays right when the first quest is the one
    // skipped.
    if (!quest || quest->ID.empty() || std::ranges::all_of(quest->ID, [](char c) { return c == ' '; })) continue;
    if (!first) text += QUESTS_LIST_SEPARATOR;
    text += quest->ID;
    first = false;
  }
  return text;
}

std::vector<std::string> QuestManager::StringToQuestsID(std::string_view text) {
  std::vector<std::string> ids;
  if (text.empty()) return ids;
  const std::string_view separator = QUESTS_LIST_SEPARATOR;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    ids.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The loop takes what stands before each separator and this takes the rest: three IDs have two
  // separators, so two come from the loop and the last from here.
  ids.emplace_back(text.substr(start));
  return ids;
}

void QuestManager::SaveActiveQuestsList(const QuestGroupSO& list) {
  SavedString saved(ActiveListKey(list.QuestGroupType), "", true);
  saved.SetValue(QuestsToString(list.Quests));
}

bool QuestManager::TryResumeActiveQuestsList(QuestGroupType type, std::vector<QuestSO*>& quests) {
  quests.clear();
  SavedString saved(ActiveListKey(type), "");
  const std::string& text = saved.Value();
  // Blank text means nothing was saved, and the caller may pick anew.
  if (std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) return false;
  for (const std::string& id : StringToQuestsID(text))
    if (QuestSO* quest = GetQuestById(id)) quests.push_back(quest);
  // Unknown IDs are dropped, so true can come with an empty vector; ResumeSavedLists tests for
  // both.
  return true;
}

void QuestManager::ResumeSavedLists() {
  for (QuestGroupType type : kTypes) {
    std::unique_ptr<QuestGroupSO>& active = Active(type);
    std::vector<QuestSO*> quests;
    // A list already in memory wins and its saved text is not even read.
    if (active || !TryResumeActiveQuestsList(type, quests) || quests.empty()) continue;
    active = std::make_unique<QuestGroupSO>();
    active->QuestGroupType = type;
    active->Quests = std::move(quests);
  }
}

void QuestManager::ResumeActiveQuestGroup() {
  ResumeSavedLists();
  // A type with nothing to resume gets its first pick; the player's saved
  // quests (complete and unclaimed ones included) are never re-picked here.
  for (QuestGroupType type : kTypes) {
    if (Active(type) || !GetPoolGroup(type)) continue;
    std::set<int32_t> taken;
    // Null when the pool has no lists. The pick is saved at once, so the next run resumes the same
    // quests.
    if (std::unique_ptr<QuestGroupSO> picked = RefreshActiveQuests(type, taken)) {
      SaveActiveQuestsList(*picked);
      Active(type) = std::move(picked);
    }
  }
}

// Starts both types over from their first list: indexes go to 0 and quest data is cleared before
// anything is picked. Unlike RefreshQuestsGroup, a type without a pick loses its old active list.
void QuestManager::RefreshAllQuests() {
  ResetAllPoolsGroupIndex();
  ResetAllPoolsQuests();
  for (QuestGroupType type : kTypes) {
    // A new set for each type, so a daily and a weekly quest may share a goal.
    std::set<int32_t> taken;
    Active(type) = RefreshActiveQuests(type, taken);
    if (Active(type)) SaveActiveQuestsList(*Active(type));
  }
  // A separate loop, so that listeners already find both new lists in place.
  for (QuestGroupType type : kTypes)
    if (Active(type)) QuestEvents::OnQuestUpdate().Invoke(Active(type)->Quests, 0.0);
}

void QuestManager::RefreshQuestsGroup(QuestGroupType type, bool resetPoolQuests) {
  if (resetPoolQuests) ResetPoolQuests(type);
  std::set<int32_t> taken;
  std::unique_ptr<QuestGroupSO> picked = RefreshActiveQuests(type, taken);
  // With nothing to pick from, the present list and its saved text stay.
  if (!picked) return;
  SaveActiveQuestsList(*picked);
  Active(type) = std::move(picked);
  QuestEvents::OnQuestUpdate().Invoke(Active(type)->Quests, 0.0);
}

void QuestManager::ResetQuestsSystem() {
  AreQuestsLocked();
  _systemUnlocked->SetValue(false);
  ResetAllPoolsQuests();
  ResetAllPoolsGroupIndex();
}

void QuestManager::ResetAllPoolsQuests() {
  // Besides the quest data this restarts each pool's period and zeroes its progress.
  for (QuestGroup& pool : QuestPoolGroups) pool.ResetAllGroups();
}

void QuestManager::ResetAllPoolsGroupIndex() {
  for (QuestGroup& pool : QuestPoolGroups) pool.ResetGroupProgressionIndex();
}

void QuestManager::ResetPoolQuests(QuestGroupType type) {
  for (QuestGroup& pool : QuestPoolGroups)
    if (pool.GroupType == type) pool.ResetAllGroups();
}

void QuestManager::CheckTimersOnce() {
  for (QuestGroup& pool : QuestPoolGroups) {
    if (!pool.CheckTimer()) continue;
    // False because CheckTimer has already reset the new list and started its period; only a new
    // pick is needed.
    RefreshQuestsGroup(pool.GroupType, false);
    if (IQuestAnalytics* analytics = IQuestAnalytics::Find()) analytics->QuestInitialized(pool);
  }
}

// The token is a copy held by the coroutine, so replacing cancellationTokenSource does not pull it
// away from a loop that is still waiting. The first check comes at once, later ones after each
// 1000 ms wait.
engine::Task<> QuestManager::CheckTimers(engine::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    CheckTimersOnce();
    co_await engine::Delay(1000, token);
  }
}

std::optional<std::string> QuestManager::GetRemainingTime(QuestGroupType type) const {
  // The time is the one stored by the pool's last check, so it moves in steps of about a second.
  for (const QuestGroup& pool : QuestPoolGroups)
    if (pool.GroupType == type) return UsefulExtensions::ToTimerString(pool.GetRemainingTime());
  return std::nullopt;
}

bool QuestManager::ClaimQuestRewards(engine::Vector3 origin, const QuestSO& quest) {
  // Each pool looks only in its current list, and the search ends at the first one that pays.
  for (QuestGroup& pool : QuestPoolGroups)
    if (pool.TryClaimQuest(quest, origin)) return true;
  return false;
}

bool QuestManager::HasPendingQuestsToClaim() {
  // Saved lists are restored but nothing new is picked, so asking does not choose quests for the
  // player.
  ResumeSavedLists();
  return !GetPendingQuestsToClaim().empty();
}

bool QuestManager::HasPendingQuestsToClaim(QuestGroupType type) {
  ResumeSavedLists();
  const QuestGroupSO* list = Active(type).get();
  return list && std::ranges::any_of(list->Quests, [](const QuestSO* q) { return q->IsCompleted() && !q->HasBeenClaimed(); });
}

// Being const, this sees only the lists in memory and does not restore saved ones.
bool QuestManager::HasSomethingWaiting() const {
  return !GetPendingQuestsToClaim().empty();
}

std::vector<QuestSO*> QuestManager::GetPendingQuestsToClaim() const {
  std::vector<QuestSO*> pending;
  // Weekly quests come before daily ones in the result.
  for (const QuestGroupSO* list : {ActiveWeelyQuests.get(), ActiveDailyQuests.get()})
    if (list)
      for (QuestSO* quest : list->Quests)
        if (quest->IsCompleted() && !quest->HasBeenClaimed()) pending.push_back(quest);
  return pending;
}

// May pick and save a first list; GetActiveQuestGroupNoRefresh answers without changing anything.
QuestGroupSO* QuestManager::ResumeAndGetActiveQuestGroup(QuestGroupType type) {
  ResumeActiveQuestGroup();
  return Active(type).get();
}

QuestGroupSO* QuestManager::GetActiveQuestGroupNoRefresh(QuestGroupType type) const {
  return type == QuestGroupType::Daily ? ActiveDailyQuests.get() : ActiveWeelyQuests.get();
}

QuestGroup* QuestManager::GetPoolGroup(QuestGroupType type) {
  auto found = std::ranges::find(QuestPoolGroups, type, &QuestGroup::GroupType);
  return found == QuestPoolGroups.end() ? nullptr : &*found;
}

QuestGroupSO* QuestManager::GetPoolQuestGroup(QuestGroupType type) {
  QuestGroup* pool = GetPoolGroup(type);
  return pool ? pool->GetCurrentGroup() : nullptr;
}

QuestSO* QuestManager::GetQuestById(std::string_view id) const {
  // Searches every list of every pool, not just the current ones, so a saved quest is found even
  // after its pool has moved on.
  for (const QuestGroup& pool : QuestPoolGroups)
    for (const QuestGroupSO* list : pool.QuestGroups)
      if (QuestSO* quest = list ? list->Find(id) : nullptr) return quest;
  return nullptr;
}

bool QuestManager::TryGetQuestGroupTypeById(std::string_view id, QuestGroupType& type) const {
  for (const QuestGroup& pool : QuestPoolGroups)
    for (const QuestGroupSO* list : pool.QuestGroups)
      if (list && list->Find(id)) {
        type = list->QuestGroupType;
        return true;
      }
  // The output is Daily on failure as well, so callers have to read the returned bool.
  type = QuestGroupType::Daily;
  return false;
}

bool QuestManager::TryGetPoolQuestSoByID(std::string_view id, QuestSO*& quest) const {
  quest = GetQuestById(id);
  return quest != nullptr;
}

int32_t QuestManager::GetQuestGroupMaxProgress(QuestGroupType type) {
  QuestGroup* pool = GetPoolGroup(type);
  return pool ? pool->GetCurrentMaxProgress() : 0;
}

int32_t QuestManager::GetQuestGroupProgress(QuestGroupType type) {
  QuestGroup* pool = GetPoolGroup(type);
  return pool ? pool->GetCurrentProgress() : 0;
}

void QuestManager::AddProgress(QuestGroupType type, int32_t amount) {
  if (QuestGroup* pool = GetPoolGroup(type)) pool->AddProgress(amount);
}

#ifdef BRASSMOOR_DEBUG_TOOLS
void QuestManager::AdvanceOneDay() {
  // Only the saved starts move here; the roll-over itself comes with the next timer check.
  for (QuestGroup& pool : QuestPoolGroups) pool.AdvanceOneDay();
}

void QuestManager::AdvanceOneHour() {
  for (QuestGroup& pool : QuestPoolGroups) pool.AdvanceOneHour();
}

void QuestManager::SetToOneMinute(int32_t secs) {
  for (QuestGroup& pool : QuestPoolGroups) pool.SetToOneMinute(secs);
}

void QuestManager::SetLessThanOneMinuteMenu() {
  // Ends every pool's period 5 seconds from now, and does nothing without a manager.
  if (QuestManager* manager = Instance()) manager->SetToOneMinute(5);
}
#endif
