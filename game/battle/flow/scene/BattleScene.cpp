#include "game/battle/flow/scene/BattleScene.h"

#include <optional>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/battle/board/BoardPointer.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearSellingController.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameProgressSaveManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/BattleLoadout.h"
#include "game/battle/flow/scene/BattleSkills.h"
#include "game/battle/flow/scene/BattlePresentation.h"
#include "game/battle/flow/scene/ChapterSetupController.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/ShopTemplate.h"
#include "game/battle/spells/SpellSunflowerSeedController.h"
#include "game/battle/spells/SpellTemplates.h"
#include "game/core/pools/PoolSystem.h"
#include "game/items/balancing/DataProvider.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/ui/screens/UIManager.h"

void BattleBoardLink::Start() {
  if (board_) return;
  if (GearGridController* board = GearGridController::Instance()) board->SetBattleContext(context.get());
}

void BattleBoardLink::SetBoard(GearGridController& board, GameStateManager& states) {
  board_ = &board;
  board.SetBattleContext(context.get());
  // The board is built once the battle has left the menu (before the first
  // shop opens), when the battle's seed and level are known.
  stateChanged_ = states.OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
    using State = GameStateManager::GameState;
    GearGridController* played = board_.Get();
    if (state == State::Pregame || state == State::PregameLoading || !played || played->DidInitialize()) return;
    played->SetSeed(BattleStreams::BoardSeed());
    played->Initialize();
  });
}

void BattleBoardLink::OnDestroy() {
  // The board must not keep a view that dies with this object.
  GearGridController* board = board_ ? board_.Get() : GearGridController::Instance();
  if (board && board->BattleContext() == context.get()) board->SetBattleContext(nullptr);
}

namespace {

// The played battle's world, in world units, from the bottom up: the
// battlefield's bands (about y -2 to 1), the board above them, and the shop
// with its controls above the board. The camera shows 16 units of height at
// any window's aspect (9 wide in a phone's portrait): over a fight, the
// battlefield and the board; raised to the shop's height between fights,
// the board and the shop. Portrait is the narrowest view, and the board's
// six columns (8.3 units) fit it.
constexpr float CameraHalfHeight = 8;
constexpr float FightCameraY = 5;
constexpr float BoardMiddleY = 6.8f;
// The sell area stands between the shop's reroll and fight buttons.
constexpr engine::Vector2 SellAreaAt{0, ShopTemplate::ControlsY};
constexpr engine::Vector2 SellAreaSize{1.6f, 1.2f};

constexpr const char* PremiumReviveGear = "Board/Gears/GearProductionTwo";
constexpr int32_t PremiumRevivePayout = 50;  // battle coins

PurchaseShopController* BuildShop(const char* name, bool premium, const BattleLoadout* loadout, engine::Camera* camera) {
  PurchaseShopController* shop = ShopTemplate::Load(premium ? "Premium" : "Regular").Build(name, camera);
  shop->gearSystem = loadout ? &loadout->GearSystem() : nullptr;
  shop->GetGameObject().SetActive(false);  // shown from the shop's opening to the fight's start
  return shop;
}

// The skill tree's stats, when the game's context has its skill registry and
// figures (a battle built without them keeps its defaults).
void BindSkills(const BattleScene& scene) {
  BaseGameContext* context = BaseGameContext::Instance();
  SingleLoad::CurrencyService* skills = CurrencyServiceExtension::GetCurrencyService();
  DataProvider* figures = context ? context->Registry().FindService<DataProvider>() : nullptr;
  if (!skills || !figures) return;
  engine::GameObject::Create("BattleSkills")
      ->AddComponent<BattleSkills>()
      ->Bind(*skills, *scene.stats, *scene.enemies, {scene.defaultShop, scene.premiumShop}, figures->Gears());
}

}  // namespace

