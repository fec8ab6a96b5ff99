/*
 * Reads the skill tree's two CSV tables and its JSON bundles. Entries come before the layout,
 * because layout cells refer to entries by number. A bad field in either table throws, and the
 * provider's constructor catches that and falls back to the built-in pair. The bundles are
 * separate: Generate() fills the list once and TryGetBundle() searches it, so Generate() has to
 * run first.
 */
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "game/core/config/records/SummonRecords.h"

namespace {

// An integer field; the caller reports the refusal once, for the whole table.
int32_t ReadInt(std::string_view field) {
  int32_t value = 0;
  if (!engine::Strings::TryParse(engine::Strings::Trim(field), value, engine::Strings::NumberStyles::Integer)) throw std::invalid_argument("\"" + std::string(field) + "\" is not an integer");
  return value;
}

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  // Blank text has no first character to keep; without this return, first would be npos and substr
  // would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void RequireThreeFields(const std::vector<std::string_view>& fields, std::string_view line) {
  if (fields.size() != 3) throw std::invalid_argument("the line \"" + std::string(line) + "\" has not three fields");
}

std::vector<SkillStrTreeEntry> ParseEntries(std::string_view text) {
  std::vector<SkillStrTreeEntry> entries;
  for (const std::string& line : CSVSkillTreeDataProvider::DataLines(text)) {
    std::vector<std::string_view> fields = CSVSkillTreeDataProvider::SplitFields(line);
    RequireThreeFields(fields, line);
    entries.push_back({std::string(Trim(fields[0])), ReadInt(fields[1]), ReadInt(fields[2])});
  }
  return entries;
}

SkillTreeColumns ParseLayout(std::string_view text, size_t entryCount) {
  SkillTreeColumns columns;
  for (const std::string& line : CSVSkillTreeDataProvider::DataLines(text)) {
    std::vector<std::string_view> fields = CSVSkillTreeDataProvider::SplitFields(line);
    RequireThreeFields(fields, line);
    for (size_t k = 0; k < columns.size(); ++k) {
      // An underscore is an empty place, stored as -1 so that the columns stay equally long and a
      // row has the same index in each. Other cells are 1-based entry numbers: with 20 entries, 1
      // to 20 pass while 0 and 21 are refused.
      const int32_t cell = fields[k] == "_" ? -1 : ReadInt(fields[k]);
      if (cell != -1 && (cell < 1 || static_cast<size_t>(cell) > entryCount))
        throw std::invalid_argument("the cell " + std::to_string(cell) + " names no entry");
      columns[k].push_back(cell);
    }
  }
  return columns;
}

}  // namespace

std::vector<std::string_view> CSVSkillTreeDataProvider::SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    size_t comma = line.find(',', start);
    // Empty fields are kept: "a,,b" gives three fields, and a trailing comma adds an empty last
    // one. The views point into the caller's text and must not outlive it.
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::vector<std::string> CSVSkillTreeDataProvider::DataLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash followed by the letter n also ends a line, so a table written as one escaped
    // string splits like one with real line breaks.
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      lines.emplace_back();
      ++i;
    } else if (c == '\n') {
      lines.emplace_back();
    } else if (c != '"' && c != '\r') {
      lines.back() += c;
    }
  }
  // Blank lines must go before the header does; otherwise a leading blank line would be removed as
  // the header and the real header read as data.
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  if (!lines.empty()) lines.erase(lines.begin());  // the header
  return lines;
}

CSVSkillTreeDataProvider::CSVSkillTreeDataProvider(std::string_view entriesCSV, std::string_view layoutCSV) {
  try {
    _skillTreeEntries = ParseEntries(entriesCSV);
    _columnsIndexes = ParseLayout(layoutCSV, _skillTreeEntries.size());
  } catch (const std::exception& refused) {
    engine::Log::Error(std::string("CSVSkillTreeDataProvider: the skill tree tables are refused (") + refused.what() +
                       "); the built-in tree is used.");
    // Both tables are replaced even if just the layout was refused, since cell numbers have
    // meaning only for their own entries. These calls stand outside the try, so the built-in texts
    // must parse or the constructor itself throws.
    _skillTreeEntries = ParseEntries(ABSkillTree::BuiltInEntriesCSV());
    _columnsIndexes = ParseLayout(ABSkillTree::BuiltInLayoutCSV(), _skillTreeEntries.size());
  }
}

void SkillTreeBundles::Generate(const ABSkillTree& tree) {
  if (_isGenerated) return;
  // Set before parsing, so a refused text is not tried again and a later call with another tree
  // changes nothing.
  _isGenerated = true;
  std::optional<engine::json::Json> json = engine::json::Parse(tree.SkillTreeBundlesJson);
  if (!json || !json->is_array()) {
    engine::Log::Error("SkillTreeBundles: the bundles text is no JSON array; the steps grant nothing.");
    return;
  }
  for (const engine::json::Json& item : *json) {
    SkillTreeBundle bundle;
    engine::json::ReadResult result = engine::json::Populate(item, bundle);
    // Just the first error of an item is logged, and the bundle is added all the same.
    if (!result) engine::Log::Error("SkillTreeBundles: " + result.errors.front());
    Bundles.push_back(std::move(bundle));
  }
}

bool SkillTreeBundles::TryGetBundle(std::string_view name, SkillTreeBundle& bundle) const {
  for (const SkillTreeBundle& candidate : Bundles) {
    if (candidate.Name == name) {
      bundle = candidate;
      return true;
    }
  }
  engine::Log::Error("Bundle not found: " + std::string(name));
  // Clears whatever the caller's bundle held, so a miss cannot pass on the rewards of an earlier
  // lookup. With duplicate names, the first in the list is the one found.
  bundle = {};
  return false;
}
