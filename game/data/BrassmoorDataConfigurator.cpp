#include "game/data/BrassmoorDataConfigurator.h"

#include "engine/log/Log.h"
#include "game/app/context/BaseGameContext.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/meta/menu/WorldMetaLockManager.h"
#include "game/shop/BlessingsManager.h"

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
  manager.AddDataToSystem<DailyChestSave>();
  manager.AddDataToSystem<LastConnectionSave>();
  manager.AddDataToSystem<RvPlacementsSaveData>();
  manager.AddDataToSystem<FullScreenInterstitialSaveData>();
  manager.AddDataToSystem<DailyDealsSaveData>();
  manager.AddDataToSystem<PlayerProfileSave>();
  manager.AddDataToSystem<SharedData>();
}

void BrassmoorDataConfigurator::OnDataLoaded(bool isReloading) {
  if (!isReloading) return;
  CairnManager* cairn = CairnManager::Instance();
  auto* save = BaseGameContext::Get<SaveGameService>();
  if (save && cairn && cairn->Data()) save->Migrate(*cairn->Data());
  if (WorldMetaLockManager* locks = WorldMetaLockManager::Instance()) locks->Load();
  engine::Log::Warning("The player's records were reloaded: migrations, meta locks, blessings and timers read again.");
  if (BlessingsManager* blessings = BlessingsManager::Instance()) blessings->Load();
  if (auto* timers = BaseGameContext::Get<TimerManager>()) timers->LoadTimers();
}
