#pragma once
// The registry of remote-configuration records: one object per record type,
// filled once when the publisher's SDK reports that its initialisation has
// finished, and looked up by exact type.
//
// Start-up waits here for the SDK. The wait is bounded: an SDK that never
// answers would otherwise hold the game on its loading screen for ever, so
// after `initTimeout` the registry fills itself with every record's defaults
// and logs a warning. The registry fills once: a late or repeated SDK signal
// changes nothing (records are never refreshed).
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TypeName.h"
#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/kernel/Interfaces.h"
#include "game/core/config/IRemoteConfig.h"

class RemoteConfigService final : public Interfaces::IService {
 public:
  static constexpr int32_t kDefaultInitTimeoutMs = 15000;

  explicit RemoteConfigService(int32_t initTimeoutMs = kDefaultInitTimeoutMs);

  std::string Name() const override { return "RemoteConfigService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Stores the record under its run-time type, adding or replacing.
  void Register(std::unique_ptr<IRemoteConfig> record);

  // The record stored under exactly T. KeyNotFound when there is none (never
  // registered, or asked before the registry is filled).
  template <class T>
  T& GetRemoteConfiguration() const {
    for (const auto& entry : _remoteConfigs) {
      if (entry.type != std::type_index(typeid(T))) continue;
      if (auto* record = dynamic_cast<T*>(entry.record.get())) return *record;
      throw engine::InvalidCast("The record stored for " + engine::TypeName<T>() + " is of another type.");
    }
    throw engine::KeyNotFound("The given key '" + engine::TypeName<T>() + "' was not present in the dictionary.");
  }
  size_t Count() const { return _remoteConfigs.size(); }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<IRemoteConfig> record;
  };
  void Fill();
  engine::Task<> FillWithDefaultsAfterTimeout(engine::CancellationToken token);

  std::vector<Entry> _remoteConfigs;  // registration order
  engine::TaskCompletionSource<bool> _tcs;
  engine::Subscription _sdkSubscription;
  engine::Task<> _timeout;
  int32_t _initTimeoutMs;
  bool IsInitialized_ = false;
};

namespace RemoteConfigServiceExtension {

// The registry of the current game context; InvalidOperation without one.
RemoteConfigService& GetRemoteConfigService();
// How the whole game reads its records.
template <class T>
T& GetRemoteConfiguration() {
  return GetRemoteConfigService().GetRemoteConfiguration<T>();
}

}  // namespace RemoteConfigServiceExtension
