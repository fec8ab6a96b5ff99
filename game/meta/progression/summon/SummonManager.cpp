/*
 * Carries out summons and keeps the banners they roll on. On waking, the manager claims the
 * scene's single instance and applies the remote tuning to its authored banners. Summon is static:
 * it takes its results from the caller or from Roll, which uses up queued forced results before
 * the banner's table, then updates the summon records, posts the event and breaks duplicates. The
 * caller commits afterwards with CommitSummon.
 */
#include "game/meta/progression/summon/SummonManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ScriptableGear.h"

namespace {

// The rarity a reward reports under: the one it was granted with, else its item's.
std::optional<size_t> RarityOrder(const RewardData& reward) {
  // The item is dereferenced when no rarity was granted with the reward, so callers must pass a
  // reward that has one. The result indexes GXPTransactionLocation, whose order therefore has to
  // match RaritiesID; a missing or unlisted rarity gives no index.
  RarityOption granted;
  const RaritySO* rarity = RewardOptionsExtension::TryGetOption(reward.Options, granted) ? granted.Rarity
                                                                                          : reward.Item->Rarity();
  if (!rarity) return std::nullopt;
  auto found = std::find(BannerSO::RaritiesID.begin(), BannerSO::RaritiesID.end(), rarity->Id);
  if (found == BannerSO::RaritiesID.end()) return std::nullopt;
  return static_cast<size_t>(found - BannerSO::RaritiesID.begin());
}

// Points into the live save records rather than at a copy, and is null when there is no save
// service, which Roll takes as nothing to filter.
const std::vector<ItemNames>* DeviceBlacklist() {
  auto* saves = ContextLookup::Find<SaveGameService>();
  return saves ? &saves->Records().localTransientSave.SummonBlacklistedGears : nullptr;
}

}  // namespace

SummonManager* SummonManager::Instance() { return SceneSingleton<SummonManager>::Instance(); }

void SummonManager::Awake() {
  // An instance that fails to claim the slot stops here, with its banners left as authored.
  if (!SceneSingleton<SummonManager>::Claim(this)) return;
  auto* configs = ContextLookup::Find<RemoteConfigService>();
  if (!configs) return;
  try {
    // Both configurations are fetched before Initialize starts, so if either is unregistered no
    // banner is left half tuned.
    Initialize(configs->GetRemoteConfiguration<CSVGachaDataProvider>(),
               configs->GetRemoteConfiguration<ABGachaTimers>());
  } catch (const engine::KeyNotFound&) {
    engine::Log::Warning("SummonManager: no banner tuning is registered; the authored banners are used.");
  }
}

void SummonManager::OnDestroy() { SceneSingleton<SummonManager>::Release(this); }

void SummonManager::Initialize(const IGachaDataProvider& provider, const ABGachaTimers& timers) {
  for (const GachaBannerModifier& modifier : provider.GetGachaBannerModifiers())
    if (BannerSO* banner = GetBannerByID(modifier.BannerID)) banner->ApplyModifier(modifier, timers);
}

BannerSO* SummonManager::GetBannerByID(std::string_view id) const {
  for (const auto& banner : _allBanners)
    if (banner && banner->ID == id) return banner.get();
  return nullptr;
}

bool SummonManager::HasFreeSummonUp() const {
  // Only the front banner is asked, so a free summon on another banner does not show up here.
  return !_currentBanners.empty() && _currentBanners.front()->HasFreeSummonPurchasable();
}

const RewardSO* SummonManager::GetDropsForRarity(const RaritySO* rarity) const {
  // Rarities are compared by address, so the caller must pass the same rarity object the tables
  // refer to. The first match wins.
  for (const auto& table : _allDrops)
    if (table && table->Rarity == rarity) return table.get();
  return nullptr;
}

std::optional<RewardData> SummonManager::GetRandomGearOfRarity(const RaritySO* rarity,
                                                               ::TransactionLocation location) const {
  const RewardSO* table = GetDropsForRarity(rarity);
  auto* items = ContextLookup::Find<ItemService>();
  if (!table || !items) return std::nullopt;
  std::vector<RewardData> granted = items->Reward().Claim(*table, 1, location);
  if (granted.empty()) return std::nullopt;
  return granted.front();
}

void SummonManager::SetNextSummonOverride(const std::vector<RewardAmountPair>& rewards) {
  // The queue builds up across calls until a summon that rolls takes all of it; results supplied
  // by the caller of Summon leave it untouched.
  _rewardOverride.insert(_rewardOverride.end(), rewards.begin(), rewards.end());
}

std::unique_ptr<RewardSO> SummonManager::GetFilteredBannerReward(const RewardSO& table,
                                                                 const std::vector<ItemNames>& blacklist) {
  // Works on a clone because the banner's own table must keep its weights for later summons. Only
  // tables directly under the top one are searched, and only gears are matched, so a listed id of
  // another kind of item keeps its weight. Weight 0 leaves the drop in place, so the number and
  // order of drops stay the same.
  std::unique_ptr<RewardSO> filtered = table.Clone();
  for (const auto& drop : filtered->Drops) {
    if (!drop || !drop->Table) continue;
    for (const auto& nested : drop->Table->Drops)
      if (nested && dynamic_cast<const ScriptableGear*>(nested->Item) &&
          std::find(blacklist.begin(), blacklist.end(), nested->Item->Id) != blacklist.end())
        nested->Weight = 0;
  }
  return filtered;
}

