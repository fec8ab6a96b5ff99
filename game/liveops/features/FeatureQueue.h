#pragma once
// The display queue: at most one triggered feature on screen at a time. It
// hears the statuses of the features it was given; a "Triggered" one waits
// ("InQueue") while another is shown, and the next waiting one is handed to
// the show method when the shown one announces "Closed" or "InvalidData".
// A feature invalidated while it waits leaves the queue: it is never shown.
//
// It holds the features by pointer: its owner disposes it before the
// features it watches are dropped.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/liveops/features/Feature.h"

class FeatureQueue {
 public:
  using ShowMethod = std::function<void(IFeature&)>;

  FeatureQueue() = default;
  FeatureQueue(const FeatureQueue&) = delete;
  FeatureQueue& operator=(const FeatureQueue&) = delete;
  ~FeatureQueue() { Dispose(); }

  // Watches `features` and queues at once those already "Triggered".
  void Initialize(const std::vector<IFeature*>& features, ShowMethod show);
  // Empties the queue and stops hearing every feature.
  void Dispose();

  bool IsDisplaying() const { return _displayed; }
  size_t Waiting() const { return _queue.size(); }

 private:
  void OnStatusChanged(const std::string& status, IFeature* feature);
  void ShowNext();

  std::deque<IFeature*> _queue;
  bool _displayed = false;
  ShowMethod _show;
  std::vector<engine::Subscription> _subscriptions;
};
