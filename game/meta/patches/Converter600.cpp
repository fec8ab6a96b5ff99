/*
 * Picks one row out of the semicolon-separated conversion table and copies its integers into the
 * struct's fields. The text is cut into views rather than copies, first into lines and then into
 * columns, and kFields ties each column position to a field. Reordering kFields therefore changes
 * which column a field reads.
 */
#include "game/meta/patches/Converter600.h"

#include <array>
#include <vector>

#include "game/core/utilities/StringExtensions.h"

namespace {

// Keeps empty pieces, so "a;;b" gives "a", "" and "b" and later columns stay in position. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// The columns, in table order.
constexpr int32_t Converter600::* kFields[] = {
    &Converter600::Chapter,       &Converter600::Mission,        &Converter600::TreeUpgrades,
    &Converter600::CommonAmount,  &Converter600::UncommonAmount, &Converter600::RareAmount,
    &Converter600::EpicAmount,    &Converter600::LegendaryAmount, &Converter600::CommonRank,
    &Converter600::CommonLevel,   &Converter600::UncommonRank,   &Converter600::UncommonLevel,
    &Converter600::RareRank,      &Converter600::RareLevel,      &Converter600::EpicRank,
    &Converter600::EpicLevel,     &Converter600::LegendaryRank,  &Converter600::LegendaryLevel,
    &Converter600::BlueCoinsMultiplier, &Converter600::GreenCoinsMultiplier, &Converter600::GemsMultiplier};

std::string_view Field(const std::vector<std::string_view>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string_view();
}

}  // namespace

Converter600::Converter600(std::string_view table, int32_t currentChapter, int32_t currentMission) {
  using Utility::StringExtensions::ToInt;
  std::vector<std::string_view> rows;
  for (std::string_view line : Split(table, '\n'))
    if (!line.empty() && line != "\r") rows.push_back(line);
  if (rows.size() < 2) return;  // a header alone: every field stays 0
  // Starts past the header. With rows (1,5), (2,3), (2,8), a player at chapter 2 mission 4 skips
  // the first two and gets (2,8); a player at chapter 3 also gets it, because the last row is
  // exempt from both tests. Stopping at the first match relies on the table being sorted.
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string_view> fields = Split(rows[i], ';');
    bool last = i + 1 == rows.size();
    int32_t chapter = ToInt(Field(fields, 0));
    if (!last && chapter < currentChapter) continue;
    if (!last && chapter == currentChapter && ToInt(Field(fields, 1)) < currentMission) continue;
    // Parsed whole before any field is set, so a bad field changes nothing.
    std::array<int32_t, std::size(kFields)> values{};
    for (size_t f = 0; f < values.size(); ++f) values[f] = ToInt(Field(fields, f));
    for (size_t f = 0; f < values.size(); ++f) this->*kFields[f] = values[f];
    return;
  }
}
