// The menu shell's costs in a booted game: a hundred feature lockers
// registering (each checked for a due unlock), one frame of the
// flying-currency service with five bursts in flight, the four tab badges
// refreshing on a currency change, the display-name rules, a leaderboard
// popup filled with a hundred entries, and the profile popup's grid of sixty
// avatars in unlock order.
#include <benchmark/benchmark.h>

#include <vector>

#include "BootedGame.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"
#include "game/meta/menu/leaderboards/LeaderboardTemplates.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/profile/PlayerProfilePopup.h"
#include "game/meta/menu/profile/ProfileTemplates.h"
#include "game/meta/menu/profile/UsernameRules.h"
#include "game/meta/menu/screens/DeckTabController.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"
#include "game/ui/screens/PopupData.h"

namespace {

using engine::GameObject;

void BM_HundredLockersRegister(benchmark::State& state) {
  BootedGame game("meta_menu_lockers");
  CairnManager::Find<GameParams>()->AnalyticsTracking = 3;  // half of them are foreshadowed
  auto* unlocker = ContextLookup::Find<FeatureUnlockerService>();
  std::vector<LevelFeatureLocker*> lockers;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Locker" + std::to_string(i));
    go->SetActive(false);
    auto* access = go->AddComponent<AccessControlButton>();
    access->_allowForeshadowed = true;
    access->_stateObjects[AccessState::Foreshadowed] = {GameObject::Create("Teaser", &go->GetTransform())};
    auto* locker = go->AddComponent<LevelFeatureLocker>();
    locker->LockId = "Feature" + std::to_string(i);
    locker->_unlockLevel = 5 + i;
    locker->_foreshadowLevel = i % 2 == 0 ? 2 : -1;
    lockers.push_back(locker);
  }
  for (LevelFeatureLocker* locker : lockers) locker->GetGameObject().SetActive(true);
  for (auto _ : state) {
    for (LevelFeatureLocker* locker : lockers) unlocker->Unregister(*locker);
    for (LevelFeatureLocker* locker : lockers) unlocker->Register(*locker);
    benchmark::DoNotOptimize(unlocker->GetFeatureLockerByID("Feature99"));
  }
}
BENCHMARK(BM_HundredLockersRegister)->Unit(benchmark::kMicrosecond);

// Holders with attractors for five items, each with a burst in flight; the
// icons live long enough that none lands while measured.
void BM_FlyingFrameWithFiveBursts(benchmark::State& state) {
  BootedGame game("meta_menu_flying");
  auto* flying = ContextLookup::Find<FlyingCurrencyService>();
  struct Holder final : IAttractorHolder {
    UIParticleAttractor* attractor = nullptr;
    engine::RectTransform* Root() const override { return nullptr; }
    UIParticleAttractor* GetAttractor() const override { return attractor; }
    void PrepareBurst() override {}
    void OnBurstStarted(std::function<float()>) override {}
    void OnBurstEnded() override {}
  };
  const ItemNames items[] = {ItemNames::BlueCoins, ItemNames::GreenCoins, ItemNames::Diamonds, ItemNames::SkipTicket,
                             ItemNames::RankToken};
  std::vector<Holder> holders(5);
  for (size_t i = 0; i < holders.size(); ++i) {
    holders[i].attractor = GameObject::Create("Attractor")->AddComponent<UIParticleAttractor>();
    flying->RegisterHolder(items[i], holders[i]);
    flying->BurstCurrency(25, {100, 100}, items[i], {});
  }
  for (int i = 0; i < 10; ++i) game.Frame();
  for (auto _ : state) {
    flying->Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(flying->HasActiveAnimations());
  }
  for (Holder& holder : holders) flying->UnregisterHolder(holder);
}
BENCHMARK(BM_FlyingFrameWithFiveBursts)->Unit(benchmark::kMicrosecond);

// A green-coin change, which the skills badge follows, then the deck, quests
// and shop badges refreshing too: each reads its feature's answer.
void BM_FourTabBadgesOnACurrencyChange(benchmark::State& state) {
  BootedGame game("meta_menu_badges");
  CairnManager::Find<GameParams>()->AnalyticsTracking = 10;  // past the main tutorials
  struct Source final : ITabBadgeSource {
    bool waiting = true;
    engine::Event<> changed;
    bool HasSomethingWaiting() const override { return waiting; }
    engine::Event<>& WaitingChanged() override { return changed; }
  } quests, shop, skills;
  ITabBadgeSource::Claim(TabBadge::Quests, quests);
  ITabBadgeSource::Claim(TabBadge::Shop, shop);
  ITabBadgeSource::Claim(TabBadge::Skills, skills);
  auto badge = [](auto* controller) {
    controller->_notif = GameObject::Create("Badge", &controller->GetTransform());
    return controller;
  };
  auto* deck = badge(GameObject::Create("DeckTab")->AddComponent<DeckTabController>());
  auto* questsTab = badge(GameObject::Create("QuestsTab")->AddComponent<QuestsTabController>());
  auto* shopTab = badge(GameObject::Create("ShopTab")->AddComponent<ShopTabController>());
  badge(GameObject::Create("SkillsTab")->AddComponent<SkillsTabController>());
  game.Frame();
  auto* currencies = ContextLookup::Find<Items::CurrencyService>();
  for (auto _ : state) {
    skills.waiting = !skills.waiting;
    currencies->Add(ItemNames::GreenCoins, 1);
    deck->Refresh();
    questsTab->Refresh();
    shopTab->Refresh();
  }
  ITabBadgeSource::Release(TabBadge::Quests, quests);
  ITabBadgeSource::Release(TabBadge::Shop, shop);
  ITabBadgeSource::Release(TabBadge::Skills, skills);
}
BENCHMARK(BM_FourTabBadgesOnACurrencyChange)->Unit(benchmark::kMicrosecond);

