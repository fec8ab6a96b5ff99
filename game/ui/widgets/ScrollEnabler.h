#pragma once
// Turns vertical scrolling of the scroll view on its object on only when the
// content is taller than the viewport.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollEnabler : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::RectTransform> _viewport;

  // Nothing happens unless content, viewport and the scroll view all exist.
  void Refresh();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ScrollRect> _scrollRect;
};
