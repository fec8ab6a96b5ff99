#pragma once
// The panel that slides in from the side to receive a burst of an item that
// nothing on screen counts, and slides out half a second after the burst.
// Its icon shows the item that flies in.
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/records/ItemNames.h"
#include "game/items/RewardOptions.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/views/UIParticles.h"

class SideInventory final : public engine::Behaviour, public IAttractorHolder {
 public:
  static constexpr int32_t UpdateIconEvery = 5;  // frames between two pulses of the icon
  static constexpr float kShownX = 0;
  static constexpr float kHiddenX = -215;
  static constexpr const char* kTweenId = "SideInventory";

  // Set by the template.
  engine::Ref<engine::RectTransform> _sideInventoryRoot;
  engine::Ref<engine::Transform> _sideInventoryIcon;
  engine::Ref<UIParticleAttractor> _attractor;
  engine::Ref<engine::Image> _iconImage;  // on the icon: the picture of the item flying in

  engine::RectTransform* Root() const override { return _sideInventoryRoot.Get(); }
  UIParticleAttractor* GetAttractor() const override { return _attractor.Get(); }
  void PrepareBurst() override {}
  void OnBurstStarted(std::function<float()> progress) override;
  void OnBurstEnded() override;
  bool IsVisible() const { return _isVisible; }
  // The icon shows the item's offer icon, or the icon the options give it,
  // as its flying icons do.
  void ShowItem(ItemNames id, const RewardOptionList& options);

 protected:
  void Awake() override;

 private:
  void PulseIcon();

  bool _isVisible = false;
  bool _closing = false;
  // The frame of the last pulse; none: the next arrival pulses.
  std::optional<int64_t> _lastUpdatedIcon;
  engine::Subscription _attracted;
};
