/*
 * Takes the session and the records through one life cycle. StartSessionAsync drops the previous
 * registry, builds and installs a new one, and loads it once the server reports its start-up
 * finished. From then on Update drives the background writer's completions, the server's timers,
 * the trusted clock and the periodic flush. Log-out, account deletion and a merge that keeps the
 * other account end in ReloadGame, whose restart comes back to StartSessionAsync through
 * OnBeforeSceneLoadAsync.
 */
#include "game/data/CairnManager.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/Preferences.h"
#include "engine/loop/Player.h"
#include "engine/text/Guid.h"
#include "engine/time/Time.h"
#include "game/kernel/BaseGameContext.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnLog.h"
#include "game/data/IAccountScreens.h"
#include "game/data/TrustedTime.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/signin/AppleAuthProvider.h"
#include "game/data/signin/EmailPasswordAuthProvider.h"
#include "game/data/signin/GooglePlayAuthProvider.h"
#include "game/ui/screens/ProcessingPopup.h"
#include "game/sdk/OrvanePimentra.h"

bool CairnManager::ReloadingGame = false;

namespace {
engine::Ref<CairnManager>& Current() {
  static engine::Ref<CairnManager> instance;
  return instance;
}
const bool resetHooked = [] {
  // The flag is static and outlives the manager, so it is reset together with the instance; a
  // leftover true would make the next load look like a reload.
  engine::AddResetHook([] {
    Current().Reset();
    CairnManager::ReloadingGame = false;
  });
  return true;
}();
}  // namespace

CairnManager* CairnManager::Instance() { return Current().Get(); }

DataManager* CairnManager::LiveData() {
  CairnManager* cairn = Instance();
  return cairn ? cairn->Data() : nullptr;
}

void CairnManager::Awake() { Current() = this; }

void CairnManager::OnDestroy() {
  // Only the current manager clears the reference, so an old one destroyed after a new one has
  // awoken leaves the new one in place.
  if (Current() == this) Current().Reset();
}

void CairnManager::Update() {
  // The completions run before the tick below, so whatever they queue is already there when this
  // frame flushes.
  engine::BackgroundWriter::Shared().RunCompletions();
  m_CairnServer.Update();
  double now = engine::Time::realtimeSinceStartup();
  // The first frame has no earlier reading (-1) and reports 0 elapsed seconds instead of the whole
  // time since start-up.
  TrustedTime::Update(_lastRealtime < 0 ? 0.0 : now - _lastRealtime);
  _lastRealtime = now;
  if (m_DataManager && engine::Time::frameCount() % FramesBetweenFlushes == 0) m_DataManager->Tick();
  if (_dataLoaded && !_waitingForInstallation.empty()) {
    // Moved out first, so the loop runs over a list of its own and each callback is called once.
    std::vector<std::function<void()>> ready = std::move(_waitingForInstallation);
    _waitingForInstallation.clear();
    for (auto& callback : ready) callback();
  }
}

void CairnManager::WaitForDataInstallationAndDo(std::function<void()> onFinish) {
  if (_dataLoaded) onFinish();
  else _waitingForInstallation.push_back(std::move(onFinish));
}

engine::Task<> CairnManager::InitializeAsync(IInitializeData*) {
  if (IsInitialized_) co_return;
  co_await StartSessionAsync(std::make_unique<BrassmoorDataConfigurator>());
  // Both managers are made after the first load and kept across restarts, which call
  // StartSessionAsync directly and do not pass through here.
  _playerProfileManager = std::make_unique<::PlayerProfileManager>(m_CairnServer);
  _leaderboardManager = std::make_unique<::LeaderboardManager>(m_CairnServer, *_playerProfileManager);
  IsInitialized_ = true;
}

