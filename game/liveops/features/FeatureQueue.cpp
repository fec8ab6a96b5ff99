#include "game/liveops/features/FeatureQueue.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/liveops/features/FeatureStatus.h"

void FeatureQueue::Initialize(const std::vector<IFeature*>& features, ShowMethod show) {
  _show = std::move(show);
  for (IFeature* feature : features) {
    _subscriptions.push_back(feature->statusChanged.Subscribe(
        [this](const std::string& status, IFeature* f) { OnStatusChanged(status, f); }));
    OnStatusChanged(feature->Status(), feature);
  }
}

void FeatureQueue::Dispose() {
  _queue.clear();
  _subscriptions.clear();
  _displayed = false;
}

void FeatureQueue::OnStatusChanged(const std::string& status, IFeature* feature) {
  // A waiting feature that becomes invalid only leaves the queue: its handlers
  // are about to be dropped, so shown later its "Closed" would reach nobody,
  // and the feature on screen is still there.
  if (status == FeatureStatus::InvalidData && std::erase(_queue, feature) > 0) return;
  if (status == FeatureStatus::InvalidData || status == FeatureStatus::Closed) {
    _displayed = false;
    ShowNext();
    return;
  }
  if (status != FeatureStatus::Triggered) return;
  if (!_show) {
    engine::Log::Error(
        "There are no available methods to show a feature. Please set a method to show features before triggering "
        "them.");
    return;
  }
  _queue.push_back(feature);
  if (_displayed)
    feature->SetStatus(FeatureStatus::InQueue);
  else
    ShowNext();
}

void FeatureQueue::ShowNext() {
  _displayed = !_queue.empty();
  if (_queue.empty() || !_show) return;
  IFeature* next = _queue.front();
  _queue.pop_front();
  // "Shown" first: a show method that declines the feature closes it at once,
  // and that "Closed" must come last or the feature stays shown for good.
  next->SetStatus(FeatureStatus::Shown);
  _show(*next);
}
