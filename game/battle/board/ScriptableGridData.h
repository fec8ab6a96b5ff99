#pragma once
// The grid asset: a table of cells [column, row], each naming the peg that
// stands there (none: a hole), an object pre-placed on it and the two
// comma-separated information strings that configure them. Columns count
// left to right, rows top to bottom.
//
// Stored as JSON under assets/ (a resource path such as "Board/Grids/Default"):
//   {"AllPegGears": [[cell of row 0, cell of row 1, ...] per column]}
// where a cell mirrors `PegGears` member by member; missing members keep their
// defaults, and templates are named by resource path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

// Locks a board may put on a pre-placed gear; the numbers are authored in grid assets.
enum class GearLockType : int32_t { NotLocked = 0, TempLocked = 1, PermanentLocked = 99, CompleteFreeze = 100 };

class ScriptableGridData {
 public:
  struct PegGears {
    std::string PegObject;  // peg template path; empty makes a hole
    std::string GearObject;  // template of the pre-placed object; empty places nothing
    std::string PegInformation;
    std::string GearInformation;
    std::string ScriptableGear;  // gear definition id; used only while GearObject is set
    GearLockType LockType = GearLockType::NotLocked;

    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("PegObject", &PegGears::PegObject), Field("GearObject", &PegGears::GearObject),
                        Field("PegInformation", &PegGears::PegInformation),
                        Field("GearInformation", &PegGears::GearInformation),
                        Field("ScriptableGear", &PegGears::ScriptableGear),
                        Field("LockType", &PegGears::LockType)};
    }
  };

  // 6 columns of 4 empty cells, as a new asset starts.
  ScriptableGridData() : AllPegGears(6, std::vector<PegGears>(4)) {}
  ScriptableGridData(int32_t columns, int32_t rows)
      : AllPegGears(static_cast<size_t>(columns), std::vector<PegGears>(static_cast<size_t>(rows))) {}

  // [column][row]; every column has the same number of rows.
  std::vector<std::vector<PegGears>> AllPegGears;

  int32_t Columns() const { return static_cast<int32_t>(AllPegGears.size()); }
  int32_t Rows() const { return AllPegGears.empty() ? 0 : static_cast<int32_t>(AllPegGears.front().size()); }
  PegGears& Cell(int32_t column, int32_t row) { return AllPegGears[column][row]; }
  const PegGears& Cell(int32_t column, int32_t row) const { return AllPegGears[column][row]; }

  // The asset at a resource path under the assets folder. A missing, malformed
  // or ragged asset (columns of different lengths) is logged and gives nothing.
  static std::optional<ScriptableGridData> Load(const std::string& resourcePath);
  // The same from the asset's text; `name` says which asset in the log.
  static std::optional<ScriptableGridData> FromText(std::string_view text, const std::string& name);

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("AllPegGears", &ScriptableGridData::AllPegGears)};
  }
};