// Completes when the records are loaded, not when the server has been started: the server reports
// its start-up finished, LoadAll runs, OnDataLoaded is told, and only then is the completion
// source set. This also ends without a configured server, because the start-up counts as finished
// then too.
engine::Task<> CairnManager::StartSessionAsync(std::unique_ptr<IDataConfigurator> configurator) {
  if (!configurator) {
    CairnLog::LogError(
        "DataConfigurator is null, please assign a DataConfigurator to the CairnManager when calling StartServer()");
    configurator = std::make_unique<DummyDataConfig>();
  }
  // The old registry was built on the server, so it goes first; Dispose then drops the last
  // session's client, providers and timers.
  m_DataManager.reset();
  m_CairnServer.Dispose();
  if (const auto& env = CairnServer::ConfiguredEnvironment())
    TrustedTime::SetServerEndpoint(env->scheme + "://" + env->host + ":" + std::to_string(env->port) +
                                   "/v2/server_time");
  m_DataManager = std::make_unique<DataManager>(m_CairnServer);
  // The handler keeps a reference to the registry, so it has to be rebuilt with each new one.
  m_CairnAccountMergeHandler = std::make_unique<CairnAccountMergeHandler>(*m_DataManager);
  m_DataConfigurator = std::move(configurator);
  // The records must be installed before StartServer, which can report its start-up finished
  // before it returns (offline, or with a stored session still valid) and so start LoadAll at
  // once.
  m_DataConfigurator->InstallData(*m_DataManager);
  _dataLoaded = true;
  auto loaded = std::make_shared<engine::TaskCompletionSource<>>();
  DataManager* manager = m_DataManager.get();
  IDataConfigurator* installed = m_DataConfigurator.get();
  m_CairnServer.SubscribeOnInitFinishedEvent([manager, installed, loaded] {
    manager->LoadAll([installed, loaded] {
      // The configurator is told whether this load follows a reload, so the flag is lowered only
      // after the call. Lowering it also ends the time in which nothing may be saved.
      installed->OnDataLoaded(ReloadingGame);
      ReloadingGame = false;
      loaded->TrySetResult();
    });
  });
  m_CairnServer.StartServer(OrvaneID(), GetSupportedPlatformAuthProviders());
  // Subscribed anew for each session, since ReloadGame drops the subscription.
  _accountMerged = m_CairnServer.OnAccountMerged.Subscribe([this](AccountMergeOption option) { OnAccountsMerged(option); });
  co_await loaded->GetTask();
}

engine::Task<> CairnManager::OnSceneUnloadedAsync(std::string) { co_return; }

engine::Task<> CairnManager::OnBeforeSceneLoadAsync(std::string) {
  co_await StartSessionAsync(std::make_unique<BrassmoorDataConfigurator>());
}

void CairnManager::LogMissing(const std::string& key) const {
  if (!m_DataManager) CairnLog::LogError("Cairn not initialized when asking data of type " + key + ".");
  else CairnLog::LogError("Data of type " + key + " not installed.");
}

// Takes ownership in either case: without a registry the new record is destroyed and null comes
// back.
ServerBaseData* CairnManager::ReplaceData(std::unique_ptr<ServerBaseData> newData) {
  if (!m_DataManager) return nullptr;
  return &m_DataManager->ReplaceData(std::move(newData));
}

engine::Task<std::unique_ptr<SharedData>> CairnManager::LoadSharedDataAsync(std::string userId) {
  if (!m_DataManager) co_return nullptr;
  std::optional<CairnHttp::StorageObject> object;
  try {
    object = co_await m_DataManager->Storage().ReadOtherUserAsync(std::string(SharedData::kKey), userId);
  } catch (const std::exception& e) {
    CairnLog::LogError(std::string("Failed to read object. SharedData from User: ") + userId + " Reason: " + e.what());
    co_return nullptr;
  }
  std::string error;
  // An absent object and content the reader rejects both leave a null record and are reported as
  // no data found; an object without a value is read as empty text.
  std::unique_ptr<ServerBaseData> record =
      object ? CairnStorageReader::CreateFromRawData(SharedData(), object->Value.value_or(""), &error) : nullptr;
  if (!record) {
    CairnLog::LogInfo("No shared data found in cloud for user " + userId);
    co_return nullptr;
  }
  // The cast holds only while the reader creates a record of the same type as the SharedData it
  // was given as a model. The release passes ownership on without a copy.
  co_return std::unique_ptr<SharedData>(static_cast<SharedData*>(record.release()));
}

void CairnManager::SavePendingData() {
  if (m_DataManager) m_DataManager->SavePendingData(true);
}

bool CairnManager::IsSyncSettled() const {
  // A finished local write can still start a push through its completion, so the shared writer has
  // to be idle before the registry's own state means anything.
  if (!engine::BackgroundWriter::Shared().Idle()) return false;
  return !m_DataManager || (!m_DataManager->Writer().IsBusy() && !m_DataManager->Writer().IsWritingLocally() &&
                            !m_DataManager->Reader().IsReading());
}

bool CairnManager::IsAwaitingServer() const { return m_CairnServer.IsAuthenticating() || !IsSyncSettled(); }

void CairnManager::ReloadGame() {
  // Dropped before the restart, which subscribes again; a merge reported in between would
  // otherwise start a second restart.
  _accountMerged.Reset();
  if (IAccountScreens* screens = AccountScreens::Get()) screens->CloseSettings();
  if (BaseGameContext* context = BaseGameContext::Instance()) engine::Forget(context->RestartAsync());
}

