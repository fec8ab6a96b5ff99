/*
 * Grants the one-time community reward; the rest of the service's life cycle is a flag raised on
 * initialization and scene hooks that finish at once. The grant marks the claim, adds the
 * diamonds, saves and tries to commit before it starts the flying burst, so the reward never
 * depends on the visuals.
 */
#include "game/app/boot/ContextVariables.h"

#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "game/data/CairnManager.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"

engine::Task<> ContextVariables::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

engine::Task<> ContextVariables::OnSceneUnloadedAsync(std::string) { co_return; }

engine::Task<> ContextVariables::OnBeforeSceneLoadAsync(std::string) { co_return; }

bool ContextVariables::ApplyDiscordRewards(std::function<void()> onBurstEnd) {
  GameParams* params = CairnManager::Find<GameParams>();
  auto* currencies = ContextLookup::Find<Items::CurrencyService>();
  // SceneOn goes back to 0 past the last chapter, where OverScene counts on.
  if (!params || !currencies || params->DiscordFreeCurrencyClaimed || params->SceneOn + params->OverScene < 1)
    return false;
  // The flag goes up before the diamonds are added, so a second call, even one made from inside
  // this grant, stops at the check above and returns false.
  params->DiscordFreeCurrencyClaimed = true;
  currencies->Add(ItemNames::Diamonds, kDiscordRewardDiamonds, TransactionLocation::Freebies);
  params->Save();
  // The claim and the diamonds reach the disk together.
  if (CairnManager* cairn = CairnManager::Instance(); cairn && cairn->Data() && !cairn->Data()->CommitNow())
    engine::Log::Error("The community reward could not be written now; the next save pass retries.");
  // The burst is decoration. Without the service the callback runs right here, before the method
  // returns, so a caller waiting for it is not left hanging.
  auto* flying = ContextLookup::Find<FlyingCurrencyService>();
  if (!flying) {
    if (onBurstEnd) onBurstEnd();
    return true;
  }
  const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  flying->BurstCurrency(kDiscordRewardDiamonds, centre, ItemNames::Diamonds, {}, std::move(onBurstEnd));
  return true;
}

namespace ContextVariablesExtensions {
ContextVariables* GetContextVariables() { return BaseGameContext::Get<ContextVariables>(); }
}  // namespace ContextVariablesExtensions
