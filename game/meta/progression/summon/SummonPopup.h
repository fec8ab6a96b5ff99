#pragma once
// The pity popup: how far the banner's counter is from its guaranteed
// summon, and a button that pays it out once full. The summon plays on a
// banner screen of its own inside the popup (without a repeat button); the
// popup fades away while it plays and comes back with the new counter.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/screens/Popup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine
class AdditionalSummon;
class SummonScreen;

class SummonPopup final : public Popup {
 public:
  static constexpr float kFadeDuration = 0.4f;

  // Set by the template.
  engine::Ref<engine::Transform> _screenParent;
  engine::Prefab _summonScreen;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _conditionText;
  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Text> _progressText;
  std::string _summonButtonSprite;
  std::string _summonButtonDisabledSprite;
  engine::Ref<engine::Image> _summonButtonImage;
  engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
  engine::Ref<engine::Button> _summonButton;
  engine::Ref<engine::Button> _infosButton;
  engine::Ref<engine::GameObject> _notEnoughText;

  void Initialize(std::shared_ptr<AdditionalSummon> feature);
  void Refresh();
  void Summon();
  SummonScreen* InnerScreen() const { return _inner.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<AdditionalSummon> _additionalSummon;
  engine::Ref<SummonScreen> _inner;
  engine::Subscription _summonPress, _infoPress, _rewards, _animFinished;
};
