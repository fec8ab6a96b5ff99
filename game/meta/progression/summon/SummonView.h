#pragma once
// A card of the summon reveal: lands hidden (its back up) or revealed, flips
// over on a press, then sways gently while the reveal stays open. A gear
// card shows whether the gear is new, or the GXP it was broken into; any
// other reward is a GXP card with its amount.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Ease.h"
#include "game/items/rewards/RewardData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace engine
class ItemView;

class SummonView : public engine::Behaviour {
 public:
  static constexpr float kFlipDuration = 0.25f;

  // How a landed card sways: degrees on each axis, and the noise's speed.
  struct HoverData {
    engine::Vector3 RotationAmplitude{3, 3, 3};
    float RotationSpeed = 0.5f;
  };

  // Set by the template.
  engine::Ref<engine::Transform> _rotateParent;
  engine::Ref<engine::GameObject> _hiddenImage;
  engine::Ref<ItemView> _itemView;
  engine::Ref<engine::Image> _glowImage;
  engine::Ref<engine::Image> _cardFrame;
  engine::Ref<engine::Button> _button;
  std::vector<engine::Ref<engine::Image>> _imagesToColor;
  // Optional.
  engine::Ref<engine::Image> _gearIcon;
  engine::Ref<engine::RectTransform> _mirrorImage;
  float _mirrorSpeed = 0.5f;

  void Initialize(const RewardData& reward, bool hidden);
  // Flips a hidden card face up; nothing for one shown or turning.
  void Reveal();
  bool IsRevealed() const { return _isRevealed; }
  bool IsRevealing() const { return _isRevealing; }
  const RewardData& Reward() const { return _reward; }
  void SetRotation(engine::Vector3 degrees);
  void TweenRotation(engine::Vector3 degrees, float duration, engine::Ease ease, std::function<void()> onComplete = {});
  void TweenGlow(float alpha, float duration);
  void SetInHoveringMode(const HoverData& hover);
  // What a press does: a hidden card turns over, a shown one opens its details.
  void Press();
  engine::Event<const RewardData&>& OnRevealed() { return _onRevealed; }

  virtual void ActivateNewItem(bool) {}

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  virtual void InitializeKind(const RewardData& reward) = 0;
  virtual void OnClickedRevealed() = 0;
  // A GXP gain on the card: its text, and a burst of ten of the item's icons
  // flying home, at once on a shown card, else when it turns face up.
  void ShowGxp(engine::Text* text, std::string content, std::shared_ptr<Items::Item> gxp);

 private:
  void ShowPendingGxp();

  RewardData _reward;
  bool _isRevealed = false;
  bool _isRevealing = false;
  bool _isHovering = false;
  HoverData _hoverInfos;
  engine::Event<const RewardData&> _onRevealed;
  engine::Subscription _press;
  engine::Ref<engine::Text> _gxpText;
  std::string _gxpContent;
  std::shared_ptr<Items::Item> _gxpItem;
};

class SummonGearView final : public SummonView {
 public:
  // Set by the template.
  engine::Ref<engine::GameObject> _newGearDisplay;
  engine::Ref<engine::Text> _gxpAmount;
  // The look of a copy that is gone.
  std::shared_ptr<engine::Material> _deactivatedMaterial;

  // The GXP the collection gave for this copy when it broke it; before Initialize.
  void MarkBroken(RewardData gxp) { _brokenGxp = std::move(gxp); }
  bool HasBeenBroken() const { return _brokenGxp.has_value(); }
  void ActivateNewItem(bool isNew) override;

 protected:
  void InitializeKind(const RewardData& reward) override;
  void OnClickedRevealed() override;

 private:
  std::optional<RewardData> _brokenGxp;
};

class SummonGxpView final : public SummonView {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _gxpAmount;
  engine::Ref<engine::Image> _bgRarity;

  const RaritySO* Rarity() const { return _rarity; }

 protected:
  void InitializeKind(const RewardData& reward) override;
  void OnClickedRevealed() override;

 private:
  const RaritySO* _rarity = nullptr;
};