BattleScene BattleScene::BuildPlayed(TroopResolver troops) {
  using engine::GameObject;
  BattleScene scene = Build(std::move(troops));
  BoardTemplates::RegisterAll();
  SpellTemplates::RegisterAll();
  engine::Camera* camera = scene.cameraObject->GetComponent<engine::Camera>();
  camera->orthographicSize = CameraHalfHeight;
  camera->ResetAspect();  // the window's own: nothing is squashed
  scene.cameraObject->GetTransform().SetPosition({0, FightCameraY, scene.cameraObject->GetTransform().Position().z});
  scene.board = GameObject::Create("Board")->AddComponent<GearGridController>();
  scene.board->middleTargetPosition = {0, BoardMiddleY};
  if (std::optional<ScriptableGridData> grid = ScriptableGridData::Load("Board/Grids/Default"))
    scene.board->defaultGridData = *grid;
  scene.boardLink->SetBoard(*scene.board, *scene.states);
  GameObject* input = GameObject::Create("GearInput");
  input->AddComponent<GearInputController>();
  input->AddComponent<BoardPointer>()->camera = camera;
  GameObject* sell = GameObject::Create("SellCan");
  sell->SetLayer(GearController::BoardLayer);
  sell->GetTransform().SetPosition({SellAreaAt.x, SellAreaAt.y, 0});
  sell->AddComponent<engine::BoxCollider2D>()->SetSize(SellAreaSize);
  sell->AddComponent<GearSellingController>();

  ChapterSetupController::RegisterEnvironmentThemes();
  GameObject* dressing = GameObject::Create("ChapterSetup");
  scene.chapterSetup = dressing->AddComponent<ChapterSetupController>();
  GameObject* environment = GameObject::Create("Environment");
  environment->GetTransform().SetParent(&dressing->GetTransform(), false);
  GameObject* slope = GameObject::Create("Slope");
  slope->GetTransform().SetParent(&dressing->GetTransform(), false);
  scene.chapterSetup->environmentThemeContainer = environment;
  scene.chapterSetup->musicAudioSource = dressing->AddComponent<engine::AudioSource>();
  scene.chapterSetup->musicAudioSource->loop = true;
  scene.chapterSetup->musicAudioSource->outputAudioMixerGroup = WorldSettingsManager::MusicMixerGroup;
  scene.chapterSetup->slopeSpriteRenderer = slope->AddComponent<engine::SpriteRenderer>();
  scene.chapterSetup->scene2dCam = camera;

  // The device's settings and the time scale outlive the scene: a reloaded
  // scene keeps the first.
  if (!WorldSettingsManager::Instance()) GameObject::Create("WorldSettings")->AddComponent<WorldSettingsManager>();
  GameObject::Create("GameProgressSaveManager")->AddComponent<GameProgressSaveManager>();

  const BattleLoadout* loadout = BattleLoadout::Create();
  scene.defaultShop = BuildShop("PurchaseShop", false, loadout, camera);
  scene.premiumShop = BuildShop("PremiumPurchaseShop", true, loadout, camera);
  scene.defaultShop->SellCan = sell;
  scene.premiumShop->SellCan = sell;
  scene.gameplay->_defaultShop = scene.defaultShop;
  scene.gameplay->_premiumShop = scene.premiumShop;
  // What a revive paid for with a video adds: a coin gear on a free cell, and coins to buy with.
  scene.gameplay->premiumReviveGear = PremiumReviveGear;
  scene.gameplay->premiumRevivePayout = PremiumRevivePayout;
  BindSkills(scene);
  // Headless runs have no UI, hence nothing to show the battle on.
  if (UIManager::Instance()) scene.gameplay->presentation = std::make_unique<BattlePresentation>();
  return scene;
}

BattleScene BattleScene::Build(TroopResolver troops) {
  using engine::GameObject;
  BattleScene scene;
  // Spell state that outlives one spell belongs to its battle.
  SpellSunflowerSeedController::ResetFan();
  // Projectiles and thrown weapons come from here and go back when they land.
  GameObject::Create("Pools")->AddComponent<ObjectPooling::PoolSystem>();
  scene.states = GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();

  scene.cameraObject = GameObject::Create("BattleCamera");
  scene.cameraObject->GetTransform().SetPosition({0, 0, -10});
  engine::Camera* camera = scene.cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;  // world units from the centre to the top edge
  camera->SetAspect(16.0f / 9.0f);
  GameObject::Create("CameraManager")->AddComponent<CameraManager2D>()->cam = camera;

  GameObject* sidesObject = GameObject::Create("Characters");
  scene.allies = GameObject::Create("Allies")->AddComponent<AllyManager>();
  scene.allies->successSource = scene.allies->GetGameObject().AddComponent<engine::AudioSource>();
  scene.allies->successSource->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"Audio/Battle/Win", 0.9f});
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

  scene.boardLink = GameObject::Create("BattleBoard")->AddComponent<BattleBoardLink>();
  scene.boardLink->context = std::make_unique<BattleBoardContext>(std::move(troops));
  return scene;
}
