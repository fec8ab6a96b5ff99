/*
 * Boots the collection and a TutorialSystem, then lets a test run a single step against that
 * system without starting a whole tutorial. The gears a test adds go into the same inventory and
 * deck that the counting helpers read, so a test can compare them before and after Run. Funnel
 * steps are read back from the events PublisherSdk recorded.
 */
#pragma once
// The fixture of the tutorial steps that work on the player's gears: a booted
// collection with the reward drops, a tutorial engine, and helpers to own
// gears, run a step to its end and read the funnel steps sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/items/rewards/RewardDropService.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/tutorial/ITutorialHandler.h"
#include "game/tutorial/TutorialSystem.h"

namespace tutorial_testing {

// Launches from within Initialize, so a tutorial using it has no level, state or result to wait
// for.
class LaunchNow final : public ITutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override { actions.launch(); }
  void Dispose() override {}
  static constexpr auto Fields() { return std::tuple{}; }
};

class GearStepsTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    engine::PublisherSdk::Configure({.initFrames = 0});
    // This only stores a callback, so it has to be set before Boot for the service to be added
    // during it.
    moreServices = [](Services::ServiceLocator& services) { services.Add(std::make_unique<RewardDropService>()); };
    Boot();
    TutorialSteps::RegisterTypes();
    engine::json::Polymorphic<ITutorialHandler>::Register<LaunchNow>("LaunchNow");
    system = engine::GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
  }
  std::vector<ItemNames> Ids(const std::vector<GearService::GearPtr>& list) {
    std::vector<ItemNames> ids;
    for (const auto& gear : list) ids.push_back(gear->Id());
    return ids;
  }
  // Rank and level are written before Add, so the inventory receives the gear with its final
  // values. Both are narrowed to 16 bits.
  GearService::GearPtr OwnOfRarity(ItemNames id, int32_t rarity, int32_t rank = 1, int32_t level = 1) {
    auto gear = std::make_shared<Gear>(Definition(id), items->GetRarity(rarity));
    gear->Data->Rank = static_cast<int16_t>(rank);
    gear->Data->Level = static_cast<int16_t>(level);
    gears->Add(gear);
    return gear;
  }
  // The context of each funnel step sent, by step.
  std::map<std::string, engine::json::Json> Sent() const {
    std::map<std::string, engine::json::Json> sent;
    // Other events are skipped. A step sent twice keeps one entry with the later context, so the
    // map cannot show repeats.
    for (const auto& e : engine::PublisherSdk::RecordedEvents())
      if (e["event"] == "TrackFunnel") sent[e["params"]["funnelStep"]] = e["params"]["contextProperties"];
    return sent;
  }
  bool Run(ATutorialStep& step) {
    engine::Task<> routine = step.Execute(*system);
    return RunUntil([&] { return routine.IsCompleted(); }, 60);
  }

  int32_t Owned(ItemNames id) const {
    return static_cast<int32_t>(std::count_if(gears->Inventory().begin(), gears->Inventory().end(),
                                              [id](const GearService::GearPtr& gear) { return gear->Id() == id; }));
  }
  int32_t InDeck(ItemNames id) const {
    int32_t count = 0;
    // Looks at the current deck alone. The empty check comes first because Content is dereferenced
    // right after it.
    for (const auto& slot : gears->Deckbuilding().CurrentDeck()->Slots)
      if (!slot.IsEmpty() && slot.Content()->Id() == id) ++count;
    return count;
  }

  TutorialSystem* system = nullptr;
};

}  // namespace tutorial_testing
