/*
 * Looks up and edits saved entries by text id, mostly in insertion-ordered maps. Const lookups add
 * nothing, while the GetOrCreate methods insert a default entry for an unknown id. The references
 * and pointers handed out point into those maps, so use them before the next insert or erase
 * there: an erase shifts the entries behind it. Merging receipts with another copy only adds ids
 * or raises their state.
 */
#include "game/data/records/EconomyRecords.h"

#include <algorithm>

#include "engine/log/Log.h"

CurrencySerializer& CurrencySave::GetOrCreateData(const std::string& itemName) {
  auto it = Currencies.find(itemName);
  // The iterator of this map gives `second` as const; value() is the mutable way in. An existing
  // entry returns without a save.
  if (it != Currencies.end()) return it.value();
  CurrencySerializer& created = Currencies[itemName];
  Save();
  return created;
}

// A current entry wins even at amount 0. Otherwise the name leads to its asset id, which keys the
// legacy map: "Diamonds" with only a legacy Value of 50 and HasGot true gives {50, true, false}.
std::optional<CurrencySerializer> CurrencySave::ConvertedBalance(const std::string& itemName) const {
  if (auto it = Currencies.find(itemName); it != Currencies.end()) return it->second;
  for (const auto& [assetId, name] : LegacyCurrencyAssets) {
    if (name != itemName) continue;
    auto old = ScriptableCurrency.find(std::string(assetId));
    // Each name has one row in the table, so no later row could match.
    if (old == ScriptableCurrency.end()) return std::nullopt;
    return CurrencySerializer{old->second.Value, old->second.HasGot, old->second.RanOut};
  }
  return std::nullopt;
}

// A new id starts at 0, so adding 5 gives 5; a negative value subtracts, with no floor at 0.
void CurrencySave::IncrementCurrencyValue(const std::string& id, double value) { CurrencyValues[id] += value; }

double CurrencySave::GetCurrencyValue(const std::string& id) const {
  auto it = CurrencyValues.find(id);
  return it == CurrencyValues.end() ? 0.0 : it->second;
}

void CurrencySave::DeleteCurrencyKey(const std::string& id) { CurrencyValues.erase(id); }

CurrencySave::ScriptableCurrencyData& CurrencySave::GetOrCreateScriptableCurrency(const std::string& id) {
  return ScriptableCurrency[id];
}

std::string CurrencySave::GetCurrencyRewardEvent(const std::string& id) const {
  auto it = CurrencyRewardsEvents.find(id);
  return it == CurrencyRewardsEvents.end() ? std::string() : it->second;
}

void CurrencySave::SetCurrencyRewardEvent(const std::string& id, const std::string& value) {
  CurrencyRewardsEvents[id] = value;
}

void CurrencySave::DeleteCurrencyRewardKey(const std::string& id) { CurrencyRewardsEvents.erase(id); }

PacksSave::PackData& PacksSave::GetOrCreatePackData(const std::string& id) { return Packs[id]; }
void PacksSave::RemovePack(const std::string& id) { Packs.erase(id); }
void PacksSave::UnlockPack(const std::string& id) { UnlockPacks.emplace(id, true); }
// The key's presence decides, not the stored bool.
bool PacksSave::IsPackUnlocked(const std::string& id) const { return UnlockPacks.contains(id); }
void PacksSave::RemoveUnlockPack(const std::string& id) { UnlockPacks.erase(id); }

UnlockableUpgradables::UnlockableUpgradableData& UnlockableUpgradables::GetOrCreateUnlockableUpgradableData(
    const std::string& id) {
  return UnlockableUpgradablesData[id];
}

void SaveData::BlessingsData::AfterRead() {
  if (Blessings.size() == kBlessingCount) return;
  engine::Log::Warning("BlessingsData holds " + std::to_string(Blessings.size()) + " blessings, not " +
                       std::to_string(kBlessingCount) + ": brought back to " + std::to_string(kBlessingCount) + ".");
  // Cuts or pads at the end: five entries keep the first three, two gain a default third.
  Blessings.resize(kBlessingCount);
}

void BulkOfferingsSave::SetBulkOfferingBool(const std::string& id, bool value) {
  if (value) BulkOfferingSave.emplace(id, true);
  else BulkOfferingSave.erase(id);
  Save();
}

bool BulkOfferingsSave::GetBulkOfferingBool(const std::string& id) const { return BulkOfferingSave.contains(id); }

void BulkOfferingsSave::ClearBulkOffering() {
  BulkOfferingSave.clear();
  Save();
}

bool FirstTopOpOfferSave::IsAlreadyClaimed(const std::string& offerId) const {
  return std::find(AlreadyClaimedOffers.begin(), AlreadyClaimedOffers.end(), offerId) != AlreadyClaimedOffers.end();
}

void FirstTopOpOfferSave::RegisterOffer(const std::string& productId) {
  // Keeps each id once in the list, however often it is registered.
  if (!IsAlreadyClaimed(productId)) AlreadyClaimedOffers.push_back(productId);
}

const IapReceipt* IapReceiptsSave::Find(const std::string& transactionId) const {
  auto it = Receipts.find(transactionId);
  return it == Receipts.end() ? nullptr : &it->second;
}

bool IapReceiptsSave::IsGranted(const std::string& transactionId) const {
  const IapReceipt* receipt = Find(transactionId);
  // A `Received` receipt is known but gives false here.
  return receipt && receipt->State == IapReceiptState::Granted;
}

bool IapReceiptsSave::KeepFrom(const ServerBaseData& other) {
  const auto* receipts = dynamic_cast<const IapReceiptsSave*>(&other);
  if (!receipts) return false;
  bool took = false;
  for (const auto& [id, receipt] : receipts->Receipts) {
    auto it = Receipts.find(id);
    if (it == Receipts.end()) {
      Receipts[id] = receipt;
      took = true;
    } else if (receipt.State == IapReceiptState::Granted && it->second.State != IapReceiptState::Granted) {
      Receipts[id] = receipt;
      took = true;
    }
  }
  return took;
}
