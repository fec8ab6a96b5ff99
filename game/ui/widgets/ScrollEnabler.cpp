/*
 * Compares the two heights as they are at the call; equal heights leave vertical scrolling off.
 */
#include "game/ui/widgets/ScrollEnabler.h"

void ScrollEnabler::Awake() { _scrollRect = GetComponent<engine::ScrollRect>(); }

void ScrollEnabler::Refresh() {
  if (!_content || !_viewport || !_scrollRect) return;
  _scrollRect->vertical = _content->GetRect().height > _viewport->GetRect().height;
}
