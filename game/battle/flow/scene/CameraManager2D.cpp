/*
 * Switches set-ups on and off as the battle state changes, and in LateUpdate copies the pose and
 * zoom of the winning one to the camera. A state change moves nothing by itself. Edge offsets are
 * measured apart from this, at the first request for a bound.
 */
#include "game/battle/flow/scene/CameraManager2D.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/utilities/SceneSingleton.h"

CameraManager2D* CameraManager2D::Instance() { return SceneSingleton<CameraManager2D>::Instance(); }

void CameraManager2D::Awake() {
  (void)SceneSingleton<CameraManager2D>::Claim(this);
}

void CameraManager2D::OnDestroy() {
  stateChanged_.Reset();
  (void)SceneSingleton<CameraManager2D>::Release(this);
}

void CameraManager2D::MeasureEdge(float& cached, float viewportX) {
  // The battlefield's width is the battlefield set-up's, even when the camp or
  // the shop (another zoom) is on at the first ask.
  if (combatCamera) {
    // Maps viewport 0..1 to -1..1 and scales by half the view's width: size 5 at aspect 0.5 gives
    // -2.5 for the left edge and 2.5 for the right.
    cached = (viewportX * 2 - 1) * combatCamera->orthographicSize * cam->Aspect();
    return;
  }
  cached = cam->ViewportToWorldPoint({viewportX, 0.5f, 0}).x - CameraX();
}

void CameraManager2D::Start() {
  GameStateManager* states = GameStateManager::Instance();
  if (!states || !(storeCamera || combatCamera || pregameCamera)) return;
  stateChanged_ = states->OnStateChanged.Subscribe([this](GameStateManager::GameState state) { OnStateChanged(state); });
  // The subscription reports later changes only, so the state already in force is applied here.
  OnStateChanged(states->CurrentGameState());
}

void CameraManager2D::OnStateChanged(GameStateManager::GameState state) {
  using State = GameStateManager::GameState;
  auto enable = [](const engine::Ref<CameraSetup>& setup, bool on) {
    if (setup) setup->SetEnabled(on);
  };
  switch (state) {
    case State::Pregame:
    case State::PregameLoading:
      enable(pregameCamera, true);  // the other two stay as they are
      break;
    case State::Store:
      enable(storeCamera, true);
      enable(combatCamera, false);
      enable(pregameCamera, false);
      break;
    default:
      enable(combatCamera, true);
      enable(storeCamera, false);
      enable(pregameCamera, false);
      break;
  }
}

void CameraManager2D::LateUpdate() {
  if (!cam) return;
  const CameraSetup* live = nullptr;
  // An order number is compared only among active set-ups; with none active the camera keeps its
  // last pose.
  for (const auto* setup : {&storeCamera, &combatCamera, &pregameCamera})
    if (*setup && (*setup)->IsActiveAndEnabled() && (!live || (*setup)->EnabledOrder() > live->EnabledOrder()))
      live = setup->Get();
  if (!live) return;
  cam->GetTransform().SetPosition(live->Position());
  cam->orthographicSize = live->orthographicSize;
}
