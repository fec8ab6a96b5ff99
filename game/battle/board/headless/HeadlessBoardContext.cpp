#include "game/battle/board/headless/HeadlessBoardContext.h"

engine::GameObject* HeadlessBoardContext::PickEnemy(engine::SeededRandom& /*random*/) {
  if (enemies <= 0) return nullptr;
  if (!enemy) enemy = engine::GameObject::Create("Enemy");
  // Written on every pick, so a changed enemyPosition takes effect at the next one.
  enemy->GetTransform().SetPosition({enemyPosition.x, enemyPosition.y, 0});
  return enemy.Get();
}

std::vector<engine::Subscription> HeadlessBoardContext::SubscribeCharacterKilled(std::function<void()> handler) {
  std::vector<engine::Subscription> subscriptions;
  subscriptions.push_back(characterKilled.Subscribe(std::move(handler)));
  return subscriptions;
}
