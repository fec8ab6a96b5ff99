/*
 * Restarts the effect on spawn and deactivates the object at the end, the state ResourceManager
 * checks before reuse.
 */
#include "game/core/pools/ResourceManagedAnimatedObject.h"

void ResourceManagedAnimatedObject::OnObjectSpawn() {
  GetGameObject().SetActive(true);
  if (anim) anim->Play(BaseAnimationStateName, 0, 0);
}

void ResourceManagedAnimatedObject::OnAnimationCompleted() { GetGameObject().SetActive(false); }
