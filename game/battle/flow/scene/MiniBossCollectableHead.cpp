/*
 * Initialize starts the throw, OnLanded starts the countdown, and Update ends in Collect by tap or
 * by time. Collect asks for the popup and destroys the head, so whatever the popup needs is
 * captured by value in its open callback.
 */
#include "game/battle/flow/scene/MiniBossCollectableHead.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/scene/WorldPointer.h"
#include "game/ui/screens/PopupSystem.h"

void MiniBossCollectableHead::Initialize(const std::string& sprite, bool chest,
                                         std::function<void()> onPopupOpenCallback) {
  isChest = chest;
  _onPopupOpenCallback = std::move(onPopupOpenCallback);
  if (displaySprite && !sprite.empty()) displaySprite->sprite = sprite;
  jump.Kill();
  landed = false;
  sinceLanding = 0;
  const CameraManager2D* camera = CameraManager2D::Instance();
  const auto* sides = CharacterManagerContainer::Instance();
  const AllyManager* allies = sides ? sides->GetAllyManager() : nullptr;
  const engine::Vector2 band = allies ? allies->YSpawnRange() : engine::Vector2{0, 0};
  // The landing height is the middle of the allies' spawn band: -2 to 0 gives -1. Without a camera
  // or ally manager the missing coordinate is 0.
  const float ground = (band.x + band.y) / 2;
  const engine::Vector3 target{camera && camera->cam ? camera->cam->GetTransform().Position().x : 0.0f, ground, 0};
  if (shineObject) shineObject->SetActive(false);
  // A head that starts above the ground gets the drop added to its jump: from 3 down to -1 with
  // jumpHeight 2 gives 6. One starting below the ground still gets 2.
  const float power = std::max(jumpHeight, GetTransform().Position().y - ground + jumpHeight);
  engine::Ref<MiniBossCollectableHead> self = this;
  jump = engine::DOJump(GetTransform(), target, power, 1, jumpDuration).SetLink(&GetGameObject()).OnComplete([self] {
    if (self) self->OnLanded();
  });
  if (shadowProjector) {
    shadowProjector->SetYPosition(ground);
    shadowProjector->SetStartingScale();
  }
}

void MiniBossCollectableHead::OnLanded() {
  landed = true;
  if (shineObject) shineObject->SetActive(true);
  if (landingSource) landingSource->Play();
}

void MiniBossCollectableHead::Update() {
  if (isCollected) return;
  // Time adds up only once landed, as the first test cuts the sum short.
  if (landed && (sinceLanding += engine::Time::deltaTime()) >= delayBeforeAutoCollect) {
    Collect();
    return;
  }
  const engine::Vector3 at = GetTransform().Position();
  // A tap counts in flight too; one 0.9 across and 1.2 up is 1.5 away and still hits.
  if (std::optional<engine::Vector2> press = WorldPointer::PressedThisFrame();
      press && std::hypot(press->x - at.x, press->y - at.y) <= tapRange)
    Collect();
}

void MiniBossCollectableHead::Collect() {
  // A tap and CollectAll may both arrive here; only the first asks for a popup.
  if (std::exchange(isCollected, true)) return;
  // Copied now: the head is gone by the time the popup opens.
  const std::string sprite = displaySprite ? displaySprite->sprite : std::string();
  const bool chest = isChest;
  auto onOpened = std::exchange(_onPopupOpenCallback, nullptr);
  if (auto request = Popup::New<MiniBossCanvasController>("", true))
    request.OnOpen([sprite, chest, onOpened](MiniBossCanvasController* popup) {
      popup->Initialize(sprite, chest);
      if (onOpened) onOpened();
    });
  engine::Object::Destroy(&GetGameObject());
}

void MiniBossCollectableHead::CollectAll() {
  for (MiniBossCollectableHead* head : engine::Object::FindObjectsOfType<MiniBossCollectableHead>())
    if (!head->IsDestroyed()) head->Collect();
}
