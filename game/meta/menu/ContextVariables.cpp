#include "game/meta/menu/ContextVariables.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/ui/screens/UIManager.h"

namespace {

constexpr double kCommunityDiamonds = 10.0;
// The most icons one burst flies.
constexpr int32_t kMaxBurstIcons = 25;

}  // namespace

engine::Task<> ContextVariables::InitializeAsync(IInitializeData*) {
  if (!IsInitialized_) {
    SaveLastConnection();
    IsInitialized_ = true;
  }
  co_return;
}

engine::Task<> ContextVariables::OnSceneUnloadedAsync(std::string) { co_return; }

engine::Task<> ContextVariables::OnBeforeSceneLoadAsync(std::string) {
  SaveLastConnection();
  co_return;
}

void ContextVariables::SaveLastConnection() {
  if (_cancellationTokenSource.IsCancellationRequested()) return;
  CairnManager* cairn = CairnManager::Instance();
  if (auto* save = cairn ? cairn->GetData<LastConnectionSave>() : nullptr) save->SetLastConnectionDate();
}

bool ContextVariables::ApplyDiscordRewards(std::function<void()> onBurstEnded) {
  CairnManager* cairn = CairnManager::Instance();
  GameParams* params = cairn ? cairn->GetData<GameParams>() : nullptr;
  // A player who has gone round every chapter starts again at the first one
  // with `OverScene` counting the rounds: they are past the first chapter too.
  if (!params || params->DiscordFreeCurrencyClaimed || params->SceneOn + params->OverScene + 1 < 2) return false;
  auto* items = BaseGameContext::Get<ItemService>();
  if (!items) return false;
  // The flag follows the grant: a claim that fails leaves the reward to claim
  // again, and both records are queued in this same frame.
  try {
    if (items->Reward().Claim(ItemNames::Diamonds, kCommunityDiamonds, TransactionLocation::Freebies).empty()) {
      engine::Log::Error("The community reward granted nothing; it stays unclaimed.");
      return false;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The community reward could not be granted; it stays unclaimed: ") + e.what());
    return false;
  }
  params->DiscordFreeCurrencyClaimed = true;
  params->Save();
  const engine::Vector3 centre = UIManager::ScreenCenter();
  if (auto* flying = BaseGameContext::Get<FlyingCurrencyService>())
    flying->BurstCurrency(std::min(static_cast<int32_t>(kCommunityDiamonds), kMaxBurstIcons), {centre.x, centre.y},
                          ItemNames::Diamonds, {}, std::move(onBurstEnded));
  else if (onBurstEnded)
    onBurstEnded();
  return true;
}

namespace ContextVariablesExtensions {
ContextVariables* GetContextVariables() { return BaseGameContext::Get<ContextVariables>(); }
}  // namespace ContextVariablesExtensions
