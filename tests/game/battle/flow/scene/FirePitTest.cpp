/*
 * Checks the camp's display of the deck: a copy of each shown troop, reduced to its looks, tallest
 * first on the stand points. The first fixture gives troops sprites of known height, feeds the
 * camp a fixed deck and reads the order back from the sprites. The second works on a real
 * collection and counts how often the camp asks for its deck. The camp builds in its first frame,
 * so its deck source and stand points are set before that.
 */
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/scene/BattleScene.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopController.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "support/EngineTest.h"

namespace {

class FirePitTest : public testing_support::EngineTest {
 protected:
  // A test grunt whose looks are a sprite of the given drawn height.
  const ScriptableTroop* Troop(const std::string& name, float height) {
    // The size is filed under the sprite's name, which is also the troop's ID, so this height
    // decides where the copy stands.
    PreGameFirePitCharacterManager::SpriteSizes()[name] = {1, height};
    ScriptableTroop& troop = troops.emplace_back();
    troop.ID = name;
    engine::Prefab unit = book.Find("TestGrunt")->troopController;
    troop.troopController = unit;
    // Captures by value, because the build runs after this function has returned. The grunt is
    // built first, then its sprite is added as a child.
    troop.troopController.build = [unit, name](engine::GameObject& root) {
      unit.build(root);
      engine::GameObject::Create("Body", &root.GetTransform())->AddComponent<engine::SpriteRenderer>()->sprite = name;
    };
    return &troop;
  }
  PreGameFirePitCharacterManager* Camp(std::vector<const ScriptableTroop*> deck, int standPoints) {
    auto* camp = engine::GameObject::Create("Camp")->AddComponent<PreGameFirePitCharacterManager>();
    for (int i = 0; i < standPoints; ++i)
      camp->_allSpawns.emplace_back(&engine::GameObject::Create("Stand", &camp->GetTransform())->GetTransform());
    // The lambda keeps its own copy of the deck, so a rebuild can ask for it again.
    camp->deckTroops = [deck] { return deck; };
    return camp;
  }
  static std::vector<std::string> Names(const PreGameFirePitCharacterManager& camp) {
    std::vector<std::string> names;
    for (const auto& copy : camp.SpawnedObjects())
      names.push_back(copy->GetComponentInChildren<engine::SpriteRenderer>()->sprite);
    return names;
  }

  TestTroopBook book;
  // A deque keeps earlier elements in place when one is added at the end, so the pointers Troop
  // returned stay valid.
  std::deque<ScriptableTroop> troops;
};

TEST_F(FirePitTest, CopiesStandTallestFirstAndNeverJoinTheAllies) {
  StartPlayer();
  BattleScene scene = BattleScene::Build(book.Resolver());
  int spawned = 0;
  // Subscribed before the camp exists, so a copy that joined even for a moment would be counted.
  engine::Subscription joined = scene.allies->OnCharacterSpawned.Subscribe([&](TroopController*) { ++spawned; });
  auto* camp = Camp({Troop("A", 1.2f), Troop("B", 2.0f), Troop("C", 1.2f), Troop("D", 0.8f), Troop("E", 2.0f)}, 4);
  Frame();
  // Equal heights keep their deck order: B before E at 2.0, A before C at 1.2, then D at 0.8.
  EXPECT_EQ(Names(*camp), (std::vector<std::string>{"B", "E", "A", "C", "D"}));
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(camp->SpawnedObjects()[i]->GetTransform().Parent(), camp->_allSpawns[i].Get()) << i;
  EXPECT_EQ(camp->SpawnedObjects()[4]->GetTransform().Parent(), &camp->GetTransform()) << "no stand point left";
  Frames(3);
  EXPECT_TRUE(scene.allies->AllCharacters.empty());
  EXPECT_EQ(spawned, 0);
  for (const auto& copy : camp->SpawnedObjects())
    EXPECT_EQ(copy->GetComponentInChildren<TroopController>(true), nullptr) << "only the looks are left";

  camp->Refresh();
  Frame();
  EXPECT_EQ(camp->SpawnedObjects().size(), 5u) << "a rebuild replaces the copies";
  // Counted over all objects: had the old copies stayed, there would be ten.
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::SpriteRenderer>().size(), 5u);
}

TEST_F(FirePitTest, TroopsHiddenFromTheFirePitShowNoCopyAndASecondCampRemovesItself) {
  StartPlayer();
  const ScriptableTroop* hidden = Troop("Hidden", 1);
  // Troop returns a const pointer, so the flag is set through the list; it is the same element.
  troops.back().HideFromFirePit = true;
  auto* camp = Camp({Troop("Shown", 1), hidden}, 4);
  auto* second = engine::GameObject::Create("Camp2")->AddComponent<PreGameFirePitCharacterManager>();
  engine::Ref<PreGameFirePitCharacterManager> alive = second;
  Frame();
  EXPECT_EQ(Names(*camp), (std::vector<std::string>{"Shown"}));
  EXPECT_EQ(PreGameFirePitCharacterManager::Instance(), camp);
  EXPECT_FALSE(alive);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

// In the game the camp follows the player's deck: every change rebuilds it once.
class FirePitDeckTest : public collection_test::CollectionTest {};

TEST_F(FirePitDeckTest, EachEquipUnequipAndSwapOfTheDeckRebuildsTheDisplayOnce) {
  Boot();
  auto arrow = Own(ItemNames::GearArrow);
  auto cactus = Own(ItemNames::GearCactus);
  // Equipped before the camp exists, so the count starts with the camp's own first build.
  gears->Deckbuilding().Equip(arrow);
  int32_t rebuilds = 0;
  auto* camp = engine::GameObject::Create("Camp")->AddComponent<PreGameFirePitCharacterManager>();
  camp->deckTroops = [&rebuilds] {
    ++rebuilds;
    // An empty deck will do, since the calls are what is counted.
    return std::vector<const ScriptableTroop*>{};
  };
  Frame();
  ASSERT_EQ(rebuilds, 1) << "built as it starts";
  // No frame runs from here on: the rebuild happens within the deck call itself, and a swap counts
  // as one change although two items are involved.
  gears->Deckbuilding().Swap(cactus, 0);
  EXPECT_EQ(rebuilds, 2);
  gears->Deckbuilding().Equip(arrow);
  EXPECT_EQ(rebuilds, 3);
  gears->Deckbuilding().Unequip(arrow);
  EXPECT_EQ(rebuilds, 4);
}

}  // namespace
