/*
 * Builds the daily-chest page and carries out its three actions: ending the reset timer,
 * overriding the upgrade rate and overriding the next chest drop. The page gets no rows without a
 * service. Each action looks the service up again when it is used, so a click after the service
 * has gone does nothing.
 */
#include "engine/json/Json.h"
#include "game/core/time/Timer.h"
#include "game/debug/CheatWindow.h"
#include "game/debug/modules/CheatModules.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailychest/DailyChestService.h"

namespace Cheats {
namespace {
DailyChestService* Service() { return ContextLookup::Find<DailyChestService>(); }
}  // namespace

void DailyChestCheat::InitializeModule(Window& window) {
  DailyChestService* service = Service();
  if (!service) return;
  window.AddButton("Reset", [this] { ResetDailyChest(); });
  window.AddToggle("Give 100% upgraderate", false, [this](bool on) { OnToggleUpgradeRate(on); });
  // The module can outlive one build of its page, so the stored index goes back to 0 to agree with
  // the new dropdown's initial selection.
  _chestIndex = 0;
  window.AddLabel("SetNextChestToDrop");
  window.BeginHorizontal();
  std::vector<engine::Dropdown::OptionData> chests;
  for (const ChestSO* chest : service->Settings().Chests)
    if (chest) chests.push_back({std::string(engine::json::EnumToString(chest->Id)), chest->Icon});
  window.AddDropdown(chests, [this](int32_t index) { SelectNextChestToDrop(index); },
                     CheatDropdown::Setup::TextAndImage, 0);
  window.AddButton("Set Drop", [this] { SetDrop(); });
  window.EndHorizontal();
}

void DailyChestCheat::ResetDailyChest() {
  if (DailyChestService* service = Service(); service && service->ResetTimer) service->ResetTimer->Complete();
}

void DailyChestCheat::OnToggleUpgradeRate(bool on) {
  // On passes 1.0, a 100% rate; off passes -1, which no real rate can equal.
  if (DailyChestService* service = Service()) service->SetOverrideUpgradeRate(on ? 1.0f : -1.0f);
}

void DailyChestCheat::SetDrop() {
  DailyChestService* service = Service();
  if (!service) return;
  const std::vector<const ChestSO*>& chests = service->Settings().Chests;
  if (_chestIndex < 0 || static_cast<size_t>(_chestIndex) >= chests.size() || !chests[_chestIndex]) return;
  service->SetOverrideChestAndGemDrops(chests[_chestIndex]->Id, 0);
}

}  // namespace Cheats
