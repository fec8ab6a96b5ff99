/*
 * Staggers the pop-in of a row of views: each usable root is shrunk, then tweened back with its
 * own start delay.
 */
#include "game/ui/effects/IViewRoot.h"

#include <string>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

namespace IViewRootExtension {

void DoChain(const std::vector<IViewRoot*>& views, float delayBetween) {
  float delay = 0;
  for (IViewRoot* view : views) {
    engine::Transform* root = view ? view->Root() : nullptr;
    if (!root) continue;
    std::string id = std::to_string(root->GetGameObject().GetInstanceID()) + "chain";
    // Must come before the scale is read, or a call made mid-tween would take the half-grown scale
    // as its target.
    engine::Tweens::CompleteById(id);
    engine::Vector3 target = root->LocalScale();
    root->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::DOScale(*root, target, 0.3f).SetEase(engine::Ease::OutQuart).SetDelay(delay).SetId(id);
    delay += delayBetween;
  }
}

}  // namespace IViewRootExtension
