#pragma once
// Floating badges of the active offers that ask for one: each shows its
// offer's name, icon and time left, opens the offer when tapped, and hides
// once the offer is bought, ends or leaves. A loader placed in a scene builds
// them again at every start of the live-ops client.
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/sdk/Countdown.h"

class OfferBadgeUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _badgeImage;
  engine::Ref<Countdown> _countdown;
  engine::Ref<engine::Text> _offerName;

  void Init(IFeature& feature);
  void ShowBadge() { GetGameObject().SetActive(true); }
  void Hide() { GetGameObject().SetActive(false); }
  // Null once the feature was invalidated.
  IFeature* Feature() const { return _feature; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { _status.Reset(); }

 private:
  void OnClick();
  void OnStatusChanged(const std::string& status);

  IFeature* _feature = nullptr;
  engine::Subscription _status, _click;
};

class OfferBadgesManagerUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _badgeContainer;

  // A badge of the first template for each feature the client shows a badge of, in order.
  void Init(const std::vector<engine::Prefab>& badgeTemplates, const std::vector<IFeature*>& features);
  void ShowAllBadges() { GetGameObject().SetActive(true); }
  void HideAllBadges() { GetGameObject().SetActive(false); }
  const std::vector<engine::Ref<OfferBadgeUI>>& Badges() const { return _badges; }

 protected:
  // Shows again each hidden badge whose feature still shows a badge.
  void OnEnable() override;

 private:
  std::vector<engine::Ref<OfferBadgeUI>> _badges;
};

class BadgeLoader : public engine::Behaviour {
 public:
  // Builds the badges anew in a fresh copy of the live-ops canvas.
  void Reload();
  void ShowAllBadges();
  void HideAllBadges();
  OfferBadgesManagerUI* Manager() const { return _manager.Get(); }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<OfferBadgesManagerUI> _manager;
  engine::Subscription _initialized;
};
