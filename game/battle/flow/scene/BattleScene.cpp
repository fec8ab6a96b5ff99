#include "game/battle/flow/scene/BattleScene.h"

#include "engine/render/Camera.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"

void BattleBoardLink::Start() {
  if (GearGridController* board = GearGridController::Instance()) board->SetBattleContext(context.get());
}

void BattleBoardLink::OnDestroy() {
  // The board must not keep a view that dies with this object.
  GearGridController* board = GearGridController::Instance();
  if (board && board->BattleContext() == context.get()) board->SetBattleContext(nullptr);
}

BattleScene BattleScene::Build(TroopResolver troops) {
  using engine::GameObject;
  BattleScene scene;
  scene.states = GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();

  scene.cameraObject = GameObject::Create("BattleCamera");
  scene.cameraObject->GetTransform().SetPosition({0, 0, -10});
  engine::Camera* camera = scene.cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;  // world units from the centre to the top edge
  camera->SetAspect(16.0f / 9.0f);
  GameObject::Create("CameraManager")->AddComponent<CameraManager2D>()->cam = camera;

  GameObject* sidesObject = GameObject::Create("Characters");
  scene.allies = GameObject::Create("Allies")->AddComponent<AllyManager>();
  scene.enemies = GameObject::Create("Enemies")->AddComponent<EnemyManager>();
  for (CharacterManager* side : {static_cast<CharacterManager*>(scene.allies), static_cast<CharacterManager*>(scene.enemies)}) {
    side->ySpawnRange = {-2.0f, -0.5f};
    side->_spawnWiggleX = 0.75f;
  }
  auto* container = sidesObject->AddComponent<CharacterManagerContainer>();
  container->allyManager = scene.allies;
  container->enemyManager = scene.enemies;

  scene.stats = GameObject::Create("GameWorldStats")->AddComponent<GameWorldStatsManager>();
  scene.stats->Attach(*scene.states);
  scene.progress = GameObject::Create("GameProgress")->AddComponent<GameProgressManager>();

  scene.gameplay = GameObject::Create("Gameplay")->AddComponent<Gameplay>();
  scene.gameplay->_allyManager = scene.allies;
  scene.gameplay->_enemyManager = scene.enemies;
  scene.gameplay->_gameWorldStatsManager = scene.stats;
  scene.gameplay->_gameProgressManager = scene.progress;
  scene.gameplay->_cameraTracking = scene.cameraObject;

  GameObject::Create("BattleBoard")->AddComponent<BattleBoardLink>()->context =
      std::make_unique<BattleBoardContext>(std::move(troops));
  return scene;
}