// The time limit starts counting after the local writes are done. With the default of 10, a push
// still running 10 seconds later stops the log-out and everything is kept. True means that the
// restart has been started, not that it is complete.
engine::Task<bool> CairnManager::LogOutAsync(double seconds) {
  if (!m_DataManager) co_return false;
  ReloadingGame = true;
  // Blocks the player while the push is awaited; it closes itself at the same bound.
  PopupBuilder<ProcessingPopup> processing = ProcessingPopup::Request(static_cast<float>(seconds));
  m_DataManager->SavePendingData(true);
  // The files first: their completions queue the texts and start the forced push.
  CairnStorage::WaitForLocalWrites();
  double until = engine::Time::realtimeSinceStartup() + seconds;
  CairnStorageWriter& writer = m_DataManager->Writer();
  while (writer.IsBusy() && engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
  // An idle writer alone does not show that the data arrived, so data still pending counts as a
  // failure too, even when time is left.
  if (writer.IsBusy() || writer.HasPendingCloudData()) {
    // Deleting now would lose what the server has not acknowledged: keep it.
    CairnLog::LogError("Log-out stopped: the player's data could not be sent to the server; nothing was deleted.");
    // No reload follows, so the flag has to come down again or it would go on forbidding saves.
    ReloadingGame = false;
    ProcessingPopup::Cancel(processing);
    co_return false;
  }
  ProcessingPopup::Cancel(processing);
  ClearDataAndRestart();
  co_return true;
}

// Also reached from account deletion, where the flag has not been raised yet. ClearUserData walks
// the server's providers to clear their linked flags, so it must run before the restart disposes
// them. With the saved device id gone, CairnLoginState::Init creates another at the next start,
// and the game signs in with that.
void CairnManager::ClearDataAndRestart() {
  ReloadingGame = true;
  if (m_DataManager) m_DataManager->ClearData();
  m_CairnServer.ClearUserData();
  ReloadGame();
}

engine::Task<bool> CairnManager::LogIn(ELoginType type) {
  if (!m_CairnAccountMergeHandler) co_return false;
  CairnAccountMergeHandler& merge = *m_CairnAccountMergeHandler;
  // Set at each call, because every session brings a new handler whose callback is still empty.
  merge.OnMergeConflict = [this](const std::string& otherUserId,
                                 const std::vector<std::unique_ptr<ServerBaseData>>* otherData,
                                 std::function<void(AccountMergeOption)> close) {
    OnMergeConflict(otherUserId, otherData, std::move(close));
  };
  bool linked = false;
  switch (type) {
    case ELoginType::Apple: linked = co_await m_CairnServer.LinkProvider<AppleAuthProvider>(merge); break;
    case ELoginType::Google: linked = co_await m_CairnServer.LinkProvider<GooglePlayAuthProvider>(merge); break;
    case ELoginType::Email: linked = co_await m_CairnServer.LinkProvider<EmailPasswordAuthProvider>(merge); break;
    default: co_return false;
  }
  if (linked)
    OrvanePimentra::TrackCustomEvent("log_in", nullptr, "custom",
                                     std::vector{OrvanePimentra::AnalyticsProvider::OrvaneAnalytics});
  co_return linked;
}

// Reads the flags kept on this device, so it gives an answer offline and does not ask the server.
bool CairnManager::IsLoggedIn() const {
  for (const auto& provider : m_CairnServer.AuthProviders())
    if (provider->IsLinked()) return true;
  return false;
}

void CairnManager::SetEmailCredentials(std::string email, std::string pass) {
  if (auto* provider = m_CairnServer.GetAuthProvider<EmailPasswordAuthProvider>())
    provider->SetEmailAndPassword(std::move(email), std::move(pass));
}

std::vector<std::unique_ptr<CairnAuthProvider>> CairnManager::GetSupportedPlatformAuthProviders() {
  std::vector<std::unique_ptr<CairnAuthProvider>> providers;
  for (ELoginType type : _supportedLoginTypes) {
    switch (type) {
      case ELoginType::Apple: providers.push_back(std::make_unique<AppleAuthProvider>(m_CairnServer)); break;
      case ELoginType::Google: providers.push_back(std::make_unique<GooglePlayAuthProvider>(m_CairnServer)); break;
      case ELoginType::Email: providers.push_back(std::make_unique<EmailPasswordAuthProvider>(m_CairnServer)); break;
      // An unknown kind throws instead of being passed over, so no entry of the list can end up
      // without its provider unnoticed.
      default: throw engine::ArgumentOutOfRange("loginType");
    }
  }
  return providers;
}

// Each record type that both accounts have adds its weight when the current record is at least as
// good and subtracts it when the other one is ahead; a tie counts for the current account. Take
// weights 3 and 4 and a limit of 5: ahead only in the second, the other account gets 3 - 4 = -1
// and the player is asked; ahead in both it gets -7 and is kept without asking.
void CairnManager::OnMergeConflict(const std::string&, const std::vector<std::unique_ptr<ServerBaseData>>* otherData,
                                   std::function<void(AccountMergeOption)> close) {
  // Without the other account's records there is nothing to compare, so the current account is
  // kept and the player is not asked.
  if (!otherData) {
    engine::Log::Info("Merge conflict KeepCurrent! ");
    close(AccountMergeOption::KeepCurrent);
    return;
  }
  int64_t score = 0;
  const auto& current = m_DataManager->DataByTypes();
  for (const auto& other : *otherData) {
    auto it = current.find(other->Type());
    // A type that is not installed here has no counterpart and leaves the score unchanged.
    if (it == current.end()) continue;
    score += other->CompareTo(*it->second) <= 0 ? other->GetArbitratingWeight() : -other->GetArbitratingWeight();
  }
  engine::Log::Info("Merge conflict score: " + std::to_string(score));
  // The comparison is strict, so a score equal to the limit is already decided without the player.
  // With a limit of 0 the player is never asked, and a score of 0 keeps the current account.
  if (std::abs(score) < _maxMergeConflictWeight) {
    // The popup now owns `close` and has to call it; the branches below call it at once.
    m_DataConfigurator->OpenCloudSaveSelectAccountPopUp(*m_DataManager, *otherData, std::move(close));
  } else if (score < 0) {
    engine::Log::Info("Merge conflict KeepOther! ");
    close(AccountMergeOption::KeepOther);
  } else {
    engine::Log::Info("Merge conflict KeepCurrent! ");
    close(AccountMergeOption::KeepCurrent);
  }
}

void CairnManager::OnAccountsMerged(AccountMergeOption option) {
  // KeepCurrent leaves the client and the records in use as they are, so only the other choice
  // needs a restart.
  if (option == AccountMergeOption::KeepOther) ReloadGame();
}

void CairnManager::DeleteAccountAndRestart(
    std::function<void(int32_t httpStatus, const std::string& message)> onResponseError,
    std::function<void(std::exception_ptr)> onGenericError) {
  Cairn::CairnHttpClient* client = m_CairnServer.Client();
  if (!client) {
    if (onGenericError) onGenericError(std::make_exception_ptr(engine::InvalidOperation("No game server session.")));
    return;
  }
  // The reply arrives later, so the reference is tested then and a manager that has gone is not
  // called. Local data is cleared only in the success callback.
  engine::Ref<CairnManager> self = this;
  client->DeleteAccount(
      CairnHttp::DeleteAccountRequest{},
      [self](CairnHttp::DeleteAccountResponse) {
        if (self) self->ClearDataAndRestart();
      },
      [onResponseError](const Cairn::ApiResponseException& e) {
        if (onResponseError) onResponseError(e.HttpStatusCode(), e.Message());
      },
      [onGenericError](std::exception_ptr error) {
        if (onGenericError) onGenericError(error);
      });
}

// Looks in the cache, then in the preferences, and creates an id only when both are empty; it is
// saved at once so that later starts find the same one. CairnServer::ClearUserData does not delete
// this key.
std::string CairnManager::OrvaneID() {
  if (!_cachedOrvaneID.empty()) return _cachedOrvaneID;
  _cachedOrvaneID = engine::Preferences::GetString(OrvaneIdKey);
  if (_cachedOrvaneID.empty()) SetOrvaneID(engine::Guid::NewGuid().ToString());
  return _cachedOrvaneID;
}

void CairnManager::SetOrvaneID(const std::string& id) {
  // The cache is updated with the preference, since OrvaneID prefers it. The server receives a
  // changed id at the next StartServer.
  _cachedOrvaneID = id;
  engine::Preferences::SetString(OrvaneIdKey, id);
  engine::Preferences::Save();
}

// Asks the registry directly and not through CairnManager::GetData, which logs an error for each
// missing record. What a caller changes in `_unloaded` before the load does not reach the record
// that is loaded later.
TimerSave& CairnManager::RecordTimerSave::Data() {
  DataManager* data = _owner.Data();
  TimerSaveData* record = data ? data->GetData<TimerSaveData>() : nullptr;
  return record ? static_cast<TimerSave&>(*record) : _unloaded;
}

void CairnManager::RecordTimerSave::Save() {
  DataManager* data = _owner.Data();
  // Without a loaded record there is nothing to write to, and the call does nothing.
  if (TimerSaveData* record = data ? data->GetData<TimerSaveData>() : nullptr) record->Save();
}
