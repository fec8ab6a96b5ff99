/*
 * Runs the spawn bench frame by frame while the game state is combat. Update passes both detail
 * lists to SpawnUpdate, which creates the due troops and subscribes to their health; those events
 * add to a damage total that Update divides by the combat time for the readout. Reset copies the
 * readout to a temporary text and clears the total and its clock.
 */
#include "game/debug/CombatBench.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"

namespace Cheats {

namespace {
constexpr float kReadoutInterval = 0.1f;
constexpr float kOffScreen = 0.5f;  // world units past the view's edge
constexpr float kKeptResultSeconds = 30;
}  // namespace

void CombatSpawnerTestController::Start() {
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->UnlimitedHealth();
}

void CombatSpawnerTestController::Update() {
  // Outside combat the clocks stand still too, so time between fights does not lower the average.
  if (!GameStateManager::InCombat()) return;
  SpawnUpdate(true, allySpawnDetails);
  SpawnUpdate(false, enemySpawnDetails);
  timer += engine::Time::deltaTime();
  totalTimer += engine::Time::deltaTime();
  // The text is refreshed about ten times a second, with the average since the last Reset: 500
  // damage in 4 s reads "DPS: 125.00".
  if (timer >= kReadoutInterval) {
    if (damagePerSecondReadout)
      damagePerSecondReadout->SetText(fmt::format("DPS: {:.2f}", currentDamagePerSecond / totalTimer));
    timer = 0;
  }
}

void CombatSpawnerTestController::SpawnUpdate(bool isAlly, std::vector<SpawnDetail>& details) {
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  CharacterManager* side = nullptr;
  if (sides) side = isAlly ? static_cast<CharacterManager*>(sides->GetAllyManager()) : sides->GetEnemyManager();
  CameraManager2D* camera = CameraManager2D::Instance();
  if (!side || !camera) return;
  const double now = engine::Time::time();
  for (SpawnDetail& detail : details) {
    if (!detail.IsActive || !detail.SpawnObject) continue;
    const bool pressed = detail.Code != 0 && engine::Input::GetKeyDown(detail.Code);
    // LastSpawnTime starts at 0, so the first timed spawn comes as soon as engine time has reached
    // the interval.
    const bool due = detail.SpawnIncrementTimer > 0 && now - detail.LastSpawnTime >= detail.SpawnIncrementTimer;
    if (!pressed && !due) continue;
    // A key press also restarts the interval: with 5 s set, a press at 3 s moves the next timed
    // spawn to 8 s.
    detail.LastSpawnTime = now;
    const float x = isAlly ? camera->GetLeftBound() - kOffScreen : camera->GetRightBound() + kOffScreen;
    for (int32_t i = 0; i < detail.Num; ++i) {
      // The level stands for the troop's power.
      TroopController* troop = detail.SpawnObject->InstantiateAndInitializeTroop(isAlly, detail.Level);
      if (!troop) continue;
      troop->GetTransform().SetPosition({x, side->GetYSpawn(), 0});
      if (TroopHealthController* health = troop->HealthController())
        _healthChanges.push_back(health->OnHealthChanged.Subscribe(
            [this](TroopHealthController* controller, double hp) { EnemyHealthChanged(controller, hp); }));
    }
  }
}

void CombatSpawnerTestController::EnemyHealthChanged(TroopHealthController* controller, double health) {
  // A fall from 100 to 70 adds 30; a rise in health would subtract.
  if (controller) currentDamagePerSecond += controller->LastHealth - health;
}

void CombatSpawnerTestController::Reset() {
  // The copy is taken before the counters are cleared and shares the readout's parent, so its
  // position uses the same anchors' space.
  if (engine::Text* readout = damagePerSecondReadout.Get()) {
    auto& from = static_cast<engine::RectTransform&>(readout->GetTransform());
    engine::GameObject* kept =
        engine::GameObject::CreateWith<engine::RectTransform>("DamagePerSecondKept", from.Parent());
    auto& rect = static_cast<engine::RectTransform&>(kept->GetTransform());
    rect.SetSizeDelta(from.SizeDelta());
    rect.SetAnchoredPosition(from.AnchoredPosition() - engine::Vector2{0, 50});
    auto* text = kept->AddComponent<engine::Text>();
    text->fontSize = readout->fontSize;
    text->SetText(readout->GetText());
    text->color = {1, 0, 0, 1};
    engine::Object::Destroy(kept, kKeptResultSeconds);
  }
  currentDamagePerSecond = 0;
  totalTimer = 0;
}

// The callbacks capture this, so their subscriptions are dropped with the component.
void CombatSpawnerTestController::OnDestroy() { _healthChanges.clear(); }

}  // namespace Cheats
