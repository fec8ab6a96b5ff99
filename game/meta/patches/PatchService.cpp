/*
 * Runs the patch list in order against the application's version and the last target reached,
 * carrying that target forward from patch to patch. The result is stored once the whole list has
 * been gone through, so an exception from a patch ends the run before anything is written here.
 */
#include "game/meta/patches/PatchService.h"

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/Patch600.h"
#include "game/data/records/KeptRecords.h"
#include "game/kernel/ContextLookup.h"

PatchService::PatchService(std::vector<std::unique_ptr<::Patch>> patches) : _patches(std::move(patches)) {}

std::unique_ptr<PatchService> PatchService::WithGamePatches(std::string conversionTable) {
  std::vector<std::unique_ptr<::Patch>> patches;
  // No offer service counts the legacy gear packs yet: none counts as bought.
  patches.push_back(std::make_unique<Patch600>(conversionTable, [](OfferType) { return 0; }));
  auto service = std::make_unique<PatchService>(std::move(patches));
  // Moved only now, because the patch above took its own copy of the text.
  service->_conversionTable = std::move(conversionTable);
  return service;
}

void PatchService::Patch() {
  const std::string& text = engine::Application::version();
  std::optional<GameVersion> gameVersion = GameVersion::Parse(text);
  if (!gameVersion) {
    // Start-up goes on unpatched; a later build with a sound version patches.
    engine::Log::Error("Failed to parse game version from Application.version: " + text);
    return;
  }
  PatchSave* save = CairnManager::Find<PatchSave>();
  if (!save) return;
  // A missing or unreadable stored version counts as 0.0.0, so a 6.0.0 patch is still newer than
  // it.
  GameVersion last = GameVersion::Parse(save->LastPatchedVersion.value_or("")).value_or(GameVersion{{0, 0, 0}});
  for (const auto& patch : _patches) {
    if (!patch->CanApply(*gameVersion, last)) {
      patch->OnNotApplied();
      continue;
    }
    try {
      patch->Apply();
    } catch (const std::exception& e) {
      engine::Log::Error("Failed to apply patch " + patch->Name() + ": " + e.what());
      return;
    }
    // The next patch is compared with this target, so the list has to run in ascending order:
    // after 6.0.0, one targeting 5.9.0 would be refused.
    last = patch->TargetGameVersion();
    engine::Log::Info("Applied patch: " + patch->Name());
  }
  save->LastPatchedVersion = last.ToString();
  save->Save();
  if (auto* saveGame = ContextLookup::Find<SaveGameService>()) saveGame->SaveAllData();
}
