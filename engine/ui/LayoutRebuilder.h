#pragma once
// Runs layouts. A layout marked dirty is rebuilt once in the frame's late
// update step, from the outermost layout group around it; a forced rebuild
// runs at once on the given rectangle's subtree: sizes are calculated bottom
// up, then children placed top down, the horizontal axis before the vertical.
namespace engine {

class RectTransform;

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* rect);
void MarkLayoutForRebuild(RectTransform* rect);
// Rebuilds everything marked (the late update step calls this).
void RebuildMarked();
}  // namespace LayoutRebuilder

}  // namespace engine
