#pragma once
// The views of a banner's counters on its screen: a gauge of summons towards
// the target, the counter's name, and a mark once it is full. The pity
// gauge opens the pity popup; the bonus-token gauge pays its token once full
// and otherwise explains itself for two seconds.
#include <memory>

#include "engine/core/Object.h"
#include "game/meta/progression/summon/BannerFeatures.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A view that can show one kind of a banner's counters.
class IBannerFeatureView {
 public:
  virtual ~IBannerFeatureView() = default;
  virtual bool Validate(const BannerLinkedFeature& feature) const = 0;
  virtual void Initialize(const std::shared_ptr<BannerLinkedFeature>& feature) = 0;
};

class BannerFeatureGauge : public engine::Behaviour, public IBannerFeatureView {
 public:
  static constexpr int32_t kRefreshFrames = 60;

  // Set by the template.
  engine::Ref<engine::Image> _gaugeFillBar;
  engine::Ref<engine::Text> _gaugeText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::GameObject> _availableRoot;
  engine::Ref<engine::Button> _button;

  void Initialize(const std::shared_ptr<BannerLinkedFeature>& feature) override;
  void RefreshGauge();
  void Press();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // The feature's kind as this view wants it; null for another kind.
  virtual bool Accepts(const std::shared_ptr<BannerLinkedFeature>& feature) = 0;
  virtual void OnInitialized() {}
  virtual void OnPress() = 0;
  virtual const char* MissingFeatureError() const = 0;
  BannerLinkedFeature* Feature() const { return _feature.get(); }

 private:
  std::shared_ptr<BannerLinkedFeature> _feature;
  engine::Subscription _press;
};

class PitySummonButton final : public BannerFeatureGauge {
 public:
  bool Validate(const BannerLinkedFeature& feature) const override;

 protected:
  bool Accepts(const std::shared_ptr<BannerLinkedFeature>& feature) override;
  // The title's format filled with what the free summon's banner guarantees.
  void OnInitialized() override;
  void OnPress() override;
  const char* MissingFeatureError() const override { return "AdditionalSummon is not initialized."; }

 private:
  std::shared_ptr<AdditionalSummon> _additionalSummon;
};

class SummonTokenGauge final : public BannerFeatureGauge {
 public:
  static constexpr float kInfoDuration = 2.0f;
  static constexpr const char* kInfoTweenId = "Info";

  // Set by the template.
  engine::Ref<engine::GameObject> _infoPanel;
  engine::Ref<engine::Text> _infoText;

  bool Validate(const BannerLinkedFeature& feature) const override;

 protected:
  bool Accepts(const std::shared_ptr<BannerLinkedFeature>& feature) override;
  void OnInitialized() override;
  void OnPress() override;
  const char* MissingFeatureError() const override { return "SummonTokenFeature is not initialized."; }

 private:
  std::shared_ptr<BonusSummonToken> _summonTokenFeature;
};
