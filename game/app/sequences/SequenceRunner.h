#pragma once
// A named list of steps run strictly one after another. A failed or cancelled
// step is logged and disposed and the next one runs; cancellation of the
// sequence itself is seen between steps. The completion callback runs in every
// case, once.
#include <functional>
#include <memory>

#include "game/core/sequences/SequenceItem.h"

class SequenceRunner : public IUpdate, public std::enable_shared_from_this<SequenceRunner> {
 public:
  // The list is shared with its creator, not copied; a null list is an error
  // reported when the sequence starts.
  SequenceRunner(std::shared_ptr<const SequenceItemList> items, std::string name,
                 std::function<void()> onSequenceFinished);
  virtual ~SequenceRunner() = default;

  // Runs the sequence; called once, by the sequence service. The runner must be
  // owned by a shared pointer: the run keeps it alive until it has ended.
  virtual engine::Task<> StartSequenceAsync(std::function<void(SequenceRunner&)> cleanFinishedRunner,
                                           engine::CancellationToken token);
  virtual void DisposeCurrentItem();
  void Update(float deltaTime) override;

  const std::string& Name() const { return Name_; }
  SequenceItem* CurrentActiveItem() const { return CurrentActiveItem_.get(); }

 protected:
  // Cancels this sequence from inside: no further step starts.
  void CancelOwnSequence() { _cancellationTokenSource.Cancel(); }

 private:
  engine::Task<> RunItems();

  std::shared_ptr<SequenceItem> CurrentActiveItem_;
  std::string Name_;
  engine::CancellationTokenSource _cancellationTokenSource;
  std::shared_ptr<const SequenceItemList> _sequenceItems;
  std::function<void()> _onSequenceFinished;
};