std::vector<RewardData> SummonManager::Roll(BannerSO& banner, int32_t amount, RewardSystem& rewards) {
  SummonManager* manager = Instance();
  if (!manager || manager->_rewardOverride.empty()) {
    // A source set on the manager replaces the device's list entirely, even when it returns null;
    // the two are not merged.
    const std::vector<ItemNames>* blacklist =
        manager && manager->_blacklistSource ? manager->_blacklistSource() : DeviceBlacklist();
    if (blacklist && !blacklist->empty())
      return rewards.Claim(*GetFilteredBannerReward(*banner.BannerReward, *blacklist), amount,
                           ::TransactionLocation::None);
    return rewards.Claim(*banner.BannerReward, amount, ::TransactionLocation::None);
  }
  // Forced results first; the banner (unfiltered) completes the count.
  std::vector<RewardData> granted;
  int32_t forced = 0;
  for (const RewardAmountPair& pair : manager->_rewardOverride) {
    forced += pair.Amount;
    if (!pair.Reward) continue;
    std::vector<RewardData> claimed = rewards.Claim(*pair.Reward, pair.Amount, ::TransactionLocation::None);
    granted.insert(granted.end(), claimed.begin(), claimed.end());
  }
  // Only the shortfall is rolled: for 10 summons with queued amounts of 2 and 1, forced is 3 and
  // the banner's table is claimed 7 times.
  if (amount - forced > 0) {
    std::vector<RewardData> rolled = rewards.Claim(*banner.BannerReward, amount - forced, ::TransactionLocation::None);
    granted.insert(granted.end(), rolled.begin(), rolled.end());
  }
  // Cleared only after the loop above has read it, so the next summon rolls normally.
  manager->_rewardOverride.clear();
  return granted;
}

std::vector<RewardData> SummonManager::Summon(BannerSO& banner, int32_t amount,
                                              std::vector<std::shared_ptr<Gear>>& newItems,
                                              const std::vector<RewardData>* overrideRewards,
                                              std::vector<BrokenDuplicate>* broken) {
  // Both output lists are emptied before any early return, so a refused summon cannot leave the
  // caller with results of an earlier one.
  newItems.clear();
  if (broken) broken->clear();
  SummonSave* save = CairnManager::Find<SummonSave>();
  auto* items = ContextLookup::Find<ItemService>();
  // Checked before anything is rolled or counted. The item service and the banner's table are
  // needed only for a roll, so supplied results work without them.
  if (!save || (!overrideRewards && (!items || !banner.BannerReward))) {
    engine::Log::Error("SummonManager: the summon on " + banner.ID + " has no records or no table; nothing is granted.");
    return {};
  }
  std::vector<RewardData> rewards = overrideRewards ? *overrideRewards : Roll(banner, amount, items->Reward());
  // The counters advance by the amount asked for, not by the number of rewards; a x10 summon
  // counts 10 even when the results were supplied.
  banner.OnSummoned(*save, amount);
  IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>();
  for (const RewardData& reward : rewards) {
    if (!reward.Item) continue;
    const auto id = static_cast<int32_t>(reward.Item->Id());
    if (auto gear = std::dynamic_pointer_cast<Gear>(reward.Item)) {
      if (analytics) analytics->ItemTransaction(*reward.Item, reward.Amount, ::TransactionLocation::Summon);
      // The collection records the first copy it grants and tags it `New`
      // then; a later copy of the same summon is neither.
      if (save->IsFirstClaim(id) || HasFlag(gear->NotifTag, GearNotifTag::New)) {
        gear->NotifTag = GearNotifTag::New;
        newItems.push_back(gear);
      }
    } else if (analytics) {
      // A GXP card reports at its rarity's location; one without a rarity at the summon's.
      std::optional<size_t> order = RarityOrder(reward);
      analytics->ItemTransaction(*reward.Item, reward.Amount,
                                 order ? GXPTransactionLocation[*order] : ::TransactionLocation::Summon);
    }
    // Has to follow the first-claim test above, which would otherwise find the item already
    // recorded. With two copies of a new gear in one summon, the first counts as new and is
    // recorded here before the second is tested. GXP cards are recorded as well.
    save->ClaimItem(id);
  }
  // The counters and claims are complete by now, so a listener to the event below finds this
  // summon already in the records.
  save->Save();
  if (auto* bus = NotificationEventExtensions::GetNotificationService()) {
    NotificationEventData payload;
    payload.SetValue("amount", amount);
    payload.SetValue("id", banner.ID);
    payload.SetValue("rewards", rewards);
    bus->Notify(NotificationMeta::GearSummoned, std::move(payload));
  }
  if (auto* gears = ContextLookup::Find<GearService>()) {
    // Breaking comes after the loop, so every copy has been reported and checked for being new
    // before surplus ones turn into GXP. Without a gear service nothing is broken and the caller's
    // list stays empty.
    std::vector<BrokenDuplicate> copies = gears->UpgradeSystem().BreakDuplicate(rewards);
    if (broken) *broken = std::move(copies);
  }
  return rewards;
}

bool SummonManager::CommitSummon() {
  CairnManager* cairn = CairnManager::Instance();
  DataManager* data = cairn ? cairn->Data() : nullptr;
  // With no data manager there is nothing to commit to, so the caller gets false just as it does
  // for a failed write.
  if (!data) return false;
  if (data->CommitNow()) return true;
  engine::Log::Error("SummonManager: the summon could not be committed; its records stay queued.");
  return false;
}
