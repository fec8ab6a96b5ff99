/*
 * Fills the record registry from the SDK's finished signal or from a time-out, whichever comes
 * first, and releases the start-up wait. Both paths meet in Fill, where the completion source
 * serves as the once-only latch. Fill registers the plain records first, then the data providers
 * built from their CSV texts.
 */
#include "game/core/config/RemoteConfigService.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/config/records/RegisteredRecords.h"
#include "game/core/config/SdkRemoteConfig.h"

namespace {

// The fold registers the records in list order, each holding its configured values or its
// defaults.
template <class... Records>
void RegisterFromSdk(RemoteConfigService& registry, RecordList<Records...>) {
  (registry.Register(OrvanePimentra::GetItemOrDefault<Records>()), ...);
}

}  // namespace

RemoteConfigService::RemoteConfigService(int32_t initTimeoutMs) : _initTimeoutMs(initTimeoutMs) {}

engine::Task<> RemoteConfigService::InitializeAsync(IInitializeData*) {
  if (IsInitialized_) co_return;
  // A repeated call while the wait is still pending keeps the existing subscription instead of
  // adding a second one.
  if (!_sdkSubscription.Active()) {
    // Runs at once, inside the call, when the SDK has already finished.
    _sdkSubscription = OrvanePimentra::SubscribeOnInitFinishedEvent(
        [this](const OrvanePimentraInitCallbackResult&) { Fill(); });
  }
  // Already completed when the subscription above filled the registry inside its call; no timer is
  // then started.
  if (!_tcs.IsCompleted()) {
    engine::CancellationTokenSource timeout;
    _timeout = FillWithDefaultsAfterTimeout(timeout.Token());
    co_await _tcs.GetTask();
    timeout.Cancel();
  }
}

engine::Task<> RemoteConfigService::FillWithDefaultsAfterTimeout(engine::CancellationToken token) {
  co_await engine::Delay(_initTimeoutMs, token);
  if (_tcs.IsCompleted()) co_return;
  engine::Log::Warning("RemoteConfigService: the publisher SDK did not finish initialising within " +
                       std::to_string(_initTimeoutMs) + " ms; every remote configuration keeps its defaults.");
  Fill();
}

void RemoteConfigService::Register(std::unique_ptr<IRemoteConfig> record) {
  // The type is taken from the object, not the pointer, so it names the derived record. It must be
  // read before `record` is moved away.
  const IRemoteConfig& stored = *record;
  std::type_index type(typeid(stored));
  for (auto& entry : _remoteConfigs) {
    if (entry.type == type) {
      // Replacing destroys the old record, so references obtained from GetRemoteConfiguration
      // earlier become dangling.
      entry.record = std::move(record);
      return;
    }
  }
  _remoteConfigs.push_back({type, std::move(record)});
}

void RemoteConfigService::Fill() {
  if (_tcs.IsCompleted()) return;  // a second signal, or the SDK after the time-out
  RegisterFromSdk(*this, RegisteredRecords{});
  Register(std::make_unique<SkillTreeBundles>());
  // Needs ABSkillTree to be registered already, or the lookup throws KeyNotFound. The reference
  // stays valid while the vector grows, because entries own their records through pointers.
  const auto& skillTree = GetRemoteConfiguration<ABSkillTree>();
  Register(std::make_unique<CSVSkillTreeDataProvider>(skillTree.EntriesCSV, skillTree.LayoutCSV));
  // The banner record builds the provider and is not registered itself.
  auto banner = OrvanePimentra::GetItemOrDefault<ABGachaBanner>();
  // ABGachaTimers must likewise be in the registry by now; the banner is only read during this
  // call.
  Register(std::make_unique<CSVGachaDataProvider>(banner->CSV, GetRemoteConfiguration<ABGachaTimers>().CSV));
  _tcs.TrySetResult(true);
  IsInitialized_ = true;
}

namespace RemoteConfigServiceExtension {

RemoteConfigService& GetRemoteConfigService() {
  if (!BaseGameContext::Instance()) throw engine::InvalidOperation("There is no game context.");
  return *BaseGameContext::Instance()->GetService<RemoteConfigService>();
}

}  // namespace RemoteConfigServiceExtension
