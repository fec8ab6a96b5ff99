#include "game/data/BrassmoorDataConfigurator.h"

#include "engine/text/NumberFormat.h"
#include "engine/log/Log.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/BossSave.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/OfferRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/data/screens/CloudSaveAccountResolutionPopup.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/meta/menu/WorldMetaLockManager.h"
#include "game/shop/BlessingsManager.h"

namespace {

// One row per shown currency: its icon and the record's balance as the legacy
// conversion leaves it (an account not converted yet holds it only in its
// per-asset entry), "0" without one.
std::vector<CloudSaveAccountDisplay::ItemData> Balances(const CurrencySave* save) {
  const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  std::vector<CloudSaveAccountDisplay::ItemData> rows;
  for (ItemNames id : {ItemNames::Diamonds, ItemNames::BlueCoins}) {
    const CurrencySO* currency = currencies ? currencies->Get(id) : nullptr;
    std::string amount = "0";
    if (save) {
      if (auto balance = save->ConvertedBalance(std::string(engine::json::EnumToString(id))))
        amount = engine::Strings::ToString(balance->Amount);
    }
    rows.push_back({currency ? currency->Icon : std::string(), amount});
  }
  return rows;
}

}  // namespace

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
  if (!isReloading) return;
  CairnManager* cairn = CairnManager::Instance();
  auto* save = ContextLookup::Find<SaveGameService>();
  if (save && cairn && cairn->Data()) save->Migrate(*cairn->Data());
  if (WorldMetaLockManager* locks = WorldMetaLockManager::Instance()) locks->Load();
  engine::Log::Warning("The player's records were reloaded: migrations, meta locks, blessings and timers read again.");
  if (BlessingsManager* blessings = BlessingsManager::Instance()) blessings->Load();
  if (auto* timers = ContextLookup::Find<TimerManager>()) timers->LoadTimers();
}

void BrassmoorDataConfigurator::OpenCloudSaveSelectAccountPopUp(
    const DataManager& current, const std::vector<std::unique_ptr<ServerBaseData>>& otherData,
    std::function<void(AccountMergeOption)> closeCallback) {
  UISettingsMenuController::CloseActive();
  const CurrencySave* other = nullptr;
  for (const auto& record : otherData)
    if ((other = dynamic_cast<const CurrencySave*>(record.get()))) break;
  auto currentRows = Balances(current.GetData<CurrencySave>());
  auto otherRows = Balances(other);
  auto builder = Popup::New<CloudSaveAccountResolutionPopup>();
  if (!builder) {
    // Nobody can be asked: the account in use stays, as a cancelled choice would leave it.
    engine::Log::Error("The account choice cannot be shown; the current account is kept.");
    closeCallback(AccountMergeOption::Cancel);
    return;
  }
  builder.OnOpen([currentRows, otherRows, closeCallback](CloudSaveAccountResolutionPopup* popup) {
    popup->Show(currentRows, otherRows, closeCallback);
  });
}
