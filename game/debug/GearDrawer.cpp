/*
 * Runs the gear drawer from the tester gate down to each slot. The drawer sets itself up once,
 * lists the gears that can be built on the board and makes one slot per gear it may show. A slot
 * owns an anchor in the world, kept under its own place on screen, and the waiting gear tracks
 * that anchor. Taking the gear out empties the slot and spawns the next one, until the slot is
 * being destroyed.
 */
#include "game/debug/GearDrawer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/debug/CheatSettings.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/sdk/AccessProcess.h"

namespace Cheats {

// Depth of the gears waiting in the drawer in front of the camera.
constexpr float kDrawerDepth = 10;

// The anchor is made and placed before the first gear is spawned, because AddGear copies its
// position into the gear. The definition is kept by pointer, so it has to outlive the slot.
void GearSlotCheat::Initialize(const ScriptableGear& gear, engine::GameObject& gearsHolder, engine::Transform* parent) {
  _gearHolder = engine::GameObject::Create("gearSlotHolder", &gearsHolder.GetTransform());
  _targetRestingPosition = &_gearHolder->GetTransform();
  UpdateTargetPosition();
  Settings = &gear;
  SpawnGear(parent);
}

// The slot's own position is read as a screen point and projected to kDrawerDepth in front of the
// camera. With no anchor or no camera the anchor stays where it was.
void GearSlotCheat::UpdateTargetPosition() {
  engine::Transform* anchor = _targetRestingPosition.Get();
  const CameraManager2D* cameras = CameraManager2D::Instance();
  const engine::Camera* camera = cameras ? cameras->cam.Get() : nullptr;
  if (!anchor || !camera) return;
  const engine::Vector3 screen = GetTransform().Position();
  anchor->SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, kDrawerDepth}));
}

// Refills pass a null parent, which leaves the new gear wherever InstantiateOffer put it.
void GearSlotCheat::SpawnGear(engine::Transform* parent) {
  if (!Settings) return;
  const ::Gear gear = Settings->AsGear(1, 1);
  GearController* made = PurchaseShopController::InstantiateOffer(gear);
  if (!made) return;
  if (parent) made->GetTransform().SetParent(parent, true);
  made->SetPower(gear.Power);
  made->SetCurrentGearHolder(this);
  made->JumpToPosition();
}

void GearSlotCheat::AddGear(GearController* gear) {
  Gear = gear;
  if (auto* sorting = gear->GetComponent<engine::SortingGroup>()) sorting->SetEnabled(true);
  engine::Transform* anchor = _targetRestingPosition.Get();
  if (anchor) {
    const engine::Vector3 at = anchor->Position();
    // A flat copy of the anchor's place at this moment; the tracking transform set below is what
    // follows later scrolling.
    gear->RestingPosition = {at.x, at.y};
  }
  gear->SetTrackingTransform(anchor);
  gear->JumpToPosition();
}

void GearSlotCheat::RemoveGear(GearController* gear) {
  // Only the gear held here counts. Null or some other gear changes nothing, so no extra gear is
  // spawned.
  if (!gear || gear != Gear) return;
  if (!gear->Destroyed) gear->GetTransform().SetParent(nullptr, true);
  gear->SetTrackingTransform(nullptr);
  // Emptied before the refill, so the next gear arrives in a free slot.
  Gear = nullptr;
  // A closing slot fills no more.
  if (_targetRestingPosition && !_closing) SpawnGear(nullptr);
}

void GearSlotCheat::OnDestroy() {
  // Set before the held gear is let go: if that leads back into RemoveGear, no new gear is spawned
  // for a dying slot.
  _closing = true;
  if (GearController* held = Gear) {
    held->SetCurrentGearHolder(nullptr);
    engine::Object::Destroy(&held->GetGameObject());
  }
}

void GearShopCheat::Start() {
  if (GateOpen()) Init();
  // Subscribed even when the gate was already open; Init ignores the second call.
  _accessGranted = AccessProcess::InstantiateAccessButton().Subscribe([this] { Init(); });
}

void GearShopCheat::Init() {
  // A later grant of access finds the drawer set up already.
  if (_initialized) return;
  _initialized = true;
  SpawnGears();
  _opened = false;
  if (_button) {
    _button->GetGameObject().SetActive(true);
    _click = _button->onClick.Subscribe([this] { OnOpenScroll(); });
  }
}

// Two things can be lacking: a template path for the gear's ID, or a registered template at that
// path.
bool GearShopCheat::HasBoardTemplate(const ScriptableGear& gear) {
  const std::string path = BoardTemplates::TemplateOf(gear.ID);
  return !path.empty() && engine::Templates::Find(path);
}

void GearShopCheat::SpawnGears() {
  const GearService* gears = ContextLookup::Find<GearService>();
  std::vector<const ScriptableGear*> listed;
  if (gears) {
    const auto& core = gears->CoreGear();
    for (const ScriptableGear* gear : gears->GearSettings())
      if (((gear->Rarity && gear->HasGearController()) || std::find(core.begin(), core.end(), gear) != core.end()) &&
          HasBoardTemplate(*gear))
        listed.push_back(gear);
  }
  // Sized up front so that slot i belongs to listed gear i. With three gears listed and the second
  // excluded, entries 0 and 2 are filled and entry 1 stays empty.
  _slots.assign(listed.size(), {});
  _gearHolder = engine::GameObject::Create("CHEAT-GEAR");
  engine::GameObject* spawned = engine::GameObject::Create("CHEAT-GEARS-PARENT");
  engine::Transform* content = _scrollRect && _scrollRect->content ? _scrollRect->content.Get() : &GetTransform();
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i]->ExcludeFromCheats) continue;
    auto* slot = engine::Instantiate<GearSlotCheat>(_slotPrefab, content);
    if (!slot) continue;
    _slots[i] = slot;
    slot->Initialize(*listed[i], *_gearHolder, &spawned->GetTransform());
  }
}

void GearShopCheat::OnOpenScroll() {
  _opened = !_opened;
  // A slide still running is ended first, so two tweens do not move the root at once.
  if (_slide.IsActive()) _slide.Kill(true);
  if (!_root) return;
  _slide = engine::DOAnchorPos(*_root, _opened ? _openPosition : _closePosition, kSlideSeconds)
               .SetEase(engine::Ease::Linear);
}

void GearShopCheat::OnDestroy() {
  _click.Reset();
  // The anchors' holder was created outside the drawer's own hierarchy, so it has to be destroyed
  // by hand.
  if (_gearHolder) engine::Object::Destroy(_gearHolder.Get());
  _accessGranted.Reset();
}

}  // namespace Cheats
