#pragma once
// One step of a sequence. The runner initialises it with the sequence's token
// (the step gets its own source linked to it), awaits StartAsync, and disposes
// it whatever the outcome. Steps pass their own token to their waits, so
// cancelling the sequence reaches the running step.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "game/kernel/Interfaces.h"

class SequenceItem : public IUpdate {
 public:
  explicit SequenceItem(std::string name) : Name_(std::move(name)) {}

  const std::string& Name() const { return Name_; }

  // Replaces the step's source with a new one linked to `token`.
  virtual void Initialize(engine::CancellationToken token);
  virtual engine::Task<> StartAsync() = 0;
  virtual void Dispose() {}
  // Called each frame while this is the runner's current step.
  void Update(float) override {}

  // Holds nothing until Initialize links it to the sequence's token.
  engine::CancellationTokenSource CancellationTokenSource = engine::CancellationTokenSource::None();
  // Set by the step when its work is done; popup steps poll it.
  bool IsSequenceFinished = false;

 private:
  std::string Name_;
};

using SequenceItemList = std::vector<std::shared_ptr<SequenceItem>>;

namespace Sequences {
// An error's full text for the log: its type and message (this runtime keeps no
// stack traces).
std::string FullText(const std::exception& error);
}  // namespace Sequences
