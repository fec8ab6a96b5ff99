#pragma once
// The overlay tutorial steps draw above the live screens: the speech dialog,
// three pointing fingers, a darkening image above which chosen objects are
// lifted to highlight them, and a full-screen image that takes every touch.
// Its parts are authored with the scene (see the builder of the main scene).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/tutorial/Dialog.h"

class TutorialUISystem final : public engine::Behaviour {
 public:
  enum class FingerType : int32_t { Show = 0, Click = 1, Idle = 2 };

  // One object lifted above the overlay, with where it stood before.
  struct OverlayData {
    engine::Ref<engine::Transform> Object;
    engine::Ref<engine::Transform> Parent;
    int32_t SiblingIndex = 0;
    engine::Vector3 Position;
  };

  // Authored parts.
  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::Image> _interactionBlockerOverlay;
  engine::Ref<engine::Image> _overlay;
  engine::Color _overlayColor{0, 0, 0, 0.7f};
  engine::Ref<engine::GameObject> _showFinger, _clickFinger, _idleFinger;
  engine::Ref<Dialog> _dialog;

  Dialog* GetDialog() const { return _dialog.Get(); }
  engine::GameObject* GetFinger(FingerType kind) const;
  // With a parent the finger follows it at `position` above it and takes its
  // rotation each frame; without one it stands at the world `position`.
  void ShowFinger(FingerType kind, engine::Transform* parent, engine::Vector3 position,
                  engine::Vector3 rotation, engine::Vector3 scale = {1, 1, 1});
  // Hides the three fingers; the last one shown still follows its parent.
  void HideFinger();

  // Lifts the objects above the overlay 0.1 s of real time from now, after
  // putting back those of the previous highlight; their tweens complete at once.
  void Highlight(bool withBackground, const std::vector<engine::Transform*>& objects);
  void Highlight(float backgroundAlpha, const std::vector<engine::Transform*>& objects);
  // Forgets a highlight whose lifting has not happened yet.
  void CancelPendingHighlight();
  // `resetHighlighted`: the lifted objects go back (their records stay);
  // otherwise they stay lifted and are forgotten.
  void HideHighlight(bool hideOverlay, bool resetHighlighted);
  void ResetOverlayShow();
  void ToggleInteractionBlocker(bool active);
  bool IsBlocking() const;

 protected:
  void Update() override;

 private:
  void Lift(float backgroundAlpha, const std::vector<engine::Ref<engine::Transform>>& objects);

  std::vector<OverlayData> _overlayDatas;
  engine::Ref<engine::GameObject> _currentFinger;
  engine::Ref<engine::Transform> _parent;
  engine::Vector3 _offset;
  engine::Tween _pendingHighlight;
};
