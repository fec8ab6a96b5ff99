#pragma once
// The base of the live-ops offer popups: it shows one feature, follows its
// status (an "InvalidData" feature closes the popup and is let go at once, as
// the client may be about to drop it), and frees the display queue for the
// next feature when the popup goes away.
#include <string>

#include "game/liveops/features/Feature.h"
#include "game/ui/screens/Popup.h"

class FeaturePopup : public Popup {
 public:
  virtual void Initialize(IFeature& feature);
  // Buys the feature through the live-ops client's purchase.
  virtual void Purchase();
  // Null once the feature was invalidated or the popup closed.
  IFeature* Feature() const { return _feature; }

 protected:
  virtual void OnStatusChanged(const std::string& status, IFeature* feature);
  void OnClose() override;
  void OnDisable() override;
  // Stops following the feature, marking it "Closed" first when `close`.
  void Release(bool close);

 private:
  IFeature* _feature = nullptr;
  engine::Subscription _status;
};
