#pragma once
// Runs the data patches at start-up and after every restart, remembering in
// PatchSave the target version of the last one applied (it only grows).
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/meta/patches/Patch.h"

class PatchService final : public Interfaces::IService {
 public:
  // The patches, in the order they run.
  explicit PatchService(std::vector<std::unique_ptr<::Patch>> patches);
  // The game's list: Patch600 over the given conversion table.
  static std::unique_ptr<PatchService> WithGamePatches(std::string conversionTable);

  std::string Name() const override { return "PatchService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    _initialized = true;
    co_return;
  }

  // Applies each patch that is due, then stores the version and saves every
  // record. A version of the application that does not parse, or a patch that
  // fails, is logged and leaves the records and the stored version as they were.
  void Patch();
  // The conversion table of the game's patches (the migration tutorial reads
  // its rows too); empty for another list.
  const std::string& ConversionTable() const { return _conversionTable; }

 private:
  std::vector<std::unique_ptr<::Patch>> _patches;
  std::string _conversionTable;
  bool _initialized = false;
};
