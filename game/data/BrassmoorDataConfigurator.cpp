/*
 * Declares the game's saved record types to the data manager, brings dependent systems up to date
 * after a reload, and puts the account choice of a merge to the player. InstallData fixes the set
 * of records and their order. OnDataLoaded acts on reloads only, migrating first, then raising the
 * reload event, then loading timers. The account choice ends in closeCallback, called here with
 * Cancel when the screens cannot ask.
 */
#include "game/data/BrassmoorDataConfigurator.h"

#include "engine/log/Log.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/DataEvents.h"
#include "game/data/DataManager.h"
#include "game/data/IAccountScreens.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/BossSave.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/OfferRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/kernel/ContextLookup.h"

// A new record type needs its own line here, and its place decides whose steps run before its own:
// CurrencySave, for instance, comes ahead of GearData.
void BrassmoorDataConfigurator::InstallData(DataManager& manager) {
  // The order of the per-record steps at the end of every load pass.
  manager.AddDataToSystem<RollbackSave>();
  manager.AddDataToSystem<GameParams>();
  manager.AddDataToSystem<GameVariables>();
  manager.AddDataToSystem<CurrencySave>();
  manager.AddDataToSystem<GearData>();
  manager.AddDataToSystem<PacksSave>();
  manager.AddDataToSystem<UnlockableUpgradables>();
  manager.AddDataToSystem<SaveData::BlessingsData>();
  manager.AddDataToSystem<ChapterSave>();
  manager.AddDataToSystem<MetaSave>();
  manager.AddDataToSystem<UIUnlockSave>();
  manager.AddDataToSystem<MiniBossSave>();
  manager.AddDataToSystem<TimerSaveData>();
  manager.AddDataToSystem<TutorialData>();
  manager.AddDataToSystem<BulkOfferingsSave>();
  manager.AddDataToSystem<MigrationData>();
  manager.AddDataToSystem<RewardsSave>();
  manager.AddDataToSystem<SummonSave>();
  manager.AddDataToSystem<SkillTreeSave>();
  manager.AddDataToSystem<IapOfferSave>();
  manager.AddDataToSystem<BossSave>();
  manager.AddDataToSystem<PatchSave>();
  manager.AddDataToSystem<LiveOpsSave>();
  manager.AddDataToSystem<FirstTopOpOfferSave>();
  manager.AddDataToSystem<IapReceiptsSave>();
  manager.AddDataToSystem<DailyChestSave>();
  manager.AddDataToSystem<LastConnectionSave>();
  manager.AddDataToSystem<RvPlacementsSaveData>();
  manager.AddDataToSystem<FullScreenInterstitialSaveData>();
  manager.AddDataToSystem<DailyDealsSaveData>();
  manager.AddDataToSystem<PlayerProfileSave>();
  manager.AddDataToSystem<SharedData>();
}

void BrassmoorDataConfigurator::OnDataLoaded(bool isReloading) {
  // A first load stops here; the rest is only for records replaced while the game is running.
  if (!isReloading) return;
  CairnManager* cairn = CairnManager::Instance();
  auto* save = ContextLookup::Find<SaveGameService>();
  // Migration needs the service, the manager and its data. If one is absent it is skipped, yet the
  // event and the timers below still run.
  if (save && cairn && cairn->Data()) save->Migrate(*cairn->Data());
  engine::Log::Warning("The player's records were reloaded: migrations, meta locks, blessings and timers read again.");
  // Raised after the migration, so that listeners read migrated records.
  DataEvents::RecordsReloaded().Invoke();
  // Timers are loaded last, once the event's listeners have been called.
  if (auto* timers = ContextLookup::Find<TimerManager>()) timers->LoadTimers();
}

void BrassmoorDataConfigurator::OpenCloudSaveSelectAccountPopUp(
    const DataManager& current, const std::vector<std::unique_ptr<ServerBaseData>>& otherData,
    std::function<void(AccountMergeOption)> closeCallback) {
  IAccountScreens* screens = AccountScreens::Get();
  // The settings are closed before the choice is requested.
  if (screens) screens->CloseSettings();
  const CurrencySave* other = nullptr;
  // Each failed cast sets other back to null, so it ends null when the other account has no
  // CurrencySave, and the choice is then shown with that null.
  for (const auto& record : otherData)
    if ((other = dynamic_cast<const CurrencySave*>(record.get()))) break;
  // closeCallback is passed without std::move because the fallback below still has to call it.
  if (!screens || !screens->ChooseAccount(current.GetData<CurrencySave>(), other, closeCallback)) {
    // Nobody can be asked: the account in use stays, as a cancelled choice would leave it.
    engine::Log::Error("The account choice cannot be shown; the current account is kept.");
    closeCallback(AccountMergeOption::Cancel);
  }
}
