#pragma once
// The localisation data asset ("LocData"): sheet versions of key rows with
// one text per language column. Authored outside the program.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

namespace Orvane::Distribution {

class LocalizationSet;

struct LocalizationRow {
  std::string key;
  std::vector<std::string> translations;  // in the order of the sheet's language codes

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("key", &LocalizationRow::key),
                      engine::json::Field("translations", &LocalizationRow::translations)};
  }
};

struct LocalizationSheet {
  std::string name;
  std::vector<std::string> languageCodes;  // one per column
  std::vector<LocalizationRow> translationRows;

  // Keys unique, codes unique whatever their case, a text for every column
  // in every row. Otherwise false with what is wrong in `problem`.
  bool IsWellFormed(std::string& problem) const;
  // One registry per column, under its code in upper case.
  std::unique_ptr<LocalizationSet> GetLocalizationSet() const;

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("name", &LocalizationSheet::name),
                      engine::json::Field("languageCodes", &LocalizationSheet::languageCodes),
                      engine::json::Field("translationRows", &LocalizationSheet::translationRows)};
  }
};

struct LocalizationData {
  int32_t selectedSheetIndex = -1;  // -1: no sheet
  std::vector<LocalizationSheet> sheetVersions;

  // None below 0; an index past the end selects the last sheet.
  const LocalizationSheet* SelectedSheet() const;

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("selectedSheetIndex", &LocalizationData::selectedSheetIndex),
                      engine::json::Field("sheetVersions", &LocalizationData::sheetVersions)};
  }
};

}  // namespace Orvane::Distribution
