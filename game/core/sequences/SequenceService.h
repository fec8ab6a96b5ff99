#pragma once
// Starts sequences, keeps the running ones, forwards frames to them, cancels
// them on request and forgets them when they finish. Each runner gets its own
// cancellation source here; the runner links its own to it, and each step
// links its own to the runner's.
#include <memory>
#include <vector>

#include "game/core/sequences/SequenceRunner.h"

class SequenceService final : public Interfaces::IService, public IUpdate, public IShutdown {
 public:
  SequenceService() { _runners.reserve(30); }

  std::string Name() const override { return "SequenceService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Starts the runner without waiting for it. A sequence that never waits has
  // finished (and been forgotten) when this returns.
  void StartNewSequence(std::shared_ptr<SequenceRunner> runner);
  // Requests cancellation of a running runner; an unknown runner is ignored.
  void CancelSequence(const SequenceRunner* runner);
  bool HasRunningSequences() const { return !_runners.empty(); }
  // The most recently started runner first.
  void Update(float deltaTime) override;
  // Cancels every running sequence without waiting for them to end.
  engine::Task<> ShutdownAsync() override;
  // The completion hook handed to each runner.
  void CleanFinishedRunner(SequenceRunner& runner);

 private:
  struct Running {
    std::shared_ptr<SequenceRunner> runner;
    engine::CancellationTokenSource source;
  };
  std::vector<Running> _runners;  // in start order
  bool IsInitialized_ = false;
};

namespace SequenceServiceExtensions {
SequenceService* GetSequenceService();
}  // namespace SequenceServiceExtensions
