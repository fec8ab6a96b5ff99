/*
 * Reads the five summon drop tables from JSON resources and keeps them for the features that ask.
 * Initialization fetches the item catalogue from the game context and hands it to Load, which
 * links each table's entries to that catalogue. The catalogue therefore has to be filled before
 * this service starts.
 */
#include "game/items/rewards/RewardDropService.h"

#include "engine/io/Resources.h"
#include "game/kernel/BaseGameContext.h"
#include "game/items/ItemService.h"

engine::Task<> RewardDropService::InitializeAsync(IInitializeData*) {
  if (_initialized) co_return;
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) throw engine::InvalidOperation("There is no game context.");
  Load(*context->GetService<ItemService>());
}

void RewardDropService::Load(const ItemService& catalogue) {
  _commonDrop = LoadResource("Features/Summon/6.0DropsCommon", catalogue);
  _uncommonDrop = LoadResource("Features/Summon/6.0DropsUncommon", catalogue);
  _rareDrop = LoadResource("Features/Summon/6.0DropsRare", catalogue);
  _epicDrop = LoadResource("Features/Summon/6.0DropsEpic", catalogue);
  _legendaryDrop = LoadResource("Features/Summon/6.0DropsLegendary", catalogue);
  // Set even if a table came back null, so a caller checks the pointer of each table, not
  // IsInitialized.
  _initialized = true;
}

std::unique_ptr<RewardSO> RewardDropService::LoadResource(const std::string& path, const ItemService& catalogue) {
  auto text = engine::Resources::ReadText(path + ".json");
  return text ? RewardSO::FromText(*text, catalogue) : nullptr;
}

namespace RewardDropServiceExtensions {

RewardDropService& GetRewardDropService() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) throw engine::InvalidOperation("There is no game context.");
  return *context->GetService<RewardDropService>();
}

}  // namespace RewardDropServiceExtensions
