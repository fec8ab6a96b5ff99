#pragma once
// Loads the "LocData" asset (assets/LocData.json) on first use and hands out
// its selected sheet. A missing or unreadable asset is logged and leaves no
// data; a sheet that is not well formed is logged and yields no set.
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/localization/LocalizationData.h"
#include "game/core/localization/LocalizationSet.h"

namespace Orvane::Distribution::LocalizationIO {

// Raised when another sheet is selected.
engine::Event<>& sheetChanged();

// The asset is loaded and has at least one sheet version.
bool HasData();
// Loads the asset when it is not loaded; null when it cannot be read.
LocalizationData* Data();
const LocalizationSheet* Sheet();
// Without a well-formed selected sheet all three come back empty.
void SetupSheet(std::vector<std::string>& langCodes, std::vector<std::string>& translationKeys,
                std::unique_ptr<LocalizationSet>& set);
int32_t SheetIndexOf(const std::string& name);
// Ignored outside [0, number of sheet versions).
void SelectSheet(int32_t index);
std::vector<std::string> GetSheetNames();
void Initialize();
void Dispose();

}  // namespace Orvane::Distribution::LocalizationIO
