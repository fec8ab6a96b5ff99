/*
 * Holds one feature from Initialize until a close, a disable or an "InvalidData" status, each of
 * which lets it go through Release.
 */
#include "game/liveops/game/FeaturePopup.h"

#include <utility>

void FeaturePopup::Initialize(IFeature& feature) {
  Release(false);
  _feature = &feature;
  _status = feature.statusChanged.Subscribe(
      [this](const std::string& status, IFeature* changed) { OnStatusChanged(status, changed); });
}

void FeaturePopup::Purchase() {
  if (_feature) _feature->Purchase();
}

void FeaturePopup::OnStatusChanged(const std::string& status, IFeature*) {
  if (status != "InvalidData") return;
  Release(false);
  Close();
}

void FeaturePopup::OnClose() { Release(true); }

void FeaturePopup::OnDisable() { Release(true); }

void FeaturePopup::Release(bool close) {
  _status.Reset();
  // Cleared before SetStatus, so a second Release, as when OnDisable follows OnClose, finds no
  // feature and does not set "Closed" again.
  IFeature* feature = std::exchange(_feature, nullptr);
  if (close && feature) feature->SetStatus("Closed");
}