// A name the player types, of the longest length the rules allow, with
// letters of two scripts: every rule runs.
void BM_ValidateUsername(benchmark::State& state) {
  const std::string name = UsernameRules::Trim("  Жанна_Bob_2024_a  ");
  std::string message;
  for (auto _ : state) benchmark::DoNotOptimize(UsernameRules::ValidateUsername(name, message));
}
BENCHMARK(BM_ValidateUsername);

// One opening of the popup: the podium and the shown lines filled from a
// hundred entries the provider already holds, then the popup closed.
void BM_LeaderboardPopupWithHundredEntries(benchmark::State& state) {
  BootedGame game("meta_menu_leaderboard");
  struct Ready final : ILeaderboardItemsProvider {
    std::vector<CairnHttp::PlayerData> entries;
    engine::Task<std::vector<CairnHttp::PlayerData>> GetPlayerDataAsync() override { co_return entries; }
    engine::Task<CairnHttp::PlayerData> GetLocalPlayerDataAsync() override { co_return entries[42]; }
  };
  std::vector<CairnHttp::PlayerData> entries(100);
  for (int i = 0; i < 100; ++i) {
    entries[i].DisplayName = "Player_" + std::to_string(1000 + i);
    entries[i].Points = 500 - i;
    entries[i].PositionInRanking = i + 1;
  }
  auto* popup = engine::Instantiate<LeaderboardPopup>(LeaderboardTemplates::Popup().prefab);
  size_t lines = 0;
  for (auto _ : state) {
    popup->Open(std::make_shared<TypedPopupData<LeaderboardPopup>>());
    auto provider = std::make_unique<Ready>();
    provider->entries = entries;
    popup->Initialize(std::move(provider), {"boss_killed_leaderboard", 100, "tab_bosses", "icon_boss"}, entries[42]);
    lines = popup->_scrollLayout->ScrollElements().size() + popup->_scrollLayout->HiddenCells().size();
    popup->Close();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LeaderboardPopupWithHundredEntries)->Unit(benchmark::kMicrosecond);

// The avatar tab built again: sixty avatars, forty of them unlocked by
// claims in a shuffled order, sorted most recent first, one button each.
void BM_ProfileGridOfSixtyAvatars(benchmark::State& state) {
  BootedGame game("meta_menu_profile_grid");
  PlayerProfileConfigSO config;
  PlayerProfileSave save;
  std::vector<int32_t>& claimed = CairnManager::Find<SummonSave>()->AlreadyClaimedItems;
  claimed.clear();
  const auto& names = engine::json::EnumNames<ItemNames>::values;
  for (int32_t i = 0; i < 60; ++i) {
    PlayerProfileItemSO avatar;
    avatar.Type = PlayerProfileItemType::Avatar;
    avatar.LinkedGear = names[static_cast<size_t>(i)].first;
    avatar.Icon = "avatar_" + std::to_string(i);
    config.Avatars.push_back(avatar);
  }
  for (int32_t i = 0; i < 60; ++i) {
    const PlayerProfileItemSO& avatar = config.Avatars[static_cast<size_t>((i * 37) % 60)];
    if (i % 3 == 2) continue;
    save.UnlockItem(avatar.GetId(), PlayerProfileItemType::Avatar);
    claimed.push_back(static_cast<int32_t>(avatar.LinkedGear));
  }
  auto* popup = engine::Instantiate<PlayerProfilePopup>(ProfileTemplates::ProfilePopup().prefab);
  popup->Open(std::make_shared<TypedPopupData<PlayerProfilePopup>>());
  popup->Initialize(nullptr, &config, &save);
  for (auto _ : state) {
    popup->SwitchToTab(PlayerProfileItemType::Avatar);
    benchmark::DoNotOptimize(popup->SpawnedButtons().size());
    // The buttons of the last build go at the end of the frame, as in play.
    state.PauseTiming();
    game.Frame();
    state.ResumeTiming();
  }
  state.counters["buttons"] = static_cast<double>(popup->SpawnedButtons().size());
  popup->Close();
}
BENCHMARK(BM_ProfileGridOfSixtyAvatars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
