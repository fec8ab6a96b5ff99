#pragma once
// The tester's clock: a trusted source plus a movable offset. Only installed
// when the tester gate is open (debug builds).
#include <memory>

#include "game/core/time/ITimeSource.h"

class CheatTimeSource final : public ITimeSource {
 public:
  explicit CheatTimeSource(std::unique_ptr<ITimeSource> source) : _source(std::move(source)) {}

  engine::DateTime UtcNow() const override { return _source->UtcNow().Add(_offset); }
  bool IsInitialized() const override { return _source->IsInitialized(); }
  void SubscribeOnInitFinishedEventInternal(std::function<void()> callback) override {
    _source->SubscribeOnInitFinishedEventInternal(std::move(callback));
  }

  void FastForward(engine::TimeSpan span) { _offset += span; }
  void Reset() { _offset = engine::TimeSpan::Zero(); }

 private:
  std::unique_ptr<ITimeSource> _source;
  engine::TimeSpan _offset;
};
