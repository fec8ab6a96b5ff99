/*
 * Runs a list of steps one after another under a cancellation source linked to the caller's token.
 * StartSequenceAsync checks the list, awaits RunItems, then cleans up and reports completion.
 * CurrentActiveItem_ ties the parts together: RunItems sets it, Update passes frames to it and
 * DisposeCurrentItem clears it.
 */
#include "game/core/sequences/SequenceRunner.h"

#include <algorithm>

#include "engine/log/Log.h"

SequenceRunner::SequenceRunner(std::shared_ptr<const SequenceItemList> items, std::string name,
                               std::function<void()> onSequenceFinished)
    : Name_(std::move(name)), _sequenceItems(std::move(items)), _onSequenceFinished(std::move(onSequenceFinished)) {}

// The runner must be owned by a shared_ptr, or shared_from_this throws before any step runs.
engine::Task<> SequenceRunner::StartSequenceAsync(std::function<void(SequenceRunner&)> cleanFinishedRunner,
                                                  engine::CancellationToken token) {
  // The service forgets the runner in the completion hook; the run outlives that.
  std::shared_ptr<SequenceRunner> self = shared_from_this();
  _cancellationTokenSource = engine::CancellationTokenSource::CreateLinkedTokenSource({token});
  try {
    // A null list or entry stops the run before its first step, yet the cleanup and both
    // completion callbacks below still happen.
    if (!_sequenceItems) throw engine::NullReference("Sequence items cannot be null");
    if (std::ranges::any_of(*_sequenceItems, [](const auto& item) { return !item; }))
      throw engine::NullReference("One of the sequence items is null");
    co_await RunItems();
  } catch (const std::exception& e) {
    engine::Log::Error("Error in sequence runner: " + Name_ + ".\n" + Sequences::FullText(e));
  }
  DisposeCurrentItem();
  if (cleanFinishedRunner) cleanFinishedRunner(*this);
  _cancellationTokenSource.Dispose();
  // Comes last, when the runner is already cleaned up, and also after a failed or cancelled run.
  if (_onSequenceFinished) _onSequenceFinished();
}

engine::Task<> SequenceRunner::RunItems() {
  for (const std::shared_ptr<SequenceItem>& item : *_sequenceItems) {
    // Checked between steps; a step already running is reached through its own linked token.
    if (_cancellationTokenSource.IsCancellationRequested()) break;
    // Set before Initialize, so a step that fails there is still disposed.
    CurrentActiveItem_ = item;
    try {
      item->Initialize(_cancellationTokenSource.Token());
      co_await item->StartAsync();
    } catch (const engine::OperationCanceled&) {
      engine::Log::Info("Canceled sequence: " + item->Name());
    } catch (const std::exception& e) {
      engine::Log::Error("Error: " + item->Name() + ".\n" + Sequences::FullText(e));
    }
    DisposeCurrentItem();
  }
}

void SequenceRunner::DisposeCurrentItem() {
  if (CurrentActiveItem_) {
    try {
      // A failing Dispose is logged and goes no further, so the reference is still cleared and the
      // next step can start.
      CurrentActiveItem_->Dispose();
    } catch (const std::exception& e) {
      engine::Log::Error("Failed to dispose sequence item: " + CurrentActiveItem_->Name() + ".\n" +
                         Sequences::FullText(e));
    }
  }
  CurrentActiveItem_.reset();
}

void SequenceRunner::Update(float deltaTime) {
  if (CurrentActiveItem_) CurrentActiveItem_->Update(deltaTime);
}
