/*
 * Owns the parsed asset and builds from its selected sheet the codes, keys and set that
 * Localization::Mount asks for. The accessors go through Data(), which loads on demand.
 * SelectSheet changes the index in memory and raises sheetChanged, on which an initialised
 * Localization mounts again.
 */
#include "game/core/localization/LocalizationIO.h"

#include <optional>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace Orvane::Distribution::LocalizationIO {

namespace {

struct State {
  bool initialized = false;
  std::unique_ptr<LocalizationData> data;
  engine::Event<> sheetChanged;
};

State& S() {
  static State state;
  static const bool registered = (engine::AddResetHook([] { Dispose(); }), true);
  (void)registered;
  return state;
}

std::unique_ptr<LocalizationData> Load() {
  std::optional<std::string> text = engine::Resources::ReadText("LocData.json");
  if (!text) return nullptr;
  auto data = std::make_unique<LocalizationData>();
  engine::json::ReadResult result = engine::json::PopulateFromText(*text, *data);
  if (!result) {
    engine::Log::Error("LocData is malformed: " + result.errors.front());
    // Whatever was filled in before the error is discarded with `data`.
    return nullptr;
  }
  return data;
}

}  // namespace

engine::Event<>& sheetChanged() { return S().sheetChanged; }

void Initialize() {
  State& s = S();
  if (s.initialized) return;
  s.initialized = true;
  s.data = Load();
}

LocalizationData* Data() {
  Initialize();
  State& s = S();
  // After a failed load `initialized` is already true but the data is null, so this line tries the
  // asset again on later calls.
  if (!s.data) s.data = Load();
  return s.data.get();
}

bool HasData() {
  LocalizationData* data = Data();
  return data && !data->sheetVersions.empty();
}

const LocalizationSheet* Sheet() {
  LocalizationData* data = Data();
  return data ? data->SelectedSheet() : nullptr;
}

void SetupSheet(std::vector<std::string>& langCodes, std::vector<std::string>& translationKeys,
                std::unique_ptr<LocalizationSet>& set) {
  // Emptied first so that each early return below leaves all three empty, never holding the
  // previous sheet.
  langCodes.clear();
  translationKeys.clear();
  set.reset();
  const LocalizationSheet* sheet = HasData() ? Sheet() : nullptr;
  if (!sheet) return;
  std::string problem;
  if (!sheet->IsWellFormed(problem)) {
    engine::Log::Error("LocData sheet " + sheet->name + " cannot be loaded: " + problem);
    return;
  }
  langCodes = sheet->languageCodes;
  translationKeys.reserve(sheet->translationRows.size());
  for (const auto& row : sheet->translationRows) translationKeys.push_back(row.key);
  set = sheet->GetLocalizationSet();
}

int32_t SheetIndexOf(const std::string& name) {
  LocalizationData* data = Data();
  if (!data) return -1;
  // When names repeat, the first sheet with the name wins.
  for (size_t i = 0; i < data->sheetVersions.size(); ++i)
    if (data->sheetVersions[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

void SelectSheet(int32_t index) {
  LocalizationData* data = Data();
  if (!data || index < 0 || index >= static_cast<int32_t>(data->sheetVersions.size())) return;
  // Stored before the event is raised, because Localization's handler reads the selected sheet
  // through this index at once.
  data->selectedSheetIndex = index;
  S().sheetChanged.Invoke();
}

std::vector<std::string> GetSheetNames() {
  std::vector<std::string> names;
  if (LocalizationData* data = Data())
    for (const auto& sheet : data->sheetVersions) names.push_back(sheet.name);
  return names;
}

// Subscribers of sheetChanged stay. The next access reads the asset anew, so an index set by
// SelectSheet is lost.
void Dispose() {
  State& s = S();
  s.data.reset();
  s.initialized = false;
}

}  // namespace Orvane::Distribution::LocalizationIO
